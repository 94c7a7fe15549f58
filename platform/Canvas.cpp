#include "platform/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "platform/Font.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Clipping works on products of two coordinate differences (up to 2^33 each), so
// their arithmetic needs more than 64 bits; the walks themselves stay in 64 bits.
__extension__ using Int128 = __int128;

constexpr Int128 kInfinity = Int128{1} << 100;

// Dotted cosmetic pen: 3 pixels on, 3 off, counted along the walk.
constexpr int64_t kDotPeriod = 6;
constexpr int64_t kDotOn = 3;

// Pens wider than this are drawn at this width; nothing on a screen needs more.
constexpr int32_t kMaxPenWidth = 1 << 16;

// Segments up to this length on both axes, with pens up to kSmallPenWidth, are
// drawn by testing each pixel of their bounding box; longer ones row by row.
constexpr int64_t kSmallSegment = 24;
constexpr int32_t kSmallPenWidth = 8;

Int128 FloorDiv(Int128 a, Int128 b) {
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

Int128 CeilDiv(Int128 a, Int128 b) {
  return -FloorDiv(-a, b);
}

// The largest r with r * r <= v (v >= 0, below 2^100).
Int128 ISqrt(Int128 v) {
  if (v <= 0) {
    return 0;
  }
  auto r = static_cast<Int128>(std::sqrt(static_cast<double>(v)));
  while (r > 0 && r * r > v) {
    --r;
  }
  while ((r + 1) * (r + 1) <= v) {
    ++r;
  }
  return r;
}

struct TPixel {
  uint8_t b;
  uint8_t g;
  uint8_t r;
};

TPixel ToPixel(TColor color) {
  return {GetBValue(color), GetGValue(color), GetRValue(color)};
}

// The bitmap's memory as drawing sees it. Coordinates handed to it are inside.
struct TSurface {
  uint8_t* bits;
  int64_t width;
  int64_t height;
  int64_t stride;

  uint8_t* At(int64_t x, int64_t y) const { return bits + y * stride + x * 3; }

  void Put(int64_t x, int64_t y, TPixel c) const {
    uint8_t* p = At(x, y);
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
  }
};

TSurface SurfaceOf(TBitmap& bitmap) {
  return {bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride()};
}

// Writes `count` pixels of one colour from p on.
void FillRun(uint8_t* p, int64_t count, TPixel c) {
  if (count <= 0) {
    return;
  }
  const auto bytes = static_cast<size_t>(count) * 3;
  if (c.b == c.g && c.g == c.r) {
    std::memset(p, c.b, bytes);
    return;
  }
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
  // Copy what is written so far onto the rest, doubling it each time.
  size_t done = 3;
  while (done < bytes) {
    const size_t chunk = std::min(done, bytes - done);
    std::memcpy(p + done, p, chunk);
    done += chunk;
  }
}

// A colour ready for short runs: its bytes repeated over 8 pixels, so that a run of up to
// 5 pixels is written by two overlapping stores (the pattern repeats every 3 bytes,
// so the overlap writes the same values twice).
struct TInk {
  explicit TInk(TColor color) : pixel(ToPixel(color)) {
    for (size_t i = 0; i < pattern.size(); i += 3) {
      pattern[i] = pixel.b;
      pattern[i + 1] = pixel.g;
      pattern[i + 2] = pixel.r;
    }
  }

  // Writes n >= 1 pixels from p on.
  void Run(uint8_t* p, int64_t n) const {
    const auto bytes = static_cast<size_t>(n) * 3;
    if (bytes >= 8 && bytes <= 16) {
      // 3 to 5 pixels, the most common runs of a trace.
      std::memcpy(p, pattern.data(), 8);
      std::memcpy(p + bytes - 8, pattern.data() + bytes - 8, 8);
    } else if (bytes < 8) {
      if (bytes == 3) {
        std::memcpy(p, pattern.data(), 3);
      } else {
        std::memcpy(p, pattern.data(), 4);
        std::memcpy(p + bytes - 4, pattern.data() + bytes - 4, 4);
      }
    } else if (bytes <= 24) {
      std::memcpy(p, pattern.data(), 16);
      std::memcpy(p + bytes - 16, pattern.data() + bytes - 16, 16);
    } else {
      // Whole patterns, the last one ending at the run's end: every offset here is a
      // multiple of 3, where the pattern starts with blue.
      size_t done = 0;
      while (done + 24 < bytes) {
        std::memcpy(p + done, pattern.data(), 24);
        done += 24;
      }
      std::memcpy(p + bytes - 24, pattern.data(), 24);
    }
  }

  TPixel pixel;
  std::array<uint8_t, 24> pattern{};
};

// Fills columns x0 .. x1 of row y, clipped to the surface.
void FillSpan(const TSurface& s, int64_t y, int64_t x0, int64_t x1, TPixel c) {
  if (y < 0 || y >= s.height) {
    return;
  }
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, s.width - 1);
  if (x0 > x1) {
    return;
  }
  FillRun(s.At(x0, y), x1 - x0 + 1, c);
}

