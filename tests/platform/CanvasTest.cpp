// The bitmap and the one-pixel drawing rules of the canvas: lines, dotted pens,
// rectangles, filled rectangles and polygons, checked pixel for pixel against
// pictures built from the rules (by hand or by the slow references).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "support/CanvasReference.h"
#include "support/PixelCompare.h"

namespace {

using canvas_reference::TLine;

// Checks bitmap storage first and then the drawing calls, by painting through a bitmap's canvas,
// building a TPicture of the expected pixels separately and handing both to SamePixels. The
// storage tests own their bitmaps; most drawing tests share the fixture's 64 by 64 one. Pen, brush
// and pixels persist between calls on a canvas, so a test that loops over cases calls Clear before
// each, and sets a dotted pen or a solid brush after it. Paper, ink and brush are three different
// colours, so an unpainted pixel, an outline pixel and a filled pixel cannot pass for one another.
constexpr TColor kPaper = RGB(0xD0, 0xE0, 0xF0);
constexpr TColor kInk = clRed;
constexpr TColor kBrush = clBlue;
// The two ends of the coordinate range. The distance between them is 4294967295, which does not
// fit in 32 bits, so cases built from them fail if a width or a slope is computed in int32_t.
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

// GoogleTest constructs a new fixture for each TEST_F, so nothing carries over from one test to
// the next; within a test the bitmap and the canvas state do carry over.
class CanvasTest : public ::testing::Test {
 protected:
  static constexpr int32_t kWidth = 64;
  static constexpr int32_t kHeight = 64;

  // Drawing from the constructor body works because bitmap_ has its initialiser in the class and
  // is therefore built before the body runs.
  CanvasTest() { Clear(); }

  TCanvas& Canvas() { return bitmap_.Canvas(); }

  // Paper everywhere; a solid red one-pixel pen and a clear brush.
  void Clear() {
    // SetColor also makes the brush solid, which the fill on the next line needs. The clear style
    // has to be set last for the same reason: a SetColor after it would make the brush solid
    // again, and that is how tests switch filling on.
    Canvas().Brush.SetColor(kPaper);
    Canvas().FillRect(Canvas().ClipRect());
    // Replacing the whole pen drops a dotted style left by an earlier case, not just its colour.
    Canvas().Pen = TPen{};
    Canvas().Pen.Color = kInk;
    Canvas().Brush.SetStyle(TBrushStyle::bsClear);
  }

  TPicture Paper() const { return TPicture(kWidth, kHeight, kPaper); }

  // LineTo leaves out the end point but still moves the pen there, so a following LineTo would
  // continue from (x1, y1).
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Canvas().MoveTo(x0, y0);
    Canvas().LineTo(x1, y1);
  }

  TBitmap bitmap_{kWidth, kHeight};
};

// ---------------------------------------------------------------------------------
// Bitmap

TEST(BitmapTest, RowsAreFourBytesAPixelWithoutPadding) {
  // Odd widths are the telling ones: rows padded to 8 bytes would give 8 for width 1 and 24 for
  // width 5 instead of 4 and 20.
  const std::array<std::pair<int32_t, int32_t>, 6> widthToStride{
      {{0, 0}, {1, 4}, {2, 8}, {3, 12}, {4, 16}, {5, 20}}};
  for (const auto& [width, stride] : widthToStride) {
    TBitmap bitmap(width, 3);
    EXPECT_EQ(bitmap.Stride(), stride) << "width " << width;
    EXPECT_EQ(bitmap.PixelCount(), static_cast<size_t>(width) * 3) << "width " << width;
    // ScanLine returns a pointer to 32-bit words, so the difference between neighbouring rows is
    // the width in pixels, not the stride in bytes. A width of 0 is left out, having no pixels to
    // point at.
    if (width > 0) {
      EXPECT_EQ(bitmap.ScanLine(2) - bitmap.ScanLine(1), width) << "width " << width;
    }
  }
}

TEST(BitmapTest, PixelsAreStoredAsOpaqueRgbWords) {
  TBitmap bitmap(3, 2);
  bitmap.Canvas().Brush.SetColor(RGB(0x44, 0x55, 0x66));
  bitmap.Canvas().FillRect(bitmap.Canvas().ClipRect());
  bitmap.Canvas().SetPixel(1, 1, RGB(0x11, 0x22, 0x33));
  const uint32_t* row = bitmap.ScanLine(1);
  // The word holds 0xFF in its top byte, then red, green and blue: 0x11, 0x22, 0x33 become
  // 0xFF112233. The two neighbours show that SetPixel changed one pixel, and Pixel must turn the
  // word back into the TColor that went in.
  EXPECT_EQ(row[0], 0xFF445566u);
  EXPECT_EQ(row[1], 0xFF112233u);
  EXPECT_EQ(row[2], 0xFF445566u);
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 1), RGB(0x11, 0x22, 0x33));
  // In memory on a little-endian machine: blue, green, red, 0xff.
  uint8_t bytes[4] = {};
  std::memcpy(bytes, &row[1], sizeof bytes);
  if constexpr (std::endian::native == std::endian::little) {
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[1], 0x22);
    EXPECT_EQ(bytes[2], 0x11);
    EXPECT_EQ(bytes[3], 0xFF);
  }
}

