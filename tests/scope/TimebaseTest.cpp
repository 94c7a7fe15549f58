// The Timebase tab: the figures of each time per division at the simulation's sample
// period, what a change does to the channels, and the auto-roll label.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include "scope/support/FrameFixture.h"
#include "scope/support/UserActions.h"
#include "signal/Trigger.h"

namespace {

using frame_test::FrameHost;
using frame_test::MakeStartedFrame;
using frame_test::PickNext;

FrameHost TimebaseFrame() {
  FrameHost host = MakeStartedFrame();
  host->GraphPageControl->SetActivePage(host->TimebaseTabSheet);
  host.Recorder.Clear();
  return host;
}

struct TimebaseCase {
  const char* Item;
  double TimePerDiv;
  const char* Intervals;
  const char* Rate;
  const char* Period;
  const char* Window;
  double DisplayPeriod;
  int Decimation;
};

// At the acquisition period of 0.09765625 s.
const TimebaseCase TimebaseCases[] = {
    {"50 ms", 0.05, "5", "10.24 Sa/s", "( 0.0976563 s/pt)", "0.5 s", 0.09765625, 1},
    {"0.1 s", 0.1, "10", "10.24 Sa/s", "( 0.0976563 s/pt)", "1 s", 0.09765625, 1},
    {"0.2 s", 0.2, "20", "10.24 Sa/s", "( 0.0976563 s/pt)", "2 s", 0.09765625, 1},
    {"0.5 s", 0.5, "51", "10.24 Sa/s", "( 0.0976563 s/pt)", "5 s", 0.09765625, 1},
    {"1 s", 1.0, "102", "10.24 Sa/s", "( 0.0976563 s/pt)", "10 s", 0.09765625, 1},
    {"2 s", 2.0, "205", "10.24 Sa/s", "( 0.0976563 s/pt)", "20 s", 0.09765625, 1},
    {"5 s", 5.0, "512", "10.24 Sa/s", "( 0.0976563 s/pt)", "50 s", 0.09765625, 1},
    {"10 s", 10.0, "1000", "10 Sa/s", "( 0.1 s/pt)", "100 s", 0.1, 1},
    {"20 s", 20.0, "1000", "5 Sa/s", "( 0.2 s/pt)", "200 s", 0.2, 2},
    {"50 s", 50.0, "1000", "2 Sa/s", "( 0.5 s/pt)", "500 s", 0.5, 5},
};

TEST(TimebaseTab, EachItemGivesItsFiguresAndChannelSampling) {
  FrameHost host = TimebaseFrame();
  TGraphsFrame& frame = *host;
  ASSERT_EQ(frame.AcquisitionPeriod, 0.09765625);
  for (int item = 0; item < 10; ++item) {
    const TimebaseCase& row = TimebaseCases[item];
    SCOPED_TRACE(row.Item);
    ASSERT_EQ(frame.TimebaseTimePerDivComboBox->Item(item), row.Item);
    host.Recorder.Clear();
    PickNext(frame.TimebaseTimePerDivComboBox, item);
    EXPECT_EQ(host.Recorder.Events(),
              (std::vector<std::string>{"TimebaseTimePerDivComboBoxChange"}))
        << "no redraw";
    EXPECT_EQ(frame.TimePerDiv, row.TimePerDiv);
    EXPECT_EQ(frame.NbSamplesLabel->Caption(), row.Intervals);
    EXPECT_EQ(frame.SampleRateLabel->Caption(), row.Rate);
    EXPECT_EQ(frame.SamplePeriodLabel->Caption(), row.Period);
    EXPECT_EQ(frame.TotalTimeLabel->Caption(), row.Window);
    EXPECT_DOUBLE_EQ(frame.DisplayPeriod, row.DisplayPeriod);
    EXPECT_EQ(frame.Decimation, row.Decimation);
    for (int i = 0; i < frame.Channels.Count(); ++i) {
      SCOPED_TRACE("channel " + std::to_string(i));
      const TAnalogChannel* channel = frame.Channel(i);
      EXPECT_EQ(channel->SamplePeriod, static_cast<float>(row.DisplayPeriod));
      EXPECT_EQ(channel->Decimation, row.Decimation);
      EXPECT_EQ(channel->TimePerDiv, static_cast<float>(row.TimePerDiv));
    }
  }
}

TEST(TimebaseTab, ChangeClearsTheChannelsUntilTheNextPass) {
  FrameHost host = TimebaseFrame();
  TGraphsFrame& frame = *host;
  ASSERT_EQ(frame.SampleIndex, 513U);
  ASSERT_EQ(frame.Channel(0)->Stored, 513);

  PickNext(frame.TimebaseTimePerDivComboBox, 5);  // "2 s"
  EXPECT_EQ(frame.SampleIndex, 0U);
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    SCOPED_TRACE("channel " + std::to_string(i));
    const TAnalogChannel* channel = frame.Channel(i);
    EXPECT_EQ(channel->Stored, 0);
    EXPECT_EQ(channel->Length, 513);
    const int32_t zeroRow = channel->ValueToY(0.0f);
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

  struct {
    int Item;
    uint32_t Mode;
    const char* Caption;
  } const steps[] = {
      {2, tmAuto, ""}, {3, tmAutoRoll, "AUTO-ROLL"}, {1, tmAuto, ""}, {9, tmAutoRoll, "AUTO-ROLL"}};
  for (const auto& step : steps) {
    SCOPED_TRACE("item " + std::to_string(step.Item));
    PickNext(frame.TimebaseTimePerDivComboBox, step.Item);
    EXPECT_EQ(frame.Trigger->Mode, step.Mode);
    EXPECT_EQ(frame.AutoRollLabel->Caption(), step.Caption);
    EXPECT_EQ(frame.TriggerModeRadioGroup->ItemIndex(), tmAuto) << "the chosen mode stays shown";
  }

  // Roll is no auto-roll, whatever the timebase.
  frame.TriggerModeRadioGroup->SetItemIndex(tmRoll);
  EXPECT_EQ(frame.AutoRollLabel->Caption(), "");
  PickNext(frame.TimebaseTimePerDivComboBox, 3);
  EXPECT_EQ(frame.Trigger->Mode, tmRoll);
  EXPECT_EQ(frame.AutoRollLabel->Caption(), "");
}

}  // namespace