// Fills columns left .. right - 1 and rows top .. bottom - 1, clipped.
void FillArea(const TSurface& s, int64_t left, int64_t top, int64_t right, int64_t bottom,
              TPixel c) {
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min(right, s.width);
  bottom = std::min(bottom, s.height);
  if (left >= right || top >= bottom) {
    return;
  }
  const auto bytes = static_cast<size_t>(right - left) * 3;
  if (c.b == c.g && c.g == c.r) {
    // A grey (the background of every graph) is one byte value: whole rows without
    // padding between them are one block.
    if (static_cast<int64_t>(bytes) == s.stride) {
      std::memset(s.At(left, top), c.b, bytes * static_cast<size_t>(bottom - top));
      return;
    }
    for (int64_t y = top; y < bottom; ++y) {
      std::memset(s.At(left, y), c.b, bytes);
    }
    return;
  }
  FillRun(s.At(left, top), right - left, c);
  for (int64_t y = top + 1; y < bottom; ++y) {
    std::memcpy(s.At(left, y), s.At(left, top), bytes);
  }
}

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

// One-pixel pen. Returns the number of steps of the line, by which a dot pattern
// moves on.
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

// Wide pens. In doubled coordinates a pixel centre is (2 px + 1, 2 py + 1) and a
// point of the path (2 x + o, 2 y + o), o = width mod 2: even widths centre their
// dot on the pixel corner (x, y), odd ones on the pixel (x, y). A pixel is covered
// when its centre lies closer than width / 2 to the segment A -> B, that is, with
// (X, Y) the centre relative to A and d = (dx, dy) = B - A, L2 = dx^2 + dy^2, when
//   X^2 + Y^2 < w^2                                 (the disc at A), or
//   (X - 2dx)^2 + (Y - 2dy)^2 < w^2                 (the disc at B), or
//   0 <= X dx + Y dy <= 2 L2 and (X dy - Y dx)^2 < w^2 L2   (the band between).
// All integers: the rule has no rounding. Nor has it ties: by parity, no centre ever
// lies at exactly w / 2 from a segment, so "closer than" and "not farther than" agree.

// The pixel range [lo, hi] on one axis that a segment between coordinates a and b
// can cover with a pen of width w.
int64_t CoverLow(int64_t a, int64_t b, int32_t w) {
  return std::min(a, b) - w / 2;
}
int64_t CoverHigh(int64_t a, int64_t b, int32_t w) {
  return std::max(a, b) + (w - 1) / 2;
}

