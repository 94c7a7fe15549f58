// The mapping's AVX2 path against the portable one: for every point the fast path maps,
// the same column and row as TimeToX and ValueToY, over scales, origins and samples that
// reach the saturation, NaN, rounding halves and every count around the vector length.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/Simd.h"
#include "signal/AnalogChannel.h"
#include "signal/AnalogMap.h"
#include "support/CaseName.h"

namespace {

using test_support::CaseName;
using test_support::operator<<;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

struct MapCase {
  const char* name;
  TPoint origin;
  float samplePeriod;
  float pixelsPerSecond;
  float pixelsPerVolt;
  float position;
  // Samples: a fixed list repeated, or (when empty) seeded random values in +-range.
  std::vector<float> values;
  // Read when the list above is empty. Cases with a list set it to 0, and no random value is drawn
  // for them.
  float range;
};

// The rounding case keeps a scale of 1, so each sample is its own offset. It includes 0.49999997,
// which becomes 1 if 0.5 is added in float and the result cut, though the right offset is 0. In
// the column cases one period spans 1e12 pixels, so point 0 lies at the origin and point 1 is
// already out of range.
const MapCase kMapCases[] = {
    {"GraphScales", {0, 91}, 0.09765625f, 13.1f, 44.75f, 0.0f, {}, 1.5f},
    {"WideGraphOddOrigin", {7, 1013}, 0.09765625f, 39.97f, 250.3f, 0.25f, {}, 2.0f},
    {"HalvesRoundAwayFromZero",
     {0, 50},
     1.0f,
     1.0f,
     1.0f,
     0.0f,
     {0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, 0.49999997f, -0.49999997f, -0.0f, 0.0f},
     0},
    {"NaNAndInfinities",
     {3, 40},
     0.5f,
     2.0f,
     10.0f,
     0.0f,
     {kNaN, kInf, -kInf, 1.0f, -kNaN, 3.0e38f, -3.0e38f},
     0},
    {"RowsSaturateAtTheTop", {0, kIntMax}, 1.0f, 1.0f, 1.0e9f, 0.0f, {-3.0f, -1.0f, 0.0f, 3.0f}, 0},
    {"RowsSaturateAtTheBottom",
     {0, kIntMin},
     1.0f,
     1.0f,
     1.0e9f,
     0.0f,
     {3.0f, 1.0f, 0.0f, -3.0f},
     0},
    {"ColumnsSaturate", {kIntMax - 10, 0}, 1.0e6f, 1.0e6f, 1.0f, 0.0f, {}, 1.0f},
    {"ColumnsFromFarLeft", {kIntMin, 0}, -1.0e6f, 1.0e6f, 1.0f, -0.5f, {}, 1.0f},
    {"HugeScaleEveryRowOutOfRange", {100, 100}, 1.0f, 1.0f, 3.0e38f, 0.0f, {}, 10.0f},
};

class MapPathsTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapPathsTest, FastPointsEqualThePortableMapping) {
#if defined(__x86_64__)
  // MapFour needs AVX2 instructions, so this check must come before any call to it.
  if (ProcessorSimd() < TSimd::smAvx2) {
    GTEST_SKIP() << "the processor lacks AVX2, so the fast mapping cannot run here";
  }
  const MapCase& c = GetParam();
  // One more than a multiple of four, so the largest count also leaves a point over.
  constexpr uint32_t kCapacity = 1029;
  TAnalogChannel channel(kCapacity, c.samplePeriod, TRect{0, 0, 100, 100});
  channel.Origin = c.origin;
  channel.SamplePeriod = c.samplePeriod;
  channel.PixelsPerSecond = c.pixelsPerSecond;
  channel.PixelsPerVolt = c.pixelsPerVolt;
  channel.Position = c.position;
  std::mt19937 random(513);
  std::uniform_real_distribution<float> value(-c.range, c.range);
  for (uint32_t i = 0; i < kCapacity; ++i) {
    channel.Samples[i] = c.values.empty() ? value(random) : c.values[i % c.values.size()];
  }
  // The scales come from the channel itself, so both paths work on the same floats. The position
  // comes before the pixels per volt; both are floats, so swapping them would still compile. The
  // sample pointer is borrowed from the channel.
  const TMapScales scales{channel.Samples.get(), channel.Origin.X,        channel.Origin.Y,
                          channel.SamplePeriod,  channel.PixelsPerSecond, channel.Position,
                          channel.PixelsPerVolt};
  for (const uint32_t n : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 31u, 64u, 513u, kCapacity}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    // Four spare points after n keep a whole vector written too far inside the buffer, where the
    // marker check below finds it.
    std::vector<TPoint> points(n + 4, TPoint{-7, -7});
    const uint32_t mapped = MapFour(scales, n, points.data());
    // The fast path maps whole groups of four and returns how many points it did: 7 gives 4, and 3
    // gives 0. The remainder is left to its caller.
    ASSERT_EQ(mapped, n - n % 4);
    for (uint32_t i = 0; i < mapped; ++i) {
      // The time is rounded to float once, after a double product, and the fast path has to match
      // that rounding to reach the same column.
      const auto t = static_cast<float>(i * static_cast<double>(channel.SamplePeriod));
      const TPoint portable{channel.TimeToX(t), channel.ValueToY(channel.Samples[i])};
      ASSERT_EQ(points[i], portable) << "point " << i << ", sample " << channel.Samples[i];
    }
    for (uint32_t i = mapped; i < n + 4; ++i) {
      ASSERT_EQ(points[i], (TPoint{-7, -7})) << "point " << i << " written past the fast part";
    }
  }
#else
  GTEST_SKIP() << "no fast mapping on this processor architecture";
#endif
}

INSTANTIATE_TEST_SUITE_P(Cases, MapPathsTest, ::testing::ValuesIn(kMapCases), CaseName());

}  // namespace
