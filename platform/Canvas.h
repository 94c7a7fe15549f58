#pragma once
// A 32-bit off-screen bitmap and its canvas, drawing with the pixel rules of the
// class library's canvas: lines cover their start pixel but not their end pixel,
// rectangles exclude their right column and bottom row, pens wider than one pixel
// are solid with round ends, the dotted cosmetic pen is 3 on / 3 off and paints its
// gaps with a solid brush's colour. Text goes through FreeType (platform/Font.h).
//
// Drawing never throws and never reads or writes outside the bitmap: every call
// clips against the bitmap and returns early when nothing is visible. Coordinates may
// lie anywhere in the 32-bit range; lines are clipped before they are walked, so the
// time a call takes follows what is visible, not how far away its points are.
//
// Geometry of the one-pixel pen: a point (x, y) is the pixel (x, y). A line walks its
// major axis one pixel a step, max(|dx|, |dy|) steps; on the minor axis it takes the
// exact value rounded to the nearest pixel, an exact half going to the smaller
// coordinate, so a line drawn backwards covers the same pixels but for its ends.
//
// Geometry of a wider pen of width w: a point is the pixel corner (x, y) for an even
// width and the pixel centre (x + 1/2, y + 1/2) for an odd one; a segment covers every
// pixel whose centre lies closer than w / 2 to it (a capsule: round ends and joins).
// With w = 2 a lone point is the 2 x 2 square {x - 1, x} x {y - 1, y}.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

enum class TPenStyle { psSolid, psDot };
enum class TPenMode { pmCopy };
enum class TBrushStyle { bsSolid, bsClear };

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  TPenMode Mode = TPenMode::pmCopy;
};

class TBrush {
 public:
  TColor Color() const { return color_; }
  // Setting the colour also makes the brush solid.
  void SetColor(TColor color) {
    color_ = color;
    style_ = TBrushStyle::bsSolid;
  }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style) { style_ = style; }

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
};

// A font description as the platform's font creation takes it: height in pixels
// (negative for a character height without internal leading), escapement and
// orientation in tenths of a degree counter-clockwise, weight (0 is the default,
// 700 bold), and the face name in the ANSI code page.
struct TLogFont {
  int Height = 0;
  int Escapement = 0;
  int Orientation = 0;
  int Weight = 0;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  uint8_t CharSet = 0;
  std::string FaceName;
};

inline constexpr uint8_t DEFAULT_CHARSET = 1;

struct TFont {
  TColor Color = clBlack;
  // Negative: character height in pixels; positive: cell height in pixels.
  int Height = -11;
  std::string Name = "MS Sans Serif";
  TFontStyles Style = 0;
  // Rotation of the text, tenths of a degree counter-clockwise.
  int Escapement = 0;

  // Takes height, rotation, face and style from a description; keeps the colour.
  void AssignLogFont(const TLogFont& logFont);
};

// The face of the program's forms and pictures, "MS Sans Serif", with characters
// `height` pixels high.
inline TFont FormFont(int height, TFontStyles style = 0, TColor color = clBlack) {
  return {.Color = color, .Height = -height, .Name = "MS Sans Serif", .Style = style};
}

class TBitmap;

class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // The whole bitmap.
  TRect ClipRect() const;
  TPoint PenPos() const { return penPos_; }

  // Fills columns Left .. Right - 1, rows Top .. Bottom - 1 with the brush (if solid).
  void FillRect(const TRect& rect);
  // Outlines with the pen (columns left and right - 1, rows top and bottom - 1) and
  // fills the inside with the brush; reversed edges are swapped, an empty rectangle
  // draws nothing. A wide pen strokes the same closed path through the four corner
  // pixels.
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void MoveTo(int32_t x, int32_t y);
  // Draws from the pen position to (x, y), excluding (x, y) with a one-pixel pen,
  // and moves the pen position there. A dotted pen starts its pattern afresh. A wide
  // pen includes both ends (a line to the pen position itself is a dot).
  void LineTo(int32_t x, int32_t y);
  // Connected lines through the points; one dot pattern runs on across vertices, and
  // with a one-pixel pen every segment excludes its end, so each vertex is drawn once
  // and the last point not at all. Fewer than two points draw nothing.
  void Polyline(const TPoint* points, int count);
  // Closed outline with the pen (each edge excluding its end, as LineTo) and the
  // inside filled with the brush: the pixels whose centres lie strictly inside the
  // polygon through the points' pixel centres, by the even-odd rule.
  void Polygon(const TPoint* points, int count);
  // Draws 8-bit ANSI text (code page 1252) with the top-left corner of its cell at
  // (x, y), turned counter-clockwise about that corner by the font's escapement; a
  // solid brush paints the text's background box (its extent). Glyphs are aliased and
  // clipped to the box.
  void TextOut(int32_t x, int32_t y, std::string_view text);
  // Width and height of the text in the current font, unrotated: the sum of the
  // characters' advances and the font's ascent plus descent. Empty text is 0 wide.
  TSize TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }

  // Both ignore points outside the bitmap; Pixel gives 0 there.
  TColor Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, TColor color);

 private:
  // Strokes the path through the points (and back to the first when closed) with
  // the pen; a one-pixel pen starts its dot pattern at the first point and leaves out
  // each segment's end.
  void StrokePath(const TPoint* points, int count, bool closed);
  // Fills the pixels whose centres lie strictly inside the polygon with the brush.
  void FillPolygon(const TPoint* points, int count);

  TBitmap& bitmap_;
  TPoint penPos_;
  // Scratch storage kept between calls so that drawing does not allocate each time.
  std::vector<int64_t> crossings_;
  std::vector<uint8_t> textMask_;
  // Two entries per row of the bitmap, the first and last column that a two-pixel
  // trace still has to write there; all rows empty (first > last) between calls.
  std::vector<int32_t> rowRuns_;
  // Pixel offsets of the runs of the two-pixel pen's short segments, for bitmap rows
  // of fastOffsetsStride_ pixels (0: not worked out yet).
  std::vector<int32_t> fastOffsets_;
  int64_t fastOffsetsStride_ = 0;
};

// A colour as a pixel of TBitmap, 0xffRRGGBB, and back.
constexpr uint32_t BitmapPixel(TColor color) {
  return 0xFF000000u | (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) |
         GetBValue(color);
}
constexpr TColor PixelColor(uint32_t pixel) {
  return RGB(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
             static_cast<uint8_t>(pixel));
}

// A top-down 32-bit bitmap in the layout a screen's backing store takes: each pixel
// one 32-bit word 0xffRRGGBB in native byte order (blue, green, red, 0xff in memory on
// a little-endian machine), rows of Width() pixels one after the other.
class TBitmap {
 public:
  TBitmap() : canvas_(*this) {}
  TBitmap(int32_t width, int32_t height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Negative sizes count as 0. The storage grows when needed and is kept when the
  // bitmap shrinks, so resizing back and forth allocates once.
  void SetSize(int32_t width, int32_t height);
  void SetWidth(int32_t width) { SetSize(width, height_); }
  void SetHeight(int32_t height) { SetSize(width_, height); }

  // Bytes from one row to the next: Width() * 4.
  int32_t Stride() const { return stride_; }
  uint32_t* ScanLine(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* ScanLine(int32_t y) const {
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const uint32_t* Bits() const { return pixels_.data(); }
  // Pixels of all rows: Width() * Height().
  size_t PixelCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;
  std::vector<uint32_t> pixels_;
  TCanvas canvas_;
};
