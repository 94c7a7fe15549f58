#pragma once
// A fingerprint of a bitmap's picture, for tests that hold pictures to a record.

#include <cstdint>

#include "platform/Canvas.h"

// FNV-1a over the size and the blue, green and red values of each pixel, row by row.
inline uint64_t BitmapHash(const TBitmap& bitmap) {
  uint64_t hash = 14695981039346656037ULL;
  const auto add = [&hash](uint8_t byte) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  };
  for (const int32_t size : {bitmap.Width(), bitmap.Height()}) {
    for (int shift = 0; shift < 32; shift += 8) {
      add(static_cast<uint8_t>(static_cast<uint32_t>(size) >> shift));
    }
  }
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    const uint32_t* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const TColor color = PixelColor(row[x]);
      add(GetBValue(color));
      add(GetGValue(color));
      add(GetRValue(color));
    }
  }
  return hash;
}
