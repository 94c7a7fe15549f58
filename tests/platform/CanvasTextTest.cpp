// Text on the canvas: placement of the text cell, its background, turns by quarters and
// other angles, extents and font selection. Glyph shapes come from the installed faces,
// so the checks are about where pixels may and must be, not about their exact shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "platform/Font.h"
#include "support/CaseName.h"
#include "support/PixelCompare.h"

namespace {

using test_support::operator<<;

constexpr TColor kPaper = RGB(0xF8, 0xF0, 0xE8);
constexpr TColor kInk = RGB(0x20, 0x30, 0xC0);
constexpr TColor kBox = RGB(0x00, 0xA0, 0x40);

class CanvasTextTest : public ::testing::Test {
 protected:
  static constexpr int32_t kWidth = 200;
  static constexpr int32_t kHeight = 120;

  CanvasTextTest() {
    Clear(bitmap_);
    Canvas().Font.Color = kInk;
    Canvas().Brush.SetStyle(TBrushStyle::bsClear);
  }

  static void Clear(TBitmap& bitmap) {
    TCanvas& canvas = bitmap.Canvas();
    const TBrush brush = canvas.Brush;
    canvas.Brush.SetColor(kPaper);
    canvas.FillRect(canvas.ClipRect());
    canvas.Brush = brush;
  }

  TCanvas& Canvas() { return bitmap_.Canvas(); }

  // Counts the pixels of each colour inside and outside columns left .. right - 1,
  // rows top .. bottom - 1; pixels of any other colour count as strays.
  struct TCount {
    int inkInside = 0;
    int boxInside = 0;
    int paperInside = 0;
    int notPaperOutside = 0;
    int strays = 0;
  };
  TCount Count(const TRect& box) {
    TCount count;
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        const TColor c = Canvas().Pixel(x, y);
        const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
        if (c != kInk && c != kBox && c != kPaper) {
          ++count.strays;
        }
        if (!inside) {
          count.notPaperOutside += c != kPaper ? 1 : 0;
        } else if (c == kInk) {
          ++count.inkInside;
        } else if (c == kBox) {
          ++count.boxInside;
        } else {
          ++count.paperInside;
        }
      }
    }
    return count;
  }

  TBitmap bitmap_{kWidth, kHeight};
};

TEST(FontTest, CodePage1252Bytes) {
  struct TByteCase {
    uint8_t byte;
    char32_t codePoint;
  };
  for (const TByteCase& c : {TByteCase{'A', U'A'}, TByteCase{0x80, 0x20AC}, TByteCase{0x81, 0x81},
                             TByteCase{0x8A, 0x0160}, TByteCase{0x96, 0x2013},
                             TByteCase{0x9F, 0x0178}, TByteCase{0xA0, 0xA0}, TByteCase{0xB5, 0xB5},
                             TByteCase{0xE9, 0xE9}, TByteCase{0xFF, 0xFF}}) {
    EXPECT_EQ(Cp1252ToCodePoint(c.byte), c.codePoint) << "byte " << int{c.byte};
  }
}

TEST(FontTest, AssignLogFontTakesEverythingButTheColour) {
  TFont font;
  font.Color = clFuchsia;
  font.Style = fsItalic;
  TLogFont description;
  description.Height = -22;
  description.Escapement = 900;
  description.Orientation = 900;
  description.Weight = 700;
  description.Underline = true;
  description.CharSet = DEFAULT_CHARSET;
  description.FaceName = "Tahoma";
  font.AssignLogFont(description);
  EXPECT_EQ(font.Height, -22);
  EXPECT_EQ(font.Escapement, 900);
  EXPECT_EQ(font.Name, "Tahoma");
  EXPECT_EQ(font.Style, fsBold | fsUnderline);
  EXPECT_EQ(font.Color, clFuchsia);

  description.Weight = 0;
  font.AssignLogFont(description);
  EXPECT_EQ(font.Style, fsUnderline);
}

TEST_F(CanvasTextTest, ExtentIsTheSumOfAdvancesAndTheCellHeight) {
  const TSize one = Canvas().TextExtent("A");
  ASSERT_GT(one.cx, 0) << "no face found for " << Canvas().Font.Name;
  ASSERT_GE(one.cy, 11);
  EXPECT_EQ(Canvas().TextExtent("AAA"), (TSize{3 * one.cx, one.cy}));
  EXPECT_EQ(Canvas().TextExtent(""), (TSize{0, one.cy}));
  EXPECT_EQ(Canvas().TextWidth("AB"), Canvas().TextWidth("A") + Canvas().TextWidth("B"));
  EXPECT_EQ(Canvas().TextHeight("g"), one.cy);
}

// A positive height is the cell height: ascent and descent add up to it exactly.
TEST_F(CanvasTextTest, PositiveHeightIsTheCellHeight) {
  for (const int height : {9, 13, 20, 37}) {
    Canvas().Font.Height = height;
    EXPECT_EQ(Canvas().TextHeight("Xy"), height);
  }
  Canvas().Font.Height = -20;
  EXPECT_GT(Canvas().TextHeight("Xy"), 20) << "a character height leaves room for the descent";
}

