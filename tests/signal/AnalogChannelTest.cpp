// The channel's sample store, decimation and mapping from (time, value) to pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"
#include "support/CaseName.h"

namespace {

using test_support::CaseName;
using test_support::operator<<;

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
// Added to or subtracted from an origin, these two limits carry a pixel sum past 32 bits, which is
// where the mapping has to clamp instead of wrapping.
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
// The period of the synthesised samples: 512 of them span 50 s.
constexpr double kSimPeriod = 0.09765625;

// --- Construction and the store ---

TEST(AnalogChannelConstruction, StartsClearedWithPointsAtTheOrigin) {
  const TRect plot{10, 0, 660, 180};
  TAnalogChannel channel(513, 0.1, plot);
  EXPECT_EQ(channel.Capacity, 513u);
  EXPECT_EQ(channel.Length, 513);
  EXPECT_EQ(channel.Stored, 0);
  // The period is passed as a double but held as a float, so the comparison needs 0.1f; the double
  // 0.1 differs from it.
  EXPECT_EQ(channel.SamplePeriod, 0.1f);
  EXPECT_EQ(channel.Decimation, 1);
  EXPECT_EQ(channel.DecimationCount, 0);
  EXPECT_EQ(channel.RingStart, 0u);
  EXPECT_EQ(channel.PlotRect, plot);
  // The origin starts at the left and bottom edges of the plot. SetVoltScale moves the row later;
  // until then value 0 lies on the bottom edge.
  EXPECT_EQ(channel.Origin, (TPoint{10, 180}));
  EXPECT_EQ(channel.PixelsPerSecond, 0.0f);
  EXPECT_EQ(channel.PixelsPerVolt, 0.0f);
  EXPECT_TRUE(channel.Display);
  EXPECT_TRUE(channel.Name.empty());
  EXPECT_EQ(channel.ValueLabel, nullptr);
  EXPECT_EQ(channel.NameLabel, nullptr);
  // Only the base Reset runs while constructing: the points are not flattened onto
  // the row of value 0 (which is 180 here) until the first channel Reset.
  for (uint32_t i = 0; i < channel.Capacity; ++i) {
    ASSERT_EQ(channel.Samples[i], 0.0f);
    ASSERT_EQ(channel.Points[i], (TPoint{0, 0})) << "point " << i;
  }
  // With PixelsPerVolt still 0 and no position shift, the row of value 0 is Origin.Y itself, so
  // every point drops to 180. The x of 0 comes from construction, as flattening leaves columns
  // alone.
  channel.Reset();
  EXPECT_EQ(channel.Points[0], (TPoint{0, 180}));
  EXPECT_EQ(channel.Points[512], (TPoint{0, 180}));
}

struct StoreCase {
  const char* name;
  int32_t index;
  // False means the index is refused: the store must neither write a sample nor raise Stored.
  bool stored;
};

class StoreSampleTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreSampleTest, WritesOnlyInsideTheArray) {
  const StoreCase& c = GetParam();
  // The store depends on the capacity alone, so an empty plot rectangle is enough here.
  TAnalogChannel channel(8, 1.0, TRect{});
  channel.StoreSample(c.index, 2.5f);
  EXPECT_EQ(channel.Stored, c.stored ? 1 : 0);
  for (int32_t i = 0; i < 8; ++i) {
    // All eight samples are compared, not just the target, so a refused index that ended up on
    // some other element of the array would show.
    const float expected = c.stored && i == c.index ? 2.5f : 0.0f;
    EXPECT_EQ(channel.Samples[static_cast<size_t>(i)], expected) << "sample " << i;
  }
}

// The cases sit on both sides of each end of an 8-sample array: 0 and 7 are the outermost valid
// indices, 8 and -1 the nearest invalid ones. The 32-bit extremes check that the range test itself
// does not overflow.
INSTANTIATE_TEST_SUITE_P(Indices, StoreSampleTest,
                         ::testing::Values(StoreCase{"First", 0, true}, StoreCase{"Last", 7, true},
                                           StoreCase{"Capacity", 8, false},
                                           StoreCase{"Beyond", kIntMax, false},
                                           StoreCase{"MinusOne", -1, false},
                                           StoreCase{"MostNegative", kIntMin, false}),
                         CaseName());

