#include "platform/CanvasWidePen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "platform/CanvasIntegers.h"

namespace canvas_detail {

namespace {

// Segments up to this length on both axes, with pens up to kSmallPenWidth, are
// drawn by testing each pixel of their bounding box; longer ones row by row.
constexpr int64_t kSmallSegment = 24;
constexpr int32_t kSmallPenWidth = 8;

// The pixel range [lo, hi] on one axis that a segment between coordinates a and b
// can cover with a pen of width w.
int64_t CoverLow(int64_t a, int64_t b, int32_t w) {
  return std::min(a, b) - w / 2;
}
int64_t CoverHigh(int64_t a, int64_t b, int32_t w) {
  return std::max(a, b) + (w - 1) / 2;
}

}  // namespace

void SmallCapsule(const TSurface& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, int32_t w,
                  TPixel c) {
  const int64_t o = w & 1;
  const int64_t dx = bx - ax;
  const int64_t dy = by - ay;
  const int64_t w2 = int64_t{w} * w;
  const int64_t l2 = dx * dx + dy * dy;
  const int64_t bandLimit = w2 * l2;
  const int64_t left = std::max<int64_t>(CoverLow(ax, bx, w), 0);
  const int64_t right = std::min<int64_t>(CoverHigh(ax, bx, w), s.width - 1);
  const int64_t top = std::max<int64_t>(CoverLow(ay, by, w), 0);
  const int64_t bottom = std::min<int64_t>(CoverHigh(ay, by, w), s.height - 1);
  for (int64_t py = top; py <= bottom; ++py) {
    const int64_t y = 2 * (py - ay) + 1 - o;
    const int64_t yb = y - 2 * dy;
    int64_t x = 2 * (left - ax) + 1 - o;
    uint32_t* p = s.At(left, py);
    for (int64_t px = left; px <= right; ++px, x += 2, ++p) {
      const int64_t xb = x - 2 * dx;
      const int64_t along = x * dx + y * dy;
      const int64_t across = x * dy - y * dx;
      const bool covered = x * x + y * y < w2 || xb * xb + yb * yb < w2 ||
                           (along >= 0 && along <= 2 * l2 && across * across < bandLimit);
      if (covered) {
        *p = c;
      }
    }
  }
}

namespace {

// Any segment, row by row: on each row the covered centres form one run (the capsule
// is convex), the union of the runs of the two discs and of the band.
void RowCapsule(const TSurface& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, int32_t w,
                TPixel c) {
  if (by < ay) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const int64_t o = w & 1;
  const int64_t ax2 = 2 * ax + o;
  const int64_t ay2 = 2 * ay + o;
  const int64_t dx = bx - ax;
  const int64_t dy = by - ay;  // >= 0
  const Int128 w2 = Int128{w} * w;
  const Int128 l2 = Int128{dx} * dx + Int128{dy} * dy;
  // Inside the band |X dy - Y dx| <= m, the integer form of (X dy - Y dx)^2 < w^2 L2.
  const Int128 m = l2 > 0 ? ISqrt(w2 * l2 - 1) : -1;

  Int128 rowLo = std::max<int64_t>(CoverLow(ay, by, w), 0);
  Int128 rowHi = std::min<int64_t>(CoverHigh(ay, by, w), s.height - 1);
  if (l2 > 0) {
    // Every covered pixel lies in the band, so only rows on which the band meets the
    // bitmap's columns need a look: with X between xa and xb (columns 0 and
    // width - 1), X dy - Y dx must reach [-m, m], i.e.
    //   xa dy - m <= Y dx <= xb dy + m.
    const Int128 xa = 1 - ax2;
    const Int128 xb = 2 * (s.width - 1) + 1 - ax2;
    const Int128 low = xa * dy - m;
    const Int128 high = xb * dy + m;
    if (dx == 0) {
      if (low > 0 || high < 0) {
        return;
      }
    } else {
      Int128 yLo = dx > 0 ? CeilDiv(low, dx) : CeilDiv(high, dx);
      Int128 yHi = dx > 0 ? FloorDiv(high, dx) : FloorDiv(low, dx);
      // Y = 2 py + 1 - ay2.
      rowLo = std::max(rowLo, CeilDiv(yLo - 1 + ay2, 2));
      rowHi = std::min(rowHi, FloorDiv(yHi - 1 + ay2, 2));
    }
  }

  for (auto py = static_cast<int64_t>(rowLo); py <= rowHi; ++py) {
    const Int128 y = 2 * py + 1 - ay2;
    Int128 lo = kInfinity;
    Int128 hi = -kInfinity;
    if (l2 > 0) {
      Int128 bandLo = -kInfinity;
      Int128 bandHi = kInfinity;
      bool inside = true;
      // Band: y dx - m <= X dy <= y dx + m.
      if (dy == 0) {
        inside = y * dx <= m && -(y * dx) <= m;
      } else {
        bandLo = CeilDiv(y * dx - m, dy);
        bandHi = FloorDiv(y * dx + m, dy);
      }
      // Between the ends: -y dy <= X dx <= 2 L2 - y dy.
      const Int128 from = -y * dy;
      const Int128 to = 2 * l2 - y * dy;
      if (dx == 0) {
        inside = inside && from <= 0 && to >= 0;
      } else if (dx > 0) {
        bandLo = std::max(bandLo, CeilDiv(from, dx));
        bandHi = std::min(bandHi, FloorDiv(to, dx));
      } else {
        bandLo = std::max(bandLo, CeilDiv(to, dx));
        bandHi = std::min(bandHi, FloorDiv(from, dx));
      }
      if (inside && bandLo <= bandHi) {
        lo = bandLo;
        hi = bandHi;
      }
    }
    // The discs at both ends.
    const std::array<std::pair<Int128, Int128>, 2> centres{
        {{0, 0}, {Int128{2} * dx, Int128{2} * dy}}};
    for (const auto& [cx, cy] : centres) {
      const Int128 ry = y - cy;
      if (ry * ry >= w2) {
        continue;
      }
      const Int128 half = ISqrt(w2 - ry * ry - 1);
      lo = std::min(lo, cx - half);
      hi = std::max(hi, cx + half);
    }
    if (lo > hi) {
      continue;
    }
    // X = 2 px + 1 - ax2.
    const Int128 pxLo = std::max<Int128>(CeilDiv(lo - 1 + ax2, 2), 0);
    const Int128 pxHi = std::min<Int128>(FloorDiv(hi - 1 + ax2, 2), s.width - 1);
    if (pxLo <= pxHi) {
      FillRun(s.At(static_cast<int64_t>(pxLo), py), static_cast<int64_t>(pxHi - pxLo + 1), c);
    }
  }
}

}  // namespace

void WideSegment(const TSurface& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, int32_t w,
                 const TInk& ink) {
  const TPixel c = ink.pixel;
  if (CoverHigh(ax, bx, w) < 0 || CoverLow(ax, bx, w) >= s.width || CoverHigh(ay, by, w) < 0 ||
      CoverLow(ay, by, w) >= s.height) {
    return;
  }
  if (w <= kSmallPenWidth && std::abs(bx - ax) <= kSmallSegment &&
      std::abs(by - ay) <= kSmallSegment) {
    SmallCapsule(s, ax, ay, bx, by, w, c);
  } else {
    RowCapsule(s, ax, ay, bx, by, w, c);
  }
}

}  // namespace canvas_detail