// Short segments: every pixel of the (clipped) bounding box is tested.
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
    uint8_t* p = s.At(left, py);
    for (int64_t px = left; px <= right; ++px, x += 2, p += 3) {
      const int64_t xb = x - 2 * dx;
      const int64_t along = x * dx + y * dy;
      const int64_t across = x * dy - y * dx;
      const bool covered = x * x + y * y < w2 || xb * xb + yb * yb < w2 ||
                           (along >= 0 && along <= 2 * l2 && across * across < bandLimit);
      if (covered) {
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
      }
    }
  }
}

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

// The two-pixel pen draws every trace, mostly in segments a few pixels long. The
// covered pixels of a segment depend only on its delta, so the runs of each short
// delta are worked out once, by the same pixel test, and then copied.
class TTwoPixelShapes {
 public:
  static constexpr int kReach = 15;
  static constexpr size_t kShapes = size_t{2 * kReach + 1} * size_t{2 * kReach + 1};

  // A run of covered pixels: columns from .. to of row `row`, relative to the start.
  struct TRun {
    int8_t row;
    int8_t from;
    int8_t to;
    uint8_t bytes;  // 3 (to - from + 1)
  };

  struct TShape {
    uint16_t first;  // index of its first run
    uint16_t count;
    // Bounds of all its runs, relative to the start.
    int8_t top;
    int8_t bottom;
    int8_t left;
    int8_t right;
  };

  // A shape of at most kFastRuns runs of at most kFastBytes bytes each, ready for
  // byte-masked stores: run j covers the bytes of `masks[j]` from byte `from3s[j]` of
  // row `rows[j]` - kReach - 1 relative to the start. Runs beyond the shape's own have
  // mask 0 and store nothing. `fits` is false for shapes that do not fit.
  static constexpr int kFastRuns = 3;
  static constexpr int kFastBytes = 32;
  struct TFastShape {
    std::array<uint32_t, kFastRuns> masks;
    std::array<int16_t, kFastRuns> from3s;
    std::array<uint8_t, kFastRuns> rows;
    bool fits;
  };
  static const TTwoPixelShapes& Instance() {
    static const TTwoPixelShapes shapes;
    return shapes;
  }

  // The shape of the segment with delta (dx, dy), |dx|, |dy| <= kReach.
  const TShape& Shape(int64_t dx, int64_t dy) const {
    return shapes_[static_cast<size_t>((dy + kReach) * (2 * kReach + 1) + (dx + kReach))];
  }
  const TRun* Runs(const TShape& shape) const { return runs_.data() + shape.first; }
  const TShape* Shapes() const { return shapes_.data(); }
  // The same shapes without the 2 x 2 pixels around their start, columns and rows -1
  // and 0, which the segment before covers (the end of every segment is such a square):
  // for every segment of a path but the first.
  const TShape* Continuations() const { return continuations_.data(); }
  // The fast shapes of Shapes() and then those of Continuations(), in one array.
  const TFastShape* FastShapes() const { return fastShapes_.data(); }
  // Whether the byte offsets of FastShapes() in a surface of this stride fit in 32 bits:
  // runs lie at most kReach + 1 rows and 3 (kReach + 1) bytes from the start.
  static bool FastOffsetsFit(int64_t stride) {
    constexpr int64_t kAcross = int64_t{3} * (kReach + 1);
    return stride <= (int64_t{std::numeric_limits<int32_t>::max()} - kAcross) / (kReach + 1);
  }
  // Fills `offsets` with the byte offset from the start of each run of FastShapes()
  // (kFastRuns per shape) in a surface of this stride, for which FastOffsetsFit holds.
  void FastOffsets(int64_t stride, std::vector<int32_t>& offsets) const {
    offsets.resize(fastShapes_.size() * kFastRuns);
    for (size_t i = 0; i < fastShapes_.size(); ++i) {
      for (size_t j = 0; j < kFastRuns; ++j) {
        const TFastShape& fast = fastShapes_[i];
        offsets[i * kFastRuns + j] =
            static_cast<int32_t>((int64_t{fast.rows[j]} - kReach - 1) * stride + fast.from3s[j]);
      }
    }
  }

