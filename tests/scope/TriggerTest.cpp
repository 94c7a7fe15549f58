// The Trigger tab: source, level, slope, mode and the per-sample dispatch, driven the
// way the user drives them.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/NumText.h"
#include "scope/support/FrameFixture.h"
#include "scope/support/UserActions.h"
#include "signal/Trigger.h"

namespace {

using frame_test::FrameHost;
using frame_test::MakePopulatedFrame;
using frame_test::MakeStartedFrame;
using frame_test::PickNext;

constexpr int PowerChannel = 2;  // "p(t)", the trigger source at start
constexpr int Item02s = 2;       // "0.2 s"
constexpr int Item05s = 3;       // "0.5 s"
constexpr int Item1s = 4;        // "1 s"

// The cast gives null when the widget is not a QLineEdit, so callers check the result before using
// it.
QLineEdit* LineEdit(TEdit* edit) {
  return qobject_cast<QLineEdit*>(edit->Widget());
}

// Replaces the edit's text key by key, as typing over a selection does.
void Type(TEdit* edit, const std::string& text) {
  QLineEdit* line = LineEdit(edit);
  ASSERT_NE(line, nullptr);
  // With everything selected, the first key replaces the old text, and each further key makes one
  // more change and so one more run of the edit's handler.
  line->selectAll();
  if (text.empty()) {
    // Clicking the keys of an empty string would send nothing, so Backspace removes the selection
    // instead.
    QTest::keyClick(line, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(line, QString::fromStdString(text));
  }
}

// Replaces the edit's text at once, as pasting over a selection does.
void Paste(TEdit* edit, const std::string& text) {
  QLineEdit* line = LineEdit(edit);
  // A failed ASSERT leaves just this helper; the calling test goes on and fails at its own checks.
  ASSERT_NE(line, nullptr);
  line->selectAll();
  // The insert replaces the selection in one change, so the handler sees the full text once and no
  // partial numbers.
  line->insert(QString::fromStdString(text));
}

// What a move of the phase track bar does: one synthesis pass, mapped and drawn.
void RunSynthesis(TGraphsFrame& frame) {
  // A timebase change sets SampleIndex to 0 and empties the channels, so tests that need samples
  // after one call this helper; SampleIndex is then 513.
  SynthesizeSignals(0, frame.Channels, frame.SampleIndex, frame.CurrentChannel);
  frame.MapAllGraphs();
  frame.RedrawGraphs();
}

// The started frame with the Trigger tab in front and the trigger stopped, so that the
// level panel is usable; the recorder is empty.
FrameHost StoppedFrame() {
  FrameHost host = MakeStartedFrame();
  host->GraphPageControl->SetActivePage(host->TriggerTabSheet);
  // Choosing Stop runs the mode handler, which records events of its own; hence the recorder is
  // cleared after it.
  host->TriggerModeRadioGroup->SetItemIndex(tmStop);
  host.Recorder.Clear();
  return host;
}

using PointSets = std::vector<std::vector<TPoint>>;

// Copies the points of each channel over its whole capacity, so that a snapshot stays as it was
// when the frame maps again and two snapshots can be compared with ==.
PointSets AllPoints(const TGraphsFrame& frame) {
  PointSets sets;
  sets.reserve(static_cast<size_t>(frame.Channels.Count()));
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    const TAnalogChannel* channel = frame.Channel(i);
    sets.emplace_back(channel->Points.get(), channel->Points.get() + channel->Capacity);
  }
  return sets;
}

// The index is a position in the sample buffer, not an age, and is not checked here.
float SourceSample(const TGraphsFrame& frame, int index) {
  return frame.TriggerChannel->Samples[static_cast<size_t>(index)];
}

// Sets the slope and a level half-way between two samples of the source, so that the
// sample at `index` crosses it coming from the one before.
void ArmCrossingAt(FrameHost& host, int index) {
  // The index must be at least 1, as the sample before it is read too. The level panel must be
  // enabled, because a greyed level edit ignores its text; StoppedFrame sees to that.
  TGraphsFrame& frame = *host;
  const float before = SourceSample(frame, index - 1);
  const float at = SourceSample(frame, index);
  // Two equal samples leave no room for a level between them, so there would be no crossing to
  // arm.
  ASSERT_NE(before, at) << "the source must move between samples " << index - 1 << " and " << index;
  // Item 0 is the rising slope and item 1 the falling one: a source going from 0.2 to 0.4 gets
  // item 0 and level 0.3.
  PickNext(frame.TriggerSlopeComboBox, at > before ? 0 : 1);
  Paste(frame.TriggerLevelEdit, FloatToStr((static_cast<double>(before) + at) / 2.0));
}

TEST(TriggerTab, StartUpLeavesSourcePowerAutoRollAndGreyedLevel) {
  FrameHost host = MakeStartedFrame();
  TGraphsFrame& frame = *host;
  EXPECT_EQ(frame.TriggerChannelIndex, PowerChannel);
  EXPECT_EQ(frame.TriggerChannel, frame.Channel(PowerChannel));
  EXPECT_EQ(frame.Trigger->Source, frame.Channel(PowerChannel));
  EXPECT_EQ(frame.TriggerVoltsPerDiv, 0.5);
  EXPECT_EQ(frame.TriggerLevelUpDown->Position(), 0);
  // At 0.5 V per division a step is 0.05 V, so 1200 steps reach 60 V either way.
  EXPECT_EQ(frame.TriggerLevelUpDown->Min(), -1200);
  EXPECT_EQ(frame.TriggerLevelUpDown->Max(), 1200);
  EXPECT_EQ(frame.TriggerModeRadioGroup->ItemIndex(), tmAuto);
  // Three values describe the mode: the radio group shows Auto, the trigger runs in auto-roll
  // because of the slow timebase, and SavedMode keeps Auto for the way back.
  EXPECT_EQ(frame.Trigger->Mode, tmAutoRoll);
  EXPECT_EQ(frame.Trigger->SavedMode, tmAuto);
  EXPECT_EQ(frame.AutoRollLabel->Caption(), "AUTO-ROLL");
  EXPECT_FALSE(frame.TriggerLevelPanel->Enabled());
  EXPECT_FALSE(frame.TriggerLevelEdit->Enabled());
  EXPECT_EQ(frame.TriggerLevelEdit->Text(), "0");
  EXPECT_EQ(frame.TriggerLevel, 0.0);
  // "p(t)" stands on the second of the three graphs.
  EXPECT_EQ(frame.TriggerImage, frame.Graph(1)->Image);
  EXPECT_TRUE(host.Exceptions.Messages().empty());
}

TEST(TriggerTab, ResetControlsMakesTheFirstSelectionsWithoutAModeClick) {
  FrameHost host = MakePopulatedFrame();
  TGraphsFrame& frame = *host;
  // The populated frame has not had its controls reset yet, so this call makes the first
  // selections and the recorder shows which handlers it runs.
  frame.ResetControls(PowerChannel);

  EXPECT_EQ(frame.TriggerChannelComboBox->ItemIndex(), PowerChannel);
  EXPECT_EQ(frame.TriggerChannel, frame.Channel(PowerChannel));
  // One graph only: the source's graph 1 is beyond it, so the marker goes on graph 0.
  EXPECT_EQ(frame.TriggerImage, frame.Graph(0)->Image);
  EXPECT_FALSE(frame.TriggerLevelPanel->Enabled());
  // The frame's initial 0.5 s per division turns Auto into auto-roll.
  EXPECT_EQ(frame.Trigger->Mode, tmAutoRoll);
  EXPECT_EQ(frame.AutoRollLabel->Caption(), "AUTO-ROLL");
  EXPECT_EQ(frame.VerticalChannelComboBox->ItemIndex(), 0);
  EXPECT_EQ(frame.GraphChannelComboBox->ItemIndex(), 0);
  EXPECT_EQ(frame.GraphChannel, frame.Channel(chVoltage));
  EXPECT_EQ(frame.DstGraphComboBox->ItemIndex(), 0);
  EXPECT_EQ(frame.TriggerLevelEdit->Text(), "0");

  // The radio group already shows Auto; the three handlers run in this order.
  EXPECT_EQ(host.Recorder.Count("TriggerModeRadioGroupClick"), 0);
  std::vector<std::string> called;
  // Other events are filtered out and copy_if keeps the order, so the check is about the sequence
  // of these three handlers and nothing else.
  std::copy_if(host.Recorder.Events().begin(), host.Recorder.Events().end(),
               std::back_inserter(called), [](const std::string& event) {
                 return event == "TimebaseTimePerDivComboBoxChange" ||
                        event == "VerticalChannelComboBoxChange" ||
                        event == "GraphChannelComboBoxChange";
               });
  EXPECT_EQ(called, (std::vector<std::string>{"TimebaseTimePerDivComboBoxChange",
                                              "VerticalChannelComboBoxChange",
                                              "GraphChannelComboBoxChange"}));
}

// The up-down range of every source scale, and the level that typing far beyond it
// leaves.
struct LevelLimitCase {
  int32_t ScaleIndex;
  // Counted in steps of a tenth of a division; the lower end of the range is the same figure
  // negated.
  int UpDownLimit;
  double Level;
  const char* LevelText;
};

// Each level is the limit times a tenth of the volts per division. Index 7 is 0.5 V, so 1200 x
// 0.05 = 60; index 8 is 1 V, so 240 x 0.1 = 24.
constexpr LevelLimitCase LevelLimitCases[] = {
    {0, 600, 0.12, "0.12"}, {1, 1200, 0.6, "0.6"}, {2, 1200, 1.2, "1.2"}, {3, 600, 1.2, "1.2"},
    {4, 240, 1.2, "1.2"},   {5, 120, 1.2, "1.2"},  {6, 1200, 24, "24"},   {7, 1200, 60, "60"},
    {8, 240, 24, "24"},     {9, 120, 24, "24"},    {10, 48, 24, "24"},    {11, 48, 48, "48"},
    {12, 48, 96, "96"},     {13, 48, 240, "240"},  {14, 48, 480, "480"},  {15, 48, 960, "960"},
    {16, 48, 2400, "2400"},
};

TEST(TriggerTab, LevelLimitsFollowTheSourceScale) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  for (const LevelLimitCase& row : LevelLimitCases) {
    SCOPED_TRACE("scale index " + std::to_string(row.ScaleIndex));
    // Writing the scale into the channel does not touch the trigger controls. Choosing the source
    // again runs the handler that reads the scale and sets the new limits.
    frame.Channel(PowerChannel)->ScaleIndex = row.ScaleIndex;
    PickNext(frame.TriggerChannelComboBox, PowerChannel);
    EXPECT_EQ(frame.TriggerVoltsPerDiv, VoltsPerDivTable.at(static_cast<size_t>(row.ScaleIndex)));
    EXPECT_EQ(frame.TriggerLevelUpDown->Max(), row.UpDownLimit);
    EXPECT_EQ(frame.TriggerLevelUpDown->Min(), -row.UpDownLimit);

    // One million lies beyond the largest limit in the table, 2400, so each row is clamped.
    Paste(frame.TriggerLevelEdit, "1e6");
    // The limit is a product of fractions such as 0.05 that binary cannot hold exactly, so a few
    // units in the last place are allowed.
    EXPECT_DOUBLE_EQ(frame.TriggerLevel, row.Level);
    EXPECT_EQ(frame.Trigger->Level, frame.TriggerLevel);
    EXPECT_EQ(frame.TriggerLevelEdit->Text(), row.LevelText);
    EXPECT_EQ(frame.TriggerLevelUpDown->Position(), row.UpDownLimit);

    // The negative entry starts from the positive limit left above, so the level has to travel the
    // full range.
    Paste(frame.TriggerLevelEdit, "-1e6");
    EXPECT_DOUBLE_EQ(frame.TriggerLevel, -row.Level);
    EXPECT_EQ(frame.Trigger->Level, frame.TriggerLevel);
    EXPECT_EQ(frame.TriggerLevelEdit->Text(), std::string("-") + row.LevelText);
    EXPECT_EQ(frame.TriggerLevelUpDown->Position(), -row.UpDownLimit);
  }
  EXPECT_TRUE(host.Exceptions.Messages().empty());
}

