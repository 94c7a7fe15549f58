#pragma once
// Integer helpers of the graph's drawing arithmetic.

#include <algorithm>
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
