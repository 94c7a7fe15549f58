#include "platform/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "platform/CanvasIntegers.h"
#include "platform/CanvasLine.h"
#include "platform/CanvasSurface.h"
#include "platform/CanvasTwoPixel.h"
#include "platform/CanvasWidePen.h"
#include "platform/Font.h"
#include "platform/Simd.h"

using namespace canvas_detail;

namespace {

// Pens wider than this are drawn at this width; nothing on a screen needs more.
constexpr int32_t kMaxPenWidth = 1 << 16;

int32_t PenWidth(const TPen& pen) {
  return std::clamp(pen.Width, 1, kMaxPenWidth);
}

}  // namespace

// ---------------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap(int32_t width, int32_t height) : canvas_(*this) {
  SetSize(width, height);
}

void TBitmap::SetSize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int64_t stride = int64_t{width} * 4;
  if (stride > std::numeric_limits<int32_t>::max()) {
    throw std::bad_alloc();
  }
  const auto count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Grows only: shrinking keeps the storage for the next growth. New pixels are white.
  if (count > pixels_.size()) {
    pixels_.resize(count, BitmapPixel(clWhite));
  }
  width_ = width;
  height_ = height;
  stride_ = static_cast<int32_t>(stride);
}

// ---------------------------------------------------------------------------------
// TFont

void TFont::AssignLogFont(const TLogFont& logFont) {
  Height = logFont.Height;
  Escapement = logFont.Escapement;
  Name = logFont.FaceName;
  // Weights from semi-bold (600) up are drawn bold.
  TFontStyles style = 0;
  if (logFont.Weight >= 600) {
    style |= fsBold;
  }
  if (logFont.Italic) {
    style |= fsItalic;
  }
  if (logFont.Underline) {
    style |= fsUnderline;
  }
  if (logFont.StrikeOut) {
    style |= fsStrikeOut;
  }
  Style = style;
}

// ---------------------------------------------------------------------------------
// TCanvas

TRect TCanvas::ClipRect() const {
  return {0, 0, bitmap_.Width(), bitmap_.Height()};
}

TColor TCanvas::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= bitmap_.Width() || y >= bitmap_.Height()) {
    return 0;
  }
  return PixelColor(bitmap_.ScanLine(y)[x]);
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
  if (x < 0 || y < 0 || x >= bitmap_.Width() || y >= bitmap_.Height()) {
    return;
  }
  SurfaceOf(bitmap_).Put(x, y, ToPixel(color));
}

void TCanvas::FillRect(const TRect& rect) {
  // Not normalised: a reversed rectangle is empty.
  if (Brush.Style() != TBrushStyle::bsSolid) {
    return;
  }
  FillArea(SurfaceOf(bitmap_), rect.Left, rect.Top, rect.Right, rect.Bottom,
           ToPixel(Brush.Color()));
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left > right) {
    std::swap(left, right);
  }
  if (top > bottom) {
    std::swap(top, bottom);
  }
  if (left == right || top == bottom) {
    return;
  }
  const TSurface s = SurfaceOf(bitmap_);
  if (Brush.Style() == TBrushStyle::bsSolid) {
    FillArea(s, left, top, right, bottom, ToPixel(Brush.Color()));
  }
  const bool oneColumn = int64_t{right} - left == 1;
  const bool oneRow = int64_t{bottom} - top == 1;
  if (PenWidth(Pen) == 1 && (oneColumn || oneRow)) {
    // One pixel wide or high: a single line covers it, each pixel once.
    const std::array<TPoint, 2> line{{{left, top}, {oneRow ? right : left, oneRow ? top : bottom}}};
    StrokePath(line.data(), 2, false);
    return;
  }
  const std::array<TPoint, 4> corners{
      {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}}};
  StrokePath(corners.data(), 4, true);
}

void TCanvas::MoveTo(int32_t x, int32_t y) {
  penPos_ = {x, y};
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  const std::array<TPoint, 2> line{{penPos_, {x, y}}};
  StrokePath(line.data(), 2, false);
  penPos_ = {x, y};
}

void TCanvas::Polyline(const TPoint* points, int count) {
  if (points == nullptr || count < 2) {
    return;
  }
  StrokePath(points, count, false);
}

void TCanvas::Polygon(const TPoint* points, int count) {
  if (points == nullptr || count < 1) {
    return;
  }
  if (Brush.Style() == TBrushStyle::bsSolid) {
    FillPolygon(points, count);
  }
  StrokePath(points, count, true);
}