// Levels entered at 0.5 V per division (step 0.05 V, up-down -1200 to 1200). A clamped
// level rewrites the text, which runs the handler once more, nested, with its own redraw.
struct TypedLevelCase {
  const char* Text;
  double Level;
  const char* ShownText;
  // The step nearest to the level. It can differ from the level itself, which is not rounded to a
  // step.
  int UpDown;
  int Redraws;
};

// 0.07 / 0.05 = 1.4 gives position 1 while the level stays 0.07. 0.025 / 0.05 = 0.5 gives 1 and
// -0.025 gives -1, so halves round away from zero. The 1e300 rows need the clamp to come before
// any conversion to an integer, which could not hold the value.
constexpr TypedLevelCase TypedLevelCases[] = {
    {"100", 60.0, "60", 1200, 2},        {"-100", -60.0, "-60", -1200, 2},
    {"0.07", 0.07, "0.07", 1, 1},        {"0.025", 0.025, "0.025", 1, 1},
    {"-0.025", -0.025, "-0.025", -1, 1}, {"1e300", 60.0, "60", 1200, 2},
    {"-1e300", -60.0, "-60", -1200, 2},
};

TEST(TriggerTab, EnteredLevelsAreKeptOrClampedToTheLimit) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  for (const TypedLevelCase& row : TypedLevelCases) {
    SCOPED_TRACE(row.Text);
    // Cleared per row, so that the counts below cover one paste and, where the level is clamped,
    // its nested run.
    host.Recorder.Clear();
    Paste(frame.TriggerLevelEdit, row.Text);
    EXPECT_DOUBLE_EQ(frame.TriggerLevel, row.Level);
    EXPECT_EQ(frame.Trigger->Level, frame.TriggerLevel);
    EXPECT_EQ(frame.TriggerLevelEdit->Text(), row.ShownText);
    EXPECT_EQ(frame.TriggerLevelUpDown->Position(), row.UpDown);
    EXPECT_EQ(host.Recorder.Count("TriggerLevelEditChange"), row.Redraws);
    // Each run of the handler redraws once, so the redraws match the runs: one for a kept level,
    // two for a clamped one.
    EXPECT_EQ(host.Recorder.Redraws(), row.Redraws);
  }
  EXPECT_TRUE(host.Exceptions.Messages().empty());
}

