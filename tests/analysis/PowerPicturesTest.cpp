// The phasor diagram and the power triangle: where their lines stand, in which colour,
// and which way Q points, checked at probe pixels worked out from the geometry.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/PowerAnalysis.h"
#include "analysis/PowerPictures.h"
#include "platform/Canvas.h"
#include "simulation/Simulation.h"
#include "support/CaseName.h"
#include "support/PixelCompare.h"

namespace {

using test_support::operator<<;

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

// At every whole degree, on the window's picture and a smaller one, each label of the
// triangle lies inside the bitmap, apart from the other labels and clear of every line:
// the axis, P, Q and S with their two-pixel pens. At small angles S runs almost along P,
// where its label used to sit on the line.
// Also for a screen at twice the pixels (a scaled desktop), where pens and gaps double.
TEST(PowerPicturesTest, TriangleLabelsStandClearOfTheLinesAtEveryAngle) {
  const struct {
    TSize size;
    int32_t ratio;
  } pictures[] = {{{288, 252}, 1}, {{260, 200}, 1}, {{576, 504}, 2}};
  for (const auto& [size, ratio] : pictures) {
    TBitmap bitmap(size.cx, size.cy);
    const TPictureGeometry t = TriangleGeometry(size.cx, size.cy, ratio);
    for (int32_t phase = kMinPhase; phase <= kMaxPhase; ++phase) {
      const TPowerValues values = ExactPowerValues(phase);
      const TTriangleLabels labels = DrawPowerTriangle(bitmap, values, kColors, ratio);
      const std::string step =
          std::to_string(size.cx) + "x" + std::to_string(size.cy) + " at " + std::to_string(phase);
      const TPoint pEnd = {t.Origin.X + RoundToInt(values.ActivePower * t.Unit), t.Origin.Y};
      const TPoint qEnd = {pEnd.X, t.Origin.Y - RoundToInt(values.ReactivePower * t.Unit)};
      const struct {
        const char* name;
        TPoint from, to;
        int32_t pen;
      } lines[] = {{"axis",
                    {t.Origin.X - 10 * ratio, t.Origin.Y},
                    {t.Origin.X + t.Unit + 10 * ratio, t.Origin.Y},
                    ratio},
                   {"P", t.Origin, pEnd, 2 * ratio},
                   {"Q", pEnd, qEnd, 2 * ratio},
                   {"S", t.Origin, qEnd, 2 * ratio}};
      const struct {
        const char* name;
        TRect cell;
      } cells[] = {{"P", labels.P}, {"Q", labels.Q}, {"S", labels.S}};
      const auto inside = [](const TRect& r, int32_t x, int32_t y) {
        return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      };
      for (const auto& cell : cells) {
        const TRect& r = cell.cell;
        EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= size.cx && r.Bottom <= size.cy &&
                    r.Right > r.Left)
            << step << ": label " << cell.name << " leaves the bitmap";
        for (const auto& other : cells) {
          const TRect& o = other.cell;
          if (&other != &cell) {
            EXPECT_FALSE(r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom &&
                         o.Top < r.Bottom)
                << step << ": labels " << cell.name << " and " << other.name << " overlap";
          }
        }
        for (const auto& line : lines) {
          const int32_t steps =
              4 * (std::abs(line.to.X - line.from.X) + std::abs(line.to.Y - line.from.Y) + 1);
          bool hit = false;
          for (int32_t k = 0; k <= steps && !hit; ++k) {
            const double f = static_cast<double>(k) / steps;
            const int32_t x = RoundToInt(line.from.X + f * (line.to.X - line.from.X));
            const int32_t y = RoundToInt(line.from.Y + f * (line.to.Y - line.from.Y));
            for (int32_t dx = 0; dx < line.pen && !hit; ++dx) {
              for (int32_t dy = 0; dy < line.pen && !hit; ++dy) {
                hit = inside(r, x + dx, y + dy);
              }
            }
          }
          EXPECT_FALSE(hit) << step << ": label " << cell.name << " lies on the line " << line.name;
        }
      }
    }
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ExtremeTriangleCase {
  std::string name;
  double p, q;
  // Which way P runs from the origin (1 right, -1 left, 0 not at all) and Q from P's
  // end (1 up, -1 down, 0 not at all).
  int32_t pWay, qWay;
};

class ExtremeTriangleTest : public ::testing::TestWithParam<ExtremeTriangleCase> {};

// Values far beyond the picture (an over-corrected circuit's Q against its load's S) are
// clamped before they become pixels: P and Q still run their own way across the bitmap,
// S leaves the origin towards the true corner, and the labels stay inside.
TEST_P(ExtremeTriangleTest, LinesRunTheirWayAndLabelsStayInside) {
  const ExtremeTriangleCase& c = GetParam();
  TBitmap bitmap(260, 200);
  const TPictureGeometry t = TriangleGeometry(bitmap.Width(), bitmap.Height());
  TPowerValues values;
  values.ActivePower = c.p;
  values.ReactivePower = c.q;
  values.ApparentPower = std::hypot(c.p, c.q);
  const TTriangleLabels labels = DrawPowerTriangle(bitmap, values, kColors);
  const TPoint o = t.Origin;
  std::vector<Probe> probes = {
      {"P's way",
       {o.X + 20 * (c.pWay == 0 ? 1 : c.pWay), o.Y},
       c.pWay == 0 ? kPictureAxisColor : kColors.Active},
  };
  if (c.pWay >= 0 && c.qWay != 0) {
    // Q stands on P's end, 38 pixels right of the origin for P = 0.5, at the origin for 0.
    const int32_t x = o.X + (c.pWay > 0 ? 38 : 0);
    probes.push_back({"Q's way", {x, o.Y - 33 * c.qWay}, kColors.Reactive});
    probes.push_back({"no Q the other way", {x, o.Y + 33 * c.qWay}, kPictureBackColor});
  }
  if (c.pWay < 0 && c.qWay != 0) {
    // P and Q both infinite: S runs at 45 degrees.
    probes.push_back({"S's way", {o.X - 20, o.Y - 20 * c.qWay}, kPictureTextColor});
  }
  ExpectProbes(c.name, bitmap, probes);
  for (const TRect& r : {labels.P, labels.Q, labels.S}) {
    EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= bitmap.Width() &&
                r.Bottom <= bitmap.Height() && r.Right > r.Left);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeTriangleTest,
    ::testing::Values(ExtremeTriangleCase{"HugeLaggingQ", 0.5, 1e10, 1, 1},
                      ExtremeTriangleCase{"HugeLeadingQ", 0.5, -1e10, 1, -1},
                      ExtremeTriangleCase{"InfiniteLeadingQ", 0.5, -kInf, 1, -1},
                      ExtremeTriangleCase{"InfiniteLaggingQ", 0.5, kInf, 1, 1},
                      ExtremeTriangleCase{"HugeP", 1e10, 0.0, 1, 0},
                      ExtremeTriangleCase{"HugeNegativeP", -1e10, 0.0, -1, 0},
                      ExtremeTriangleCase{"InfiniteP", kInf, 0.0, 1, 0},
                      ExtremeTriangleCase{"NaNPWithAHugeLeadingQ", kNaN, -1e10, 0, -1},
                      ExtremeTriangleCase{"NaNBoth", kNaN, kNaN, 0, 0},
                      ExtremeTriangleCase{"BothInfiniteUpAndLeft", -kInf, kInf, -1, 1},
                      ExtremeTriangleCase{"BothInfiniteDownAndLeft", -kInf, -kInf, -1, -1}),
    test_support::CaseName());

struct ExtremePhaseCase {
  std::string name;
  double phase;
  // The whole degree the current's phasor points at.
  int32_t degrees;
};

class ExtremePhaseTest : public ::testing::TestWithParam<ExtremePhaseCase> {};

// A phase beyond a half turn is clamped to it, NaN counts as 0: the current's phasor
// points that way and nowhere else.
TEST_P(ExtremePhaseTest, TheCurrentPointsAtTheClampedPhase) {
  const ExtremePhaseCase& c = GetParam();
  TBitmap bitmap(260, 200);
  const TPictureGeometry g = PhasorGeometry(bitmap.Width(), bitmap.Height());
  TPowerValues values;
  values.Phase = c.phase;
  DrawPhasorDiagram(bitmap, values, kColors);
  // At phi = 0 the voltage covers the current.
  const TColor shaft = c.degrees == 0 ? kColors.Voltage : kColors.Current;
  ExpectProbes(c.name, bitmap,
               {{"current phasor", At(g, g.Unit * 0.6, c.degrees), shaft},
                {"no current elsewhere", At(g, g.Unit * 0.6, c.degrees >= 0 ? -45 : 45),
                 kPictureBackColor}});
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremePhaseTest,
                         ::testing::Values(ExtremePhaseCase{"HugeLeading", 1e10, 180},
                                           ExtremePhaseCase{"HugeLagging", -1e10, -180},
                                           ExtremePhaseCase{"InfiniteLeading", kInf, 180},
                                           ExtremePhaseCase{"InfiniteLagging", -kInf, -180},
                                           ExtremePhaseCase{"NaN", kNaN, 0},
                                           ExtremePhaseCase{"JustBeyondAHalfTurn", 181.0, 180}),
                         test_support::CaseName());

// Drawn for a screen of 1.5 or 2 device pixels per pixel, into a bitmap that much
// larger, each picture is the same picture larger: every colour covers about the
// ratio squared times its pixels at 1, so pens, arrows and texts grew with it.
TEST(PowerPicturesTest, PicturesForAScaledScreenAreTheSamePicturesLarger) {
  const auto colourCounts = [](const TBitmap& bitmap) {
    std::vector<int64_t> counts(4, 0);
    const TColor colours[] = {kColors.Voltage, kColors.Current, kColors.Active, kColors.Reactive};
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
      for (int32_t x = 0; x < bitmap.Width(); ++x) {
        const TColor seen = bitmap.Canvas().Pixel(x, y);
        for (size_t i = 0; i < counts.size(); ++i) counts[i] += seen == colours[i] ? 1 : 0;
      }
    }
    return counts;
  };
  const TPowerValues values = ExactPowerValues(-60.0);
  for (const double ratio : {1.5, 2.0}) {
    TBitmap phasors1(288, 222);
    TBitmap triangle1(288, 252);
    DrawPhasorDiagram(phasors1, values, kColors);
    DrawPowerTriangle(triangle1, values, kColors);
    TBitmap phasors(RoundToInt(288 * ratio), RoundToInt(222 * ratio));
    TBitmap triangle(RoundToInt(288 * ratio), RoundToInt(252 * ratio));
    DrawPhasorDiagram(phasors, values, kColors, ratio);
    DrawPowerTriangle(triangle, values, kColors, ratio);
    const std::vector<int64_t> counts[] = {colourCounts(phasors1), colourCounts(triangle1)};
    const std::vector<int64_t> scaled[] = {colourCounts(phasors), colourCounts(triangle)};
    for (size_t picture = 0; picture < 2; ++picture) {
      for (size_t colour = 0; colour < 4; ++colour) {
        if (counts[picture][colour] == 0) {
          EXPECT_EQ(scaled[picture][colour], 0);
          continue;
        }
        const double grown = static_cast<double>(scaled[picture][colour]) /
                             static_cast<double>(counts[picture][colour]);
        EXPECT_NEAR(grown, ratio * ratio, 0.3 * ratio * ratio)
            << "picture " << picture << ", colour " << colour << " at " << ratio;
      }
    }
  }
}

}  // namespace
