// View, Colour-blind-safe colours: the seven channels take the palette as if the user
// had chosen each colour on the Vertical tab, and chosen again the program's own colours
// come back with the very pixels of before.

#include <QAction>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/ColourVision.h"
#include "app/AppTestSupport.h"
#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

class ColourChoiceTest : public apptest::ShownMainWindowTest {
 protected:
  std::vector<uint64_t> Bitmaps() const { return apptest::GraphBitmapHashes(Frame()); }
};

TEST_F(ColourChoiceTest, PaletteComesAndGoesThroughTheVerticalTab) {
  QAction* item = apptest::MenuAction(*form_, "&View", "Colour-&blind-safe colours");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  form_->SetPhase(-60);
  const std::vector<uint64_t> before = Bitmaps();
  const int shown = Frame().VerticalChannelComboBox->ItemIndex();

  int colourClicks = 0;
  Frame().Recorder = [&colourClicks](std::string_view event) {
    colourClicks += event == "VerticalColorPanelClick" ? 1 : 0;
  };
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(colourClicks, kChannelCount);
  for (int i = 0; i < kChannelCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Frame().Channel(i)->Color, kColourBlindSafeColors.at(static_cast<size_t>(i)));
  }
  EXPECT_NE(Bitmaps(), before);
  EXPECT_EQ(Frame().VerticalChannelComboBox->ItemIndex(), shown);
  EXPECT_EQ(Frame().VerticalColorPanel->Color(),
            kColourBlindSafeColors.at(static_cast<size_t>(shown)));

  item->trigger();
  Frame().Recorder = nullptr;
  EXPECT_FALSE(item->isChecked());
  for (int i = 0; i < kChannelCount; ++i) {
    EXPECT_EQ(Frame().Channel(i)->Color, ChannelSettings.at(static_cast<size_t>(i)).Color);
  }
  EXPECT_EQ(Bitmaps(), before);
}

}  // namespace
