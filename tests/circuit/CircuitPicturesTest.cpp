// The impedance triangle: which way R and X run, at values that agree and at values far
// beyond the picture.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "circuit/Circuit.h"
#include "circuit/CircuitPictures.h"
#include "platform/Canvas.h"
#include "support/CaseName.h"

namespace {

using test_support::operator<<;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ImpedanceCase {
  std::string name;
  double magnitude, resistance, reactance;
  // Which way R runs from the origin (1 right, 0 not drawn) and X from R's end (1 up,
  // -1 down, 0 not drawn), and R's end in pixels right of the origin.
  int32_t rWay, xWay, rEnd;
};

class ImpedanceTriangleTest : public ::testing::TestWithParam<ImpedanceCase> {};

// In a 300 x 200 bitmap the origin stands at (96, 100) and |Z| takes 76 pixels. R and X
// over |Z| are clamped to -1 .. 1, so results that do not agree still map to pixels.
TEST_P(ImpedanceTriangleTest, RAndXRunTheirWay) {
  const ImpedanceCase& c = GetParam();
  TBitmap bitmap(300, 200);
  TCircuitResults results;
  results.ImpedanceMagnitude = c.magnitude;
  results.Resistance = c.resistance;
  results.Reactance = c.reactance;
  DrawImpedanceTriangle(bitmap, results);
  const TPoint o = {96, 100};
  const auto pixel = [&bitmap](int32_t x, int32_t y) { return bitmap.Canvas().Pixel(x, y); };
  EXPECT_EQ(pixel(o.X + 20, o.Y),
            c.rWay == 0 ? (c.xWay == 0 ? clWhite : clSilver) : kResistanceColor)
      << "R's way";
  if (c.xWay != 0) {
    EXPECT_EQ(pixel(o.X + c.rEnd, o.Y - 30 * c.xWay), kReactanceColor) << "X's way";
    EXPECT_EQ(pixel(o.X + c.rEnd, o.Y + 30 * c.xWay), clWhite) << "no X the other way";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ImpedanceTriangleTest,
                         ::testing::Values(
                             // 3-4-5: R ends at 0.6 of 76 pixels.
                             ImpedanceCase{"Inductive", 5.0, 3.0, 4.0, 1, 1, 46},
                             ImpedanceCase{"Capacitive", 5.0, 3.0, -4.0, 1, -1, 46},
                             ImpedanceCase{"HugeReactanceDown", 1.0, 0.5, -1e10, 1, -1, 38},
                             ImpedanceCase{"HugeReactanceUp", 1.0, 0.5, 1e10, 1, 1, 38},
                             ImpedanceCase{"InfiniteReactanceDown", 1.0, 0.5, -kInf, 1, -1, 38},
                             ImpedanceCase{"HugeResistance", 1.0, 1e10, 0.5, 1, 1, 76},
                             ImpedanceCase{"NaNResistance", 1.0, kNaN, -0.5, 0, -1, 0},
                             ImpedanceCase{"InfiniteMagnitudeDrawsNothing", kInf, 1.0, 1.0, 0, 0,
                                           0},
                             ImpedanceCase{"NaNMagnitudeDrawsNothing", kNaN, 1.0, 1.0, 0, 0, 0}),
                         test_support::CaseName());

}  // namespace
