/*
 * Converts doubles to int32_t, rounding by a half shift before the saturating truncation.
 */
#include "platform/Types.h"

#include <cmath>
#include <limits>

int32_t TruncToInt(double x) {
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // Casting NaN or an out-of-range double is undefined, so these cases return first.
  if (std::isnan(x)) {
    return 0;
  }
  if (x <= kMin) {
    return std::numeric_limits<int32_t>::min();
  }
  if (x >= kMax) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(x);
}

int32_t RoundToInt(double x) {
  return TruncToInt(x < 0 ? x - 0.5 : x + 0.5);
}
