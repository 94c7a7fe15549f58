// The live number text of the power analysis window: it must look and read as the label
// it stands in for.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QWidget>
#include <string>

#include "platform/controls/Controls.h"
#include "platform/controls/LiveText.h"

namespace {

TEST(LiveTextTest, LooksAndReadsAsALabelWithTheSameText) {
  TForm form;
  form.SetFont(FormFont(12));
  auto* live = new TLiveText(&form);
  live->SetBounds(10, 10, 90, 16);
  auto* label = new TLabel(&form);
  label->SetAutoSize(false);
  label->SetBounds(10, 30, 90, 16);

  for (const std::string text : {"0.500", "-0.866", "1.000 lagging", "", "60.000"}) {
    SCOPED_TRACE(text);
    live->SetCaption(text);
    label->SetCaption(text);
    EXPECT_EQ(live->Caption(), text);
    const QImage shown = live->Widget()->grab().toImage();
    EXPECT_EQ(shown, label->Widget()->grab().toImage());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(live->Widget());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), text);
  }
  // The comparison above is between drawn texts, not blank images.
  live->SetCaption("");
  const QImage blank = live->Widget()->grab().toImage();
  live->SetCaption("0.500");
  EXPECT_NE(live->Widget()->grab().toImage(), blank);
}

}  // namespace