TEST(TriggerTab, TypingOneKeyAtATimeEndsOnTheLimit) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  // The handler runs on every partial text. "1" and "10" lie below 60 and stay as typed; the third
  // key makes 100, which is clamped and rewritten.
  Type(frame.TriggerLevelEdit, "100");
  EXPECT_EQ(frame.TriggerLevel, 60.0);
  EXPECT_EQ(frame.TriggerLevelEdit->Text(), "60");
  EXPECT_EQ(frame.TriggerLevelUpDown->Position(), 1200);
  // "1", "10", "100", and the nested run for the rewritten "60".
  EXPECT_EQ(host.Recorder.Count("TriggerLevelEditChange"), 4);
}

TEST(TriggerTab, TextsThatAreNoNumberChangeNothing) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  // A level other than 0 is set first, so that a text wrongly read as zero would show. 0.5 / 0.05
  // = 10 steps.
  Paste(frame.TriggerLevelEdit, "0.5");
  ASSERT_EQ(frame.TriggerLevelUpDown->Position(), 10);
  frame.RedrawGraphs();  // draws the level line once
  ASSERT_FALSE(frame.Trigger->ShowLine);

  // Type runs the handler after each key, so the beginnings of these texts must be no numbers
  // either: "e5" passes through "e" and "--" through "-".
  for (const char* text : {"abc", "-", "", "e5", "--"}) {
    SCOPED_TRACE(std::string("typed \"") + text + "\"");
    host.Recorder.Clear();
    Type(frame.TriggerLevelEdit, text);
    EXPECT_EQ(frame.TriggerLevelEdit->Text(), text);
    // The number of runs depends on the number of keys, so the check is just that the handler did
    // run and left things alone by its own decision.
    EXPECT_GE(host.Recorder.Count("TriggerLevelEditChange"), 1);
    EXPECT_EQ(frame.TriggerLevel, 0.5);
    EXPECT_EQ(frame.Trigger->Level, 0.5);
    EXPECT_EQ(frame.TriggerLevelUpDown->Position(), 10);
    // The redraw before the loop cleared this flag, so finding it set would mean that the text was
    // taken as a new level.
    EXPECT_FALSE(frame.Trigger->ShowLine);
    EXPECT_EQ(host.Recorder.Redraws(), 0);
  }
  EXPECT_TRUE(host.Exceptions.Messages().empty());
}

