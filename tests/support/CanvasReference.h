#pragma once
// Slow references for the canvas: the pixel rules evaluated one pixel at a time,
// without clipping, incremental error terms or spans.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "support/PixelCompare.h"

namespace canvas_reference {

__extension__ using Int128 = __int128;

inline Int128 FloorDiv(Int128 a, Int128 b) {
  if (b < 0) {
    a = -a;
    b = -b;
  }
  Int128 q = a / b;
  if (a % b != 0 && a < 0) {
    --q;
  }
  return q;
}

inline Int128 CeilDiv(Int128 a, Int128 b) {
  return -FloorDiv(-a, b);
}

// The one-pixel line p -> q has n = max(|dx|, |dy|) pixels. Pixel i lies i steps along
// the major axis; on the minor axis it takes the exact value m0 + d i / n rounded to
// the nearest whole number, a half going to the smaller one: ceil(exact - 1/2).
struct TLine {
  int64_t x0;
  int64_t y0;
  int64_t x1;
  int64_t y1;

  int64_t Steps() const { return std::max(std::abs(x1 - x0), std::abs(y1 - y0)); }
  bool XMajor() const { return std::abs(x1 - x0) >= std::abs(y1 - y0); }

  std::pair<int64_t, int64_t> Pixel(int64_t i) const {
    const int64_t n = Steps();
    const auto along = [&](int64_t from, int64_t to) {
      // ceil((from n + (to - from) i) / n - 1/2) = ceil((2 from n + 2 (to - from) i - n) / 2n)
      const Int128 twice = Int128{2} * from * n + Int128{2} * (to - from) * i - n;
      return static_cast<int64_t>(CeilDiv(twice, Int128{2} * n));
    };
    if (XMajor()) {
      return {x0 + (x1 > x0 ? i : -i), along(y0, y1)};
    }
    return {along(x0, x1), y0 + (y1 > y0 ? i : -i)};
  }
};

// Visits every pixel of the line with its index, the whole line, inside or not.
template <typename Visit>
void WalkLine(const TLine& line, Visit visit) {
  const int64_t n = line.Steps();
  for (int64_t i = 0; i < n; ++i) {
    const auto [x, y] = line.Pixel(i);
    visit(x, y, i);
  }
}

// Paints the line into the picture pixel by pixel.
inline void DrawLine(TPicture& picture, const TLine& line, TColor color) {
  WalkLine(line, [&](int64_t x, int64_t y, int64_t) { picture.Set(x, y, color); });
}

// For lines too long to walk: the rule evaluated only at the major coordinates that
// lie inside the picture.
inline void DrawLongLine(TPicture& picture, const TLine& line, TColor color) {
  const int64_t n = line.Steps();
  const bool xMajor = line.XMajor();
  const int64_t start = xMajor ? line.x0 : line.y0;
  const int64_t sign = (xMajor ? line.x1 > line.x0 : line.y1 > line.y0) ? 1 : -1;
  const int64_t limit = xMajor ? picture.Width() : picture.Height();
  for (int64_t m = 0; m < limit; ++m) {
    const int64_t i = (m - start) * sign;
    if (i < 0 || i >= n) {
      continue;
    }
    const auto [x, y] = line.Pixel(i);
    picture.Set(x, y, color);
  }
}

// Whether a pen of width w (> 1) drawn along a -> b covers the pixel (px, py): the
// distance from the pixel's centre to the segment is below w / 2. A point of the path
// is the pixel corner (x, y) for even widths and the pixel centre for odd ones.
// Worked in doubled coordinates, where all of these are whole numbers.
inline bool CapsuleCovers(int64_t px, int64_t py, int64_t ax, int64_t ay, int64_t bx, int64_t by,
                          int w) {
  const int64_t o = w % 2;
  const Int128 cx = 2 * px + 1;
  const Int128 cy = 2 * py + 1;
  const Int128 a0 = 2 * ax + o;
  const Int128 a1 = 2 * ay + o;
  const Int128 b0 = 2 * bx + o;
  const Int128 b1 = 2 * by + o;
  const Int128 r2 = Int128{w} * w;
  const Int128 d0 = b0 - a0;
  const Int128 d1 = b1 - a1;
  const Int128 length2 = d0 * d0 + d1 * d1;
  const Int128 t = (cx - a0) * d0 + (cy - a1) * d1;
  if (t <= 0) {
    return (cx - a0) * (cx - a0) + (cy - a1) * (cy - a1) < r2;
  }
  if (t >= length2) {
    return (cx - b0) * (cx - b0) + (cy - b1) * (cy - b1) < r2;
  }
  const Int128 cross = (cx - a0) * d1 - (cy - a1) * d0;
  // r2 * length2 stays below 2^90, so a cross product beyond 2^62 is far outside (and
  // its square would not fit).
  const Int128 limit = Int128{1} << 62;
  if (cross > limit || cross < -limit) {
    return false;
  }
  return cross * cross < r2 * length2;
}

inline void DrawCapsule(TPicture& picture, int64_t ax, int64_t ay, int64_t bx, int64_t by, int w,
                        TColor color) {
  for (int32_t y = 0; y < picture.Height(); ++y) {
    for (int32_t x = 0; x < picture.Width(); ++x) {
      if (CapsuleCovers(x, y, ax, ay, bx, by, w)) {
        picture.Set(x, y, color);
      }
    }
  }
}

}  // namespace canvas_reference
