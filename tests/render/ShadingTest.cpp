// What a graph draws beyond its signals on request: the energy shading beneath the grid
// (the fill between a trace and its zero row) and the traces' names at their right
// ends, with the layout that keeps the names apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/Canvas.h"
#include "render/LabelLayout.h"
#include "render/MyGraph.h"
#include "render/Shading.h"
#include "signal/AnalogChannel.h"
#include "support/CaseName.h"

namespace render_test {
namespace {

using test_support::CaseName;
using test_support::operator<<;

// The fill of one polyline in a small bitmap, pixel by pixel: 'A' the colour above the
// zero row, 'B' the one below, 'H' its hatch lines, '.' untouched. The polyline starts
// left of the bitmap, has a column at a half row (column 2: 1.5 goes to row 2), meets
// the zero row (column 4) and runs on past the area, whose last column stays.
TEST(FillToRowTest, FillsBetweenThePolylineAndTheZeroRow) {
  TBitmap bitmap(8, 8);
  Fill(bitmap, clWhite);
  const TPoint points[] = {{-3, 1}, {1, 1}, {3, 2}, {5, 6}, {20, 6}};
  const TShadeColors colors{
      .Above = clRed, .Below = clBlue, .BelowHatch = clNavy, .HatchPeriod = 4};
  std::vector<int32_t> scratch;
  FillToRow(bitmap, TRect{0, 0, 7, 8}, points, 5, 4, colors, scratch);
  const char* const expected[] = {
      "........",  //
      "AA......",  //
      "AAAA....",  //
      "AAAA....",  //
      "........",  // the zero row
      ".....BB.",  //
      ".....BH.",  //
      "........",  //
  };
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) {
      const TColor c = bitmap.Canvas().Pixel(x, y);
      row += c == clRed ? 'A' : c == clBlue ? 'B' : c == clNavy ? 'H' : c == clWhite ? '.' : '?';
    }
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
}

TEST(FillToRowTest, ClipsToTheBitmapAndIgnoresBackwardSegments) {
  TBitmap bitmap(6, 6);
  Fill(bitmap, clWhite);
  const TShadeColors colors{
      .Above = clRed, .Below = clBlue, .BelowHatch = clNavy, .HatchPeriod = 4};
  // Far outside the 32-bit range's middle, and a segment running leftwards.
  const TPoint points[] = {{-2'000'000'000, -2'000'000'000}, {2'000'000'000, 2'000'000'000}};
  std::vector<int32_t> scratch;
  FillToRow(bitmap, TRect{-100, -100, 100, 100}, points, 2, 3, colors, scratch);
  const TPoint backwards[] = {{5, 0}, {0, 3}};  // ends on the zero row
  TBitmap second(6, 6);
  Fill(second, clWhite);
  FillToRow(second, TRect{0, 0, 6, 6}, backwards, 2, 3, colors, scratch);
  EXPECT_EQ(CountColour(second, clWhite), 36);
  // The steep line crosses the zero row near column 3 of the bitmap: above it left of
  // there, below it right of there, within the bitmap.
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(bitmap.Canvas().Pixel(5, 5) == clBlue || bitmap.Canvas().Pixel(5, 5) == clNavy, true);
  EXPECT_EQ(CountColour(bitmap, clWhite, 0, 3, 6, 4), 6) << "the zero row stays";
}

struct SegmentRowCase {
  const char* name;
  TPoint a, b;
  int64_t x;
  int64_t row;
};

class SegmentRowTest : public ::testing::TestWithParam<SegmentRowCase> {};

// The row of a segment at a column is its exact row rounded half up, that is floored
// after adding a half, on either side of row 0 and of column 0: -0.75 is row -1, -0.5
// row 0, 0.75 row 1.
TEST_P(SegmentRowTest, ExactRowRoundedHalfUp) {
  const SegmentRowCase& c = GetParam();
  EXPECT_EQ(SegmentRow(c.a, c.b, c.x), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SegmentRowTest,
    ::testing::Values(SegmentRowCase{"DownAQuarterOfARowShort", {0, 0}, {4, -3}, 1, -1},
                      SegmentRowCase{"DownExactlyAHalf", {0, 0}, {2, -1}, 1, 0},
                      SegmentRowCase{"DownJustPastAHalf", {0, 0}, {100, -51}, 100 - 1, -50},
                      SegmentRowCase{"UpAQuarterOfARowShort", {0, 0}, {4, 3}, 1, 1},
                      SegmentRowCase{"NegativeRowsAndColumns", {-10, -7}, {-6, -10}, -9, -8},
                      SegmentRowCase{"NegativeRowsRisingToZero", {-8, -20}, {0, -2}, -5, -13},
                      SegmentRowCase{
                          "FarColumns", {-2'000'000'000, 0}, {2'000'000'000, -3}, 0, -1}),
    CaseName());

// Random polylines in time order over several blocks of columns, against a plain
// per-pixel reference: each column of the area takes the polyline's row there
// (PolylineRowAt) and every pixel between it and the zero row the colour of its side.
TEST(FillToRowTest, MatchesAPerPixelReference) {
  std::mt19937 random(20261217);
  std::vector<int32_t> scratch;
  for (int run = 0; run < 200; ++run) {
    const int w = 20 + static_cast<int>(random() % 60);
    const int h = 10 + static_cast<int>(random() % 40);
    const TRect area{static_cast<int32_t>(random() % 3), static_cast<int32_t>(random() % 3),
                     w - static_cast<int32_t>(random() % 3),
                     h - static_cast<int32_t>(random() % 3)};
    const int32_t zero = static_cast<int32_t>(random() % static_cast<uint32_t>(h + 10)) - 5;
    const TShadeColors colors{.Above = clRed,
                              .Below = clBlue,
                              .BelowHatch = clNavy,
                              .HatchPeriod = 2 + static_cast<int32_t>(random() % 5)};
    std::vector<TPoint> points;
    int32_t x = -10 + static_cast<int32_t>(random() % 10);
    while (x < w + 10) {
      points.push_back({x, -20 + static_cast<int32_t>(random() % static_cast<uint32_t>(h + 40))});
      x += 1 + static_cast<int32_t>(random() % 8);
    }
    TBitmap bitmap(w, h);
    Fill(bitmap, clWhite);
    FillToRow(bitmap, area, points.data(), static_cast<int>(points.size()), zero, colors, scratch);
    for (int32_t px = 0; px < w; ++px) {
      int32_t row = 0;
      const bool inside = px >= area.Left && px < area.Right &&
                          PolylineRowAt(points.data(), static_cast<int>(points.size()), px, row);
      for (int32_t py = 0; py < h; ++py) {
        TColor expected = clWhite;
        if (inside && py >= area.Top && py < area.Bottom) {
          if (row < zero && py >= row && py < zero) {
            expected = clRed;
          } else if (row > zero && py > zero && py <= row) {
            expected = (px + py) % colors.HatchPeriod == 0 ? clNavy : clBlue;
          }
        }
        ASSERT_EQ(bitmap.Canvas().Pixel(px, py), expected)
            << "run " << run << " pixel " << px << "," << py << " row " << row << " zero " << zero;
      }
    }
  }
}

// p(t) = 2 v i of the synthesis at a phase, on a graph of two cycles: every tinted
// pixel lies between the trace and the zero row, and half-way between a sample's point
// and the zero row stands the tint above where the sample is positive and the hatched
// one below where it is negative (or the trace itself, where a steep stretch of it
// passes there), with p < 0 for a third of the cycle at +-60 degrees.
class PowerShadingTest : public RenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(PowerShadingTest, TintsFollowTheSignOfP) {
  const int phase = GetParam();
  TMyGraph& graph = host_.Make(400, 200, gsOff, lmOneOfMany);
  const double samplePeriod = 25.0 / 256.0;
  TAnalogChannel channel(513, samplePeriod, graph.PlotRect);
  channel.Color = clFuchsia;
  channel.TimePerDiv = 5.0f;  // 50 s across: two cycles of 25 s
  channel.VoltsPerDiv = 0.5f;
  channel.FitToGraph(&graph);
  const double a = phase * std::numbers::pi / 180.0;
  for (int k = 0; k < 513; ++k) {
    const double wt = 2.0 * std::numbers::pi * 0.04 * k * samplePeriod;
    channel.StoreSample(k, static_cast<float>(2.0 * std::cos(wt) * std::cos(wt + a)));
  }
  channel.MapSamples(513);
  graph.AddChannel(&channel);
  graph.ShadedChannel = &channel;
  graph.Redraw();

  const TShadeColors colors = ShadeColorsOf(clFuchsia, Back, 1.0);
  const TBitmap& bitmap = graph.Image->Bitmap();
  const int32_t zero = channel.ValueToY(0.0f);
  const TRect plot = graph.PlotRect;
  int positive = 0;
  int negative = 0;
  for (uint32_t i = 0; i < channel.MappedCount; ++i) {
    const TPoint at = channel.Points[i];
    if (at.X <= plot.Left || at.X >= plot.Right - 1) continue;
    const float p = channel.Samples[channel.SampleOfPoint(i)];
    if (std::fabs(at.Y - zero) < 6) continue;  // too close for a pixel clear of the trace
    const TColor mid = bitmap.Canvas().Pixel(at.X, (at.Y + zero) / 2);
    if (p > 0) {
      ++positive;
      EXPECT_TRUE(mid == colors.Above || mid == Grid || mid == clFuchsia)
          << "p > 0 at column " << at.X;
    } else {
      ++negative;
      EXPECT_TRUE(mid == colors.Below || mid == colors.BelowHatch || mid == Grid ||
                  mid == clFuchsia)
          << "p < 0 at column " << at.X;
    }
  }
  // Two cycles of 256 samples, p < 0 on a third of each; the columns too near the zero
  // row leave out a few of each sign.
  EXPECT_GT(positive, 250);
  EXPECT_GT(negative, 100);
  EXPECT_LT(negative, 171);

  // No tint outside the span between the trace and the zero row.
  int32_t row = 0;
  for (int32_t x = 0; x < bitmap.Width(); ++x) {
    const bool onTrace = PolylineRowAt(channel.Points.get(), channel.Stored, x, row);
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
      const TColor c = bitmap.Canvas().Pixel(x, y);
      if (c == colors.Above) {
        ASSERT_TRUE(onTrace && y < zero && y >= row) << x << "," << y;
      } else if (c == colors.Below || c == colors.BelowHatch) {
        ASSERT_TRUE(onTrace && y > zero && y <= row) << x << "," << y;
      }
    }
  }
  SavePng(bitmap, "PowerShading" + std::to_string(phase));
}

INSTANTIATE_TEST_SUITE_P(Phases, PowerShadingTest, ::testing::Values(-60, 60),
                         [](const ::testing::TestParamInfo<int>& phase) {
                           return phase.param < 0 ? std::string("lagging60")
                                                  : std::string("leading60");
                         });

struct SpreadCase {
  const char* name;
  std::vector<int32_t> wanted;
  int32_t top;
  int32_t bottom;
  std::vector<int32_t> tops;
};

// Labels 12 rows high.
const SpreadCase kSpreadCases[] = {
    {"apartStayPut", {10, 40}, 0, 100, {10, 40}},
    {"overlapPushesTheLowerDown", {10, 15}, 0, 100, {10, 22}},
    {"orderOfRowsNotOfIndex", {50, 45}, 0, 100, {57, 45}},
    {"tiesKeepIndexOrder", {30, 30}, 0, 100, {30, 42}},
    {"bottomPushesBackUp", {95, 90}, 0, 100, {88, 76}},
    {"aboveTheTopComesDown", {-5}, 0, 100, {0}},
    {"tooManyStackFromTheTop", {0, 0, 0}, 0, 20, {0, 12, 24}},
    {"noLabels", {}, 0, 100, {}},
};

class SpreadLabelsTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadLabelsTest, MovesLabelsApartWithinTheRows) {
  const SpreadCase& c = GetParam();
  EXPECT_EQ(SpreadLabels(c.wanted, 12, c.top, c.bottom), c.tops);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpreadLabelsTest, ::testing::ValuesIn(kSpreadCases), CaseName());