TEST(StoreSample, CountsStoresUpToLength) {
  TAnalogChannel channel(513, 1.0, TRect{});
  channel.StoreSample(3, 1.0f);
  channel.StoreSample(3, 2.0f);
  EXPECT_EQ(channel.Stored, 2) << "stores count, not distinct indices";
  // The loop makes 511 stores, which with the two above gives exactly 513. Index 2 is the first
  // one not yet used, but the count would be the same for any valid indices.
  for (int32_t i = 2; i < 513; ++i) channel.StoreSample(i, 1.0f);
  EXPECT_EQ(channel.Stored, 513);
  channel.StoreSample(100, -7.0f);
  EXPECT_EQ(channel.Stored, 513) << "the 514th store still counts no further";
  EXPECT_EQ(channel.Samples[100], -7.0f) << "but it writes its sample";
}

TEST(StoreDecimated, KeepsEveryThirdOfferAtItsRawIndex) {
  TAnalogChannel channel(16, 1.0, TRect{});
  // The offer that brings the count to the decimation is the one kept: offers 0 and 1 only count,
  // offer 2 is stored and the count restarts. Of six offers, 2 and 5 survive, with the values 12
  // and 15.
  channel.SetSampling(1.0, 3);
  for (int32_t i = 0; i < 6; ++i) channel.StoreDecimated(i, 10.0f + static_cast<float>(i));
  EXPECT_EQ(channel.Stored, 2);
  EXPECT_EQ(channel.DecimationCount, 0);
  const float expected[6] = {0.0f, 0.0f, 12.0f, 0.0f, 0.0f, 15.0f};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(channel.Samples[i], expected[i]) << "sample " << i;
}

TEST(StoreDecimated, TwoPassesOfHalfDecimationInterleave) {
  TAnalogChannel channel(513, 1.0, TRect{});
  channel.SetSampling(1.0, 2);
  // Decimation 2 keeps the odd indices 1 to 511, which are 256 stores. Offer 512 is the 513th and
  // is left half counted.
  for (int32_t i = 0; i < 513; ++i) channel.StoreDecimated(i, 1.0f);
  EXPECT_EQ(channel.Stored, 256);
  EXPECT_EQ(channel.DecimationCount, 1) << "carried into the next pass";
  EXPECT_EQ(channel.Samples[0], 0.0f);
  EXPECT_EQ(channel.Samples[1], 1.0f);
  EXPECT_EQ(channel.Samples[512], 0.0f);
  // The carried count makes offer 0 the second of its pair, so this pass keeps the even indices 0
  // to 512, 257 of them. 256 + 257 = 513 fills the window, and the odd samples still hold the
  // first pass. Clearing the count between passes would store the odd indices again and leave the
  // even ones empty.
  for (int32_t i = 0; i < 513; ++i) channel.StoreDecimated(i, 2.0f);
  EXPECT_EQ(channel.Stored, 513);
  EXPECT_EQ(channel.Samples[0], 2.0f);
  EXPECT_EQ(channel.Samples[1], 1.0f);
  EXPECT_EQ(channel.Samples[512], 2.0f);
}

TEST(SetSampling, ResetsTheWindowAndFlattensThePoints) {
  TAnalogChannel channel(513, 1.0, TRect{0, 0, 100, 350});
  // This puts value 0 on row 176, so the flattened row below can be told from the bottom edge at
  // 350.
  channel.SetVoltScale(0.5, 8);
  channel.StoreSample(4, 3.0f);
  // A shortened window, a half-finished decimation count and a displaced point are set by hand, so
  // each one has to be undone by SetSampling and cannot pass by already holding its reset value.
  channel.Length = 52;
  channel.DecimationCount = 5;
  channel.Points[7] = {33, 44};
  channel.SetSampling(0.09765625, 4);
  EXPECT_EQ(channel.Length, 513);
  EXPECT_EQ(channel.Stored, 0);
  EXPECT_EQ(channel.Samples[4], 0.0f);
  EXPECT_EQ(channel.SamplePeriod, 0.09765625f);
  EXPECT_EQ(channel.Decimation, 4);
  EXPECT_EQ(channel.DecimationCount, 0);
  EXPECT_EQ(channel.Points[7], (TPoint{33, 176})) << "y flattened to value 0, x kept";
}