 private:
  TTwoPixelShapes() {
    constexpr int32_t kSide = 2 * kReach + 2;
    constexpr int64_t kOrigin = kReach + 1;
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide * kSide) * 3);
    const TSurface scratch{pixels.data(), kSide, kSide, int64_t{kSide} * 3};
    for (int64_t dy = -kReach; dy <= kReach; ++dy) {
      for (int64_t dx = -kReach; dx <= kReach; ++dx) {
        // Drawn with its start at (kOrigin, kOrigin) of a scratch square.
        std::fill(pixels.begin(), pixels.end(), 0);
        SmallCapsule(scratch, kOrigin, kOrigin, kOrigin + dx, kOrigin + dy, 2, TPixel{1, 1, 1});
        const size_t index = static_cast<size_t>((dy + kReach) * (2 * kReach + 1) + (dx + kReach));
        shapes_[index] = Collect(scratch, [](int64_t, int64_t) { return false; });
        continuations_[index] = Collect(scratch, [](int64_t x, int64_t y) {
          return (x == kOrigin - 1 || x == kOrigin) && (y == kOrigin - 1 || y == kOrigin);
        });
        fastShapes_[index] = Fast(shapes_[index]);
        fastShapes_[kShapes + index] = Fast(continuations_[index]);
      }
    }
  }

  // Appends the runs of the covered pixels of the scratch square that `left_out` does
  // not name, row by row, and returns their shape.
  template <typename LeftOut>
  TShape Collect(const TSurface& scratch, LeftOut&& leftOut) {
    constexpr int64_t kOrigin = kReach + 1;
    TShape shape{static_cast<uint16_t>(runs_.size()), 0, INT8_MAX, INT8_MIN, INT8_MAX, INT8_MIN};
    for (int64_t y = 0; y < scratch.height; ++y) {
      for (int64_t x = 0; x < scratch.width;) {
        if (*scratch.At(x, y) == 0 || leftOut(x, y)) {
          ++x;
          continue;
        }
        const int64_t from = x;
        while (x < scratch.width && *scratch.At(x, y) != 0 && !leftOut(x, y)) {
          ++x;
        }
        const TRun run{static_cast<int8_t>(y - kOrigin), static_cast<int8_t>(from - kOrigin),
                       static_cast<int8_t>(x - 1 - kOrigin), static_cast<uint8_t>(3 * (x - from))};
        runs_.push_back(run);
        shape.top = std::min(shape.top, run.row);
        shape.bottom = std::max(shape.bottom, run.row);
        shape.left = std::min(shape.left, run.from);
        shape.right = std::max(shape.right, run.to);
      }
    }
    shape.count = static_cast<uint16_t>(runs_.size() - shape.first);
    return shape;
  }

  TFastShape Fast(const TShape& shape) const {
    TFastShape fast{{}, {}, {}, shape.count <= kFastRuns};
    fast.rows.fill(kReach + 1);  // row 0: the start's own, inside whatever the segment
    for (size_t j = 0; j < shape.count && j < kFastRuns; ++j) {
      const TRun& run = runs_[shape.first + j];
      fast.fits = fast.fits && run.bytes <= kFastBytes;
      fast.masks[j] = run.bytes >= 32 ? ~0U : (1U << run.bytes) - 1U;
      fast.from3s[j] = static_cast<int16_t>(run.from * 3);
      fast.rows[j] = static_cast<uint8_t>(run.row + kReach + 1);
    }
    return fast;
  }

  std::vector<TRun> runs_;
  std::array<TFastShape, 2 * kShapes> fastShapes_{};
  std::array<TShape, kShapes> shapes_{};
  std::array<TShape, kShapes> continuations_{};
};