TEST(BitmapTest, NewPixelsAreOpaqueWhite) {
  TBitmap bitmap(2, 2);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 2; ++x) {
      EXPECT_EQ(bitmap.ScanLine(y)[x], 0xFFFFFFFFu);
    }
  }
}

TEST(BitmapTest, ShrinkingKeepsTheStorageAndGrowingBackReusesIt) {
  TBitmap bitmap(660, 180);
  // An unchanged Bits() pointer is the evidence that no resize below allocated again; each size
  // stays within the first 660 x 180.
  const uint32_t* storage = bitmap.Bits();
  bitmap.SetSize(100, 20);
  EXPECT_EQ(bitmap.Width(), 100);
  EXPECT_EQ(bitmap.Height(), 20);
  EXPECT_EQ(bitmap.Bits(), storage);
  bitmap.SetSize(660, 180);
  EXPECT_EQ(bitmap.Bits(), storage);
  bitmap.SetWidth(500);
  bitmap.SetHeight(179);
  EXPECT_EQ(bitmap.Bits(), storage);
  // The stride follows the current width, 500 * 4 = 2000, and not the 2640 bytes of the widest
  // size. The same storage is thus divided into rows differently after a change of width.
  EXPECT_EQ(bitmap.Stride(), 2000);
}

// The two dimensions are clamped independently: -5 x 7 becomes 0 x 7, keeping its height.
TEST(BitmapTest, NegativeSizesCountAsZero) {
  TBitmap bitmap(-5, 7);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 7);
  bitmap.SetSize(4, -1);
  EXPECT_EQ(bitmap.Width(), 4);
  EXPECT_EQ(bitmap.Height(), 0);
}

TEST(BitmapTest, ClipRectIsTheWholeBitmap) {
  TBitmap bitmap(31, 17);
  EXPECT_EQ(bitmap.Canvas().ClipRect(), (TRect{0, 0, 31, 17}));
}

TEST(BitmapTest, PixelAccessOutsideIsIgnored) {
  TBitmap bitmap(4, 4);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.SetColor(kPaper);
  canvas.FillRect(canvas.ClipRect());
  for (const TPoint p :
       {TPoint{-1, 0}, TPoint{0, -1}, TPoint{4, 0}, TPoint{0, 4}, TPoint{kMin32, kMax32}}) {
    // The points lie one step beyond each side, plus one at the extremes. Both coordinates need
    // their own check: in a bitmap 4 wide, (4, 0) has the word index of (0, 1), so a test of the
    // index alone would let it paint there. The comparison after the loop would show such a write.
    canvas.SetPixel(p.X, p.Y, kInk);
    EXPECT_EQ(canvas.Pixel(p.X, p.Y), 0u) << p.X << ", " << p.Y;
  }
  EXPECT_TRUE(SamePixels("PixelAccessOutside", bitmap, TPicture(4, 4, kPaper)));
}

// A bitmap of no pixels takes every call and draws nothing. It keeps the storage of its
// earlier size, so a call that wrote anyway would show once the size is back.
TEST(BitmapTest, EmptyBitmapDrawsNothing) {
  for (const TSize size : {TSize{0, 0}, TSize{20, 0}, TSize{0, 20}}) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.SetColor(kPaper);
    canvas.FillRect(canvas.ClipRect());
    // The canvas reference was taken before this resize and is used after it, so it must stay
    // valid and take its clip rectangle from the new size.
    bitmap.SetSize(size.cx, size.cy);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, size.cx, size.cy}));
    canvas.Pen.Color = kInk;
    canvas.Brush.SetColor(kBrush);
    canvas.FillRect(TRect{0, 0, 20, 20});
    canvas.Rectangle(0, 0, 20, 20);
    canvas.MoveTo(0, 0);
    canvas.LineTo(19, 19);
    const std::array<TPoint, 3> points{{{0, 0}, {19, 5}, {3, 19}}};
    canvas.Polyline(points.data(), 3);
    canvas.Polygon(points.data(), 3);
    // The pen runs through three kinds in turn: solid, dotted, then two pixels wide with the
    // dotted style still set, so lines of each kind meet the empty bitmap.
    canvas.Pen.Style = TPenStyle::psDot;
    canvas.LineTo(0, 10);
    canvas.Pen.Width = 2;
    canvas.Polyline(points.data(), 3);
    canvas.LineTo(5, 5);
    canvas.TextOut(0, 0, "Text");
    canvas.SetPixel(0, 0, kInk);
    EXPECT_EQ(canvas.Pixel(0, 0), 0u);
    // Growing back must leave the kept storage as it was. If SetSize whitened the pixels, the
    // comparison with paper would fail even though nothing had been drawn.
    bitmap.SetSize(20, 20);
    EXPECT_TRUE(SamePixels("EmptyBitmap", bitmap, TPicture(20, 20, kPaper)))
        << size.cx << " x " << size.cy;
  }
}

