/*
 * Checks the conversions from double to int32_t, the emptiness and extent of rectangles, and the
 * byte order of colours. The two conversion tests walk tables of inputs and share their limits:
 * values beyond the int32_t range stop at its ends, and NaN becomes 0. They differ in the
 * fraction, which one rounds with halves away from zero and the other drops.
 */
#include "platform/Types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct IntCase {
  double x;
  int32_t expected;
};

TEST(RoundToInt, HalvesGoAwayFromZeroAndEndsSaturate) {
  const IntCase cases[] = {
      {2.5, 3},
      {-2.5, -3},
      {2.49, 2},
      {-2.49, -2},
      {-0.5, -1},
      {0.5, 1},
      // The sum is a double: 0.49999999999999994 + 0.5 rounds to 1 before truncation.
      {0.49999999999999994, 1},
      {0, 0},
      {-0.0, 0},
      {1e300, kMax},
      {-1e300, kMin},
      {kInf, kMax},
      {-kInf, kMin},
      {kNaN, 0},
      {2147483646.5, kMax},
      {2147483647.4, kMax},
      {-2147483647.5, kMin},
      {-2147483648.4, kMin},
      {1199.9999999999998, 1200},
  };
  // Printing the input tells which row of the table failed.
  for (const IntCase& c : cases) EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
}

TEST(TruncToInt, TowardZeroAndEndsSaturate) {
  const IntCase cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {0.99, 0},
      {-0.99, 0},
      {1e300, kMax},
      {-1e300, kMin},
      {kInf, kMax},
      {-kInf, kMin},
      {kNaN, 0},
      {2147483647.9, kMax},
      {-2147483648.9, kMin},
      {-2147483647.9, -2147483647},
  };
  for (const IntCase& c : cases) EXPECT_EQ(TruncToInt(c.x), c.expected) << c.x;
}

TEST(TRect, EmptyWhenEitherSideHasNoExtent) {
  // A zero width or a zero height alone is enough, while one pixel each way is not empty.
  EXPECT_TRUE((TRect{5, 5, 5, 9}).IsEmpty());
  EXPECT_TRUE((TRect{5, 5, 9, 5}).IsEmpty());
  EXPECT_FALSE((TRect{5, 5, 6, 6}).IsEmpty());
  EXPECT_EQ((TRect{2, 3, 10, 7}).Width(), 8);
  EXPECT_EQ((TRect{2, 3, 10, 7}).Height(), 4);
}

TEST(TColor, ComponentsAreBlueGreenRed) {
  EXPECT_EQ(RGB(0xFF, 0, 0), clRed);
  EXPECT_EQ(RGB(0, 0, 0xFF), clBlue);
  // Red is the lowest byte, so 0x123456 holds red 0x56, green 0x34 and blue 0x12.
  EXPECT_EQ(GetRValue(0x123456), 0x56);
  EXPECT_EQ(GetGValue(0x123456), 0x34);
  EXPECT_EQ(GetBValue(0x123456), 0x12);
}

}  // namespace
