#pragma once
// The conversion of the canvas's 24-bit rows into the screen's 32-bit pixels, for the
// image control (private to the controls' sources).

#include <cstdint>

// Writes n pixels of blue, green, red bytes as 32-bit 0xffRRGGBB, on the fastest path
// that ActiveSimd() allows.
void Bgr24ToRgb32(const uint8_t* src, uint32_t* dst, int n);

// The portable path.
void Bgr24ToRgb32Plain(const uint8_t* src, uint32_t* dst, int n);

#if defined(__x86_64__)
// Defined in ImageConvertAvx2.cpp, built for AVX2: to be called only where ActiveSimd()
// is TSimd::Avx2 or above. Eight pixels at a time, writing only the destination pixels
// that differ (the window's backing store is shared with the display server, and from
// one move of a trace to the next most of a graph stays as it was).
void Bgr24ToRgb32Avx2(const uint8_t* src, uint32_t* dst, int n);
#endif