void TCanvas::StrokePath(const TPoint* points, int count, bool closed) {
  const TSurface s = SurfaceOf(bitmap_);
  if (s.width == 0 || s.height == 0) {
    return;
  }
  const int segments = closed ? count : count - 1;
  const int32_t width = PenWidth(Pen);
  if (width == 2) {
    if (rowRuns_.size() < 2 * static_cast<size_t>(s.height)) {
      rowRuns_.resize(2 * static_cast<size_t>(s.height));
      for (size_t i = 0; i < rowRuns_.size(); i += 2) {
        rowRuns_[i] = TRowMerger::kNoFrom;
        rowRuns_[i + 1] = TRowMerger::kNoTo;
      }
    }
    const int32_t* fastOffsets = nullptr;
#if defined(__x86_64__)
    if (ActiveSimd() == TSimd::smAvx512 && TTwoPixelShapes::FastOffsetsFit(s.stride)) {
      if (fastOffsetsStride_ != s.stride) {
        TTwoPixelShapes::Instance().FastOffsets(s.stride, fastOffsets_);
        fastOffsetsStride_ = s.stride;
      }
      fastOffsets = fastOffsets_.data();
    }
#endif
    TwoPixelPath(s, points, count, closed, TInk(Pen.Color), rowRuns_.data(), fastOffsets);
    return;
  }
  if (width > 1) {
    const TInk ink(Pen.Color);
    for (int i = 0; i < segments; ++i) {
      const TPoint& p = points[i];
      const TPoint& q = points[i + 1 < count ? i + 1 : 0];
      WideSegment(s, p.X, p.Y, q.X, q.Y, width, ink);
    }
    return;
  }
  int64_t phase = 0;
  for (int i = 0; i < segments; ++i) {
    const TPoint& p = points[i];
    const TPoint& q = points[i + 1 < count ? i + 1 : 0];
    phase = (phase + ThinLine(s, p.X, p.Y, q.X, q.Y, Pen, Brush, phase)) % kDotPeriod;
  }
}

// Even-odd rule on the pixel centres, with the polygon's corners on the centres of
// their pixels. Along each row the edges crossing it (each edge counted for the
// rows from its upper end to just above its lower end, so a vertex is counted once
// where the outline passes through it and twice or not at all at a peak) are sorted
// and filled pairwise, the pixels strictly between two crossings. Centres on the
// outline itself are left to the outline, which covers each of them.
void TCanvas::FillPolygon(const TPoint* points, int count) {
  const TSurface s = SurfaceOf(bitmap_);
  if (s.width == 0 || s.height == 0 || count < 3) {
    return;
  }
  int64_t yMin = points[0].Y;
  int64_t yMax = points[0].Y;
  for (int i = 1; i < count; ++i) {
    yMin = std::min<int64_t>(yMin, points[i].Y);
    yMax = std::max<int64_t>(yMax, points[i].Y);
  }
  const TPixel fill = ToPixel(Brush.Color());
  const int64_t top = std::max<int64_t>(yMin + 1, 0);
  const int64_t bottom = std::min<int64_t>(yMax - 1, s.height - 1);
  for (int64_t y = top; y <= bottom; ++y) {
    // A crossing is kept as 2 floor(x) + (x is not whole): sorting these orders the
    // crossings as far as the pixel centres between them can tell.
    crossings_.clear();
    for (int i = 0; i < count; ++i) {
      const TPoint& a = points[i];
      const TPoint& b = points[(i + 1) % count];
      if (a.Y == b.Y || y < std::min(a.Y, b.Y) || y >= std::max(a.Y, b.Y)) {
        continue;
      }
      const Int128 den = int64_t{b.Y} - a.Y;
      const Int128 num = Int128{a.X} * den + Int128{y - a.Y} * (int64_t{b.X} - a.X);
      const Int128 whole = FloorDiv(num, den);
      crossings_.push_back(static_cast<int64_t>(2 * whole + (whole * den != num ? 1 : 0)));
    }
    std::sort(crossings_.begin(), crossings_.end());
    for (size_t i = 0; i + 1 < crossings_.size(); i += 2) {
      const int64_t from = crossings_[i] >> 1;
      const int64_t to = crossings_[i + 1] >> 1;
      const bool toIsWhole = (crossings_[i + 1] & 1) == 0;
      FillSpan(s, y, from + 1, toIsWhole ? to - 1 : to, fill);
    }
  }
}

TSize TCanvas::TextExtent(std::string_view text) {
  return MeasureText(Font, text);
}

