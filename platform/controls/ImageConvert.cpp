/*
 * Turns rows of 3-byte pixels into opaque 32-bit ones, by AVX2 where ActiveSimd() allows it and
 * pixel by pixel otherwise.
 */
#include "platform/controls/ImageConvert.h"

#include "platform/Simd.h"

void Bgr24ToRgb32Plain(const uint8_t* src, uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i, src += 3) {
    // Bytes 0x10, 0x20, 0x30 give 0xFF302010.
    dst[i] = 0xFF000000u | src[0] | (uint32_t{src[1]} << 8) | (uint32_t{src[2]} << 16);
  }
}

void Bgr24ToRgb32(const uint8_t* src, uint32_t* dst, int n) {
#if defined(__x86_64__)
  if (ActiveSimd() >= TSimd::Avx2) {
    Bgr24ToRgb32Avx2(src, dst, n);
    return;
  }
#endif
  Bgr24ToRgb32Plain(src, dst, n);
}