// Two traces ending on the same row: each name in its colour near the right edge, on
// rows of its own.
TEST_F(RenderTest, TraceNamesStandApartAtTheRightEdge) {
  TMyGraph& graph = host_.Make(400, 200, gsOff, lmOneOfMany);
  std::vector<std::unique_ptr<TAnalogChannel>> channels;
  for (const auto& [name, colour] : {std::pair{"v(t)", clBlue}, std::pair{"i(t)", clRed}}) {
    auto& channel =
        channels.emplace_back(std::make_unique<TAnalogChannel>(513, 0.1, graph.PlotRect));
    channel->Name = name;
    channel->Color = colour;
    channel->Points[0] = {10, 100};
    channel->Points[1] = {100, 100};
    channel->Stored = 2;
    graph.AddChannel(channel.get());
  }
  graph.TraceNames = true;
  graph.Redraw();
  const TBitmap& bitmap = graph.Image->Bitmap();
  SavePng(bitmap, "TraceNames");
  // Rows where each colour shows right of the traces.
  auto rows = [&bitmap](TColor colour, int32_t& first, int32_t& last) {
    first = bitmap.Height();
    last = -1;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
      if (CountColour(bitmap, colour, 300, y, 399, y + 1) > 0) {
        first = std::min(first, y);
        last = y;
      }
    }
  };
  int32_t blueFirst = 0;
  int32_t blueLast = 0;
  int32_t redFirst = 0;
  int32_t redLast = 0;
  rows(clBlue, blueFirst, blueLast);
  rows(clRed, redFirst, redLast);
  ASSERT_LE(blueFirst, blueLast) << "no blue name";
  ASSERT_LE(redFirst, redLast) << "no red name";
  EXPECT_TRUE(blueLast < redFirst || redLast < blueFirst) << "the names overlap";
  // The first name centred on the traces' row; nothing of either beyond the frame.
  EXPECT_LE(blueFirst, 100);
  EXPECT_GE(blueLast, 95);
  EXPECT_EQ(CountColour(bitmap, clBlue, 399, 0, 400, 200), 0);
  EXPECT_EQ(CountColour(bitmap, clRed, 399, 0, 400, 200), 0);

  // Off again: the traces alone.
  graph.TraceNames = false;
  graph.Redraw();
  EXPECT_EQ(CountColour(graph.Image->Bitmap(), clBlue, 300, 0, 400, 200), 0);
}

}  // namespace
}  // namespace render_test
