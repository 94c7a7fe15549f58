// The measuring cursors without a window: a snapped pair reads the phase of one
// synthesis pass as a student reads it off the screen, values between samples are
// interpolated, and the cursors' times meet the graphs' columns.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/Cursors.h"
#include "platform/List.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"
#include "support/CaseName.h"
#include "support/SynthesizedChannels.h"

namespace {

// The pass mapped as the frame maps it after a phase move.
struct MappedChannels : test_support::SynthesizedChannels {
  MappedChannels() : SynthesizedChannels(true) {}
};

struct PhaseCase {
  const char* name;
  int32_t phase;
  const char* text;
};

using test_support::operator<<;

class CursorPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

// A on a rising crossing of v(t), B on the nearest rising crossing of i(t): the time
// between them gives the slider's phase, though a sample is 1.41 degrees apart.
TEST_P(CursorPhaseTest, SnappedPairReadsThePhase) {
  const PhaseCase& c = GetParam();
  MappedChannels channels;
  const TList& list = channels.Pass(c.phase);
  TCursorPair cursors;
  cursors[cuA].Time = 20.0;
  SnapCursor(cursors[cuA], list, chVoltage);
  ASSERT_EQ(cursors[cuA].Snapped, chVoltage);
  // v = cos(2 pi f t) rises through zero three quarters into its cycle, at 18.75 s.
  EXPECT_NEAR(cursors[cuA].Time, 18.75, 1e-4);
  cursors[cuB].Time = cursors[cuA].Time;
  SnapCursor(cursors[cuB], list, chCurrent);
  ASSERT_EQ(cursors[cuB].Snapped, chCurrent);

  const TCursorReadout readout = ReadCursors(cursors, list, Frequency);
  EXPECT_NEAR(readout.Phase, c.phase, 0.1);
  EXPECT_NEAR(readout.DeltaDegrees, -c.phase, 0.1);
  EXPECT_NEAR(readout.Delta, -c.phase / (Frequency * 360.0), 0.1 / (Frequency * 360.0));
  EXPECT_EQ(CursorPhaseText(readout.Phase), c.text);
  // Both cursors stand where their traces cross zero.
  ASSERT_EQ(readout.Channels.size(), static_cast<size_t>(kChannelCount));
  EXPECT_EQ(readout.Channels[chVoltage].Name, "v(t)");
  EXPECT_NEAR(readout.Channels[chVoltage].Values[cuA], 0.0, 1e-6);
  EXPECT_NEAR(readout.Channels[chCurrent].Values[cuB], 0.0, 1e-6);

  // The same pair the other way round reads the same phase.
  std::swap(cursors[cuA], cursors[cuB]);
  EXPECT_NEAR(ReadCursors(cursors, list, Frequency).Phase, c.phase, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Phases, CursorPhaseTest,
                         ::testing::Values(PhaseCase{"Minus90", -90, "current lags by 90.0\u00B0"},
                                           PhaseCase{"Minus60", -60, "current lags by 60.0\u00B0"},
                                           PhaseCase{"Minus1", -1, "current lags by 1.0\u00B0"},
                                           PhaseCase{"Zero", 0,
                                                     "current in phase with the voltage"},
                                           PhaseCase{"Plus1", 1, "current leads by 1.0\u00B0"},
                                           PhaseCase{"Plus60", 60, "current leads by 60.0\u00B0"},
                                           PhaseCase{"Plus90", 90, "current leads by 90.0\u00B0"}),
                         test_support::CaseName{});

TEST(CursorsTest, PhaseNeedsVoltageAndCurrentCrossings) {
  MappedChannels channels;
  const TList& list = channels.Pass(-60);
  TCursorPair cursors;
  cursors[cuA].Time = 10.0;
  cursors[cuB].Time = 14.0;
  EXPECT_TRUE(std::isnan(ReadCursors(cursors, list, Frequency).Phase));
  EXPECT_EQ(CursorPhaseText(ReadCursors(cursors, list, Frequency).Phase), "");
  SnapCursor(cursors[cuA], list, chVoltage);
  SnapCursor(cursors[cuB], list, chPower);
  EXPECT_TRUE(std::isnan(ReadCursors(cursors, list, Frequency).Phase));
  EXPECT_NEAR(ReadCursors(cursors, list, Frequency).Delta, cursors[cuB].Time - cursors[cuA].Time,
              1e-12);
}

// Between two samples the value lies on the line between them; on a sample it is the
// sample; beyond the mapped points there is none.
TEST(CursorsTest, ValuesAreInterpolatedBetweenSamples) {
  MappedChannels channels;
  channels.Pass(-60);
  const TAnalogChannel& p = channels.Channel(chPower);
  for (const uint32_t k : {0u, 1u, 100u, 511u}) {
    SCOPED_TRACE(k);
    const double t = k * SimSamplePeriod;
    EXPECT_EQ(ChannelValueAt(p, t), p.Samples[k]);
    const double mid = (static_cast<double>(p.Samples[k]) + p.Samples[k + 1]) / 2;
    EXPECT_NEAR(ChannelValueAt(p, t + SimSamplePeriod / 2), mid, 1e-7);
    const double quarter =
        p.Samples[k] + (static_cast<double>(p.Samples[k + 1]) - p.Samples[k]) / 4;
    EXPECT_NEAR(ChannelValueAt(p, t + SimSamplePeriod / 4), quarter, 1e-7);
  }
  EXPECT_EQ(ChannelValueAt(p, 50.0), p.Samples[512]);
  EXPECT_TRUE(std::isnan(ChannelValueAt(p, -0.01)));
  EXPECT_TRUE(std::isnan(ChannelValueAt(p, 50.01)));
  // Nothing mapped, nothing read.
  TAnalogChannel empty(513, SimSamplePeriod, TRect{0, 0, 660, 180});
  EXPECT_TRUE(std::isnan(ChannelValueAt(empty, 1.0)));
}

// Only a rise from below zero counts, the nearest one to the cursor; a channel that
// never rises through zero has none, and a cursor snapped to it stays put.
TEST(CursorsTest, RisingCrossingsOnly) {
  MappedChannels channels;
  const TList& list = channels.Pass(0);
  const TAnalogChannel& v = channels.Channel(chVoltage);
  // v rises at 18.75 s and 43.75 s and falls at 6.25 s and 31.25 s.
  EXPECT_NEAR(RisingCrossingNear(v, 0.0), 18.75, 1e-4);
  EXPECT_NEAR(RisingCrossingNear(v, 31.0), 18.75, 1e-4);
  EXPECT_NEAR(RisingCrossingNear(v, 31.5), 43.75, 1e-4);
  EXPECT_NEAR(RisingCrossingNear(v, 50.0), 43.75, 1e-4);
  // At phase 0 Q_t is zero throughout and P stays at 1.
  EXPECT_TRUE(std::isnan(RisingCrossingNear(channels.Channel(chReactivePart), 10.0)));
  EXPECT_TRUE(std::isnan(RisingCrossingNear(channels.Channel(chAverage), 10.0)));
  TCursor cursor{12.0, kNotSnapped};
  SnapCursor(cursor, list, chAverage);
  EXPECT_EQ(cursor.Time, 12.0);
  EXPECT_EQ(cursor.Snapped, kNotSnapped);
  SnapCursor(cursor, list, kChannelCount);
  EXPECT_EQ(cursor.Snapped, kNotSnapped);
}

// A snapped cursor follows its crossing to a new phase; a free one stays.
TEST(CursorsTest, SnappedCursorsFollowTheirCrossings) {
  MappedChannels channels;
  TCursorPair cursors;
  cursors[cuA].Time = 18.0;
  cursors[cuB].Time = 18.0;
  SnapCursor(cursors[cuB], channels.Pass(-60), chCurrent);
  EXPECT_NEAR(cursors[cuB].Time, 18.75 + 60 / (Frequency * 360.0), 1e-3);
  FollowCrossings(cursors, channels.Pass(-30));
  EXPECT_EQ(cursors[cuA].Time, 18.0);
  EXPECT_NEAR(cursors[cuB].Time, 18.75 + 30 / (Frequency * 360.0), 1e-3);
  SnapCursor(cursors[cuA], channels.Pass(-30), chVoltage);
  FollowCrossings(cursors, channels.Pass(60));
  EXPECT_EQ(CursorPhaseText(ReadCursors(cursors, channels.Pass(60), Frequency).Phase),
            "current leads by 60.0\u00B0");
}

// The cursors' columns are the traces' columns: a channel fitted to the same plot maps
// a sample at time t to the whole part of the cursor's column for t.
TEST(CursorsTest, TimesAndColumns) {
  for (const TRect plot : {TRect{0, 0, 661, 180}, TRect{0, 0, 517, 90}, TRect{0, 0, 1903, 300}}) {
    for (const double timePerDiv : {5.0, 0.5, 0.05}) {
      SCOPED_TRACE(std::to_string(plot.Right) + " " + std::to_string(timePerDiv));
      TAnalogChannel channel(513, SimSamplePeriod, plot);
      channel.SetTimeScale(timePerDiv, 10);
      const TTimeAxis axis = TimeAxisOf(plot, timePerDiv, 10);
      EXPECT_EQ(axis.PixelsPerSecond, channel.PixelsPerSecond);
      EXPECT_EQ(axis.WindowTime, channel.WindowTime);
      for (uint32_t k = 0; k <= 512; ++k) {
        const auto t = static_cast<float>(k * static_cast<double>(channel.SamplePeriod));
        ASSERT_EQ(channel.TimeToX(t), static_cast<int32_t>(ColumnOfTime(axis, t))) << k;
      }
      for (const double t : {0.0, 0.1, 0.3, axis.WindowTime}) {
        EXPECT_NEAR(TimeOfColumn(axis, ColumnOfTime(axis, t)), t, 1e-9);
      }
      EXPECT_NEAR(ColumnTime(axis) * (plot.Right - 1), axis.WindowTime, 1e-4 * axis.WindowTime);
      EXPECT_EQ(TimeOfColumn(axis, -40.0), 0.0);
      EXPECT_EQ(TimeOfColumn(axis, 1e6), axis.WindowTime);
    }
  }
  // A degenerate axis gives time 0 instead of dividing by zero.
  EXPECT_EQ(TimeOfColumn(TimeAxisOf(TRect{0, 0, 661, 180}, 0.0, 10), 10.0), 0.0);
  EXPECT_EQ(ColumnTime(TimeAxisOf(TRect{0, 0, 661, 180}, 5.0, 0)), 0.0);
}

// A channel of hand-made samples, one a second, mapped from time 0.
std::unique_ptr<TAnalogChannel> ChannelOf(const std::vector<float>& samples) {
  auto channel = std::make_unique<TAnalogChannel>(static_cast<int32_t>(samples.size()), 1.0,
                                                  TRect{0, 0, 660, 180});
  for (size_t i = 0; i < samples.size(); ++i) {
    channel->StoreSample(static_cast<int32_t>(i), samples[i]);
  }
  channel->MapSamples(static_cast<uint32_t>(samples.size()));
  return channel;
}

struct CrossingCase {
  const char* name;
  std::vector<float> samples;
  double t;
  double crossing;  // NaN: none
};

class RisingCrossingTest : public ::testing::TestWithParam<CrossingCase> {};

// A rise ends at or above zero, so a sample of exactly 0 after a negative one is a
// crossing, at that sample; of two crossings equally near the first counts.
TEST_P(RisingCrossingTest, NearestRiseThroughZero) {
  const CrossingCase& c = GetParam();
  const double found = RisingCrossingNear(*ChannelOf(c.samples), c.t);
  if (std::isnan(c.crossing)) {
    EXPECT_TRUE(std::isnan(found)) << found;
  } else {
    EXPECT_DOUBLE_EQ(found, c.crossing);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RisingCrossingTest,
    ::testing::Values(CrossingCase{"OntoAnExactZero", {-1.0f, 0.0f, 1.0f, 2.0f}, 3.0, 1.0},
                      CrossingCase{"FromAnExactZeroIsNone", {0.0f, 1.0f, 2.0f}, 1.0, std::nan("")},
                      CrossingCase{"HalfWay", {-1.0f, 1.0f, 2.0f}, 2.0, 0.5},
                      CrossingCase{
                          "TwoEquallyNearTakesTheFirst", {-1.0f, 1.0f, -1.0f, 1.0f}, 1.5, 0.5},
                      CrossingCase{"TheNearerOfTwo", {-1.0f, 1.0f, -1.0f, 1.0f}, 1.6, 2.5},
                      CrossingCase{"FallingOnly", {1.0f, -1.0f, -2.0f}, 1.0, std::nan("")}),
    test_support::CaseName{});

struct EdgeValueCase {
  const char* name;
  double t;      // seconds; the points stand at 0, 1, 2 and 3
  double value;  // NaN: none
};

class ValueAtTheEdgesTest : public ::testing::TestWithParam<EdgeValueCase> {};

// A cursor may stand a rounding (a billionth of a sample) beyond either end and still
// reads the end's sample; farther out it reads nothing.
TEST_P(ValueAtTheEdgesTest, SlackOfARoundingAtEitherEnd) {
  const EdgeValueCase& c = GetParam();
  const double value = ChannelValueAt(*ChannelOf({0.25f, 0.5f, 0.75f, 1.0f}), c.t);
  if (std::isnan(c.value)) {
    EXPECT_TRUE(std::isnan(value)) << value;
  } else {
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ValueAtTheEdgesTest,
                         ::testing::Values(EdgeValueCase{"First", 0.0, 0.25},
                                           EdgeValueCase{"ARoundingBeforeTheFirst", -1e-10, 0.25},
                                           EdgeValueCase{"BeyondTheSlackBefore", -1e-8, NAN},
                                           EdgeValueCase{"Last", 3.0, 1.0},
                                           EdgeValueCase{"ARoundingPastTheLast", 3.0 + 1e-10, 1.0},
                                           EdgeValueCase{"BeyondTheSlackPast", 3.0 + 1e-8, NAN}),
                         test_support::CaseName{});

struct WrapCase {
  const char* name;
  double delta;  // seconds from A to B, at 1 Hz
  int snappedA, snappedB;
  double phase;
};

class PhaseWrapTest : public ::testing::TestWithParam<WrapCase> {};

// The phase lies in (-180, 180]: half a cycle either way is +180, never -180.
TEST_P(PhaseWrapTest, PhaseWithinAHalfTurnEitherWay) {
  const WrapCase& c = GetParam();
  TCursorPair cursors;
  cursors[cuA] = {1.0, c.snappedA};
  cursors[cuB] = {1.0 + c.delta, c.snappedB};
  EXPECT_DOUBLE_EQ(ReadCursors(cursors, TList(), 1.0).Phase, c.phase);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhaseWrapTest,
    ::testing::Values(WrapCase{"CurrentHalfACycleLater", 0.5, chVoltage, chCurrent, 180.0},
                      WrapCase{"CurrentHalfACycleEarlier", -0.5, chVoltage, chCurrent, 180.0},
                      WrapCase{"VoltageHalfACycleLater", 0.5, chCurrent, chVoltage, 180.0},
                      WrapCase{"OneAndAHalfCycles", 1.5, chVoltage, chCurrent, 180.0},
                      WrapCase{"AQuarterLater", 0.25, chVoltage, chCurrent, -90.0},
                      WrapCase{"ThreeQuartersLater", 0.75, chVoltage, chCurrent, 90.0}),
    test_support::CaseName{});

TEST(CursorsTest, Texts) {
  EXPECT_EQ(CursorValueText(0.5), "0.500");
  EXPECT_EQ(CursorValueText(-0.00001), "0.000");
  EXPECT_EQ(CursorValueText(std::nan("")), "-");
  EXPECT_EQ(CursorRowCaption("v(t)", 0), "v(t) (of the peak)");
  EXPECT_EQ(CursorRowCaption("i(t)", 1), "i(t) (of the peak)");
  EXPECT_EQ(CursorRowCaption("Q_t", 2), "Q_t (pu)");
  EXPECT_EQ(CursorPhaseText(-0.04), "current in phase with the voltage");
  EXPECT_EQ(CursorPhaseText(0.06), "current leads by 0.1\u00B0");
  EXPECT_EQ(CursorPhaseText(-180.0), "current lags by 180.0\u00B0");
}

}  // namespace
