// The image conversion eight pixels at a time (AVX2). This file alone is compiled for
// AVX2, and only where ActiveSimd() allows it is it called. It calls no inline function
// that other sources share, so that no copy of one built for AVX2 can stand in for theirs.

#include "platform/controls/ImageConvert.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstddef>

// The 24 bytes of eight pixels are read as 16 from the first pixel and 16 from the
// fifth, and each lane spreads its first 12 bytes over 16. A read stays within the n
// pixels' bytes.
void Bgr24ToRgb32Avx2(const uint8_t* src, uint32_t* dst, int n) {
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0,
                                          1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; 3 * i + 28 <= 3 * n; i += 8) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + ptrdiff_t{3} * i));
    const __m128i fifth =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + ptrdiff_t{3} * i + 12));
    const __m256i pixels =
        _mm256_or_si256(_mm256_shuffle_epi8(_mm256_set_m128i(fifth, first), spread), opaque);
    // Only pixels that differ from what the destination holds are written.
    auto* const at = reinterpret_cast<__m256i*>(dst + i);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(pixels, _mm256_loadu_si256(at))) != -1) {
      _mm256_storeu_si256(at, pixels);
    }
  }
  Bgr24ToRgb32Plain(src + ptrdiff_t{3} * i, dst + i, n - i);
}

#endif