TEST_F(CanvasTextTest, FacesOfThePlatformResolveToInstalledOnes) {
  for (const char* name : {"MS Sans Serif", "Tahoma", "DejaVu Sans", "Liberation Sans", ""}) {
    Canvas().Font.Name = name;
    EXPECT_GT(Canvas().TextWidth("Volts"), 0) << name;
  }
}

TEST_F(CanvasTextTest, TextStaysInsideItsCell) {
  Canvas().Font.Height = -16;
  const std::string text = "Hg|jW\xC9\x80";
  const TSize extent = Canvas().TextExtent(text);
  Canvas().TextOut(30, 40, text);
  const TCount count = Count(TRect{30, 40, 30 + extent.cx, 40 + extent.cy});
  EXPECT_GT(count.inkInside, 20);
  EXPECT_EQ(count.notPaperOutside, 0);
  EXPECT_EQ(count.boxInside, 0) << "a clear brush paints no background";
  EXPECT_EQ(count.strays, 0) << "glyphs are aliased: font colour or nothing";
}

TEST_F(CanvasTextTest, SolidBrushFillsTheExtentBox) {
  Canvas().Brush.SetColor(kBox);
  const TSize extent = Canvas().TextExtent("Label 42");
  Canvas().TextOut(10, 20, "Label 42");
  const TCount count = Count(TRect{10, 20, 10 + extent.cx, 20 + extent.cy});
  EXPECT_GT(count.inkInside, 10);
  EXPECT_EQ(count.inkInside + count.boxInside, extent.cx * extent.cy);
  EXPECT_EQ(count.paperInside, 0);
  EXPECT_EQ(count.notPaperOutside, 0);
}

// Turned by a multiple of 90 degrees the cell maps onto the bitmap pixel for pixel: the
// cell pixel (u, v) lands at (x, y) + Lands(u, v). The turn is counter-clockwise on the
// screen; a negative escapement turns the other way, and whole turns add nothing.
struct TurnCase {
  const char* name;
  int escapement;
  const char* text;
  TPoint at;
  bool box;  // a solid brush, whose background box turns with the text
  TPoint (*lands)(int32_t u, int32_t v);
};

// A quarter turn runs the text upwards from (x, y), the letters' tops to the left; half
// a turn is the same picture upside down about (x, y); three quarters run it downwards,
// the letters' tops to the right.
constexpr TPoint Quarter(int32_t u, int32_t v) {
  return {v, -1 - u};
}
constexpr TPoint Half(int32_t u, int32_t v) {
  return {-1 - u, -1 - v};
}
constexpr TPoint ThreeQuarters(int32_t u, int32_t v) {
  return {-1 - v, u};
}

const TurnCase kTurnCases[] = {
    {"Quarter", 900, "v(t) 90", {50, 100}, true, Quarter},
    {"HalfWithoutBox", 1800, "Ab", {100, 60}, false, Half},
    {"Half", 1800, "P_P_t", {150, 40}, true, Half},
    {"ThreeQuarters", 2700, "i(t) 270", {120, 5}, true, ThreeQuarters},
    {"QuarterClockwise", -900, "i(t) 270", {120, 5}, true, ThreeQuarters},
    {"HalfClockwise", -1800, "Ab", {100, 60}, true, Half},
    {"TurnAndAQuarter", 4500, "v(t) 90", {50, 100}, true, Quarter},
};

class CanvasTurnTest : public CanvasTextTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CanvasTurnTest, CellLandsPixelForPixel) {
  const TurnCase& c = GetParam();
  Canvas().Font.Height = -14;
  if (c.box) {
    Canvas().Brush.SetColor(kBox);
  }
  TBitmap flat(kWidth, kHeight);
  Clear(flat);
  flat.Canvas().Font = Canvas().Font;
  flat.Canvas().Brush = Canvas().Brush;
  flat.Canvas().TextOut(0, 0, c.text);
  const TSize extent = Canvas().TextExtent(c.text);

  Canvas().Font.Escapement = c.escapement;
  ASSERT_EQ(Canvas().TextExtent(c.text), extent) << "the extent is unrotated";
  Canvas().TextOut(c.at.X, c.at.Y, c.text);
  TPicture expected(kWidth, kHeight, kPaper);
  TRect cell{kWidth, kHeight, 0, 0};
  for (int32_t v = 0; v < extent.cy; ++v) {
    for (int32_t u = 0; u < extent.cx; ++u) {
      const TPoint offset = c.lands(u, v);
      const TPoint p{c.at.X + offset.X, c.at.Y + offset.Y};
      ASSERT_TRUE(expected.Contains(p.X, p.Y)) << "the row's cell lies inside the bitmap";
      expected.Set(p.X, p.Y, flat.Canvas().Pixel(u, v));
      cell = {std::min(cell.Left, p.X), std::min(cell.Top, p.Y), std::max(cell.Right, p.X + 1),
              std::max(cell.Bottom, p.Y + 1)};
    }
  }
  EXPECT_TRUE(SamePixels(std::string("Text") + c.name, bitmap_, expected));
  const TCount count = Count(cell);
  EXPECT_EQ(count.notPaperOutside, 0);
  EXPECT_GT(count.inkInside, 10);
  EXPECT_EQ(count.paperInside == 0, c.box) << "a solid brush fills the turned cell";
}

