#pragma once
// Integer helpers of the graph's drawing arithmetic.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Types.h"

// Products of a division index and a plot size are formed in 64 bits, so no size and
// division count can overflow them; the results are brought back to pixel coordinates
// by clamping, which leaves every value of a real plot unchanged.
constexpr int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// v + 0.5 truncated toward zero: the grid's rounding, which rounds halves up for the
// non-negative positions of a plot.
inline int32_t RoundHalfUp(double v) {
  return TruncToInt(v + 0.5);
}

// A length of the image's pixels in the bitmap's, on a bitmap of `ratio` device pixels per
// image pixel: round(pixels * ratio), halves away from zero; exactly `pixels` at ratio 1.
// The grid's mark offsets and the labels' gaps grow by it.
inline int32_t DeviceLength(int32_t pixels, double ratio) {
  if (ratio == 1.0) {
    return pixels;
  }
  return ClampToInt32(std::llround(static_cast<double>(pixels) * ratio));
}
