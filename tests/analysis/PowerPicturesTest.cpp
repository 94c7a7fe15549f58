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

// The pixel whose top left corner is the point at `length` from the origin in the
// direction of `degrees`: a two-pixel line through that corner always covers it.
TPoint At(const TPictureGeometry& g, double length, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {g.Origin.X + RoundToInt(length * std::cos(a)),
          g.Origin.Y - RoundToInt(length * std::sin(a))};
}

TEST(PowerPicturesTest, PhasorsAndTriangleAtMinus60AndPlus60) {
  TBitmap bitmap(260, 200);
  const TPictureGeometry g = PhasorGeometry(bitmap.Width(), bitmap.Height());
  ASSERT_EQ(g.Origin, (TPoint{14, 100}));
  ASSERT_EQ(g.Unit, 82);
  const TPictureGeometry t = TriangleGeometry(bitmap.Width(), bitmap.Height());
  ASSERT_EQ(t.Origin, (TPoint{84, 100}));
  ASSERT_EQ(t.Unit, 82);

  for (int32_t phase : {-60, 60}) {
    const TPowerValues values = ExactPowerValues(phase);
    const std::string name = "phase" + std::to_string(phase);

    DrawPhasorDiagram(bitmap, values, kColors);
    ExpectProbes(
        name + "-phasors", bitmap,
        {
            {"voltage phasor", At(g, g.Unit * 0.6, 0), kColors.Voltage},
            {"voltage phasor, row above", {g.Origin.X + 49, g.Origin.Y - 1}, kColors.Voltage},
            {"current phasor", At(g, g.Unit * 0.6, phase), kColors.Current},
            {"current phasor near its tip", At(g, g.Unit * 0.9, phase), kColors.Current},
            {"arc of phi", At(g, g.Unit / 3, phase / 3.0), PictureTextColor},
            {"no current on the other side", At(g, g.Unit * 0.6, -phase), PictureBackColor},
            {"background", {bitmap.Width() - 2, 2}, PictureBackColor},
        });

    DrawPowerTriangle(bitmap, values, kColors);
    // P = 0.500 ends 41 pixels right of the origin; Q = +-0.866 runs 71 pixels up
    // (lagging) or down (leading) from there.
    const int32_t x = t.Origin.X + 41;
    const int32_t up = phase < 0 ? -1 : 1;
    ExpectProbes(name + "-triangle", bitmap,
                 {
                     {"P side", {t.Origin.X + 20, t.Origin.Y}, kColors.Active},
                     {"Q side", {x, t.Origin.Y + up * 35}, kColors.Reactive},
                     {"Q side near its end", {x, t.Origin.Y + up * 69}, kColors.Reactive},
                     {"no Q on the other side", {x, t.Origin.Y - up * 35}, PictureBackColor},
                     {"S side", {t.Origin.X + 20, t.Origin.Y + up * 35}, PictureTextColor},
                 });
  }
}

}  // namespace
