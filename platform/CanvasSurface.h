#pragma once
// The bitmap's memory as the canvas's drawing code sees it, and runs of one colour
// (private to the canvas's sources).

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/Canvas.h"

namespace canvas_detail {

struct TPixel {
  uint8_t b;
  uint8_t g;
  uint8_t r;
};

inline TPixel ToPixel(TColor color) {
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

inline TSurface SurfaceOf(TBitmap& bitmap) {
  return {bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride()};
}

// Writes `count` pixels of one colour from p on.
void FillRun(uint8_t* p, int64_t count, TPixel c);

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
void FillSpan(const TSurface& s, int64_t y, int64_t x0, int64_t x1, TPixel c);

// Fills columns left .. right - 1 and rows top .. bottom - 1, clipped.
void FillArea(const TSurface& s, int64_t left, int64_t top, int64_t right, int64_t bottom,
              TPixel c);

}  // namespace canvas_detail
