#pragma once
// The bitmap's memory as the canvas's drawing code sees it, and runs of one colour
// (private to the canvas's sources).

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/Canvas.h"

namespace canvas_detail {

// A pixel as the bitmap holds it (0xffRRGGBB).
using TPixel = uint32_t;

inline TPixel ToPixel(TColor color) {
  return BitmapPixel(color);
}

// The bitmap's memory as drawing sees it. Coordinates handed to it are inside.
struct TSurface {
  uint32_t* bits;
  int64_t width;
  int64_t height;
  int64_t stride;  // pixels from one row to the next

  uint32_t* At(int64_t x, int64_t y) const { return bits + y * stride + x; }

  void Put(int64_t x, int64_t y, TPixel c) const { *At(x, y) = c; }
};

inline TSurface SurfaceOf(TBitmap& bitmap) {
  return {bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Width()};
}

// Writes `count` pixels of one colour from p on.
void FillRun(uint32_t* p, int64_t count, TPixel c);

// A colour ready for short runs: the pixel repeated 8 times, so that a run of up to 8
// pixels is written by two overlapping stores of the same values.
struct TInk {
  explicit TInk(TColor color) : pixel(ToPixel(color)) { pattern.fill(pixel); }

  // Writes n >= 1 pixels from p on.
  void Run(uint32_t* p, int64_t n) const {
    const auto count = static_cast<size_t>(n);
    if (count >= 4 && count <= 8) {
      // 4 to 8 pixels, the most common runs of a trace.
      std::memcpy(p, pattern.data(), 16);
      std::memcpy(p + count - 4, pattern.data(), 16);
    } else if (count < 4) {
      if (count == 1) {
        *p = pixel;
      } else {
        std::memcpy(p, pattern.data(), 8);
        std::memcpy(p + count - 2, pattern.data(), 8);
      }
    } else {
      size_t done = 0;
      while (done + 8 < count) {
        std::memcpy(p + done, pattern.data(), 32);
        done += 8;
      }
      std::memcpy(p + count - 8, pattern.data(), 32);
    }
  }

  TPixel pixel;
  std::array<uint32_t, 8> pattern{};
};

// Fills columns x0 .. x1 of row y, clipped to the surface.
void FillSpan(const TSurface& s, int64_t y, int64_t x0, int64_t x1, TPixel c);

// Fills columns left .. right - 1 and rows top .. bottom - 1, clipped.
void FillArea(const TSurface& s, int64_t left, int64_t top, int64_t right, int64_t bottom,
              TPixel c);

}  // namespace canvas_detail