// Collects the runs of one trace row by row and writes each row's pixels once the
// trace has moved on. Consecutive segments of a trace overlap (each covers the 2 x 2
// pixels around both its ends), so most runs extend the one waiting on their row;
// one colour is written in copy mode, so only the union of the runs matters.
class TRowMerger {
 public:
  // Row y's waiting run is columns rows[2 y] .. rows[2 y + 1], none when the first is
  // greater; every row is empty before and after.
  static constexpr int32_t kNoFrom = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kNoTo = std::numeric_limits<int32_t>::min();

  TRowMerger(const TSurface& s, const TInk& ink, int32_t* rows) : s_(s), ink_(ink), rows_(rows) {}
  TRowMerger(const TRowMerger&) = delete;
  TRowMerger& operator=(const TRowMerger&) = delete;

  // Columns from .. to of row y, all inside the surface.
  void Add(int64_t y, int64_t from, int64_t to) {
    int32_t* run = rows_ + 2 * y;
    const int32_t waitingFrom = run[0];
    const int32_t waitingTo = run[1];
    if (from <= int64_t{waitingTo} + 1 && to + 1 >= int64_t{waitingFrom}) {
      run[0] = static_cast<int32_t>(std::min<int64_t>(waitingFrom, from));
      run[1] = static_cast<int32_t>(std::max<int64_t>(waitingTo, to));
      return;
    }
    if (waitingFrom <= waitingTo) {
      Write(y, waitingFrom, waitingTo);
    }
    run[0] = static_cast<int32_t>(from);
    run[1] = static_cast<int32_t>(to);
  }

  // Writes what waits on rows top .. bottom (clipped to the surface), which must hold
  // every row that was added to, and leaves every row empty again.
  void Finish(int64_t top, int64_t bottom) {
    top = std::max<int64_t>(top, 0);
    bottom = std::min<int64_t>(bottom, s_.height - 1);
    for (int64_t y = top; y <= bottom; ++y) {
      int32_t* run = rows_ + 2 * y;
      if (run[0] <= run[1]) {
        Write(y, run[0], run[1]);
      }
      run[0] = kNoFrom;
      run[1] = kNoTo;
    }
  }

 private:
  void Write(int64_t y, int32_t from, int32_t to) const {
    ink_.Run(s_.At(from, y), int64_t{to} - from + 1);
  }

  const TSurface& s_;
  const TInk& ink_;
  int32_t* rows_;
};

// A short segment of the two-pixel pen from its table shape, the runs clipped to the
// surface unless `inside` says that they all lie inside.
template <bool inside>
void TwoPixelShape(const TSurface& s, const TTwoPixelShapes& shapes, int64_t ax, int64_t ay,
                   int64_t bx, int64_t by, TRowMerger& merger) {
  const TTwoPixelShapes::TShape& shape = shapes.Shape(bx - ax, by - ay);
  const TTwoPixelShapes::TRun* run = shapes.Runs(shape);
  const TTwoPixelShapes::TRun* const end = run + shape.count;
  for (; run != end; ++run) {
    const int64_t y = ay + run->row;
    int64_t from = ax + run->from;
    int64_t to = ax + run->to;
    if (!inside) {
      from = std::max<int64_t>(from, 0);
      to = std::min<int64_t>(to, s.width - 1);
      if (y < 0 || y >= s.height || from > to) {
        continue;
      }
    }
    merger.Add(y, from, to);
  }
}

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

// The path with the two-pixel pen, which draws every trace, mostly in segments of a
// pixel or two across. Unless TwoPixelInnerPath takes it: Short segments take their runs from the
// table and go through the row merger; a chain of horizontal segments is one run on each of its two
// rows; long segments are drawn at once, which the merger's union does not mind.
#if defined(__x86_64__)
#define KELVANE_MASKED_STORES __attribute__((target("avx512f,avx512bw,avx512vl,bmi2")))

