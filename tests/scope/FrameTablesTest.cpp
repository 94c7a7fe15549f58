// The item tables that files spell the frame's choices with (scope/FrameTables.h) are the
// items the frame's controls show, index for index.

#include <QRadioButton>

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "scope/FrameTables.h"
#include "scope/support/FrameFixture.h"

namespace {

template <size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& items) {
  // Copies the views into owned strings, so both sides of a comparison have one type and a failure
  // prints the two lists.
  return {items.begin(), items.end()};
}

std::vector<std::string> Items(const TComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->ItemCount(); ++i) {
    items.push_back(box->Item(i));
  }
  return items;
}

TEST(FrameTables, AreTheItemsOfTheControls) {
  const frame_test::FrameHost host = frame_test::MakeStartedFrame();
  const TGraphsFrame& frame = *host;
  EXPECT_EQ(Items(frame.VerticalScaleComboBox), Texts(kScaleItems));
  EXPECT_EQ(Items(frame.TimebaseTimePerDivComboBox), Texts(kTimePerDivItems));
  EXPECT_EQ(Items(frame.TriggerSlopeComboBox), Texts(kTriggerSlopeItems));
  EXPECT_EQ(Items(frame.GridStyleComboBox), Texts(kGridStyleItems));
  // Here the number of items alone is compared, with the limit on graphs.
  EXPECT_EQ(frame.NbGraphsComboBox->ItemCount(), kMostGraphs);
  std::vector<std::string> modes;
  // The captions come from the Qt buttons inside the group, in the order findChildren returns
  // them, and that order is part of the comparison.
  for (const QRadioButton* button :
       frame.TriggerModeRadioGroup->Widget()->findChildren<QRadioButton*>()) {
    modes.push_back(button->text().toStdString());
  }
  EXPECT_EQ(modes, Texts(kTriggerModeItems));
  // An item's index also picks its number from the value table, so the two tables must be equally
  // long.
  EXPECT_EQ(kScaleItems.size(), VoltsPerDivTable.size());
  EXPECT_EQ(kTimePerDivItems.size(), TimePerDivTable.size());
}

}  // namespace
