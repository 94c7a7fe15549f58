#include "platform/CanvasSurface.h"

#include <algorithm>
#include <cwchar>

namespace canvas_detail {

void FillRun(uint32_t* p, int64_t count, TPixel c) {
  if (count <= 0) {
    return;
  }
  // The C library's fill of 32-bit units takes the processor's widest stores; the loop
  // the compiler makes for the baseline instruction set stores 16 bytes at a time.
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(c), static_cast<size_t>(count));
}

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

void FillArea(const TSurface& s, int64_t left, int64_t top, int64_t right, int64_t bottom,
              TPixel c) {
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min(right, s.width);
  bottom = std::min(bottom, s.height);
  if (left >= right || top >= bottom) {
    return;
  }
  if (right - left == s.stride) {
    // Whole rows lie one after the other: one block.
    FillRun(s.At(0, top), (bottom - top) * s.stride, c);
    return;
  }
  for (int64_t y = top; y < bottom; ++y) {
    FillRun(s.At(left, y), right - left, c);
  }
}

}  // namespace canvas_detail