// ---------------------------------------------------------------------------------
// One-pixel lines

struct TLineCase {
  const char* name;
  TPoint from;
  TPoint to;
  // The pixels that must show, so those outside the bitmap are left out, as is the excluded end
  // point.
  std::vector<TPoint> pixels;
};

// Worked by hand from the rule: the minor coordinate is the exact one rounded to the
// nearest pixel, a half going to the smaller coordinate.
TEST_F(CanvasTest, LinePixelsInEveryOctant) {
  // In the first case row = 10 + (x - 10) / 2: column 11 gives 10.5 and goes to 10, column 13
  // gives 11.5 and goes to 11. Upwards to (14, 8), column 11 gives 9.5 and goes to 9. Halves go to
  // the smaller row whichever way the line runs, not back towards its start. The case across the
  // left edge starts at column -2 and still has row 6 at columns 0 and 1 (6 and 6.5), so clipping
  // must not restart the rounding.
  const std::vector<TLineCase> cases{
      {"east, down, halves up", {10, 10}, {14, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},
      {"east, up, halves up", {10, 10}, {14, 8}, {{10, 10}, {11, 9}, {12, 9}, {13, 8}}},
      {"west, down, halves up", {10, 10}, {6, 12}, {{10, 10}, {9, 10}, {8, 11}, {7, 11}}},
      {"west, up, halves up", {10, 10}, {6, 8}, {{10, 10}, {9, 9}, {8, 9}, {7, 8}}},
      {"south, right, halves left", {10, 10}, {12, 14}, {{10, 10}, {10, 11}, {11, 12}, {11, 13}}},
      {"south, left, halves left", {10, 10}, {8, 14}, {{10, 10}, {9, 11}, {9, 12}, {8, 13}}},
      {"north, right, halves left", {10, 10}, {12, 6}, {{10, 10}, {10, 9}, {11, 8}, {11, 7}}},
      {"north, left, halves left", {10, 10}, {8, 6}, {{10, 10}, {9, 9}, {9, 8}, {8, 7}}},
      {"thirds round to nearest", {0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}}},
      {"thirds backwards", {3, 1}, {0, 0}, {{3, 1}, {2, 1}, {1, 0}}},
      {"diagonal", {10, 10}, {13, 13}, {{10, 10}, {11, 11}, {12, 12}}},
      {"anti-diagonal", {10, 10}, {7, 13}, {{10, 10}, {9, 11}, {8, 12}}},
      {"east", {10, 10}, {14, 10}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {"west", {14, 10}, {10, 10}, {{14, 10}, {13, 10}, {12, 10}, {11, 10}}},
      {"south", {5, 1}, {5, 4}, {{5, 1}, {5, 2}, {5, 3}}},
      {"north", {5, 4}, {5, 1}, {{5, 4}, {5, 3}, {5, 2}}},
      {"one step", {7, 7}, {8, 7}, {{7, 7}}},
      {"to itself", {7, 7}, {7, 7}, {}},
      {"across the left edge", {-2, 5}, {2, 7}, {{0, 6}, {1, 6}}},
      {"along the bottom row", {60, 63}, {70, 63}, {{60, 63}, {61, 63}, {62, 63}, {63, 63}}},
  };
  for (const TLineCase& c : cases) {
    Clear();
    Line(c.from.X, c.from.Y, c.to.X, c.to.Y);
    TPicture expected = Paper();
    for (const TPoint p : c.pixels) {
      expected.Set(p.X, p.Y, kInk);
    }
    EXPECT_TRUE(SamePixels(std::string("Line ") + c.name, bitmap_, expected));
    // The pen ends at the target even when nothing was drawn, as in the line to itself, or when
    // the target lies outside, as (70, 63) does.
    EXPECT_EQ(Canvas().PenPos(), c.to) << c.name;
  }
}

// Every end point around a centre, all eight octants and the axes: the start pixel is
// painted, the end pixel is not, and the whole line is what the rule gives.
TEST_F(CanvasTest, EveryLineAroundACentreMatchesTheRule) {
  // With offsets up to 20 the ends stay within 12 to 52, inside the bitmap. That matters for the
  // end pixel check, since Pixel returns 0 rather than paper outside.
  const TPoint centre{32, 32};
  for (int32_t dy = -20; dy <= 20; ++dy) {
    for (int32_t dx = -20; dx <= 20; ++dx) {
      // A line of no length paints nothing, so the check of its start pixel would fail.
      if (dx == 0 && dy == 0) {
        continue;
      }
      Clear();
      const TPoint end{centre.X + dx, centre.Y + dy};
      Line(centre.X, centre.Y, end.X, end.Y);
      const std::string step = "Around dx " + std::to_string(dx) + " dy " + std::to_string(dy);
      ASSERT_EQ(Canvas().Pixel(centre.X, centre.Y), kInk) << step;
      ASSERT_EQ(Canvas().Pixel(end.X, end.Y), kPaper) << step;
      TPicture expected = Paper();
      canvas_reference::DrawLine(expected, TLine{centre.X, centre.Y, end.X, end.Y}, kInk);
      ASSERT_TRUE(SamePixels(step, bitmap_, expected));
    }
  }
}

// A line drawn backwards covers the same pixels but that its excluded end is the
// other end: moving the start pixel to the end turns one picture into the other.
TEST_F(CanvasTest, BackwardsLineDiffersOnlyInItsEnds) {
  // A fixed seed repeats the same lines on each run. The standard fixes the output of mt19937 but
  // not that of the distribution, so another standard library may draw other lines.
  std::mt19937 random(1234);
  std::uniform_int_distribution<int32_t> coordinate(-8, kWidth + 8);
  for (int i = 0; i < 400; ++i) {
    const TPoint p{coordinate(random), coordinate(random)};
    const TPoint q{coordinate(random), coordinate(random)};
    // Equal ends must be skipped: neither line would paint anything, yet the SetPixel calls below
    // would leave one ink pixel in the first picture.
    if (p == q) {
      continue;
    }
    Clear();
    Line(p.X, p.Y, q.X, q.Y);
    // Forwards, p is painted and q is not; backwards it is the other way round. These two calls
    // exchange them, and an end outside the bitmap needs no special case because SetPixel ignores
    // it. The pixels between agree because halves round the same way in both directions.
    Canvas().SetPixel(p.X, p.Y, kPaper);
    Canvas().SetPixel(q.X, q.Y, kInk);
    TBitmap backwards(kWidth, kHeight);
    TCanvas& other = backwards.Canvas();
    other.Brush.SetColor(kPaper);
    other.FillRect(other.ClipRect());
    other.Pen.Color = kInk;
    other.MoveTo(q.X, q.Y);
    other.LineTo(p.X, p.Y);
    const std::string step = "Backwards " + std::to_string(i);
    ASSERT_TRUE(SamePixels(step, bitmap_, PictureOf(backwards)));
  }
}

// Lines with ends far outside are clipped before they are walked; what shows must be
// exactly what walking the whole line shows.
TEST_F(CanvasTest, FarLinesShowWhatTheWholeWalkShows) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int32_t> far(-100000, 100000);
  std::uniform_int_distribution<int32_t> near(-4, kWidth + 4);
  for (int i = 0; i < 60; ++i) {
    TPoint p{far(random), far(random)};
    TPoint q{far(random), far(random)};
    // Half of them start near the bitmap, so that something shows.
    if (i % 2 == 0) {
      p = TPoint{near(random), near(random)};
    }
    // Of every four lines, one has its near point as the end, one has it as the start and two have
    // both points far away, so clipping is tried at either end and at both.
    if (i % 4 == 0) {
      std::swap(p, q);
    }
    Clear();
    Line(p.X, p.Y, q.X, q.Y);
    TPicture expected = Paper();
    canvas_reference::DrawLine(expected, TLine{p.X, p.Y, q.X, q.Y}, kInk);
    ASSERT_TRUE(SamePixels("FarLine " + std::to_string(i), bitmap_, expected))
        << p.X << ", " << p.Y << " -> " << q.X << ", " << q.Y;
  }
}

