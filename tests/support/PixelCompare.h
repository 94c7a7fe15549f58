#pragma once
// Expected pictures for pixel tests and their comparison with a bitmap. A failed
// comparison names the first differing pixels and leaves actual, expected and
// difference PNGs in the folder named by KELVANE_TEST_OUTPUT.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "support/PngWriter.h"

// A picture of the size of a bitmap, as the rules say it must look.
class TPicture {
 public:
  TPicture(int32_t width, int32_t height, TColor fill)
      : width_(width),
        height_(height),
        pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Contains(int64_t x, int64_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }
  // Points outside the picture are ignored.
  void Set(int64_t x, int64_t y, TColor color) {
    if (Contains(x, y)) {
      pixels_[Index(x, y)] = color;
    }
  }
  TColor At(int64_t x, int64_t y) const { return pixels_[Index(x, y)]; }

 private:
  size_t Index(int64_t x, int64_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int32_t width_;
  int32_t height_;
  std::vector<TColor> pixels_;
};

// The same picture read back from a bitmap.
inline TPicture PictureOf(const TBitmap& bitmap) {
  TPicture picture(bitmap.Width(), bitmap.Height(), 0);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      picture.Set(x, y, bitmap.Canvas().Pixel(x, y));
    }
  }
  return picture;
}

// Leaves <step>-actual.png, -expected.png and -diff.png (black where they differ) in
// the test output folder, if there is one.
inline void WriteComparison(const std::string& step, const TPicture& actual,
                            const TPicture& expected) {
  const char* dir = std::getenv("KELVANE_TEST_OUTPUT");
  if (dir == nullptr || *dir == '\0') {
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::string name = step;
  for (char& ch : name) {
    const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                       (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
    if (!plain) {
      ch = '_';
    }
  }
  const std::string base = std::string(dir) + "/" + name;
  const int32_t w = actual.Width();
  const int32_t h = actual.Height();
  png_writer::WritePng(base + "-actual.png", w, h,
                       [&](int32_t x, int32_t y) { return actual.At(x, y); });
  png_writer::WritePng(base + "-expected.png", w, h,
                       [&](int32_t x, int32_t y) { return expected.At(x, y); });
  png_writer::WritePng(base + "-diff.png", w, h, [&](int32_t x, int32_t y) {
    return actual.At(x, y) == expected.At(x, y) ? clWhite : clBlack;
  });
}

// Every pixel of the bitmap must equal the picture; `step` names the case.
inline ::testing::AssertionResult SamePixels(const std::string& step, const TBitmap& bitmap,
                                             const TPicture& expected) {
  if (bitmap.Width() != expected.Width() || bitmap.Height() != expected.Height()) {
    return ::testing::AssertionFailure()
           << step << ": bitmap is " << bitmap.Width() << " x " << bitmap.Height() << ", picture "
           << expected.Width() << " x " << expected.Height();
  }
  const TPicture actual = PictureOf(bitmap);
  int mismatches = 0;
  std::ostringstream first;
  for (int32_t y = 0; y < actual.Height(); ++y) {
    for (int32_t x = 0; x < actual.Width(); ++x) {
      if (actual.At(x, y) == expected.At(x, y)) {
        continue;
      }
      if (mismatches++ < 6) {
        first << " (" << x << ", " << y << ") is 0x" << std::hex << actual.At(x, y) << " not 0x"
              << expected.At(x, y) << std::dec << ";";
      }
    }
  }
  if (mismatches == 0) {
    return ::testing::AssertionSuccess();
  }
  WriteComparison(step, actual, expected);
  return ::testing::AssertionFailure()
         << step << ": " << mismatches << " pixels differ:" << first.str();
}
