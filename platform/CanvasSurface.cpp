#include "platform/CanvasSurface.h"

#include <algorithm>
#include <cstring>

namespace canvas_detail {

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

}  // namespace canvas_detail