// Lines over the whole 32-bit range, most of them through the bitmap: each is the
// mirror image of a random point through a point of the bitmap, so it passes there.
TEST_F(CanvasTest, FullRangeLinesMatchTheRuleAtEveryColumn) {
  std::mt19937 random(77);
  // The margin of 200 keeps the mirrored point below in range. The largest result is 2 * 63 -
  // (kMin32 + 200) = 2147483574, just under kMax32; without the margin, p.X = kMin32 would
  // overflow.
  std::uniform_int_distribution<int32_t> any(kMin32 + 200, kMax32 - 200);
  std::uniform_int_distribution<int32_t> inside(0, kWidth - 1);
  for (int i = 0; i < 300; ++i) {
    const TPoint p{any(random), any(random)};
    TPoint q{any(random), any(random)};
    // Four lines in five are mirrored, and their exact midpoint is a pixel of the bitmap. The
    // fifth keeps a random end and may miss the bitmap.
    if (i % 5 != 0) {
      const TPoint middle{inside(random), inside(random)};
      q = TPoint{2 * middle.X - p.X, 2 * middle.Y - p.Y};
    }
    Clear();
    Line(p.X, p.Y, q.X, q.Y);
    TPicture expected = Paper();
    // Walking such a line pixel by pixel could take more than four billion steps, so the expected
    // picture comes from DrawLongLine instead of DrawLine.
    canvas_reference::DrawLongLine(expected, TLine{p.X, p.Y, q.X, q.Y}, kInk);
    ASSERT_TRUE(SamePixels("FullRangeLine " + std::to_string(i), bitmap_, expected))
        << p.X << ", " << p.Y << " -> " << q.X << ", " << q.Y;
  }
  // The four corners of the range.
  const std::array<TPoint, 4> corners{
      {{kMin32, kMin32}, {kMax32, kMax32}, {kMin32, kMax32}, {kMax32, kMin32}}};
  // All sixteen ordered pairs are drawn, including each corner to itself. Just one diagonal shows,
  // in both directions: from (kMin32, kMin32) to (kMax32, kMax32) x equals y, which gives (0, 0)
  // to (63, 63). On the other one x + y = -1, so it passes the bitmap by one pixel.
  for (const TPoint p : corners) {
    for (const TPoint q : corners) {
      Clear();
      Line(p.X, p.Y, q.X, q.Y);
      TPicture expected = Paper();
      canvas_reference::DrawLongLine(expected, TLine{p.X, p.Y, q.X, q.Y}, kInk);
      ASSERT_TRUE(SamePixels("CornerLine", bitmap_, expected))
          << p.X << ", " << p.Y << " -> " << q.X << ", " << q.Y;
    }
  }
}