TEST(TriggerTab, GreyedLevelEditIgnoresItsText) {
  FrameHost host = MakeStartedFrame();  // auto-roll: the level panel is greyed
  TGraphsFrame& frame = *host;
  ASSERT_FALSE(frame.TriggerLevelEdit->Enabled());
  // Setting the text from code works on a greyed edit and still runs the handler, so it is the
  // handler that must leave the level, the up-down and the graphs alone.
  frame.TriggerLevelEdit->SetText("5");
  EXPECT_EQ(host.Recorder.Count("TriggerLevelEditChange"), 1);
  EXPECT_EQ(frame.TriggerLevel, 0.0);
  EXPECT_EQ(frame.TriggerLevelUpDown->Position(), 0);
  EXPECT_EQ(host.Recorder.Redraws(), 0);
}

TEST(TriggerTab, UpDownStepsTheLevelByATenthOfADivision) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;

  // The click moves the position from 0 to 1, which is 1 x 0.05 V at 0.5 V per division.
  frame.TriggerLevelUpDown->Click(TUDBtnType::btNext);
  EXPECT_EQ(frame.TriggerLevelUpDown->Position(), 1);
  EXPECT_EQ(frame.TriggerLevelEdit->Text(), "0.05");
  EXPECT_DOUBLE_EQ(frame.TriggerLevel, 0.05);
  EXPECT_EQ(frame.Trigger->Level, frame.TriggerLevel);
  EXPECT_TRUE(frame.Trigger->ShowMarker);
  // The up-down handler only writes the text; the edit's handler does the rest.
  EXPECT_EQ(host.Recorder.Events(),
            (std::vector<std::string>{"TriggerLevelUpDownClick", "TriggerLevelEditChange",
                                      "RedrawGraphs"}));

  // The click counts from the position just set, not from the 0.05 in the edit: 2 becomes 3, and 3
  // x 0.05 = 0.15.
  frame.TriggerLevelUpDown->SetPosition(2);
  frame.TriggerLevelUpDown->Click(TUDBtnType::btNext);
  EXPECT_EQ(frame.TriggerLevelUpDown->Position(), 3);
  EXPECT_EQ(frame.TriggerLevelEdit->Text(), "0.15");
  EXPECT_DOUBLE_EQ(frame.Trigger->Level, 0.15);
}

TEST(TriggerTab, ShowCheckBoxSwitchesTheArrowsAndTheLineIsDrawnOnce) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  TAnalogChannel* source = frame.TriggerChannel;
  ASSERT_TRUE(frame.TriggerShowCheckBox->Checked());

  frame.TriggerShowCheckBox->SetChecked(false);
  EXPECT_FALSE(frame.Trigger->ShowMarker);
  EXPECT_EQ(host.Recorder.Events(),
            (std::vector<std::string>{"TriggerShowCheckBoxClick", "RedrawGraphs"}));

  // A new level normally brings the arrows back; with the box unchecked the handler has to keep
  // them off.
  Paste(frame.TriggerLevelEdit, "-1");
  EXPECT_FALSE(frame.Trigger->ShowMarker);
  EXPECT_FALSE(frame.Trigger->ShowLine) << "the redraw draws the line once";
  const TCanvas& canvas = frame.TriggerImage->Canvas();
  // The row comes from the source's own mapping, the same one that places its curve.
  const int32_t y = source->ValueToY(-1.0f);
  const int32_t width = frame.TriggerImage->Bitmap().Width();
  EXPECT_EQ(canvas.Pixel(width / 2, y), source->Color) << "level line";
  // Three rows off the level the pixel belongs to the arrow and not to the line, so the line's
  // colour cannot be mistaken for it.
  EXPECT_NE(canvas.Pixel(0, y + 3), source->Color) << "no left arrow";

  frame.TriggerShowCheckBox->SetChecked(true);
  EXPECT_TRUE(frame.Trigger->ShowMarker);
  // The canvas is read again after the redraw that the check box caused. The left arrow is probed
  // below the level and the right one above it.
  EXPECT_EQ(canvas.Pixel(0, y + 3), source->Color) << "left arrow";
  EXPECT_EQ(canvas.Pixel(width - 1, y - 3), source->Color) << "right arrow";
}