// The text is laid out unrotated in its cell, columns 0 .. tw - 1 and rows 0 .. th - 1
// with the baseline at the ascent, and the cell is turned about its top-left corner,
// which is put at (x, y). A pixel of the bitmap shows what lies under its centre: its
// centre is turned back into the cell and the cell pixel found there decides between
// the font colour (a glyph pixel), the brush colour (background, solid brush only) and
// nothing (outside the cell). Turns by multiples of 90 degrees map pixels one to one.
void TCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
  const TSurface s = SurfaceOf(bitmap_);
  if (s.width == 0 || s.height == 0 || text.empty()) {
    return;
  }
  const TSize extent = MeasureText(Font, text);
  if (extent.cx <= 0 || extent.cy <= 0) {
    return;
  }
  const double tw = extent.cx;
  const double th = extent.cy;

  // Counter-clockwise on the screen, whose y axis points down: the cell's point (u, v)
  // lands on (x + u cos + v sin, y - u sin + v cos).
  const int tenths = ((Font.Escapement % 3600) + 3600) % 3600;
  double cosine = 0;
  double sine = 0;
  switch (tenths) {
    case 0:
      cosine = 1;
      break;
    case 900:
      sine = 1;
      break;
    case 1800:
      cosine = -1;
      break;
    case 2700:
      sine = -1;
      break;
    default: {
      const double radians = tenths * (3.14159265358979323846 / 1800.0);
      cosine = std::cos(radians);
      sine = std::sin(radians);
    }
  }
  const double xs[4] = {0, tw * cosine, th * sine, tw * cosine + th * sine};
  const double ys[4] = {0, -tw * sine, th * cosine, -tw * sine + th * cosine};
  const double left = x + *std::min_element(xs, xs + 4);
  const double right = x + *std::max_element(xs, xs + 4);
  const double top = y + *std::min_element(ys, ys + 4);
  const double bottom = y + *std::max_element(ys, ys + 4);
  const auto pxLo = static_cast<int64_t>(std::max(std::floor(left), 0.0));
  const auto pxHi =
      static_cast<int64_t>(std::min(std::ceil(right), static_cast<double>(s.width))) - 1;
  const auto pyLo = static_cast<int64_t>(std::max(std::floor(top), 0.0));
  const auto pyHi =
      static_cast<int64_t>(std::min(std::ceil(bottom), static_cast<double>(s.height))) - 1;
  if (pxLo > pxHi || pyLo > pyHi) {
    return;
  }

  // The cell pixel under a bitmap pixel's centre.
  const auto cellOf = [&](int64_t px, int64_t py, double& u, double& v) {
    const double ox = static_cast<double>(px - x) + 0.5;
    const double oy = static_cast<double>(py - y) + 0.5;
    u = std::floor(ox * cosine - oy * sine);
    v = std::floor(ox * sine + oy * cosine);
  };
  // Only the part of the cell that shows is rendered.
  double uLo = tw;
  double uHi = -1;
  double vLo = th;
  double vHi = -1;
  for (const int64_t px : {pxLo, pxHi}) {
    for (const int64_t py : {pyLo, pyHi}) {
      double u = 0;
      double v = 0;
      cellOf(px, py, u, v);
      uLo = std::min(uLo, u);
      uHi = std::max(uHi, u);
      vLo = std::min(vLo, v);
      vHi = std::max(vHi, v);
    }
  }
  const auto winLeft = static_cast<int32_t>(std::clamp(uLo - 1, 0.0, tw));
  const auto winRight = static_cast<int32_t>(std::clamp(uHi + 2, 0.0, tw));
  const auto winTop = static_cast<int32_t>(std::clamp(vLo - 1, 0.0, th));
  const auto winBottom = static_cast<int32_t>(std::clamp(vHi + 2, 0.0, th));
  const int32_t winWidth = winRight - winLeft;
  const int32_t winHeight = winBottom - winTop;
  if (winWidth <= 0 || winHeight <= 0) {
    return;
  }
  if (!RenderTextMask(Font, text, TRect{winLeft, winTop, winRight, winBottom}, textMask_)) {
    return;
  }

  const TPixel ink = ToPixel(Font.Color);
  const bool paintBox = Brush.Style() == TBrushStyle::bsSolid;
  const TPixel box = ToPixel(Brush.Color());
  for (int64_t py = pyLo; py <= pyHi; ++py) {
    for (int64_t px = pxLo; px <= pxHi; ++px) {
      double u = 0;
      double v = 0;
      cellOf(px, py, u, v);
      if (u < 0 || v < 0 || u >= tw || v >= th) {
        continue;
      }
      const auto mu = static_cast<int64_t>(u) - winLeft;
      const auto mv = static_cast<int64_t>(v) - winTop;
      const bool glyph = mu >= 0 && mv >= 0 && mu < winWidth && mv < winHeight &&
                         textMask_[static_cast<size_t>(mv * winWidth + mu)] != 0;
      if (glyph) {
        s.Put(px, py, ink);
      } else if (paintBox) {
        s.Put(px, py, box);
      }
    }
  }
}