TEST_F(CanvasTest, PolylineOfFarPointsDrawsWhatItsSegmentsDraw) {
  std::mt19937 random(513);
  std::uniform_int_distribution<int32_t> far(-3000000, 3000000);
  std::vector<TPoint> points(513);
  for (TPoint& p : points) {
    p = TPoint{far(random), far(random)};
  }
  // Every fourth point inside, so that some segments cross the bitmap.
  std::uniform_int_distribution<int32_t> inside(0, kWidth - 1);
  // Indices 0 and 512 are both multiples of 4, so the polyline starts and ends inside the bitmap,
  // and half of its 512 segments leave an inside point while the other half run from far to far or
  // back in.
  for (size_t i = 0; i < points.size(); i += 4) {
    points[i] = TPoint{inside(random), inside(random)};
  }
  Canvas().Polyline(points.data(), static_cast<int>(points.size()));
  TPicture expected = Paper();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const TLine line{points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y};
    canvas_reference::DrawLongLine(expected, line, kInk);
  }
  EXPECT_TRUE(SamePixels("FarPolyline", bitmap_, expected));
}

TEST_F(CanvasTest, PolylineNeedsTwoPoints) {
  const std::array<TPoint, 1> one{{{5, 5}}};
  Canvas().Polyline(one.data(), 1);
  Canvas().Polyline(one.data(), 0);
  // A null array with a positive count must be turned away before any point is read.
  Canvas().Polyline(nullptr, 3);
  EXPECT_TRUE(SamePixels("PolylineOfOnePoint", bitmap_, Paper()));
}

// Each segment of a solid polyline leaves out its end, which the next one starts with;
// the last point is not drawn.
TEST_F(CanvasTest, PolylineDrawsEachVertexOnceAndNotTheLastPoint) {
  const std::array<TPoint, 4> points{{{2, 2}, {9, 2}, {9, 6}, {4, 9}}};
  Canvas().Polyline(points.data(), 4);
  TPicture expected = Paper();
  // The loops stop at 8 and 5 because the corners (9, 2) and (9, 6) belong to the segments that
  // start there.
  for (int x = 2; x <= 8; ++x) {
    expected.Set(x, 2, kInk);
  }
  for (int y = 2; y <= 5; ++y) {
    expected.Set(9, y, kInk);
  }
  // (9, 6) -> (4, 9): x-major, dy/dx = -3/5 backwards in x: rows 6, 7 (6.6), 7 (7.2),
  // 8 (7.8), 8 (8.4); (4, 9) left out.
  for (const TPoint p : {TPoint{9, 6}, TPoint{8, 7}, TPoint{7, 7}, TPoint{6, 8}, TPoint{5, 8}}) {
    expected.Set(p.X, p.Y, kInk);
  }
  EXPECT_TRUE(SamePixels("PolylineVertices", bitmap_, expected));
}

// ---------------------------------------------------------------------------------
// Dotted pen: 3 on, 3 off

TEST_F(CanvasTest, DottedLineToRestartsItsPattern) {
  Canvas().Pen.Style = TPenStyle::psDot;
  Canvas().MoveTo(2, 5);
  Canvas().LineTo(9, 5);
  Canvas().LineTo(20, 5);
  TPicture expected = Paper();
  // The first line has 7 pixels: 2 to 4 on, 5 to 7 off, 8 on. The second starts afresh with 9 to
  // 11 on, where a carried pattern would already be off at 11.
  for (int x = 2; x < 9; ++x) {
    if ((x - 2) % 6 < 3) {
      expected.Set(x, 5, kInk);
    }
  }
  for (int x = 9; x < 20; ++x) {
    if ((x - 9) % 6 < 3) {
      expected.Set(x, 5, kInk);
    }
  }
  EXPECT_TRUE(SamePixels("DottedLineTo", bitmap_, expected));
}

