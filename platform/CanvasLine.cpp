#include "platform/CanvasLine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/CanvasIntegers.h"

namespace canvas_detail {

namespace {

// Calls visit(x, y, step) for every pixel of the one-pixel line (x0, y0) -> (x1, y1)
// that lies inside the surface, in walking order; step is the pixel's index along
// the whole line, 0 at (x0, y0). The end point is not part of the line.
//
// With n = max(|dx|, |dy|) steps and a = |minor delta|, step i lies at offset
//   k(i) = ceil(a i / n - 1/2)   toward a growing minor coordinate, or
//   k(i) = floor(a i / n + 1/2)  toward a shrinking one,
// from the start on the minor axis: the exact value rounded to the nearest pixel, a
// half going to the smaller coordinate either way. Both are
//   k(i) = floor((2 a i + bias) / 2n),  bias = n - 1 or n respectively,
// which is monotone in i, so the steps whose pixel lies inside form one range that
// follows from inverting the formula at the bitmap's edges:
//   k(i) >= K  <=>  i >= ceil((2 n K - bias) / 2a)
//   k(i) <= K  <=>  i <= floor((2 n K + 2n - bias - 1) / 2a)
// The walk then starts at the first visible step with the error term of that step
// and never leaves the bitmap.
template <typename Visit>
void WalkLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t width, int64_t height,
              Visit&& visit) {
  const int64_t dx = x1 - x0;
  const int64_t dy = y1 - y0;
  const int64_t n = std::max(std::abs(dx), std::abs(dy));
  if (n == 0 || width <= 0 || height <= 0) {
    return;
  }
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int64_t major0 = xMajor ? x0 : y0;
  const int64_t minor0 = xMajor ? y0 : x0;
  const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorDelta = xMajor ? dy : dx;
  const int64_t minorStep = minorDelta < 0 ? -1 : 1;
  const int64_t a = std::abs(minorDelta);
  const int64_t majorLimit = xMajor ? width : height;
  const int64_t minorLimit = xMajor ? height : width;
  const int64_t bias = minorStep > 0 ? n - 1 : n;

  // Steps whose major coordinate is inside.
  Int128 first = 0;
  Int128 last = n - 1;
  if (majorStep > 0) {
    first = std::max<Int128>(first, -major0);
    last = std::min<Int128>(last, majorLimit - 1 - major0);
  } else {
    first = std::max<Int128>(first, major0 - (majorLimit - 1));
    last = std::min<Int128>(last, major0);
  }
  // Offsets whose minor coordinate is inside; k(i) runs from 0 to a.
  const int64_t kMin = minorStep > 0 ? -minor0 : minor0 - (minorLimit - 1);
  const int64_t kMax = minorStep > 0 ? minorLimit - 1 - minor0 : minor0;
  if (kMax < 0 || kMin > a) {
    return;
  }
  const Int128 twoN = Int128{2} * n;
  if (kMin > 0) {
    first = std::max(first, CeilDiv(twoN * kMin - bias, Int128{2} * a));
  }
  if (kMax < a) {
    last = std::min(last, FloorDiv(twoN * kMax + twoN - bias - 1, Int128{2} * a));
  }
  if (first > last) {
    return;
  }

  // k and its error term 0 <= error < 2n at the first visible step; bias < 2n, so an
  // unclipped start needs no division.
  int64_t k = 0;
  int64_t error = bias;
  if (first > 0) {
    const Int128 numerator = Int128{2} * a * first + bias;
    k = static_cast<int64_t>(FloorDiv(numerator, twoN));
    error = static_cast<int64_t>(numerator - twoN * k);
  }
  const auto begin = static_cast<int64_t>(first);
  const auto end = static_cast<int64_t>(last);
  int64_t major = major0 + majorStep * begin;
  for (int64_t i = begin; i <= end; ++i) {
    const int64_t minor = minor0 + minorStep * k;
    if (xMajor) {
      visit(major, minor, i);
    } else {
      visit(minor, major, i);
    }
    major += majorStep;
    error += 2 * a;
    if (error >= 2 * n) {
      error -= 2 * n;
      ++k;
    }
  }
}

}  // namespace

int64_t ThinLine(const TSurface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const TPen& pen,
                 const TBrush& brush, int64_t phase) {
  const int64_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  if (std::max(x0, x1) < 0 || std::min(x0, x1) >= s.width || std::max(y0, y1) < 0 ||
      std::min(y0, y1) >= s.height) {
    return steps;
  }
  const TPixel ink = ToPixel(pen.Color);
  if (pen.Style == TPenStyle::psDot) {
    // Opaque background: a solid brush paints the gaps, a clear one leaves them.
    const bool paintGaps = brush.Style() == TBrushStyle::bsSolid;
    const TPixel gap = ToPixel(brush.Color());
    WalkLine(x0, y0, x1, y1, s.width, s.height, [&](int64_t x, int64_t y, int64_t i) {
      if ((phase + i) % kDotPeriod < kDotOn) {
        s.Put(x, y, ink);
      } else if (paintGaps) {
        s.Put(x, y, gap);
      }
    });
  } else if (y0 == y1) {
    // The end column is left out.
    if (x1 > x0) {
      FillSpan(s, y0, x0, x1 - 1, ink);
    } else {
      FillSpan(s, y0, x1 + 1, x0, ink);
    }
  } else if (x0 == x1) {
    if (x0 >= 0 && x0 < s.width) {
      const int64_t top = std::max<int64_t>(y1 > y0 ? y0 : y1 + 1, 0);
      const int64_t bottom = std::min<int64_t>(y1 > y0 ? y1 - 1 : y0, s.height - 1);
      for (int64_t y = top; y <= bottom; ++y) {
        s.Put(x0, y, ink);
      }
    }
  } else {
    WalkLine(x0, y0, x1, y1, s.width, s.height,
             [&](int64_t x, int64_t y, int64_t) { s.Put(x, y, ink); });
  }
  return steps;
}

}  // namespace canvas_detail
