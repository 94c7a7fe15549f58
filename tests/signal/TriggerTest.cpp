// The trigger's modes, edge detection, completion and level tracking.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"
#include "support/CaseName.h"

namespace {

using test_support::CaseName;
using test_support::operator<<;

// Every field that the state machine may change, for "nothing changed" checks.
struct Snapshot {
  // Slope, Source, the marker points and the two show flags are left out, so a check built on this
  // type says nothing about them.
  uint32_t prevIndex, stopIndex, armIndex, savedMode, state, mode;
  double min, max, level;

  // Copies the trigger's values at the moment of the call, so a snapshot taken before
  // ProcessSample stays as it was while the trigger moves on.
  explicit Snapshot(const TTrigger& t)
      : prevIndex(t.PrevIndex),
        stopIndex(t.StopIndex),
        armIndex(t.ArmIndex),
        savedMode(t.SavedMode),
        state(t.State),
        mode(t.Mode),
        min(t.Min),
        max(t.Max),
        level(t.Level) {}
  // Compares member by member, so a field added above joins the check by itself. The constructor
  // must then copy it too, or the comparison reads an uninitialised value.
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// A trigger watching a flat source of 513 samples, in Normal so that nothing forces it.
class TriggerTest : public ::testing::Test {
 protected:
  // Mode is written directly, not through SetMode, so nothing is re-armed and ArmIndex stays 0.
  // Level is 0 as well, and a flat run of zeros is never strictly below or above it, so no edge
  // fires until a test stores one.
  TriggerTest() : source_(std::make_unique<TAnalogChannel>(513, 0.1, TRect{0, 0, 400, 199})) {
    trigger_.SetSource(source_.get());
    trigger_.Mode = tmNormal;
  }
  // Writes the raw sample behind the trigger's back. Nothing is evaluated until the test calls
  // ProcessSample, and the channel's Position is not included in the value.
  void Set(uint32_t index, float value) { source_->Samples[index] = value; }