TEST(TriggerTab, NewSourceKeepsTheLevelAndRescalesTheUpDown) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  Paste(frame.TriggerLevelEdit, "0.5");
  ASSERT_EQ(frame.TriggerLevelUpDown->Position(), 10);

  // "P" at 1 V and "P_t" at 2 V per division, chosen on the Vertical tab.
  constexpr int Average = 3;
  constexpr int ActivePart = 4;
  // The scale list acts on the channel chosen in the vertical channel list, so each channel is
  // picked before its scale.
  PickNext(frame.VerticalChannelComboBox, Average);
  PickNext(frame.VerticalScaleComboBox, 8);
  PickNext(frame.VerticalChannelComboBox, ActivePart);
  PickNext(frame.VerticalScaleComboBox, 9);

  // 0.5 V is 5 steps of 0.1 V on the first source. On the second it is 0.5 / 0.2 = 2.5 steps,
  // which rounds to 3 although 3 steps would be 0.6 V.
  struct {
    int Channel;
    double VoltsPerDiv;
    int Position;
    int Limit;
  } const steps[] = {{Average, 1.0, 5, 240}, {ActivePart, 2.0, 3, 120}};
  for (const auto& step : steps) {
    SCOPED_TRACE("source " + std::to_string(step.Channel));
    host.Recorder.Clear();
    PickNext(frame.TriggerChannelComboBox, step.Channel);
    EXPECT_EQ(frame.TriggerChannel, frame.Channel(step.Channel));
    EXPECT_EQ(frame.Trigger->Source, frame.Channel(step.Channel));
    EXPECT_EQ(frame.TriggerVoltsPerDiv, step.VoltsPerDiv);
    EXPECT_EQ(frame.TriggerLevelUpDown->Position(), step.Position);
    EXPECT_EQ(frame.TriggerLevelUpDown->Min(), -step.Limit);
    EXPECT_EQ(frame.TriggerLevelUpDown->Max(), step.Limit);
    EXPECT_EQ(frame.TriggerLevel, 0.5);
    EXPECT_EQ(frame.Trigger->Level, 0.5);
    // The level is not pulled to the rounded position. The event list below has no
    // TriggerLevelEditChange, so the text was not rewritten on the way.
    EXPECT_EQ(frame.TriggerLevelEdit->Text(), "0.5");
    EXPECT_EQ(host.Recorder.Events(),
              (std::vector<std::string>{"TriggerChannelComboBoxChange", "RedrawGraphs"}));
  }
}

TEST(TriggerTab, MarkerGoesOnTheLastGraphWhenTheSourceGraphIsNotShown) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  PickNext(frame.NbGraphsComboBox, 0);  // one graph; "p(t)" keeps GraphIndex 1
  // A change in the number of graphs places the marker again without the source being chosen anew.
  EXPECT_EQ(frame.TriggerImage, frame.Graph(0)->Image);
  // The channel keeps its own graph number; the fallback to the last graph shown applies to the
  // marker alone.
  EXPECT_EQ(frame.Channel(PowerChannel)->GraphIndex, 1);

  PickNext(frame.NbGraphsComboBox, 1);        // two graphs
  // Graph index 2 is beyond the two graphs shown, 0 and 1, so the marker falls back to graph 1.
  PickNext(frame.TriggerChannelComboBox, 4);  // "P_t", GraphIndex 2
  EXPECT_EQ(frame.TriggerImage, frame.Graph(1)->Image);
}

TEST(TriggerTab, MovingTheSourceToAnotherGraphLeavesTheMarkerUntilTheSourceIsChosenAgain) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  PickNext(frame.GraphChannelComboBox, PowerChannel);
  PickNext(frame.DstGraphComboBox, 0);
  // TriggerImage is set when the source is chosen, so it still points to the old graph after the
  // channel has moved.
  EXPECT_EQ(frame.TriggerImage, frame.Graph(1)->Image);
  PickNext(frame.TriggerChannelComboBox, PowerChannel);
  EXPECT_EQ(frame.TriggerImage, frame.Graph(0)->Image);
}

// What each mode leaves on the tab, chosen after a stopped trigger whose own level the
// test has moved away from the user's level 1.5.
struct ModeCase {
  const char* Name;
  // The item the user picks; Mode below is what the trigger then runs in, which differs for Update
  // and, on a slow timebase, for Auto and Normal.
  int Item;
  int TimebaseItem;
  uint32_t Mode;
  bool LevelPanel;
  bool Marker;
  // True when choosing the mode copies the frame's level into the trigger, replacing the 99.0 that
  // the test puts there; false when 99.0 must survive.
  bool LevelPushed;
  const char* AutoRollCaption;
  // Normal and Single arm at the current SampleIndex, 513 after a pass; the other rows leave it at
  // 0.
  uint32_t ArmIndex;
};

constexpr uint32_t AfterPass = 513;  // SampleIndex after a synthesis pass