TEST(ApplySettings, CopiesTheRowWithoutRescaling) {
  TAnalogChannel channel(513, 1.0, TRect{0, 0, 100, 350});
  channel.SetVoltScale(1.0, 8);
  const float pixelsPerVolt = channel.PixelsPerVolt;
  // A null row is accepted and leaves the channel as it was.
  channel.ApplySettings(nullptr);
  EXPECT_TRUE(channel.Name.empty());

  // Each value differs from what the channel holds so far, so a field that was not copied shows
  // up. The initialisers follow the member order of the struct, and reordering its members would
  // change their meaning here.
  TAnalogChannelSettings row{"w", false, 3, 0.02f, -1.5f, 1, clTeal, 9, 2, 5};
  channel.ApplySettings(&row);
  EXPECT_EQ(channel.Name, "w");
  EXPECT_FALSE(channel.Display);
  EXPECT_EQ(channel.ScaleIndex, 3);
  EXPECT_EQ(channel.VoltsPerDiv, 0.02f);
  EXPECT_EQ(channel.Position, -1.5f);
  EXPECT_EQ(channel.Reference, 1);
  EXPECT_EQ(channel.Color, clTeal);
  EXPECT_EQ(channel.Spare, 9);
  EXPECT_EQ(channel.SignalKind, 2);
  EXPECT_EQ(channel.GraphIndex, 5);
  // The new 0.02 V per division and reference 1 would give 2181.25 pixels per volt and row 350.
  // Both stay as they were until SetVoltScale or FitToGraph runs, so a caller that applies a row
  // must rescale afterwards.
  EXPECT_EQ(channel.PixelsPerVolt, pixelsPerVolt);
  EXPECT_EQ(channel.Origin.Y, 176);
}

// --- Scales ---

struct VoltScaleCase {
  const char* name;
  int32_t height;
  // The height less one over the 8 divisions: 349 / 8 = 43.625 for 350 rows. A height of 1 gives
  // 0.
  float pixelsPerDivY;
  // The pixels per division over the 0.5 V per division the test sets, hence twice the field
  // above.
  float pixelsPerVolt;
  // Half the height, rounded down, plus one: 350 and 351 both give 175 + 1 = 176, and 9 gives 4 +
  // 1 = 5.
  int32_t originY;
};

class VoltScaleTest : public ::testing::TestWithParam<VoltScaleCase> {};

TEST_P(VoltScaleTest, PutsValueZeroBelowTheMiddleRow) {
  const VoltScaleCase& c = GetParam();
  TAnalogChannel channel(513, 1.0, TRect{0, 0, 660, c.height});
  channel.SetVoltScale(0.5, 8);
  EXPECT_EQ(channel.VoltsPerDiv, 0.5f);
  EXPECT_EQ(channel.PixelsPerDivY, c.pixelsPerDivY);
  EXPECT_EQ(channel.PixelsPerVolt, c.pixelsPerVolt);
  EXPECT_EQ(channel.Origin.Y, c.originY);
}

INSTANTIATE_TEST_SUITE_P(Heights, VoltScaleTest,
                         ::testing::Values(VoltScaleCase{"Even350", 350, 43.625f, 87.25f, 176},
                                           VoltScaleCase{"Odd351", 351, 43.75f, 87.5f, 176},
                                           VoltScaleCase{"Single1", 1, 0.0f, 0.0f, 1},
                                           VoltScaleCase{"Nine", 9, 1.0f, 2.0f, 5}),
                         CaseName());

TEST(SetVoltScale, ExampleOfThreeHundredFiftyRows) {
  TAnalogChannel channel(513, 1.0, TRect{0, 0, 660, 350});
  channel.SetVoltScale(0.5, 8);
  // Rows grow downwards, so a positive value is subtracted: 176 - round(87.25) = 89, and -1 V
  // gives 176 + 87 = 263.
  EXPECT_EQ(channel.ValueToY(1.0f), 89);
  EXPECT_EQ(channel.ValueToY(-1.0f), 263);
  EXPECT_EQ(channel.ValueToY(0.0f), 176);
}

TEST(SetVoltScale, HeightOfOneMapsEveryValueToRowOne) {
  TAnalogChannel channel(513, 1.0, TRect{0, 0, 660, 1});
  channel.SetVoltScale(0.5, 8);
  // No rows lie between the edges, so the scale is 0 pixels per volt and every finite value has
  // offset 0 from row 1.
  for (float v : {-1000.0f, -1.0f, 0.0f, 0.25f, 1e6f}) EXPECT_EQ(channel.ValueToY(v), 1) << v;
}

