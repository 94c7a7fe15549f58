// The image control's conversion of 24-bit rows to the screen's 32-bit pixels: the AVX2
// path against the portable one, for lengths around its eight-pixel steps, rows starting
// at odd byte offsets and destinations that already hold some, all or none of the
// result (the fast path writes only pixels that differ).

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Simd.h"
#include "platform/controls/ImageConvert.h"

namespace {

TEST(ImageConvert, PortablePixelsAreOpaqueRgb) {
  const std::vector<uint8_t> bgr = {0x01, 0x02, 0x03, 0xFF, 0x00, 0x80};
  std::vector<uint32_t> out(3, 0x12345678u);
  Bgr24ToRgb32Plain(bgr.data(), out.data(), 2);
  EXPECT_EQ(out[0], 0xFF030201u);
  EXPECT_EQ(out[1], 0xFF8000FFu);
  EXPECT_EQ(out[2], 0x12345678u);
}

TEST(ImageConvert, FastPixelsEqualThePortableOnes) {
#if defined(__x86_64__)
  if (ProcessorSimd() < TSimd::Avx2) {
    GTEST_SKIP() << "the processor lacks AVX2, so the fast conversion cannot run here";
  }
  std::mt19937 random(656);
  std::uniform_int_distribution<int> byte(0, 255);
  // Destinations: stale, already the result, the result with every third pixel stale.
  enum class TStart { Stale, Done, PartlyDone };
  for (const int n : {0, 1, 7, 8, 9, 10, 15, 16, 17, 23, 24, 25, 63, 64, 65, 656, 2000}) {
    for (const int offset : {0, 1, 2, 3, 5}) {
      for (const TStart start : {TStart::Stale, TStart::Done, TStart::PartlyDone}) {
        SCOPED_TRACE("n " + std::to_string(n) + ", offset " + std::to_string(offset) + ", start " +
                     std::to_string(static_cast<int>(start)));
        // The source holds exactly the n pixels' bytes after the offset, so a read past
        // them shows under the address sanitizer.
        std::vector<uint8_t> source(static_cast<size_t>(offset) + 3 * static_cast<size_t>(n));
        for (uint8_t& b : source) b = static_cast<uint8_t>(byte(random));
        const uint8_t* src = source.data() + offset;
        std::vector<uint32_t> expected(static_cast<size_t>(n) + 9, 0xDEADBEEFu);
        Bgr24ToRgb32Plain(src, expected.data() + 1, n);
        std::vector<uint32_t> fast(expected.size(), 0xDEADBEEFu);
        for (int i = 0; i < n; ++i) {
          const bool done = start == TStart::Done || (start == TStart::PartlyDone && i % 3 != 0);
          fast[static_cast<size_t>(i) + 1] =
              done ? expected[static_cast<size_t>(i) + 1] : static_cast<uint32_t>(random());
        }
        Bgr24ToRgb32Avx2(src, fast.data() + 1, n);
        ASSERT_EQ(fast, expected);
      }
    }
  }
#else
  GTEST_SKIP() << "no fast conversion on this processor architecture";
#endif
}

}  // namespace