// Writes `bytes` bytes of the colour's 64-byte pattern from p on, exactly those: a
// byte-masked store, without a jump for the length. 63 bytes are 21 whole pixels, so a
// longer run starts the pattern afresh after them.
KELVANE_MASKED_STORES inline void MaskedRun(uint8_t* p, int64_t bytes, __m512i pattern) {
  while (bytes > 63) {
    _mm512_mask_storeu_epi8(p, (uint64_t{1} << 63) - 1, pattern);
    p += 63;
    bytes -= 63;
  }
  _mm512_mask_storeu_epi8(p, _bzhi_u64(~uint64_t{0}, static_cast<uint32_t>(bytes)), pattern);
}

// A chain of horizontal segments at row y between columns lo and hi: rows y - 1 and y,
// columns lo - 1 .. hi, column -1 left out.
KELVANE_MASKED_STORES inline void FlatRuns(const TSurface& s, int32_t y, int32_t lo, int32_t hi,
                                           __m512i pattern) {
  const int32_t from = std::max(lo - 1, 0);
  const int64_t length = (int64_t{hi} - from + 1) * 3;
  uint8_t* const p = s.At(from, y);
  MaskedRun(p - s.stride, length, pattern);
  MaskedRun(p, length, pattern);
}

// A path whose points all lie in columns 0 .. width - 1 and rows 1 .. height - 1, as
// every trace on its graph (which starts at column 0): a segment covers columns min - 1
// .. max and rows min - 1 .. max of its ends, so its pixels lie inside but for column
// -1. For processors with byte-masked stores, which write each run at once for less
// than merging it with the runs before would cost; a pixel that two segments cover gets
// the same colour twice.
KELVANE_MASKED_STORES void TwoPixelInnerPath(const TSurface& s, const TPoint* points, int count,
                                             bool closed, const TInk& ink,
                                             const int32_t* fastOffsets) {
  std::array<uint8_t, 64> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = ink.pattern[i % 3];
  }
  const __m512i pattern = _mm512_loadu_si512(bytes.data());
  const __m128i small = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data()));
  const __m256i narrow = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes.data()));
  uint8_t* const bits = s.bits;
  const int64_t stride = s.stride;
  const TTwoPixelShapes& shapes = TTwoPixelShapes::Instance();
  const TTwoPixelShapes::TShape* const table = shapes.Shapes();
  const TTwoPixelShapes::TShape* const continuations = shapes.Continuations();
  const TTwoPixelShapes::TFastShape* const fastShapes = shapes.FastShapes();
  constexpr int32_t reach = TTwoPixelShapes::kReach;
  constexpr int32_t side = 2 * reach + 1;
  // A chain of horizontal segments: rows flatY - 1 and flatY, columns flatLo - 1 ..
  // flatHi.
  bool flat = false;
  int32_t flatY = 0;
  int32_t flatLo = 0;
  int32_t flatHi = 0;
  // One segment; `continued` when the segment before covered the square around p. A
  // lambda does not take its function's instruction set, so it is given it again.
  const auto segment = [&](const TPoint p, const TPoint q, const bool continued)
      KELVANE_MASKED_STORES __attribute__((always_inline)) {
    const int32_t dx = q.X - p.X;
    const int32_t dy = q.Y - p.Y;
    if (dy == 0) {
      if (flat) {
        flatLo = std::min(flatLo, q.X);
        flatHi = std::max(flatHi, q.X);
      } else {
        flat = true;
        flatY = p.Y;
        flatLo = std::min(p.X, q.X);
        flatHi = std::max(p.X, q.X);
      }
      return;
    }
    if (flat) {
      FlatRuns(s, flatY, flatLo, flatHi, pattern);
      flat = false;
    }
    if (static_cast<uint32_t>(dx + reach) >= side || static_cast<uint32_t>(dy + reach) >= side) {
      WideSegment(s, p.X, p.Y, q.X, q.Y, 2, ink);
      return;
    }
    // The square around the start is the end of the segment before, if there is one.
    const int32_t index = (dy + reach) * side + dx + reach;
    uint8_t* const start = bits + int64_t{p.Y} * stride + int64_t{p.X} * 3;
    const int32_t fastIndex = continued ? index + TTwoPixelShapes::kShapes : index;
    const TTwoPixelShapes::TFastShape& fast = fastShapes[fastIndex];
    if (fast.fits && p.X >= 1 && q.X >= 1) {
      // Most segments: a fixed number of stores, those beyond the shape's runs empty.
      const int32_t* const offsets =
          fastOffsets + ptrdiff_t{fastIndex} * TTwoPixelShapes::kFastRuns;
      for (size_t j = 0; j < TTwoPixelShapes::kFastRuns; ++j) {
        _mm256_mask_storeu_epi8(start + offsets[j], fast.masks[j], narrow);
      }
      return;
    }
    const TTwoPixelShapes::TShape& shape = (continued ? continuations : table)[index];
    const TTwoPixelShapes::TRun* run = shapes.Runs(shape);
    const TTwoPixelShapes::TRun* const end = run + shape.count;
    if (p.X >= 1 && q.X >= 1) {
      // A sloped segment of at most 15 pixels across has runs of at most 17 pixels,
      // 51 bytes: one store each.
      for (; run != end; ++run) {
        uint8_t* const at = start + run->row * stride + ptrdiff_t{run->from} * 3;
        if (run->bytes <= 16) {
          _mm_mask_storeu_epi8(at, static_cast<__mmask16>(_bzhi_u32(0xFFFF, run->bytes)), small);
        } else {
          _mm512_mask_storeu_epi8(at, _bzhi_u64(~uint64_t{0}, run->bytes), pattern);
        }
      }
      return;
    }
    for (; run != end; ++run) {
      const int32_t from = std::max(p.X + run->from, 0);
      const int32_t to = p.X + run->to;
      if (from <= to) {
        MaskedRun(bits + int64_t{p.Y + run->row} * stride + int64_t{from} * 3,
                  (int64_t{to} - from + 1) * 3, pattern);
      }
    }
  };
  // The first segment of an open path has no segment before it; the others are
  // continuations, the closing one included.
  int i = 0;
  if (!closed) {
    if (count < 2) {
      return;
    }
    segment(points[0], points[1], false);
    i = 1;
  }
  for (; i + 1 < count; ++i) {
    segment(points[i], points[i + 1], true);
  }
  if (closed) {
    segment(points[count - 1], points[0], true);
  }
  if (flat) {
    FlatRuns(s, flatY, flatLo, flatHi, pattern);
  }
}