TEST(SetVoltScale, ReferenceOneKeepsValueZeroOnTheBottomEdge) {
  TAnalogChannel channel(513, 1.0, TRect{0, 0, 660, 350});
  // The reference has to be set before the volt scale, because SetVoltScale is what places
  // Origin.Y from it.
  channel.Reference = 1;
  channel.SetVoltScale(0.5, 8);
  EXPECT_EQ(channel.Origin.Y, 350);
  EXPECT_EQ(channel.ValueToY(0.0f), 350);
  EXPECT_EQ(channel.ValueToY(1.0f), 350 - 87);
}

TEST(SetTimeScale, WidthLessOneOverDivisions) {
  // The plot starts at 20 so that the width, not the right edge, must be used: (521 - 20 - 1) / 10
  // = 50 pixels per division, and 50 / 0.5 s = 100 pixels per second.
  TAnalogChannel channel(513, 1.0, TRect{20, 0, 521, 180});
  channel.SetTimeScale(0.5, 10);
  EXPECT_EQ(channel.TimePerDiv, 0.5f);
  EXPECT_EQ(channel.PixelsPerDivX, 50.0f);
  EXPECT_EQ(channel.WindowTime, 5.0f);
  EXPECT_EQ(channel.PixelsPerSecond, 100.0f);

  // 659 / 10 and its quotient by 5 are each rounded to float.
  TAnalogChannel wide(513, 1.0, TRect{0, 0, 660, 180});
  wide.SetTimeScale(5.0, 10);
  EXPECT_EQ(wide.PixelsPerDivX, 65.9f);
  EXPECT_EQ(wide.WindowTime, 50.0f);
  EXPECT_EQ(wide.PixelsPerSecond, static_cast<float>(static_cast<double>(65.9f) / 5.0));
}

TEST(Scales, ZeroDivisionsChangeNothing) {
  TAnalogChannel channel(513, 1.0, TRect{0, 0, 501, 350});
  channel.SetTimeScale(0.5, 10);
  channel.SetVoltScale(1.0, 8);
  // The per-division arguments differ from the ones in force, so a call that stored its argument
  // before noticing the zero count would be caught by the checks on TimePerDiv and VoltsPerDiv.
  channel.SetTimeScale(5.0, 0);
  channel.SetVoltScale(0.5, 0);
  EXPECT_EQ(channel.TimePerDiv, 0.5f);
  EXPECT_EQ(channel.PixelsPerDivX, 50.0f);
  EXPECT_EQ(channel.WindowTime, 5.0f);
  EXPECT_EQ(channel.PixelsPerSecond, 100.0f);
  EXPECT_EQ(channel.VoltsPerDiv, 1.0f);
  EXPECT_EQ(channel.PixelsPerDivY, 43.625f);
  EXPECT_EQ(channel.PixelsPerVolt, 43.625f);
  EXPECT_EQ(channel.Origin.Y, 176);
}

// FitToGraph takes this struct by pointer, so a graph needs no more than these three members: the
// plot rectangle and its horizontal and vertical division counts.
struct FakeGraph {
  TRect PlotRect;
  int32_t HDivs;
  int32_t VDivs;
};

TEST(FitToGraph, TakesThePlotAndRecomputesBothScales) {
  TAnalogChannel channel(513, 1.0, TRect{0, 0, 10, 10});
  // The per-division settings are written directly, which leaves the pixel scales stale.
  // FitToGraph must derive them from these settings and the new plot: 500 / 10 / 0.5 = 100 and 349
  // / 8 / 0.5 = 87.25.
  channel.TimePerDiv = 0.5f;
  channel.VoltsPerDiv = 0.5f;
  const FakeGraph graph{TRect{30, 0, 531, 350}, 10, 8};
  channel.FitToGraph(&graph);
  EXPECT_EQ(channel.PlotRect, graph.PlotRect);
  EXPECT_EQ(channel.Origin, (TPoint{30, 176}));
  EXPECT_EQ(channel.PixelsPerSecond, 100.0f);
  EXPECT_EQ(channel.PixelsPerVolt, 87.25f);

  // The second overload takes the rectangle and the counts separately. Without the reference, a
  // height of 200 would put value 0 on row 101.
  channel.Reference = 1;
  channel.FitToGraph(TRect{0, 0, 501, 200}, 10, 8);
  EXPECT_EQ(channel.Origin, (TPoint{0, 200})) << "bottom edge, kept by the volt scale";
}