TEST_F(CanvasTest, DottedPolylineCarriesItsPatternAcrossVertices) {
  Canvas().Pen.Style = TPenStyle::psDot;
  const std::array<TPoint, 4> points{{{2, 5}, {9, 5}, {9, 12}, {30, 20}}};
  Canvas().Polyline(points.data(), 4);
  TPicture expected = Paper();
  // The count lives outside the loop so that it runs on from segment to segment. The walk's own
  // third argument starts again with each line and is ignored here for that reason.
  int64_t index = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const TLine line{points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y};
    canvas_reference::WalkLine(line, [&](int64_t x, int64_t y, int64_t) {
      if (index++ % 6 < 3) {
        expected.Set(x, y, kInk);
      }
    });
  }
  EXPECT_TRUE(SamePixels("DottedPolyline", bitmap_, expected));
  // The first segment's 7 pixels leave the pattern one pixel into its second "on" run,
  // so (9, 5) and (9, 6) are on and (9, 7) is off: the vertex is drawn once.
  EXPECT_EQ(Canvas().Pixel(9, 5), kInk);
  EXPECT_EQ(Canvas().Pixel(9, 6), kInk);
  EXPECT_EQ(Canvas().Pixel(9, 7), kPaper);
}

TEST_F(CanvasTest, DottedGapsTakeASolidBrushColourAndAClearBrushLeavesThem) {
  struct TGapCase {
    const char* name;
    bool solid;
    TColor gap;
  };
  // With the clear brush the gap colour is paper, meaning the pixel is left untouched. Clear
  // already sets that brush, so just the solid case changes it.
  for (const TGapCase& c :
       {TGapCase{"solid brush", true, kBrush}, TGapCase{"clear", false, kPaper}}) {
    Clear();
    Canvas().Pen.Style = TPenStyle::psDot;
    if (c.solid) {
      Canvas().Brush.SetColor(kBrush);
    }
    // A diagonal and a vertical line: the pattern counts pixels along the walk.
    Line(3, 3, 20, 14);
    Line(30, 40, 30, 10);
    TPicture expected = Paper();
    // The lines do not meet, so their order does not matter. The second runs upwards and its
    // pattern follows: rows 40 to 38 are ink, 37 to 35 gap.
    for (const TLine line : {TLine{3, 3, 20, 14}, TLine{30, 40, 30, 10}}) {
      canvas_reference::WalkLine(line, [&](int64_t x, int64_t y, int64_t i) {
        expected.Set(x, y, i % 6 < 3 ? kInk : c.gap);
      });
    }
    EXPECT_TRUE(SamePixels(std::string("DottedGaps ") + c.name, bitmap_, expected));
  }
}

// Clipping never moves the pattern: the visible part of a dotted line that starts far
// away shows the dots the whole walk puts there.
TEST_F(CanvasTest, DottedPatternOfAClippedLineStaysInPlace) {
  Canvas().Pen.Style = TPenStyle::psDot;
  Canvas().Brush.SetColor(kBrush);
  const TLine line{-100003, 40, 50, 17};
  Line(-100003, 40, 50, 17);
  TPicture expected = Paper();
  // Each step advances one column, so column 0 is step 100003, and 100003 % 6 = 1. Columns 0 and 1
  // are therefore ink and 2 to 4 brush; a pattern restarted at the bitmap's edge would give ink at
  // 0 to 2.
  canvas_reference::WalkLine(line, [&](int64_t x, int64_t y, int64_t i) {
    expected.Set(x, y, i % 6 < 3 ? kInk : kBrush);
  });
  EXPECT_TRUE(SamePixels("DottedClipped", bitmap_, expected));
}

// ---------------------------------------------------------------------------------
// Rectangles

TPicture RectanglePicture(int32_t width, int32_t height, TColor paper, TRect r, bool fill) {
  // Expects r with its corners in order and its right and bottom edges excluded. The loops clip to
  // the picture, but the edge test uses the unclipped r, so a rectangle that is cut off gets no
  // outline along the picture's border.
  TPicture picture(width, height, paper);
  for (int64_t y = std::max(r.Top, 0); y < std::min(r.Bottom, height); ++y) {
    for (int64_t x = std::max(r.Left, 0); x < std::min(r.Right, width); ++x) {
      const bool edge =
          x == r.Left || x == int64_t{r.Right} - 1 || y == r.Top || y == int64_t{r.Bottom} - 1;
      if (edge) {
        picture.Set(x, y, kInk);
      } else if (fill) {
        picture.Set(x, y, kBrush);
      }
    }
  }
  return picture;
}

TEST_F(CanvasTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  // The corners as passed and the area they must cover: {11, 9, 3, 4} is put in order and covers
  // columns 3 to 10 and rows 4 to 8. Rectangles one or two pixels thick are all outline, filled or
  // not. The far one shows just rows 10 and 19 as outline, its sides lying off the bitmap.
  struct TRectCase {
    const char* name;
    TRect drawn;
    TRect covered;
  };
  const std::vector<TRectCase> cases{
      {"plain", {3, 4, 11, 9}, {3, 4, 11, 9}},
      {"reversed", {11, 9, 3, 4}, {3, 4, 11, 9}},
      {"reversed across", {11, 4, 3, 9}, {3, 4, 11, 9}},
      {"one pixel", {5, 5, 6, 6}, {5, 5, 6, 6}},
      {"one column", {5, 5, 6, 12}, {5, 5, 6, 12}},
      {"one row", {5, 5, 12, 6}, {5, 5, 12, 6}},
      {"two by two", {5, 5, 7, 7}, {5, 5, 7, 7}},
      {"whole bitmap", {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}},
      {"far beyond", {kMin32, 10, kMax32, 20}, {kMin32, 10, kMax32, 20}},
  };
  for (const bool fill : {true, false}) {
    for (const TRectCase& c : cases) {
      Clear();
      if (fill) {
        Canvas().Brush.SetColor(kBrush);
      }
      Canvas().Rectangle(c.drawn);
      const TPicture expected = RectanglePicture(kWidth, kHeight, kPaper, c.covered, fill);
      EXPECT_TRUE(SamePixels(std::string("Rectangle ") + c.name + (fill ? " filled" : " clear"),
                             bitmap_, expected));
    }
  }
}

