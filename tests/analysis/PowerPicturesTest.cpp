// The phasor diagram and the power triangle: where their lines stand, in which colour,
// and which way Q points, checked at probe pixels worked out from the geometry.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/PowerAnalysis.h"
#include "analysis/PowerPictures.h"
#include "platform/Canvas.h"
#include "support/PixelCompare.h"

namespace {

// Four colours that the pictures use for nothing else.
constexpr TPowerColors kColors{0xAA0000, 0x0000AA, 0x00AA00, 0xAA00AA};

struct Probe {
  const char* what;
  TPoint at;
  TColor color;
};

// Checks the probes; on a mismatch leaves the picture and the picture with the probes
// in their expected colours.
void ExpectProbes(const std::string& step, const TBitmap& bitmap,
                  const std::vector<Probe>& probes) {
  const TPicture actual = PictureOf(bitmap);
  TPicture expected = actual;
  bool same = true;
  for (const Probe& probe : probes) {
    const TColor seen = bitmap.Canvas().Pixel(probe.at.X, probe.at.Y);
    EXPECT_EQ(seen, probe.color) << step << ": " << probe.what << " at (" << probe.at.X << ", "
                                 << probe.at.Y << ")";
    same = same && seen == probe.color;
    expected.Set(probe.at.X, probe.at.Y, probe.color);
  }
  if (!same) WriteComparison(step, actual, expected);
}

// The point at `length` from the origin in the direction of `degrees`, rounded as the
// pictures round their ends.
TPoint At(const TPictureGeometry& g, double length, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {g.Origin.X + RoundToInt(length * std::cos(a)),
          g.Origin.Y - RoundToInt(length * std::sin(a))};
}

// The middle of the segment from the origin to `end`; with even offsets it lies on
// the segment, and a two-pixel line covers the pixel whose top left corner lies on it.
TPoint Middle(const TPictureGeometry& g, TPoint end) {
  return {g.Origin.X + (end.X - g.Origin.X) / 2, g.Origin.Y + (end.Y - g.Origin.Y) / 2};
}

TEST(PowerPicturesTest, PhasorsAndTriangleAtMinus60AndPlus60) {
  TBitmap bitmap(260, 200);
  const TPictureGeometry g = PhasorGeometry(bitmap.Width(), bitmap.Height());
  ASSERT_EQ(g.Origin, (TPoint{86, 100}));
  ASSERT_EQ(g.Unit, 76);
  const TPictureGeometry t = TriangleGeometry(bitmap.Width(), bitmap.Height());
  ASSERT_EQ(t.Origin, (TPoint{86, 100}));
  ASSERT_EQ(t.Unit, 76);

  for (int32_t phase : {-60, 60}) {
    const TPowerValues values = ExactPowerValues(phase);
    const std::string name = "phase" + std::to_string(phase);

    DrawPhasorDiagram(bitmap, values, kColors);
    ExpectProbes(
        name + "-phasors", bitmap,
        {
            {"voltage phasor", Middle(g, At(g, g.Unit, 0)), kColors.Voltage},
            {"voltage phasor, row above", {g.Origin.X + 38, g.Origin.Y - 1}, kColors.Voltage},
            {"current phasor", Middle(g, At(g, g.Unit, phase)), kColors.Current},
            {"current phasor's tip", At(g, g.Unit, phase), kColors.Current},
            // Barbs of 9 pixels at 25 degrees to the shaft: (-8, -4) and (-8, 4).
            {"voltage arrow's upper barb",
             {g.Origin.X + g.Unit - 8, g.Origin.Y - 4},
             kColors.Voltage},
            {"voltage arrow's lower barb",
             {g.Origin.X + g.Unit - 8, g.Origin.Y + 4},
             kColors.Voltage},
            {"arc of phi", At(g, g.Unit / 3, phase / 3.0), kPictureTextColor},
            {"no current on the other side", At(g, g.Unit * 0.6, -phase), kPictureBackColor},
            {"background", {bitmap.Width() - 2, 2}, kPictureBackColor},
        });

    DrawPowerTriangle(bitmap, values, kColors);
    // P = 0.500 ends 38 pixels right of the origin; Q = +-0.866 runs 66 pixels up
    // (lagging) or down (leading) from there; S passes (19, 33) from the origin.
    const int32_t x = t.Origin.X + 38;
    const int32_t up = phase < 0 ? -1 : 1;
    ExpectProbes(name + "-triangle", bitmap,
                 {
                     {"P side", {t.Origin.X + 20, t.Origin.Y}, kColors.Active},
                     {"Q side", {x, t.Origin.Y + up * 33}, kColors.Reactive},
                     {"Q side near its end", {x, t.Origin.Y + up * 64}, kColors.Reactive},
                     {"no Q on the other side", {x, t.Origin.Y - up * 33}, kPictureBackColor},
                     {"S side", {t.Origin.X + 19, t.Origin.Y + up * 33}, kPictureTextColor},
                 });
  }
}

}  // namespace