// --- Time and value to pixels ---

struct TimeCase {
  const char* name;
  int32_t originX;
  float t;
  // The origin is added before the fraction is cut: 40 - 1.9 = 38.1 gives 38, while cutting -1.9
  // to -1 first would give 39. At origin 0, -0.5 becomes 0 rather than -1.
  int32_t x;
};

class TimeToXTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeToXTest, TruncatesTowardZeroAndSaturates) {
  const TimeCase& c = GetParam();
  TAnalogChannel channel(8, 1.0, TRect{});
  // Origin and scale are set directly, so each case picks its own values without a plot that would
  // produce them.
  channel.Origin.X = c.originX;
  channel.PixelsPerSecond = 10.0f;
  EXPECT_EQ(channel.TimeToX(c.t), c.x);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeToXTest,
                         ::testing::Values(TimeCase{"Fraction", 0, 1.09f, 10},
                                           TimeCase{"SmallNegative", 0, -0.05f, 0},
                                           TimeCase{"Negative", 0, -0.19f, -1},
                                           TimeCase{"Offset", 40, 1.09f, 50},
                                           TimeCase{"OffsetNegative", 40, -0.19f, 38},
                                           TimeCase{"Huge", 0, 1e30f, kIntMax},
                                           TimeCase{"HugeNegative", 0, -1e30f, kIntMin},
                                           TimeCase{"PastTheEnd", kIntMax, 1.0f, kIntMax}),
                         CaseName());

struct ValueCase {
  const char* name;
  float v;
  // Added to the value before scaling, so 1 with a position of 1.5 is displayed as 2.5 and rounds
  // to 3.
  float position;
  int32_t offset;  // expected Origin.Y - ValueToY
};

// With one pixel per volt the scaled offset s is the displayed value itself.
class ValueToYTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueToYTest, RoundsHalvesAwayFromZero) {
  const ValueCase& c = GetParam();
  // Nine rows give (9 - 1) / 8 = 1 pixel per division, and 1 V per division turns that into
  // exactly 1 pixel per volt. Another height would move the halves off the rounding edge.
  TAnalogChannel channel(8, 1.0, TRect{0, 0, 100, 9});
  channel.SetVoltScale(1.0, 8);
  ASSERT_EQ(channel.PixelsPerVolt, 1.0f);
  channel.Position = c.position;
  EXPECT_EQ(channel.Origin.Y - channel.ValueToY(c.v), c.offset);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueToYTest,
                         ::testing::Values(ValueCase{"HalfUp", 2.5f, 0.0f, 3},
                                           ValueCase{"HalfDown", -2.5f, 0.0f, -3},
                                           ValueCase{"JustBelowHalf", 2.4999f, 0.0f, 2},
                                           ValueCase{"JustAboveMinusHalf", -2.4999f, 0.0f, -2},
                                           ValueCase{"MinusHalf", -0.5f, 0.0f, -1},
                                           ValueCase{"Zero", 0.0f, 0.0f, 0},
                                           ValueCase{"WithPosition", 1.0f, 1.5f, 3},
                                           ValueCase{"PositionCancels", 1.0f, -1.0f, 0}),
                         CaseName());

// 2400 V at 2 mV per division on a plot 40001 rows high is some 6e9 pixels away;
// the rounded offset saturates and the row does not overflow.
TEST(ValueToY, SaturatesFarBeyondThePlot) {
  TAnalogChannel channel(8, 1.0, TRect{0, 0, 100, 40001});
  channel.SetVoltScale(0.002, 8);
  ASSERT_EQ(channel.Origin.Y, 20001);
  ASSERT_GT(2400.0 * channel.PixelsPerVolt, 4e9);
  // Only the offset reaches its limit here. The row 20001 - 2147483647 = -2147463646 still fits in
  // 32 bits, so it is not clamped a second time.
  EXPECT_EQ(channel.ValueToY(2400.0f), 20001 - kIntMax);
  EXPECT_EQ(channel.ValueToY(1e30f), 20001 - kIntMax);
  // The offset stops at the lowest 32-bit value, and subtracting that from 20001 passes the
  // highest one, so the row needs a clamp of its own.
  EXPECT_EQ(channel.ValueToY(-2400.0f), kIntMax);
  EXPECT_EQ(channel.ValueToY(-1e30f), kIntMax);
  // Larger values never lie lower.
  EXPECT_LE(channel.ValueToY(2400.0f), channel.ValueToY(800.0f));
  EXPECT_LE(channel.ValueToY(800.0f), channel.ValueToY(0.0f));

  // An origin near either end makes the subtraction overflow in that direction: the lowest value
  // plus 10, less a saturated offset, must stop at the lowest row.
  channel.Origin.Y = kIntMin + 10;
  EXPECT_EQ(channel.ValueToY(1e30f), kIntMin);
  channel.Origin.Y = kIntMax - 10;
  EXPECT_EQ(channel.ValueToY(-1e30f), kIntMax);
}