TEST_F(CanvasTest, EmptyRectangleDrawsNothing) {
  Canvas().Brush.SetColor(kBrush);
  // No width or no height means no pixels at all, not even an outline one pixel thick.
  Canvas().Rectangle(5, 5, 5, 12);
  Canvas().Rectangle(5, 5, 12, 5);
  Canvas().Rectangle(TRect{});
  EXPECT_TRUE(SamePixels("EmptyRectangle", bitmap_, Paper()));
}

TEST_F(CanvasTest, DottedRectangleRunsOnePatternAroundItsEdge) {
  Canvas().Pen.Style = TPenStyle::psDot;
  Canvas().Rectangle(4, 4, 14, 10);
  TPicture expected = Paper();
  // Clockwise from the top-left corner, each pixel of the edge once.
  std::vector<TPoint> edge;
  // Each side stops one pixel before its far corner, which opens the next side. That makes 9 + 5 +
  // 9 + 5 = 28 pixels for columns 4 to 13 and rows 4 to 9; a corner counted twice would shift the
  // dots of the sides after it.
  for (int x = 4; x < 13; ++x) {
    edge.push_back({x, 4});
  }
  for (int y = 4; y < 9; ++y) {
    edge.push_back({13, y});
  }
  for (int x = 13; x > 4; --x) {
    edge.push_back({x, 9});
  }
  for (int y = 9; y > 4; --y) {
    edge.push_back({4, y});
  }
  for (size_t i = 0; i < edge.size(); ++i) {
    if (i % 6 < 3) {
      expected.Set(edge[i].X, edge[i].Y, kInk);
    }
  }
  EXPECT_TRUE(SamePixels("DottedRectangle", bitmap_, expected));
}

TEST_F(CanvasTest, FillRectCoversItsColumnsAndRowsButNotTheFarEdges) {
  // Unlike Rectangle, FillRect does not put reversed corners in order: {11, 9, 3, 4} covers
  // nothing. An empty covered area also stands for a rectangle wholly outside the bitmap.
  struct TFillCase {
    const char* name;
    TRect rect;
    TRect covered;  // before clipping
  };
  const std::vector<TFillCase> cases{
      {"plain", {3, 4, 11, 9}, {3, 4, 11, 9}},
      {"one pixel", {7, 7, 8, 8}, {7, 7, 8, 8}},
      {"reversed is empty", {11, 9, 3, 4}, {0, 0, 0, 0}},
      {"empty", {5, 5, 5, 9}, {0, 0, 0, 0}},
      {"partly outside", {-5, 60, 3, 70}, {-5, 60, 3, 70}},
      {"whole range", {kMin32, kMin32, kMax32, kMax32}, {kMin32, kMin32, kMax32, kMax32}},
      {"far away", {kMax32 - 5, 0, kMax32, 5}, {0, 0, 0, 0}},
  };
  for (const TFillCase& c : cases) {
    Clear();
    Canvas().Brush.SetColor(kBrush);
    Canvas().FillRect(c.rect);
    TPicture expected = Paper();
    for (int64_t y = std::max(c.covered.Top, 0); y < std::min(c.covered.Bottom, kHeight); ++y) {
      for (int64_t x = std::max(c.covered.Left, 0); x < std::min(c.covered.Right, kWidth); ++x) {
        expected.Set(x, y, kBrush);
      }
    }
    EXPECT_TRUE(SamePixels(std::string("FillRect ") + c.name, bitmap_, expected));
  }
}

TEST_F(CanvasTest, FillRectWithAClearBrushFillsNothing) {
  Canvas().Brush.SetColor(kBrush);
  // The order matters, as SetColor would make the brush solid again.
  Canvas().Brush.SetStyle(TBrushStyle::bsClear);
  Canvas().FillRect(TRect{0, 0, kWidth, kHeight});
  EXPECT_TRUE(SamePixels("FillRectClear", bitmap_, Paper()));
}

// ---------------------------------------------------------------------------------
// Polygons

