// "Apply Settings at Once" in the View menu: off, a new scale, position or time per
// division shows on the graphs at the next phase move, as always; on, at once, with the
// very pixels that the next phase move would give.

#include <QApplication>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"
#include "signal/AnalogChannel.h"

namespace {

using frame_test::PickItem;
using frame_test::TypeOver;

class ApplyAtOnceTest : public apptest::ShownMainWindowTest {
 protected:
  std::vector<uint64_t> Bitmaps() const { return apptest::GraphBitmapHashes(Frame()); }
  // A phase move there and back: the graphs as a move to the present phase draws them.
  void MovePhase() {
    const int32_t phase = form_->Phase();
    form_->SetPhase(phase + 1);
    form_->SetPhase(phase);
  }
};

// The same change made with the option off and then a phase move, and made with the
// option on, give the same pixels; off, the change alone does not.
TEST_F(ApplyAtOnceTest, ChangesShowAsTheNextPhaseMoveWouldShowThem) {
  struct ChangeCase {
    const char* name;
    std::function<void(TGraphsFrame&)> change;
    std::function<void(TGraphsFrame&)> undo;
  };
  const int scale = Frame().VerticalScaleComboBox->ItemIndex();
  const int timePerDiv = Frame().TimebaseTimePerDivComboBox->ItemIndex();
  const ChangeCase cases[] = {
      {"scale", [&](TGraphsFrame& f) { PickItem(f.VerticalScaleComboBox, scale - 1); },
       [&](TGraphsFrame& f) { PickItem(f.VerticalScaleComboBox, scale); }},
      {"position", [](TGraphsFrame& f) { TypeOver(f.VerticalPositionEdit, "0.3"); },
       [](TGraphsFrame& f) { TypeOver(f.VerticalPositionEdit, "0"); }},
      {"time per division",
       [&](TGraphsFrame& f) { PickItem(f.TimebaseTimePerDivComboBox, timePerDiv - 2); },
       [&](TGraphsFrame& f) { PickItem(f.TimebaseTimePerDivComboBox, timePerDiv); }},
  };
  form_->SetPhase(-60);
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(form_->ViewApplyAtOnce->Checked());
    const std::vector<uint64_t> before = Bitmaps();
    c.change(Frame());
    QApplication::processEvents();
    const std::vector<uint64_t> changedOnly = Bitmaps();
    MovePhase();
    const std::vector<uint64_t> afterMove = Bitmaps();
    EXPECT_NE(changedOnly, afterMove);
    c.undo(Frame());
    MovePhase();

    form_->ViewApplyAtOnce->Action()->trigger();
    ASSERT_TRUE(form_->ViewApplyAtOnce->Checked());
    c.change(Frame());
    QApplication::processEvents();
    EXPECT_EQ(Bitmaps(), afterMove);
    c.undo(Frame());
    form_->ViewApplyAtOnce->Action()->trigger();
    MovePhase();
    EXPECT_EQ(Bitmaps(), before);
  }
}

}  // namespace