TEST(FlattenPoints, UsesTheRowOfValueZeroShiftedByPosition) {
  TAnalogChannel channel(16, 1.0, TRect{0, 0, 100, 350});
  channel.SetVoltScale(0.5, 8);  // 87.25 pixels per volt, value 0 on row 176
  channel.Position = 0.1f;
  // A column other than 0 shows that flattening changes rows only.
  channel.Points[3] = {12, 0};
  channel.FlattenPoints();
  // round(0.1 * 87.25) = round(8.725) = 9
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(channel.Points[i].Y, 176 - 9) << "point " << i;
  EXPECT_EQ(channel.Points[3].X, 12);
}

// --- Mappings ---

// Ten pixels per second on a 101-pixel plot of 10 divisions; one pixel per volt with
// value 0 on row 5. Sample i holds the value i, so a point's row names its sample.
class MappingTest : public ::testing::Test {
 protected:
  // SetSampling clears the store, so it must come before the samples are written. The volt scale
  // leaves Position at 0, which SampleAt relies on.
  MappingTest() {
    channel_.SetTimeScale(1.0, 10);
    channel_.SetVoltScale(1.0, 8);
    channel_.SetSampling(0.25, 1);
    for (int32_t i = 0; i < 8; ++i) channel_.StoreSample(i, static_cast<float>(i));
  }
  // The sample whose value a point's row shows.
  int32_t SampleAt(uint32_t point) const { return 5 - channel_.Points[point].Y; }

  TAnalogChannel channel_{8, 0.25, TRect{0, 0, 101, 9}};
};

TEST_F(MappingTest, MapSamplesFromTheLeftEdge) {
  ASSERT_EQ(channel_.PixelsPerSecond, 10.0f);
  channel_.Points[5] = {-3, -3};
  channel_.MapSamples(5);
  // x = trunc(i * 0.25 s * 10 px/s)
  const int32_t xs[5] = {0, 2, 5, 7, 10};
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(channel_.Points[i].X, xs[i]) << "point " << i;
    EXPECT_EQ(SampleAt(i), static_cast<int32_t>(i));
  }
  EXPECT_EQ(channel_.Points[5], (TPoint{-3, -3})) << "points from n on keep their values";
}