INSTANTIATE_TEST_SUITE_P(Turns, CanvasTurnTest, ::testing::ValuesIn(kTurnCases),
                         test_support::CaseName());

// Other angles are drawn too, inside the turned cell.
TEST_F(CanvasTextTest, OtherAnglesStayInsideTheTurnedCell) {
  Canvas().Brush.SetColor(kBox);
  Canvas().Font.Escapement = 450;
  const TSize extent = Canvas().TextExtent("Slope");
  Canvas().TextOut(60, 90, "Slope");
  // The cell's corners at 45 degrees: (u, v) -> (x + (u + v) / sqrt 2, y + (v - u) / sqrt 2).
  const double r = 0.70710678118654752;
  const auto left = static_cast<int32_t>(60 - 1);
  const auto right = static_cast<int32_t>(60 + (extent.cx + extent.cy) * r + 2);
  const auto top = static_cast<int32_t>(90 - extent.cx * r - 1);
  const auto bottom = static_cast<int32_t>(90 + extent.cy * r + 2);
  const TCount count = Count(TRect{left, top, right, bottom});
  EXPECT_GT(count.inkInside, 10);
  EXPECT_GT(count.boxInside, 10);
  EXPECT_EQ(count.notPaperOutside, 0);
}

// Cut off by the bitmap's edges, the text shows exactly the part that a larger bitmap
// would show there.
TEST_F(CanvasTextTest, ClippedTextShowsThePartInside) {
  const std::string text = "Clipped 123";
  Canvas().Brush.SetColor(kBox);
  for (const int escapement : {0, 900}) {
    Canvas().Font.Escapement = escapement;
    TBitmap large(kWidth + 100, kHeight + 100);
    Clear(large);
    large.Canvas().Font = Canvas().Font;
    large.Canvas().Brush = Canvas().Brush;
    Clear(bitmap_);
    const TPoint at = escapement == 0 ? TPoint{-20, -5} : TPoint{-3, 30};
    Canvas().TextOut(at.X, at.Y, text);
    large.Canvas().TextOut(at.X + 50, at.Y + 50, text);
    TPicture expected(kWidth, kHeight, kPaper);
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        expected.Set(x, y, large.Canvas().Pixel(x + 50, y + 50));
      }
    }
    EXPECT_TRUE(SamePixels("ClippedText" + std::to_string(escapement), bitmap_, expected));
  }
}

TEST_F(CanvasTextTest, BoldIsHeavierThanRegular) {
  Canvas().Font.Height = -15;
  const auto inkOf = [&](TFontStyles style) {
    Clear(bitmap_);
    Canvas().Font.Style = style;
    Canvas().TextOut(5, 5, "Bold text");
    return Count(TRect{0, 0, kWidth, kHeight}).inkInside;
  };
  EXPECT_GT(inkOf(fsBold), inkOf(0) * 6 / 5);
}

TEST_F(CanvasTextTest, UnderlineAddsARowAcrossTheText) {
  Canvas().Font.Height = -15;
  Canvas().Font.Style = fsUnderline;
  const TSize extent = Canvas().TextExtent("under");
  Canvas().TextOut(20, 20, "under");
  int fullRows = 0;
  for (int32_t y = 20; y < 20 + extent.cy; ++y) {
    int ink = 0;
    for (int32_t x = 20; x < 20 + extent.cx; ++x) {
      ink += Canvas().Pixel(x, y) == kInk ? 1 : 0;
    }
    fullRows += ink == extent.cx ? 1 : 0;
  }
  EXPECT_GE(fullRows, 1);
}

TEST_F(CanvasTextTest, EmptyTextDrawsNothing) {
  Canvas().Brush.SetColor(kBox);
  Canvas().TextOut(10, 10, "");
  EXPECT_TRUE(SamePixels("EmptyText", bitmap_, TPicture(kWidth, kHeight, kPaper)));
}

TEST_F(CanvasTextTest, TextFarAwayDrawsNothing) {
  Canvas().Brush.SetColor(kBox);
  for (const int escapement : {0, 900, 450}) {
    Canvas().Font.Escapement = escapement;
    Canvas().TextOut(-2000000000, 5, "far");
    Canvas().TextOut(5, 2000000000, "far");
    Canvas().TextOut(2147483647, -2147483647 - 1, "far");
  }
  EXPECT_TRUE(SamePixels("FarText", bitmap_, TPicture(kWidth, kHeight, kPaper)));
}

}  // namespace
