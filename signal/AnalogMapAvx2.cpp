// The mapping of samples to points four at a time (AVX2). This file alone is compiled
// for AVX2, and only where ActiveSimd() allows it is it called. It calls no inline
// function that other sources share (not even std::numeric_limits), so that no copy of
// one built for AVX2 can stand in for theirs.

#include "signal/AnalogMap.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

namespace {

constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;

// Trunc of four doubles.
__m128i Trunc4(__m256d x) {
  const __m256d min = _mm256_set1_pd(kMin);
  const __m256d max = _mm256_set1_pd(kMax);
  // vminpd and vmaxpd give their second operand when the first is NaN; the NaNs are
  // then cleared to 0.
  const __m256d clamped = _mm256_max_pd(_mm256_min_pd(x, max), min);
  return _mm256_cvttpd_epi32(_mm256_and_pd(clamped, _mm256_cmp_pd(x, x, _CMP_ORD_Q)));
}

}  // namespace

uint32_t MapFour(const TMapScales& channel, uint32_t n, TPoint* points) {
  const __m256d originX = _mm256_set1_pd(channel.originX);
  const __m256d originY = _mm256_set1_pd(channel.originY);
  const __m128i originYs = _mm_set1_epi32(channel.originY);
  const __m256d samplePeriod = _mm256_set1_pd(channel.samplePeriod);
  const __m256d pixelsPerSecond = _mm256_set1_pd(channel.pixelsPerSecond);
  const __m256d position = _mm256_set1_pd(channel.position);
  const __m256d pixelsPerVolt = _mm256_set1_pd(channel.pixelsPerVolt);
  const __m256d half = _mm256_set1_pd(0.5);
  const __m256d sign = _mm256_set1_pd(-0.0);
  const __m256d four = _mm256_set1_pd(4.0);
  const __m128i indefinite = _mm_set1_epi32(kMin);
  const float* samples = channel.samples;
  // The index as a double, exact up to 2^53.
  __m256d index = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
  uint32_t i = 0;
  for (; n - i >= 4; i += 4) {
    const __m256d t = _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_mul_pd(index, samplePeriod)));
    const __m256d xs = _mm256_add_pd(originX, _mm256_mul_pd(t, pixelsPerSecond));
    const __m256d v = _mm256_cvtps_pd(_mm_loadu_ps(samples + i));
    const __m256d scaled =
        _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_mul_pd(_mm256_add_pd(v, position), pixelsPerVolt)));
    // Half away from zero: 0.5 with the sign of s; -0 and NaN end as 0 either way.
    const __m256d rounded = _mm256_add_pd(scaled, _mm256_or_pd(half, _mm256_and_pd(scaled, sign)));
    __m128i x = _mm256_cvttpd_epi32(xs);
    __m128i r = _mm256_cvttpd_epi32(rounded);
    // Origin.Y - r in 32 bits, which overflowed where the operands' signs differ and
    // the result's sign is not the origin's.
    __m128i y = _mm_sub_epi32(originYs, r);
    const __m128i overflow = _mm_and_si128(_mm_xor_si128(originYs, r), _mm_xor_si128(originYs, y));
    const __m128i edge =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(x, indefinite), _mm_cmpeq_epi32(r, indefinite)),
                     _mm_srai_epi32(overflow, 31));
    if (_mm_movemask_epi8(edge) != 0) {
      x = Trunc4(xs);
      r = Trunc4(rounded);
      y = Trunc4(_mm256_sub_pd(originY, _mm256_cvtepi32_pd(r)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(points + i), _mm_unpacklo_epi32(x, y));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(points + i + 2), _mm_unpackhi_epi32(x, y));
    index = _mm256_add_pd(index, four);
  }
  return i;
}

#endif
