#pragma once
// The fast path of TAnalogChannel::MapSamples (private to the channel's sources).

#include <cstdint>

#include "platform/Types.h"

// What the mapping reads of a channel, as plain numbers: the AVX2 path takes these
// rather than the channel, so that it calls none of the channel's inline functions.
struct TMapScales {
  const float* samples;
  int32_t originX;
  int32_t originY;
  float samplePeriod;
  float pixelsPerSecond;
  float position;
  float pixelsPerVolt;
};

#if defined(__x86_64__)
// Defined in AnalogMapAvx2.cpp, built for AVX2: to be called only where ActiveSimd() is
// TSimd::smAvx2 or above.
//
// Points 0 .. 4 k - 1 of the n points of MapSamples, four at a time, by the operations of
// TimeToX and ValueToY in the same order and precision (no fused multiply-add); the
// row is Origin.Y - r worked out in double, exact for any two 32-bit integers, and
// saturated like the 64-bit difference. Returns the index after the last point mapped.
//
// The conversions are first made without the saturation: one that is out of range or
// NaN gives INT32_MIN, and only then are the four points done again with it.
uint32_t MapFour(const TMapScales& channel, uint32_t n, TPoint* points);
#endif