// MapSamples works on several points at once where the processor allows; every point
// must still be exactly what TimeToX and ValueToY give one at a time, at the edges of
// rounding and saturation too.
TEST(MapSamples, AgreesWithTimeToXAndValueToYForEveryPoint) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kMaxFloat = std::numeric_limits<float>::max();
  struct Scale {
    const char* name;
    TPoint origin;
    float samplePeriod;
    float pixelsPerSecond;
    float pixelsPerVolt;
    float position;
  };
  const Scale scales[] = {
      {"default graph", {0, 91}, 0.09765625f, 1.2795f, 43.625f, 0.0f},
      {"one pixel per volt", {3, 0}, 0.25f, 10.0f, 1.0f, 0.5f},
      {"far origin", {kIntMax - 5, kIntMin + 5}, 1e6f, 1e6f, 1e6f, -2.5f},
      {"huge scales", {-40, 200}, 3e38f, 3e38f, 3e38f, 1e30f},
      {"negative scales", {kIntMin, kIntMax}, -1.5f, 7.0f, -0.75f, -1e-3f},
      // Rows just past the 32-bit ends for values of a few volts.
      {"origin at the bottom end", {0, kIntMin + 1}, 0.25f, 1.0f, 1.0f, 0.0f},
      {"origin at the top end", {0, kIntMax - 1}, 0.25f, 1.0f, 1.0f, 0.0f},
  };
  // Values at the edges: halves, signed zeros, the ends of the float range, NaN, and
  // random floats of every magnitude.
  std::vector<float> values = {0.0f,       -0.0f,   0.5f,          -0.5f,         1.5f,
                               -1.5f,      2.4999f, 2.5f,          -2.5f,         kMaxFloat,
                               -kMaxFloat, kInf,    -kInf,         kNaN,          1e-45f,
                               3e9f,       -3e9f,   2147483647.0f, -2147483648.0f};
  // A fixed seed repeats the same samples on each run, so a failing point can be found again.
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> exponent(-20, 40);
  std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
  while (values.size() < 513) {
    // Scaling by a random power of two spreads the values from tiny fractions to about 1e12; a
    // plain uniform draw would give almost no small ones.
    values.push_back(std::ldexp(mantissa(random), exponent(random)));
  }
  for (const Scale& scale : scales) {
    TAnalogChannel channel(513, scale.samplePeriod, TRect{0, 0, 656, 180});
    // The fields are overwritten directly, since the scale setters could not produce these origins
    // or negative scales.
    channel.Origin = scale.origin;
    channel.PixelsPerSecond = scale.pixelsPerSecond;
    channel.PixelsPerVolt = scale.pixelsPerVolt;
    channel.Position = scale.position;
    for (uint32_t i = 0; i < 513; ++i) channel.Samples[i] = values[i];
    // 513 leaves one point over after groups of four, 4 is a single full group and 3 has none, so
    // both grouped and single points are compared.
    for (const uint32_t n : {513u, 4u, 3u}) {
      channel.MapSamples(n);
      for (uint32_t i = 0; i < n; ++i) {
        // The product is formed in double and rounded once to float. Multiplying in float could
        // round differently and move a point by a column.
        const auto t = static_cast<float>(i * static_cast<double>(channel.SamplePeriod));
        const TPoint expected{channel.TimeToX(t), channel.ValueToY(values[i])};
        // The comparison is between integer points, so it works for NaN samples too: it asks that
        // both ways agree, not for a particular row.
        ASSERT_EQ(channel.Points[i], expected)
            << scale.name << ", n " << n << ", point " << i << ", value " << values[i];
      }
    }
  }
}

TEST_F(MappingTest, MapSamplesClampsToCapacity) {
  channel_.MapSamples(1000);
  // The last point is at trunc(7 * 2.5) = 17. The largest count below must be clamped before any
  // arithmetic that could wrap it.
  EXPECT_EQ(channel_.Points[7], (TPoint{17, 5 - 7}));
  channel_.MapSamples(std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(channel_.Points[7], (TPoint{17, 5 - 7}));
}

struct RingCase {
  const char* name;
  uint32_t newest;
  uint32_t ringStart;
};

// The parameter interface is added to MappingTest because that fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class MapTriggeredTest : public MappingTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(MapTriggeredTest, OldestFirstNewestLast) {
  const RingCase& c = GetParam();
  channel_.MapTriggered(c.newest);
  EXPECT_EQ(channel_.RingStart, c.ringStart);
  for (uint32_t i = 0; i < 8; ++i) {
    // The oldest sample is the one after the newest in the ring: newest 4 gives start 5 and the
    // order 5, 6, 7, 0, 1, 2, 3, 4.
    EXPECT_EQ(SampleAt(i), static_cast<int32_t>((c.ringStart + i) % 8)) << "point " << i;
    EXPECT_EQ(channel_.Points[i].X, static_cast<int32_t>(i * 5 / 2)) << "point " << i;
  }
}

// The newest index is unsigned, so 4294967295 plus one wraps to 0, and a ring with no sample
// written yet starts at its first element.
INSTANTIATE_TEST_SUITE_P(Newest, MapTriggeredTest,
                         ::testing::Values(RingCase{"Last", 7, 0}, RingCase{"First", 0, 1},
                                           RingCase{"Middle", 4, 5},
                                           RingCase{"BeforeFirst", 4294967295u, 0}),
                         CaseName());

struct RollingCase {
  const char* name;
  int32_t stored;
  uint32_t newest;
  // The newest index plus one, less the stored count, modulo 8: newest 1 with three stored gives 2
  // - 3 = -1, which is 7.
  uint32_t ringStart;
};

class MapRollingTest : public MappingTest, public ::testing::WithParamInterface<RollingCase> {};