// Auto and Normal depend on the timebase, while Stop, Single and Roll keep their mode at either
// setting. Update ends in tmStop with the same panel and marker as Stop.
constexpr ModeCase ModeCases[] = {
    {"Stop at 0.2 s", tmStop, Item02s, tmStop, true, true, true, "", 0},
    {"Stop at 0.5 s", tmStop, Item05s, tmStop, true, true, true, "", 0},
    {"Auto at 0.2 s", tmAuto, Item02s, tmAuto, false, false, false, "", 0},
    {"Auto at 0.5 s", tmAuto, Item05s, tmAutoRoll, false, false, false, "AUTO-ROLL", 0},
    {"Normal at 0.2 s", tmNormal, Item02s, tmNormal, true, true, true, "", AfterPass},
    {"Normal at 0.5 s", tmNormal, Item05s, tmAutoRoll, false, false, false, "AUTO-ROLL", 0},
    {"Single at 0.2 s", tmSingle, Item02s, tmSingle, true, true, true, "", AfterPass},
    {"Single at 0.5 s", tmSingle, Item05s, tmSingle, true, true, true, "", AfterPass},
    {"Roll at 0.2 s", tmRoll, Item02s, tmRoll, false, false, false, "", 0},
    {"Roll at 0.5 s", tmRoll, Item05s, tmRoll, false, false, false, "", 0},
    {"Update at 0.2 s", tmUpdate, Item02s, tmStop, true, true, true, "", 0},
    {"Update at 0.5 s", tmUpdate, Item05s, tmStop, true, true, true, "", 0},
};

TEST(TriggerTab, EachModeSetsPanelMarkerLevelAndAutoRollLabel) {
  for (const ModeCase& row : ModeCases) {
    SCOPED_TRACE(row.Name);
    // A fresh frame per row keeps an arm index or saved mode of one case from leaking into the
    // next.
    FrameHost host = StoppedFrame();
    TGraphsFrame& frame = *host;
    Paste(frame.TriggerLevelEdit, "1.5");
    // The timebase change empties the channels, so the synthesis pass has to come after it for
    // SampleIndex to be 513.
    PickNext(frame.TimebaseTimePerDivComboBox, row.TimebaseItem);
    RunSynthesis(frame);
    ASSERT_EQ(frame.SampleIndex, AfterPass);
    // Start from a mode that greys the panel, or from Stop for Roll itself.
    frame.TriggerModeRadioGroup->SetItemIndex(row.Item == tmRoll ? tmStop : tmRoll);
    // Set after the starting mode, whose handler may write the level, and just before the mode
    // under test.
    frame.Trigger->Level = 99.0;  // as Auto moves it
    host.Recorder.Clear();

    frame.TriggerModeRadioGroup->SetItemIndex(row.Item);
    EXPECT_EQ(frame.TriggerModeRadioGroup->ItemIndex(), row.Item);
    EXPECT_EQ(frame.Trigger->Mode, row.Mode);
    EXPECT_EQ(frame.TriggerLevelPanel->Enabled(), row.LevelPanel);
    EXPECT_EQ(frame.TriggerLevelEdit->Enabled(), row.LevelPanel);
    EXPECT_EQ(frame.TriggerLevelUpDown->Enabled(), row.LevelPanel);
    EXPECT_EQ(frame.TriggerShowCheckBox->Enabled(), row.LevelPanel);
    EXPECT_EQ(frame.Trigger->ShowMarker, row.Marker);
    EXPECT_EQ(frame.Trigger->Level, row.LevelPushed ? 1.5 : 99.0);
    // The user's level lives in the frame and must outlast modes that let the trigger's own level
    // move.
    EXPECT_EQ(frame.TriggerLevel, 1.5);
    EXPECT_EQ(frame.AutoRollLabel->Caption(), row.AutoRollCaption);
    EXPECT_EQ(frame.Trigger->ArmIndex, row.ArmIndex);
    EXPECT_EQ(host.Recorder.Events(),
              (std::vector<std::string>{"TriggerModeRadioGroupClick", "RedrawGraphs"}));
    // The mode radio group and the combo boxes of the tab are never greyed.
    EXPECT_TRUE(frame.TriggerModeRadioGroup->Enabled());
    EXPECT_TRUE(frame.TriggerChannelComboBox->Enabled());
    EXPECT_TRUE(frame.TriggerSlopeComboBox->Enabled());
  }
}

TEST(TriggerTab, NormalTurnsIntoAutoRollOnASlowTimebaseAndBack) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  Paste(frame.TriggerLevelEdit, "1");
  PickNext(frame.TimebaseTimePerDivComboBox, Item02s);
  frame.TriggerModeRadioGroup->SetItemIndex(tmNormal);
  EXPECT_EQ(frame.Trigger->Mode, tmNormal);
  EXPECT_TRUE(frame.TriggerLevelPanel->Enabled());
  EXPECT_TRUE(frame.Trigger->ShowMarker);
  EXPECT_EQ(frame.Trigger->Level, 1.0);
  // The arrows stand on the row of the level on the source's graph.
  const TCanvas& canvas = frame.TriggerImage->Canvas();
  // 1 V is inside the 60 V limit and is not clamped, so the row can be computed from the level as
  // typed.
  const int32_t y = frame.TriggerChannel->ValueToY(1.0f);
  EXPECT_EQ(canvas.Pixel(0, y), frame.TriggerChannel->Color);
  EXPECT_EQ(canvas.Pixel(frame.TriggerImage->Bitmap().Width() - 1, y), frame.TriggerChannel->Color);

  host.Recorder.Clear();
  PickNext(frame.TimebaseTimePerDivComboBox, Item05s);
  EXPECT_EQ(frame.Trigger->Mode, tmAutoRoll);
  // SavedMode remembers Normal while auto-roll runs; the return to 0.2 s below takes the mode from
  // the user's choice and enables the panel again.
  EXPECT_EQ(frame.Trigger->SavedMode, tmNormal);
  EXPECT_FALSE(frame.TriggerLevelPanel->Enabled());
  EXPECT_FALSE(frame.Trigger->ShowMarker);
  EXPECT_EQ(frame.AutoRollLabel->Caption(), "AUTO-ROLL");
  EXPECT_EQ(frame.TriggerModeRadioGroup->ItemIndex(), tmNormal);
  EXPECT_EQ(host.Recorder.Redraws(), 0) << "the timebase handler does not redraw";

  PickNext(frame.TimebaseTimePerDivComboBox, Item02s);
  EXPECT_EQ(frame.Trigger->Mode, tmNormal);
  EXPECT_TRUE(frame.TriggerLevelPanel->Enabled());
  EXPECT_TRUE(frame.Trigger->ShowMarker);
  EXPECT_EQ(frame.AutoRollLabel->Caption(), "");
}