  // Owns the channel, while the trigger gets only the raw pointer. Declared before trigger_, it is
  // destroyed after it, so the pointer stays valid for the trigger's whole life.
  std::unique_ptr<TAnalogChannel> source_;
  TTrigger trigger_;
};

TEST(TriggerConstruction, StartsArmedInAutoWithoutSource) {
  const TTrigger trigger;
  EXPECT_EQ(trigger.PrevIndex, 0u);
  EXPECT_EQ(trigger.StopIndex, 0u);
  EXPECT_EQ(trigger.ArmIndex, 0u);
  EXPECT_EQ(trigger.Source, nullptr);
  EXPECT_EQ(trigger.Min, 0.0);
  EXPECT_EQ(trigger.Max, 0.0);
  EXPECT_EQ(trigger.Level, 0.0);
  for (const TPoint& p : trigger.Marker) EXPECT_EQ(p, (TPoint{0, 0}));
  EXPECT_EQ(trigger.SavedMode, 0u);
  // The tests set states by name and check them by number: 0 is waiting, 1 triggered, 2 complete.
  EXPECT_EQ(trigger.State, 0u);
  EXPECT_EQ(trigger.Slope, 0u);
  EXPECT_EQ(trigger.Mode, static_cast<uint32_t>(tmAuto));
  EXPECT_FALSE(trigger.ShowMarker);
  EXPECT_FALSE(trigger.ShowLine);
}

TEST(TriggerSource, RangeStartsAtThePositionAndLevelStays) {
  TAnalogChannel channel(513, 0.1, TRect{});
  // Must be set before SetSource, which takes the position as the starting value of both Min and
  // Max. -0.25 is exact in float and double, so the checks below can compare for equality.
  channel.Position = -0.25f;
  TTrigger trigger;
  trigger.SetLevel(3.0);
  trigger.State = tsComplete;
  trigger.SetSource(&channel);
  EXPECT_EQ(trigger.Source, &channel);
  EXPECT_EQ(trigger.Min, -0.25);
  EXPECT_EQ(trigger.Max, -0.25);
  EXPECT_EQ(trigger.Level, 3.0);
  EXPECT_EQ(trigger.State, 2u);

  trigger.SetSource(nullptr);
  EXPECT_EQ(trigger.Source, &channel) << "null is ignored";
}

// A new level leaves a completed trigger complete; it looks for the next edge only after a
// separate Rearm.
TEST(TriggerLevel, DoesNotRearm) {
  TTrigger trigger;
  trigger.State = tsComplete;
  trigger.SetLevel(-1.5);
  EXPECT_EQ(trigger.Level, -1.5);
  EXPECT_EQ(trigger.State, 2u);
}

struct RearmCase {
  const char* name;
  TTriggerMode mode;
  bool rearms;
};

class RearmTest : public ::testing::TestWithParam<RearmCase> {};

// ArmIndex starts at 3, different from both the default 0 and the new 7, so the check tells an
// ignored Rearm from one that took effect. Stop ignores the call entirely: neither the state nor
// the index moves.
TEST_P(RearmTest, StopKeepsItsState) {
  const RearmCase& c = GetParam();
  TTrigger trigger;
  trigger.Mode = c.mode;
  trigger.State = tsComplete;
  trigger.ArmIndex = 3;
  trigger.Rearm(7);
  EXPECT_EQ(trigger.State, c.rearms ? 0u : 2u);
  EXPECT_EQ(trigger.ArmIndex, c.rearms ? 7u : 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RearmTest,
    ::testing::Values(RearmCase{"Stop", tmStop, false}, RearmCase{"Auto", tmAuto, true},
                      RearmCase{"Normal", tmNormal, true}, RearmCase{"Single", tmSingle, true},
                      RearmCase{"Roll", tmRoll, true}, RearmCase{"AutoRoll", tmAutoRoll, true}),
    CaseName());

// The roll flag is the second argument of SetMode. The names ending in Slow pass true and those
// ending in Fast pass false.
struct ModeCase {
  const char* name;
  TTriggerMode mode, saved;  // before
  TTriggerMode requested;
  bool roll;
  TTriggerMode newMode, newSaved;
};

class SetModeTest : public ::testing::TestWithParam<ModeCase> {};

// With roll set, a request for Auto or Normal becomes AutoRoll and the request is kept in
// SavedMode; asking for AutoRoll without roll returns to that saved mode. In AutoSlow, Auto turns
// into AutoRoll with Auto saved. Stop and Update both end in Stop and save Stop, while Single and
// Roll are taken as they are. A value above six changes neither mode, yet the re-arming still
// happens.
TEST_P(SetModeTest, AppliesTheRollRuleThenRearms) {
  const ModeCase& c = GetParam();
  TTrigger trigger;
  trigger.Mode = c.mode;
  trigger.SavedMode = c.saved;
  trigger.State = tsComplete;
  // Not zero, so that Rearm(0) leaves a visible trace.
  trigger.ArmIndex = 9;
  trigger.SetMode(c.requested, c.roll);
  EXPECT_EQ(trigger.Mode, c.newMode);
  EXPECT_EQ(trigger.SavedMode, c.newSaved);
  // Rearm(0) takes effect in every mode but Stop.
  const bool stopped = c.newMode == tmStop;
  EXPECT_EQ(trigger.State, stopped ? 2u : 0u);
  EXPECT_EQ(trigger.ArmIndex, stopped ? 9u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetModeTest,
    ::testing::Values(
        ModeCase{"StopFast", tmAuto, tmNormal, tmStop, false, tmStop, tmStop},
        ModeCase{"StopSlow", tmAutoRoll, tmNormal, tmStop, true, tmStop, tmStop},
        ModeCase{"AutoFastKeepsSaved", tmAutoRoll, tmNormal, tmAuto, false, tmAuto, tmNormal},
        ModeCase{"AutoSlow", tmAuto, tmStop, tmAuto, true, tmAutoRoll, tmAuto},
        ModeCase{"NormalFast", tmAuto, tmAuto, tmNormal, false, tmNormal, tmAuto},
        ModeCase{"NormalSlow", tmAuto, tmAuto, tmNormal, true, tmAutoRoll, tmNormal},
        ModeCase{"SingleSlow", tmAuto, tmAuto, tmSingle, true, tmSingle, tmAuto},
        ModeCase{"RollSlow", tmAuto, tmNormal, tmRoll, true, tmRoll, tmNormal},
        ModeCase{"UpdateFast", tmNormal, tmNormal, tmUpdate, false, tmStop, tmStop},
        ModeCase{"UpdateSlow", tmAutoRoll, tmAuto, tmUpdate, true, tmStop, tmStop},
        ModeCase{"AutoRollBackToAuto", tmAutoRoll, tmAuto, tmAutoRoll, false, tmAuto, tmAuto},
        ModeCase{"AutoRollBackToNormal", tmAutoRoll, tmNormal, tmAutoRoll, false, tmNormal,
                 tmNormal},
        ModeCase{"AutoRollStays", tmAutoRoll, tmAuto, tmAutoRoll, true, tmAutoRoll, tmAuto},
        ModeCase{"AboveSixFast", tmSingle, tmNormal, static_cast<TTriggerMode>(7), false, tmSingle,
                 tmNormal},
        ModeCase{"AboveSixSlow", tmNormal, tmAuto, static_cast<TTriggerMode>(4294967295u), true,
                 tmNormal, tmAuto},
        ModeCase{"AboveSixStopped", tmStop, tmStop, static_cast<TTriggerMode>(7), true, tmStop,
                 tmStop}),
    CaseName());

// --- Edges ---

struct StopCase {
  // Capacity is the number of samples the channel is built with, and length is the ring size used
  // for wrapping. They differ only in Ring1, where index 1 exists in the channel but lies outside
  // a ring of one sample.
  const char* name;
  int32_t capacity;
  int32_t length;
  uint32_t index;
  uint32_t prevIndex;
  uint32_t stopIndex;
};

class StopIndexTest : public ::testing::TestWithParam<StopCase> {};

// Builds one rising step from -1 to 1 through level 0, which fires because a new trigger has slope
// 0, the rising one. Normal mode makes sure that state 1 comes from the edge and not from a forced
// trigger.
TEST_P(StopIndexTest, NineTenthsOfTheRingAfterTheCrossing) {
  const StopCase& c = GetParam();
  TAnalogChannel source(c.capacity, 0.1, TRect{});
  source.Length = c.length;
  source.Samples[c.prevIndex] = -1.0f;
  source.Samples[c.index] = 1.0f;
  TTrigger trigger;
  trigger.SetSource(&source);
  trigger.Mode = tmNormal;
  trigger.ProcessSample(c.index);
  EXPECT_EQ(trigger.State, 1u);
  EXPECT_EQ(trigger.PrevIndex, c.prevIndex);
  EXPECT_EQ(trigger.StopIndex, c.stopIndex);
}

// The expected values fit an offset of nine tenths of length - 1, rounded down, wrapped at length.
// For 513 it is 460: 100 + 460 = 560 wraps to 47, 52 + 460 = 512 is the last index, and 53 + 460 =
// 513 wraps to 0. For 10 it is 8, so 5 + 8 = 13 gives 3. The previous index wraps as well: before
// 0 comes 512 or 9.
INSTANTIATE_TEST_SUITE_P(Rings, StopIndexTest,
                         ::testing::Values(StopCase{"Ring513At100", 513, 513, 100, 99, 47},
                                           StopCase{"Ring513At52", 513, 513, 52, 51, 512},
                                           StopCase{"Ring513At53", 513, 513, 53, 52, 0},
                                           StopCase{"Ring513AtZero", 513, 513, 0, 512, 460},
                                           StopCase{"Ring10At0", 10, 10, 0, 9, 8},
                                           StopCase{"Ring10At5", 10, 10, 5, 4, 3},
                                           StopCase{"Ring1", 2, 1, 1, 0, 0}),
                         CaseName());

struct EdgeCase {
  const char* name;
  TTriggerSlope slope;
  float previous;
  float current;
  bool fires;
};

// TriggerTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EdgeTest : public TriggerTest, public ::testing::WithParamInterface<EdgeCase> {};

// A rising edge needs the previous value strictly below the level and the current one at or above
// it; a falling edge is the mirror image. Landing on the level therefore fires, and leaving it
// does not, so a signal that touches the level and goes on fires once. A slope other than these
// two never fires.
TEST_P(EdgeTest, PreviousStrictlyBeyondTheLevel) {
  const EdgeCase& c = GetParam();
  trigger_.Slope = c.slope;
  Set(9, c.previous);
  Set(10, c.current);
  trigger_.ProcessSample(10);
  EXPECT_EQ(trigger_.State, c.fires ? 1u : 0u);
  // 10 + 460 = 470 in the ring of 513; without an edge the index keeps its initial 0.
  EXPECT_EQ(trigger_.StopIndex, c.fires ? 470u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    LevelZero, EdgeTest,
    ::testing::Values(EdgeCase{"RisingOntoLevel", slPositive, -0.1f, 0.0f, true},
                      EdgeCase{"RisingThrough", slPositive, -0.1f, 0.1f, true},
                      EdgeCase{"RisingFromLevel", slPositive, 0.0f, 0.1f, false},
                      EdgeCase{"RisingStaysBelow", slPositive, -0.1f, -0.05f, false},
                      EdgeCase{"RisingSlopeOnFall", slPositive, 0.1f, -0.1f, false},
                      EdgeCase{"FallingOntoLevel", slNegative, 0.1f, 0.0f, true},
                      EdgeCase{"FallingThrough", slNegative, 0.1f, -0.1f, true},
                      EdgeCase{"FallingFromLevel", slNegative, 0.0f, -0.1f, false},
                      EdgeCase{"FallingSlopeOnRise", slNegative, -0.1f, 0.1f, false},
                      EdgeCase{"SlopeTwoOnRise", static_cast<TTriggerSlope>(2), -0.1f, 0.1f, false},
                      EdgeCase{"SlopeTwoOnFall", static_cast<TTriggerSlope>(2), 0.1f, -0.1f,
                               false}),
    CaseName());

// With position 1 the samples 0.4 and 0.6 count as 1.4 and 1.6, which cross the level 1.5. The raw
// samples never reach it, so a test on raw values would not fire.
TEST_F(TriggerTest, EdgeUsesDisplayedValues) {
  source_->Position = 1.0f;
  trigger_.SetSource(source_.get());
  trigger_.SetLevel(1.5);
  Set(19, 0.4f);
  Set(20, 0.6f);
  trigger_.ProcessSample(20);
  EXPECT_EQ(trigger_.State, 1u);
  EXPECT_EQ(trigger_.Max, static_cast<double>(0.6f) + 1.0) << "sample plus position, in double";
}

// Samples 9 and 10 hold an edge that would fire in the waiting state. It must neither restart a
// completed trigger nor replace the stop index 300 of a running one with 470.
TEST_F(TriggerTest, WaitsWhileTriggeredOrComplete) {
  Set(9, -1.0f);
  Set(10, 1.0f);
  trigger_.State = tsComplete;
  trigger_.ProcessSample(10);
  EXPECT_EQ(trigger_.State, 2u);
  EXPECT_EQ(trigger_.PrevIndex, 0u) << "no edge test outside the waiting state";
  trigger_.State = tsTriggered;
  trigger_.StopIndex = 300;
  trigger_.ProcessSample(10);
  EXPECT_EQ(trigger_.State, 1u);
  EXPECT_EQ(trigger_.StopIndex, 300u);
}

// --- Completion ---

struct CompletionCase {
  const char* name;
  TTriggerMode mode;
  double level;
  double newLevel, newMin, newMax;
};

class CompletionTest : public TriggerTest, public ::testing::WithParamInterface<CompletionCase> {};

// Each extreme becomes the mean of itself and the level, and Auto first moves the level to the
// middle of the range. From -2 and 4 the level 7 becomes 1, then Min is (-2 + 1) / 2 = -0.5 and
// Max (4 + 1) / 2 = 2.5. Using the old level 7 would give 2.5 and 5.5, so the order matters. The
// samples are 0, inside the range, and do not widen it.
TEST_P(CompletionTest, ExtremesMoveHalfwayToTheLevel) {
  const CompletionCase& c = GetParam();
  trigger_.Mode = c.mode;
  trigger_.Level = c.level;
  trigger_.Min = -2.0;
  trigger_.Max = 4.0;
  trigger_.State = tsTriggered;
  trigger_.StopIndex = 40;
  trigger_.ProcessSample(39);
  EXPECT_EQ(trigger_.State, 1u) << "only the stop index completes";
  trigger_.ProcessSample(40);
  EXPECT_EQ(trigger_.State, 2u);
  EXPECT_EQ(trigger_.Level, c.newLevel);
  EXPECT_EQ(trigger_.Min, c.newMin);
  EXPECT_EQ(trigger_.Max, c.newMax);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CompletionTest,
    ::testing::Values(CompletionCase{"AutoCentresLevel", tmAuto, 7.0, 1.0, -0.5, 2.5},
                      CompletionCase{"NormalKeepsLevel", tmNormal, 0.0, 0.0, -1.0, 2.0},
                      CompletionCase{"SingleKeepsLevel", tmSingle, 1.0, 1.0, -0.5, 2.5}),
    CaseName());

TEST_F(TriggerTest, AutoForcesATriggerOneRingAfterArming) {
  // SetMode also re-arms at index 0, so the ring counts as complete at sample 512, the one just
  // before the arm index.
  trigger_.SetMode(tmAuto, false);
  ASSERT_EQ(trigger_.ArmIndex, 0u);
  trigger_.Min = -1.0;
  trigger_.Max = 3.0;
  trigger_.ProcessSample(511);
  EXPECT_EQ(trigger_.State, 0u);
  trigger_.ProcessSample(512);
  EXPECT_EQ(trigger_.State, 1u) << "forced without a crossing";
  EXPECT_EQ(trigger_.StopIndex, 0u) << "the stop index is left as it was";
  trigger_.ProcessSample(0);
  EXPECT_EQ(trigger_.State, 2u);
  // The middle of -1 and 3 is 1; the extremes then move halfway to it, to 0 and 2.
  EXPECT_EQ(trigger_.Level, 1.0);
  EXPECT_EQ(trigger_.Min, 0.0);
  EXPECT_EQ(trigger_.Max, 2.0);

  // Re-armed with the completion index, the next forced trigger comes one ring later
  // and completes at once when it meets the stop index.
  trigger_.Rearm(trigger_.StopIndex);
  // Forcing and completion happen within one ProcessSample call, in that order. If the stop index
  // were tested first, the state would remain 1 here.
  trigger_.StopIndex = 512;
  trigger_.ProcessSample(512);
  EXPECT_EQ(trigger_.State, 2u);
}

TEST_F(TriggerTest, AutoForcesEvenAfterCompletionAndFromTheSampleCount) {
  trigger_.Mode = tmAuto;
  trigger_.State = tsComplete;
  trigger_.ArmIndex = 513;  // the frame may pass its sample counter, n itself
  // Kept away from 512 and 9, so that the forced trigger is not completed in the same call and
  // state 1 can be seen.
  trigger_.StopIndex = 100;
  trigger_.ProcessSample(512);
  EXPECT_EQ(trigger_.State, 1u);
  // An arm index of 10 is met again at sample 9, after the ring has wrapped.
  trigger_.ArmIndex = 10;
  trigger_.State = tsWaiting;
  trigger_.ProcessSample(9);
  EXPECT_EQ(trigger_.State, 1u);
}

TEST_F(TriggerTest, NormalAndSingleAreNeverForced) {
  for (TTriggerMode mode : {tmNormal, tmSingle}) {
    trigger_.Mode = mode;
    trigger_.Rearm(0);
    // The very sample that forces a trigger in Auto after arming at 0.
    trigger_.ProcessSample(512);
    EXPECT_EQ(trigger_.State, 0u) << "mode " << mode;
  }
}

// --- Range ---

struct RangeCase {
  const char* name;
  double min, max;
  float value;
  double newMin, newMax;
};

class RangeTest : public TriggerTest, public ::testing::WithParamInterface<RangeCase> {};

// The level is 0 and the sample before index 200 is 0, so no edge fires and only the range can
// change. The values are exact in float, which allows comparing for equality.
TEST_P(RangeTest, WidensStrictly) {
  const RangeCase& c = GetParam();
  trigger_.Min = c.min;
  trigger_.Max = c.max;
  Set(200, c.value);
  trigger_.ProcessSample(200);
  EXPECT_EQ(trigger_.Min, c.newMin);
  EXPECT_EQ(trigger_.Max, c.newMax);
}

// In the last row 6 exceeds Max 5 and replaces it. Min stays 10 although 6 is below it, because
// the test against Min runs only when the one against Max fails.
INSTANTIATE_TEST_SUITE_P(Values, RangeTest,
                         ::testing::Values(RangeCase{"Above", -1.0, 1.0, 2.0f, -1.0, 2.0},
                                           RangeCase{"Below", -1.0, 1.0, -3.0f, -3.0, 1.0},
                                           RangeCase{"Inside", -1.0, 1.0, 0.5f, -1.0, 1.0},
                                           RangeCase{"EqualMax", -1.0, 1.0, 1.0f, -1.0, 1.0},
                                           RangeCase{"EqualMin", -1.0, 1.0, -1.0f, -1.0, 1.0},
                                           // Above Max is never also tested against Min.
                                           RangeCase{"AboveMaxBelowMin", 10.0, 5.0, 6.0f, 10.0,
                                                     6.0}),
                         CaseName());

// --- Indices the source does not have ---

TEST_F(TriggerTest, IndexBeyondTheSourceChangesNothing) {
  // Auto is the mode that could force a trigger, and a stray reading of 0 would lower Min from
  // 0.25, so either slip would show in the snapshot.
  trigger_.Mode = tmAuto;
  trigger_.Level = 0.5;
  trigger_.Min = 0.25;
  trigger_.Max = 0.75;
  // 513 is the first index past the end, and 4294967295 is the largest uint32_t, where adding 1
  // would wrap to 0.
  for (uint32_t index : {513u, 1000u, 4294967295u}) {
    const Snapshot before(trigger_);
    trigger_.ProcessSample(index);
    EXPECT_TRUE(Snapshot(trigger_) == before) << "index " << index;
  }
}

// A new trigger is in Auto and armed at 0, so sample 512 would force it if it had a source of 513
// samples. Without one, both calls must return before touching any field.
TEST(TriggerWithoutSource, IgnoresSamples) {
  TTrigger trigger;
  const Snapshot before(trigger);
  trigger.ProcessSample(0);
  trigger.ProcessSample(512);
  EXPECT_TRUE(Snapshot(trigger) == before);
}

}  // namespace