// Whether every point lies in columns 0 .. width - 1 and rows 1 .. height - 1, the
// points taken as unsigned offsets from (0, 1), eight at a time.
KELVANE_MASKED_STORES bool InnerPoints(const TSurface& s, const TPoint* points, int count) {
  static_assert(sizeof(TPoint) == 8);
  if (s.height < 2) {
    return false;
  }
  const __m256i origin = _mm256_setr_epi32(0, 1, 0, 1, 0, 1, 0, 1);
  const auto limit =
      _mm256_setr_epi32(static_cast<int32_t>(s.width - 1), static_cast<int32_t>(s.height - 2),
                        static_cast<int32_t>(s.width - 1), static_cast<int32_t>(s.height - 2),
                        static_cast<int32_t>(s.width - 1), static_cast<int32_t>(s.height - 2),
                        static_cast<int32_t>(s.width - 1), static_cast<int32_t>(s.height - 2));
  __m256i largest = _mm256_setzero_si256();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m256i xy = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(points + i));
    largest = _mm256_max_epu32(largest, _mm256_sub_epi32(xy, origin));
  }
  const __m256i within = _mm256_cmpeq_epi32(_mm256_max_epu32(largest, limit), limit);
  if (_mm256_movemask_epi8(within) != -1) {
    return false;
  }
  for (; i < count; ++i) {
    if (points[i].X < 0 || points[i].X >= s.width || points[i].Y < 1 || points[i].Y >= s.height) {
      return false;
    }
  }
  return true;
}