// The trigger's level arrows on a 400-pixel-wide image at row 100: 25 pixels each,
// row 100 + d covering columns 0 .. 4 - |d| on the left and 395 + |d| .. 399 on the
// right.
TEST(CanvasPolygonTest, MarkerTrianglesCoverTwentyFivePixelsEach) {
  TBitmap bitmap(400, 200);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.SetColor(kPaper);
  canvas.FillRect(canvas.ClipRect());
  canvas.Pen.Color = kInk;
  canvas.Brush.SetColor(kInk);
  const std::array<TPoint, 3> left{{{4, 100}, {0, 104}, {0, 96}}};
  const std::array<TPoint, 3> right{{{395, 100}, {399, 104}, {399, 96}}};
  canvas.Polygon(left.data(), 3);
  canvas.Polygon(right.data(), 3);
  TPicture expected(400, 200, kPaper);
  // The rows hold 1, 2, 3, 4, 5, 4, 3, 2 and 1 pixels, 25 in all. Two rows above the tip, d = -2
  // gives a spread of 2: columns 0 to 2 on the left and 397 to 399 on the right.
  for (int d = -4; d <= 4; ++d) {
    const int spread = 4 - std::abs(d);
    for (int x = 0; x <= spread; ++x) {
      expected.Set(x, 100 + d, kInk);
    }
    for (int x = 399 - spread; x <= 399; ++x) {
      expected.Set(x, 100 + d, kInk);
    }
  }
  EXPECT_TRUE(SamePixels("MarkerTriangles", bitmap, expected));
}

TEST_F(CanvasTest, PolygonOutlineTakesThePenAndInsideTheBrush) {
  Canvas().Brush.SetColor(kBrush);
  const std::array<TPoint, 4> square{{{10, 10}, {20, 10}, {20, 16}, {10, 16}}};
  Canvas().Polygon(square.data(), 4);
  // Polygon paints its far vertices, while a rectangle excludes its right and bottom edges. The
  // square to (20, 16) therefore matches a rectangle to (21, 17).
  TPicture expected = RectanglePicture(kWidth, kHeight, kPaper, TRect{10, 10, 21, 17}, true);
  EXPECT_TRUE(SamePixels("PolygonSquare", bitmap_, expected));

  Clear();
  Canvas().Polygon(square.data(), 4);
  expected = RectanglePicture(kWidth, kHeight, kPaper, TRect{10, 10, 21, 17}, false);
  EXPECT_TRUE(SamePixels("PolygonSquareClearBrush", bitmap_, expected));
}

// Random triangles, also reaching far outside: the outline is the three lines of the
// rule; the brush fills the pixel centres strictly inside.
TEST_F(CanvasTest, TrianglesMatchTheirOutlineAndStrictInside) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int32_t> near(-10, kWidth + 10);
  std::uniform_int_distribution<int32_t> far(-50000, 50000);
  for (int i = 0; i < 150; ++i) {
    std::array<TPoint, 3> t{};
    for (TPoint& p : t) {
      p = TPoint{near(random), near(random)};
    }
    if (i % 3 == 0) {
      t[0] = TPoint{far(random), far(random)};
    }
    Clear();
    Canvas().Brush.SetColor(kBrush);
    Canvas().Polygon(t.data(), 3);
    TPicture expected = Paper();
    // A cross product whose sign tells on which side of the line from a to b the point lies, 0
    // meaning on it. With a corner near 50000 a product can reach about 2.5 billion, too much for
    // 32 bits.
    const auto side = [&](const TPoint& a, const TPoint& b, int64_t x, int64_t y) {
      return (int64_t{b.X} - a.X) * (y - a.Y) - (int64_t{b.Y} - a.Y) * (x - a.X);
    };
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        const int64_t s0 = side(t[0], t[1], x, y);
        const int64_t s1 = side(t[1], t[2], x, y);
        const int64_t s2 = side(t[2], t[0], x, y);
        // Both signs are accepted because the random corners may run either way round. Corners on
        // one straight line give three values that add up to 0, so they cannot share a sign and
        // nothing is filled.
        if ((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0)) {
          expected.Set(x, y, kBrush);
        }
      }
    }
    // The outline has to follow the fill: rounding can put its pixels strictly inside the
    // triangle, and there the pen wins. The modulo closes the shape from the last corner back to
    // the first.
    for (int k = 0; k < 3; ++k) {
      const TPoint& a = t[static_cast<size_t>(k)];
      const TPoint& b = t[static_cast<size_t>((k + 1) % 3)];
      canvas_reference::DrawLine(expected, TLine{a.X, a.Y, b.X, b.Y}, kInk);
    }
    ASSERT_TRUE(SamePixels("Triangle " + std::to_string(i), bitmap_, expected));
  }
}

TEST_F(CanvasTest, DegeneratePolygonsDrawOnlyTheirOutline) {
  Canvas().Brush.SetColor(kBrush);
  const std::array<TPoint, 3> flat{{{5, 5}, {15, 5}, {25, 5}}};
  Canvas().Polygon(flat.data(), 3);
  const std::array<TPoint, 1> dot{{{30, 30}}};
  Canvas().Polygon(dot.data(), 1);
  TPicture expected = Paper();
  // Column 25 is included because the closing edge from (25, 5) back to (5, 5) starts there. The
  // single point at (30, 30) is absent from the expected picture, since a polygon of one point
  // draws nothing.
  for (int x = 5; x <= 25; ++x) {
    expected.Set(x, 5, kInk);
  }
  EXPECT_TRUE(SamePixels("DegeneratePolygon", bitmap_, expected));
}

}  // namespace
