#pragma once
// Integer helpers of the canvas's sources (private to them): 128-bit arithmetic for the
// clipping of lines and pens, with rounding divisions and an integer square root.

#include <cmath>

namespace canvas_detail {

// Clipping works on products of two coordinate differences (up to 2^33 each), so
// their arithmetic needs more than 64 bits; the walks themselves stay in 64 bits.
__extension__ using Int128 = __int128;

inline constexpr Int128 kInfinity = Int128{1} << 100;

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

// The largest r with r * r <= v (v >= 0, below 2^100).
inline Int128 ISqrt(Int128 v) {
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

}  // namespace canvas_detail
