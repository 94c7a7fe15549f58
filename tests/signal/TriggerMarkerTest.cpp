// The trigger's level marker: two arrows at the level's row and, once, a line across.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"
#include "support/PixelCompare.h"

namespace {

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 200;
constexpr TColor kBackground = clWhite;
constexpr TColor kTrace = clRed;

// Which pixels a step should have painted.
using Expectation = std::function<bool(int32_t x, int32_t y)>;

// Left arrow (4, row), (0, row + 4), (0, row - 4): row row + d covers columns
// 0 .. 4 - |d|. The right arrow mirrors it on columns 395 + |d| .. 399.
bool OnArrow(int32_t x, int32_t y, int32_t row) {
  const int32_t d = std::abs(y - row);
  return d <= 4 && (x <= 4 - d || x >= kWidth - 5 + d);
}

Expectation Arrows(int32_t row) {
  return [row](int32_t x, int32_t y) { return OnArrow(x, y, row); };
}
Expectation ArrowsAndLine(int32_t row) {
  return [row](int32_t x, int32_t y) { return y == row || OnArrow(x, y, row); };
}
Expectation LineOnly(int32_t row) {
  return [row](int32_t, int32_t y) { return y == row; };
}
Expectation Nothing() {
  return [](int32_t, int32_t) { return false; };
}

// The source's level lies on row 100: a plot 199 rows high puts value 0 on row
// 199 / 2 + 1 = 100, with 198 / 8 = 24.75 pixels per division at 0.5 V per division,
// so 49.5 pixels per volt.
class TriggerMarkerTest : public ::testing::Test {
 protected:
  TriggerMarkerTest() : source_(513, 0.1, TRect{0, 0, kWidth, 199}) {
    source_.SetVoltScale(0.5, 8);
    source_.Color = kTrace;
    trigger_.SetSource(&source_);
    Clear();
  }

  void Clear() {
    TCanvas& canvas = image_.Canvas();
    canvas.Brush.SetColor(kBackground);
    canvas.FillRect(TRect{0, 0, kWidth, kHeight});
    // What the grid may leave behind: a dotted pen of another colour.
    canvas.Pen.Color = clGray;
    canvas.Pen.Style = TPenStyle::psDot;
    canvas.Pen.Width = 2;
    canvas.Brush.SetColor(clSilver);
  }

  // Every pixel must be painted in the trace colour exactly where `painted` says.
  void ExpectPixels(const std::string& step, const Expectation& painted) {
    TPicture expected(kWidth, kHeight, kBackground);
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        if (painted(x, y)) expected.Set(x, y, kTrace);
      }
    }
    EXPECT_TRUE(SamePixels("TriggerMarker-" + step, image_, expected));
  }

  TAnalogChannel source_;
  TTrigger trigger_;
  TBitmap image_{kWidth, kHeight};
};

TEST_F(TriggerMarkerTest, LevelRowIsOneHundred) {
  ASSERT_EQ(source_.ValueToY(0.0f), 100);
}

TEST_F(TriggerMarkerTest, ArrowsPointIntoTheGraph) {
  trigger_.ShowMarker = true;
  trigger_.DrawMarker(&image_);
  ExpectPixels("arrows", Arrows(100));
  EXPECT_EQ(trigger_.Marker[0], (TPoint{395, 100}));
  EXPECT_EQ(trigger_.Marker[1], (TPoint{399, 104}));
  EXPECT_EQ(trigger_.Marker[2], (TPoint{399, 96}));
}

TEST_F(TriggerMarkerTest, LineShowsOnce) {
  trigger_.ShowMarker = true;
  trigger_.ShowLine = true;
  trigger_.DrawMarker(&image_);
  ExpectPixels("arrows-and-line", ArrowsAndLine(100));
  EXPECT_FALSE(trigger_.ShowLine);

  Clear();
  trigger_.DrawMarker(&image_);
  ExpectPixels("second-call", Arrows(100));
}

TEST_F(TriggerMarkerTest, LineWithoutArrows) {
  trigger_.ShowLine = true;
  trigger_.DrawMarker(&image_);
  ExpectPixels("line-only", LineOnly(100));
  EXPECT_FALSE(trigger_.ShowLine);
}

TEST_F(TriggerMarkerTest, LeavesASolidPenAndBrushInTheSourceColour) {
  trigger_.DrawMarker(&image_);
  ExpectPixels("nothing-shown", Nothing());
  const TCanvas& canvas = image_.Canvas();
  EXPECT_EQ(canvas.Pen.Color, kTrace);
  EXPECT_EQ(canvas.Pen.Width, 1);
  EXPECT_EQ(canvas.Pen.Style, TPenStyle::psSolid);
  EXPECT_EQ(canvas.Brush.Color(), kTrace);
  EXPECT_EQ(canvas.Brush.Style(), TBrushStyle::bsSolid);
}

// The arrows mark the row of Level plus the source's position: with position 0.5
// the level 0 stands 0.5 V * 49.5 px/V = 24.75 -> 25 rows higher.
TEST_F(TriggerMarkerTest, PositionShiftsTheMarker) {
  source_.Position = 0.5f;
  trigger_.ShowMarker = true;
  trigger_.ShowLine = true;
  trigger_.DrawMarker(&image_);
  ExpectPixels("position", ArrowsAndLine(75));
}

TEST_F(TriggerMarkerTest, LevelFarOffTheImagePaintsNothing) {
  trigger_.ShowMarker = true;
  for (double level : {10.0, -10.0, 1e30, -1e30}) {
    trigger_.ShowLine = true;
    trigger_.SetLevel(level);
    trigger_.DrawMarker(&image_);
    ExpectPixels("far-level", Nothing());
  }
}

TEST_F(TriggerMarkerTest, NeedsSourceAndImage) {
  trigger_.ShowMarker = true;
  trigger_.ShowLine = true;
  trigger_.DrawMarker(nullptr);
  EXPECT_TRUE(trigger_.ShowLine);

  TTrigger unsourced;
  unsourced.ShowMarker = true;
  unsourced.ShowLine = true;
  unsourced.DrawMarker(&image_);
  EXPECT_TRUE(unsourced.ShowLine);
  EXPECT_EQ(image_.Canvas().Pen.Color, clGray) << "the canvas is not touched";
  ExpectPixels("no-source", Nothing());
}

}  // namespace