TEST(TriggerTab, SlopeChangeDoesNotRearmAPendingAcquisition) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  PickNext(frame.TimebaseTimePerDivComboBox, Item02s);
  RunSynthesis(frame);
  // Sample 512 is the newest of the 513, so the crossing is found by the next look at the newest
  // sample, which the resize below brings about.
  ArmCrossingAt(host, 512);
  frame.TriggerModeRadioGroup->SetItemIndex(tmNormal);
  frame.GraphsPanelResize(nullptr);
  ASSERT_EQ(frame.Trigger->State, 1U);
  // The stop lies 460 samples after the crossing and wraps at 513: 512 + 460 - 513 = 459.
  ASSERT_EQ(frame.Trigger->StopIndex, 459U);
  const uint32_t slope = frame.Trigger->Slope;

  host.Recorder.Clear();
  // The opposite slope is picked, whichever one the crossing needed, so the handler always sees a
  // real change.
  PickNext(frame.TriggerSlopeComboBox, slope == 0 ? 1 : 0);
  EXPECT_EQ(frame.Trigger->Slope, slope == 0 ? 1U : 0U);
  EXPECT_EQ(frame.Trigger->State, tsTriggered);
  EXPECT_EQ(frame.Trigger->StopIndex, 459U);
  // Re-arming would show here as a new arm index, or above as a lost trigger state or stop index.
  EXPECT_EQ(frame.Trigger->ArmIndex, AfterPass);
  EXPECT_EQ(host.Recorder.Events(), (std::vector<std::string>{"TriggerSlopeComboBoxChange"}));

  // The acquisition completes at its stop index: mapped from the trigger, re-armed
  // there, and redrawn once.
  host.Recorder.Clear();
  frame.HandleSample(459, false);
  EXPECT_EQ(frame.Trigger->State, tsWaiting);
  EXPECT_EQ(frame.Trigger->ArmIndex, 459U);
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    // The sample after the stop index is the oldest in the ring, so the mapping starts at 459 + 1.
    EXPECT_EQ(frame.Channel(i)->RingStart, 460U) << "channel " << i;
  }
  EXPECT_EQ(host.Recorder.Redraws(), 1);
}

TEST(TriggerTab, NormalCrossingAtTheNewestSampleWaitsForItsStopIndex) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  PickNext(frame.TimebaseTimePerDivComboBox, Item02s);
  RunSynthesis(frame);
  ArmCrossingAt(host, 512);
  frame.TriggerModeRadioGroup->SetItemIndex(tmNormal);
  // Taken after the trigger is armed and before the first resize, so any later difference comes
  // from the resize handling.
  const PointSets before = AllPoints(frame);

  // The second resize meets an acquisition that is already pending. It must not trigger again or
  // move the stop index, although the newest sample is still the crossing.
  for (int resize = 0; resize < 2; ++resize) {
    SCOPED_TRACE("resize " + std::to_string(resize + 1));
    host.Recorder.Clear();
    frame.GraphsPanelResize(nullptr);
    EXPECT_EQ(frame.Trigger->State, tsTriggered);
    EXPECT_EQ(frame.Trigger->StopIndex, 459U);
    EXPECT_EQ(frame.Trigger->Mode, tmNormal);
    EXPECT_EQ(AllPoints(frame), before) << "nothing is re-mapped";
    EXPECT_EQ(host.Recorder.Events(),
              (std::vector<std::string>{"GraphsPanelResize", "RedrawGraphs"}));
  }
}

// Item is the button the user picks and Mode the mode the trigger takes; they differ when Auto
// turns into auto-roll.
struct RollCase {
  const char* Name;
  int Item;
  uint32_t Mode;
};