bool HasMaskedStores() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2");
  return has;
}
#endif

void TwoPixelPath(const TSurface& s, const TPoint* points, int count, bool closed, const TInk& ink,
                  int32_t* rows, const int32_t* fastOffsets) {
#if defined(__x86_64__)
  if (fastOffsets != nullptr && InnerPoints(s, points, count)) {
    TwoPixelInnerPath(s, points, count, closed, ink, fastOffsets);
    return;
  }
#else
  static_cast<void>(fastOffsets);
#endif
  int32_t top = points[0].Y;
  int32_t bottom = points[0].Y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].Y);
    bottom = std::max(bottom, points[i].Y);
  }
  TRowMerger merger(s, ink, rows);
  const TTwoPixelShapes& shapes = TTwoPixelShapes::Instance();
  constexpr int64_t reach = TTwoPixelShapes::kReach;
  // A segment covers columns min - 1 .. max and rows min - 1 .. max of its ends, so
  // between two points with x and y from 1 to the size - 1 it needs no clipping.
  const auto inner = [&s](const TPoint& p) {
    return p.X >= 1 && p.X < s.width && p.Y >= 1 && p.Y < s.height;
  };
  // A chain of horizontal segments between inner points: rows flatY - 1 and flatY,
  // columns flatLo - 1 .. flatHi.
  bool flat = false;
  int64_t flatY = 0;
  int64_t flatLo = 0;
  int64_t flatHi = 0;
  const auto flushFlat = [&] {
    if (flat) {
      merger.Add(flatY - 1, flatLo - 1, flatHi);
      merger.Add(flatY, flatLo - 1, flatHi);
      flat = false;
    }
  };
  bool fromInner = inner(points[0]);
  const int segments = closed ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    const TPoint& p = points[i];
    const TPoint& q = points[i + 1 < count ? i + 1 : 0];
    const bool toInner = inner(q);
    const bool bothInner = fromInner && toInner;
    fromInner = toInner;
    const int64_t dx = int64_t{q.X} - p.X;
    const int64_t dy = int64_t{q.Y} - p.Y;
    if (bothInner && dy == 0) {
      if (flat) {
        flatLo = std::min<int64_t>(flatLo, q.X);
        flatHi = std::max<int64_t>(flatHi, q.X);
      } else {
        flat = true;
        flatY = p.Y;
        flatLo = std::min(p.X, q.X);
        flatHi = std::max(p.X, q.X);
      }
      continue;
    }
    flushFlat();
    if (dx < -reach || dx > reach || dy < -reach || dy > reach) {
      WideSegment(s, p.X, p.Y, q.X, q.Y, 2, ink);
      continue;
    }
    if (bothInner) {
      TwoPixelShape<true>(s, shapes, p.X, p.Y, q.X, q.Y, merger);
    } else {
      TwoPixelShape<false>(s, shapes, p.X, p.Y, q.X, q.Y, merger);
    }
  }
  flushFlat();
  // What the merger holds lies on rows from one above the topmost point down to the
  // bottommost.
  merger.Finish(int64_t{top} - 1, bottom);
}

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
  const int64_t stride = (int64_t{width} * 3 + 3) & ~int64_t{3};
  if (stride > std::numeric_limits<int32_t>::max()) {
    throw std::bad_alloc();
  }
  const auto bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  // Grows only: shrinking keeps the storage for the next growth. New pixels are white.
  if (bytes > pixels_.size()) {
    pixels_.resize(bytes, 0xFF);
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
  const uint8_t* p = bitmap_.ScanLine(y) + static_cast<size_t>(x) * 3;
  return RGB(p[2], p[1], p[0]);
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
    if (HasMaskedStores() && TTwoPixelShapes::FastOffsetsFit(s.stride)) {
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
