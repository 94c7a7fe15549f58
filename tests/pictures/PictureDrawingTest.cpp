// The shared pieces of the pictures: the angle convention of Polar, the rounding of
// points and the lengths at a pixel ratio.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pictures/PictureDrawing.h"
#include "platform/Types.h"
#include "support/CaseName.h"

namespace {

using test_support::operator<<;

struct PolarCase {
  std::string name;
  int32_t degrees;
  TPoint expected;  // from the origin, 100 pixels out
};

class PolarTest : public testing::TestWithParam<PolarCase> {};

// A positive angle turns counter-clockwise from the real axis, which runs to the right;
// rows grow downwards, so a point at a positive angle lies above the axis.
TEST_P(PolarTest, TurnsCounterClockwiseFromTheRealAxis) {
  const PolarCase& c = GetParam();
  const TPoint origin{200, 300};
  const TPoint point = Polar(origin, 100.0, c.degrees);
  EXPECT_EQ(point.X - origin.X, c.expected.X);
  EXPECT_EQ(point.Y - origin.Y, c.expected.Y);
  // A whole turn more or less is the same direction.
  EXPECT_EQ(Polar(origin, 100.0, c.degrees + 360), point);
  EXPECT_EQ(Polar(origin, 100.0, c.degrees - 360), point);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, PolarTest,
    testing::Values(PolarCase{"Zero", 0, {100, 0}}, PolarCase{"Leading", 90, {0, -100}},
                    PolarCase{"Lagging", -90, {0, 100}}, PolarCase{"Back", 180, {-100, 0}},
                    PolarCase{"BackFromBelow", -180, {-100, 0}}, PolarCase{"Sixty", 60, {50, -87}},
                    PolarCase{"MinusSixty", -60, {50, 87}}),
    test_support::CaseName());

TEST(ToPoint, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(ToPoint({0.5, -0.5}), (TPoint{1, -1}));
  EXPECT_EQ(ToPoint({1.49, -1.49}), (TPoint{1, -1}));
  EXPECT_EQ(ToPoint({2.5, -2.51}), (TPoint{3, -3}));
}

TEST(PictureLength, IsThePixelsAtRatioOneAndScalesAbove) {
  for (int32_t pixels = 0; pixels <= 64; ++pixels) {
    EXPECT_EQ(PictureLength(pixels, 1.0), pixels);
    EXPECT_EQ(PictureLength(pixels, 2.0), 2 * pixels);
  }
  // round(pixels * ratio), halves away from zero.
  EXPECT_EQ(PictureLength(3, 1.5), 5);
  EXPECT_EQ(PictureLength(12, 1.25), 15);
}

}  // namespace