TEST(TriggerTab, RollingModesPutTheNewestSampleAtTheRightEdge) {
  for (const RollCase& row :
       {RollCase{"Roll", tmRoll, tmRoll}, RollCase{"Auto as auto-roll", tmAuto, tmAutoRoll}}) {
    SCOPED_TRACE(row.Name);
    FrameHost host = StoppedFrame();
    TGraphsFrame& frame = *host;
    // 1 s per division is slow enough for Auto to become auto-roll, and the pass is longer than
    // the window, so part of it must fall off the left side.
    PickNext(frame.TimebaseTimePerDivComboBox, Item1s);  // a 10 s window of a 50 s pass
    RunSynthesis(frame);
    frame.TriggerModeRadioGroup->SetItemIndex(row.Item);
    ASSERT_EQ(frame.Trigger->Mode, row.Mode);
    host.Recorder.Clear();

    frame.GraphsPanelResize(nullptr);
    for (int i = 0; i < frame.Channels.Count(); ++i) {
      SCOPED_TRACE("channel " + std::to_string(i));
      const TAnalogChannel* channel = frame.Channel(i);
      // The pass fills samples 0 to 512 in order, so the oldest is at 0 and the newest at 512.
      EXPECT_EQ(channel->RingStart, 0U);
      const TPoint newest = channel->Points[512];
      EXPECT_EQ(newest.X, channel->TimeToX(channel->WindowTime));
      // The last column inside the plot is Right - 1; one column less is allowed for rounding the
      // time to a pixel.
      EXPECT_GE(newest.X, channel->PlotRect.Right - 2);
      EXPECT_LE(newest.X, channel->PlotRect.Right - 1);
      EXPECT_EQ(newest.Y, channel->ValueToY(channel->Samples[512]));
      // Sample 0 lies 50 s before the newest, far left of the 10 s window.
      EXPECT_LT(channel->Points[0].X, channel->PlotRect.Left);
    }
    EXPECT_EQ(host.Recorder.Redraws(), 1);
  }
}

TEST(TriggerTab, SingleCompletionSelectsStopWithItsOwnRedraw) {
  FrameHost host = StoppedFrame();
  TGraphsFrame& frame = *host;
  // A crossing at sample 52 stops the acquisition at sample 512, the newest.
  ArmCrossingAt(host, 52);
  // Single is armed with the stop 460 samples after the crossing: 52 + 460 = 512, so the
  // acquisition ends on the newest sample without wrapping.
  frame.TriggerModeRadioGroup->SetItemIndex(tmSingle);
  host.Recorder.Clear();
  // Handing over the crossing sample triggers but does not complete the acquisition, hence no
  // redraw yet.
  frame.HandleSample(52, false);
  ASSERT_EQ(frame.Trigger->State, 1U);
  ASSERT_EQ(frame.Trigger->StopIndex, 512U);
  EXPECT_EQ(host.Recorder.Redraws(), 0);

  // The resize looks at the newest sample, 512, which is the stop index, so the acquisition
  // completes inside this call.
  frame.GraphsPanelResize(nullptr);
  EXPECT_EQ(frame.TriggerModeRadioGroup->ItemIndex(), tmStop);
  EXPECT_EQ(frame.Trigger->Mode, tmStop);
  // Selecting Stop through the radio group must not reset the finished state.
  EXPECT_EQ(frame.Trigger->State, tsComplete);
  EXPECT_TRUE(frame.TriggerLevelPanel->Enabled());
  EXPECT_TRUE(frame.TriggerLevelEdit->Enabled());
  // Completion clicks the radio group from within the resize. The mode handler redraws first, then
  // the resize does its own redraw, which gives two in a row.
  EXPECT_EQ(host.Recorder.Events(),
            (std::vector<std::string>{"GraphsPanelResize", "TriggerModeRadioGroupClick",
                                      "RedrawGraphs", "RedrawGraphs"}));
  EXPECT_TRUE(host.Exceptions.Messages().empty());
}

TEST(TriggerTab, NoSampleSinceATimebaseChangeIsHarmlessInEveryMode) {
  struct {
    const char* Name;
    int Item;
    int TimebaseItem;
  } const cases[] = {
      {"Stop", tmStop, Item02s},     {"Auto", tmAuto, Item02s}, {"Normal", tmNormal, Item02s},
      {"Single", tmSingle, Item02s}, {"Roll", tmRoll, Item02s}, {"auto-roll", tmAuto, Item05s},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    FrameHost host = StoppedFrame();
    TGraphsFrame& frame = *host;
    frame.TriggerModeRadioGroup->SetItemIndex(row.Item);
    // The timebase change comes last, so the mode is already active when the channels are emptied
    // and no pass fills them again.
    PickNext(frame.TimebaseTimePerDivComboBox, row.TimebaseItem);
    // SampleIndex is unsigned, so stepping back from 0 to find a newest sample would wrap to a
    // huge index; every mode has to cope with having none.
    ASSERT_EQ(frame.SampleIndex, 0U);
    // State and mode are read after the timebase change, because that change may itself switch the
    // mode, as Auto to auto-roll at 0.5 s.
    const uint32_t state = frame.Trigger->State;
    const uint32_t mode = frame.Trigger->Mode;
    const PointSets before = AllPoints(frame);
    host.Recorder.Clear();

    frame.GraphsPanelResize(nullptr);
    EXPECT_EQ(frame.Trigger->State, state);
    EXPECT_EQ(frame.Trigger->Mode, mode);
    EXPECT_EQ(AllPoints(frame), before);
    // The graphs are still redrawn once for their new size, though nothing is triggered or mapped.
    EXPECT_EQ(host.Recorder.Redraws(), 1);
  }
}

}  // namespace
