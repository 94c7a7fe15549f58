#pragma once
// Which instruction sets the fast paths (the two-pixel trace, the mapping of samples to
// points) may use: one decision for the whole process, taken the first time it is
// asked.
//
// It is the most the processor offers, lowered by the environment variable
// KELVANE_SIMD: "plain" takes the portable paths everywhere, "avx2" leaves out the
// AVX-512 path, "avx512" changes nothing. The variable never raises the level above what
// the processor has. A value it does not know counts as "plain", the choice that runs
// everywhere, and is reported once on the standard error. Every path gives the same
// pixels and points; the variable lets the portable paths be tested and timed on any
// machine.

enum class TSimd { smPlain, smAvx2, smAvx512 };

// What the processor offers: Avx2 with AVX2, Avx512 with AVX2, AVX-512 F, BW and VL and
// BMI2 (the byte-masked stores of the trace path).
TSimd ProcessorSimd();

// The level the fast paths use: ProcessorSimd() lowered by KELVANE_SIMD.
TSimd ActiveSimd();

// The level a value of KELVANE_SIMD gives on a processor that offers `processor`:
// null or empty leaves it; `known` (if given) says whether the value was one of
// "plain", "avx2" and "avx512".
TSimd SimdFromSetting(const char* setting, TSimd processor, bool* known = nullptr);

// "plain", "avx2" or "avx512".
const char* SimdName(TSimd simd);
