// The Timebase tab: the figures of each time per division at the simulation's sample
// period (from the timebase table), what a change does to the channels, and the
// auto-roll label.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "scope/support/FrameFixture.h"
#include "scope/support/TimebaseTable.h"
#include "scope/support/UserActions.h"
#include "signal/Trigger.h"

namespace {

using frame_test::FrameHost;
using frame_test::MakeStartedFrame;
using frame_test::PickNext;
using frame_test::TimebaseRow;

// The recorder is emptied last, so the start-up and the tab change leave no events in the counts
// of a test.
FrameHost TimebaseFrame() {
  FrameHost host = MakeStartedFrame();
  host->GraphPageControl->SetActivePage(host->TimebaseTabSheet);
  host.Recorder.Clear();
  return host;
}

// Each item gives the figures and captions of its row in the timebase table, at the
// simulation's acquisition period, and the channels sample at its display period.
TEST(TimebaseTab, EachItemGivesItsFiguresAndChannelSampling) {
  FrameHost host = TimebaseFrame();
  TGraphsFrame& frame = *host;
  ASSERT_EQ(frame.AcquisitionPeriod, frame_test::kSim);
  ASSERT_EQ(frame.TimebaseTimePerDivComboBox->ItemCount(), 10);
  for (int item = 0; item < frame.TimebaseTimePerDivComboBox->ItemCount(); ++item) {
    const std::string text = frame.TimebaseTimePerDivComboBox->Item(item);
    SCOPED_TRACE(text);
    // Rows without an item text are skipped before the comparison, because comparing a std::string
    // with a null pointer is undefined.
    const auto found = std::find_if(
        std::begin(frame_test::kTimebaseTable), std::end(frame_test::kTimebaseTable),
        [&](const TimebaseRow& row) { return row.ItemText != nullptr && text == row.ItemText; });
    ASSERT_NE(found, std::end(frame_test::kTimebaseTable)) << "no row for the item";
    const TimebaseRow& row = *found;
    host.Recorder.Clear();
    PickNext(frame.TimebaseTimePerDivComboBox, item);
    // The comparison takes the whole event list, so a RedrawGraphs after the handler would fail it
    // as well.
    EXPECT_EQ(host.Recorder.Events(),
              (std::vector<std::string>{"TimebaseTimePerDivComboBoxChange"}))
        << "no redraw";
    frame_test::ExpectFrameShows(frame, row);
    for (int i = 0; i < frame.Channels.Count(); ++i) {
      SCOPED_TRACE("channel " + std::to_string(i));
      const TAnalogChannel* channel = frame.Channel(i);
      // The row's figure is narrowed to float first, so that both sides carry the same rounding
      // and can be compared exactly.
      EXPECT_EQ(channel->SamplePeriod, static_cast<float>(row.DisplayPeriod));
      EXPECT_EQ(channel->Decimation, row.Decimation);
      EXPECT_EQ(channel->TimePerDiv, static_cast<float>(row.TimePerDiv));
    }
  }
}

TEST(TimebaseTab, ChangeClearsTheChannelsUntilTheNextPass) {
  FrameHost host = TimebaseFrame();
  TGraphsFrame& frame = *host;
  // The channels must hold a full pass here, or the zeros expected after the change would prove
  // nothing.
  ASSERT_EQ(frame.SampleIndex, 513U);
  ASSERT_EQ(frame.Channel(chVoltage)->Stored, 513);

  PickNext(frame.TimebaseTimePerDivComboBox, 5);  // "2 s"
  EXPECT_EQ(frame.SampleIndex, 0U);
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    SCOPED_TRACE("channel " + std::to_string(i));
    const TAnalogChannel* channel = frame.Channel(i);
    EXPECT_EQ(channel->Stored, 0);
    EXPECT_EQ(channel->Length, 513);
    // The row of 0 V is worked out per channel, as each channel maps values with its own settings.
    const int32_t zeroRow = channel->ValueToY(0.0f);
    // The loop runs to Capacity, not to Length or Stored, so leftovers anywhere in the buffer are
    // found. ASSERT ends the test at the first one instead of reporting every sample.
    for (uint32_t k = 0; k < channel->Capacity; ++k) {
      ASSERT_EQ(channel->Samples[k], 0.0f) << "sample " << k;
      ASSERT_EQ(channel->Points[k].Y, zeroRow) << "point " << k;
    }
  }
  EXPECT_EQ(host.Recorder.Redraws(), 0);
}

TEST(TimebaseTab, AutoRollLabelFollowsTheTimebaseInAuto) {
  FrameHost host = TimebaseFrame();
  TGraphsFrame& frame = *host;
  ASSERT_EQ(frame.AutoRollLabel->Caption(), "AUTO-ROLL");

  // The steps cross the border between items 2 and 3 in both directions, first next to it and then
  // from item 1 to item 9, so the label has to be cleared as well as set.
  struct {
    int Item;
    uint32_t Mode;
    const char* Caption;
  } const steps[] = {
      {2, tmAuto, ""}, {3, tmAutoRoll, "AUTO-ROLL"}, {1, tmAuto, ""}, {9, tmAutoRoll, "AUTO-ROLL"}};
  for (const auto& step : steps) {
    SCOPED_TRACE("item " + std::to_string(step.Item));
    PickNext(frame.TimebaseTimePerDivComboBox, step.Item);
    // The trigger's mode follows the timebase while the radio group keeps the user's choice; that
    // is how Auto can return on a faster timebase.
    EXPECT_EQ(frame.Trigger->Mode, step.Mode);
    EXPECT_EQ(frame.AutoRollLabel->Caption(), step.Caption);
    EXPECT_EQ(frame.TriggerModeRadioGroup->ItemIndex(), tmAuto) << "the chosen mode stays shown";
  }

  // Roll is no auto-roll, whatever the timebase.
  frame.TriggerModeRadioGroup->SetItemIndex(tmRoll);
  EXPECT_EQ(frame.AutoRollLabel->Caption(), "");
  // Item 3 turned Auto into auto-roll above, so it is the case where Roll could wrongly gain the
  // label.
  PickNext(frame.TimebaseTimePerDivComboBox, 3);
  EXPECT_EQ(frame.Trigger->Mode, tmRoll);
  EXPECT_EQ(frame.AutoRollLabel->Caption(), "");
}

}  // namespace