TEST_P(MapRollingTest, NewestAtTheRightEdge) {
  const RollingCase& c = GetParam();
  // The fixture has filled all eight samples, so lowering the count changes which ones are mapped
  // but not what they hold.
  channel_.Stored = c.stored;
  for (uint32_t i = 0; i < 8; ++i) channel_.Points[i] = {-9, -9};
  channel_.MapRolling(c.newest);
  EXPECT_EQ(channel_.RingStart, c.ringStart);
  const auto stored = static_cast<uint32_t>(c.stored);
  for (uint32_t i = 0; i < stored; ++i) {
    // WindowTime 10 s; each older sample 0.25 s (2.5 px) further left, truncated.
    const uint32_t k = stored - 1 - i;
    // The same sum in whole tenths of a pixel avoids float rounding in the expected value: k = 1
    // gives 975 / 10 = 97. For ThreeWrapped, samples 7, 0 and 1 land on columns 95, 97 and 100.
    EXPECT_EQ(channel_.Points[i].X, static_cast<int32_t>((1000 - 25 * k) / 10)) << "point " << i;
    EXPECT_EQ(SampleAt(i), static_cast<int32_t>((c.ringStart + i) % 8)) << "point " << i;
  }
  for (uint32_t i = stored; i < 8; ++i) EXPECT_EQ(channel_.Points[i], (TPoint{-9, -9}));
}

INSTANTIATE_TEST_SUITE_P(Rings, MapRollingTest,
                         ::testing::Values(RollingCase{"Full", 8, 7, 0},
                                           RollingCase{"FullWrapped", 8, 2, 3},
                                           RollingCase{"ThreeWrapped", 3, 1, 7},
                                           RollingCase{"ThreeInside", 3, 5, 3},
                                           RollingCase{"NothingStored", 0, 5, 6},
                                           RollingCase{"NothingBeforeFirst", 0, 4294967295u, 0}),
                         CaseName());

// The full window of the program: 513 samples over 50 s on a plot of 10 divisions of
// 50 pixels at 5 s each.
TEST(MapRolling, FullWindowSpansThePlot) {
  // The period is 25/256 s, which a float holds exactly, so 512 periods are exactly 50 s and the
  // oldest point falls on column 0 with no rounding error to cut it short.
  TAnalogChannel channel(513, kSimPeriod, TRect{0, 0, 501, 180});
  channel.SetTimeScale(5.0, 10);
  channel.SetVoltScale(0.5, 8);
  channel.SetSampling(kSimPeriod, 1);
  for (int32_t i = 0; i < 513; ++i) channel.StoreSample(i, 0.0f);
  ASSERT_EQ(channel.Stored, 513);
  channel.MapRolling(512);
  EXPECT_EQ(channel.RingStart, 0u);
  EXPECT_EQ(channel.Points[0].X, 0) << "WindowTime - 512 periods is time 0";
  EXPECT_EQ(channel.Points[256].X, 250);
  EXPECT_EQ(channel.Points[512].X, 500) << "newest at WindowTime";

  // With a full window and the newest sample last, both mappings must agree: placing from the left
  // edge and placing back from the right give the same columns.
  channel.MapTriggered(512);
  EXPECT_EQ(channel.RingStart, 0u);
  EXPECT_EQ(channel.Points[0].X, 0);
  EXPECT_EQ(channel.Points[512].X, 500);
}

// Length and Stored are public; values beyond the invariants must not take a mapping
// outside the arrays.
TEST_F(MappingTest, MappingsStayInsideTheArraysWhateverTheCounts) {
  channel_.Length = 1000;
  channel_.Stored = 1000;
  channel_.MapTriggered(3);
  // A count of 1000 acts as the capacity of 8, so the ring starts at 3 + 1 = 4 and, in the rolling
  // mapping below, the newest sample is the last point.
  EXPECT_EQ(channel_.RingStart, 4u);
  channel_.MapRolling(3);
  EXPECT_EQ(SampleAt(7), 3);

  channel_.Length = 0;
  channel_.Stored = 0;
  // The marker shows that an empty window writes no point at all, not even the first.
  channel_.Points[0] = {-9, -9};
  channel_.MapRolling(3);
  channel_.MapTriggered(3);
  EXPECT_EQ(channel_.Points[0], (TPoint{-9, -9}));

  // Negative counts must act as zero; converted to unsigned unchecked, -5 would become a count of
  // over four billion.
  channel_.Length = -5;
  channel_.Stored = -5;
  channel_.MapRolling(3);
  channel_.MapTriggered(3);
  EXPECT_EQ(channel_.Points[0], (TPoint{-9, -9}));
}

}  // namespace
