/*
 * Caches two answers for the life of the process: what the processor supports, and that level
 * capped by KELVANE_SIMD. The parsing in between takes both inputs as arguments, so it depends on
 * neither the environment nor the machine.
 */
#include "platform/Simd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

TSimd ProcessorSimd() {
#if defined(__x86_64__)
  static const TSimd simd = [] {
    if (!__builtin_cpu_supports("avx2")) {
      return TSimd::smPlain;
    }
    const bool maskedStores = __builtin_cpu_supports("avx512f") &&
                              __builtin_cpu_supports("avx512bw") &&
                              __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2");
    return maskedStores ? TSimd::smAvx512 : TSimd::smAvx2;
  }();
  return simd;
#else
  return TSimd::smPlain;
#endif
}

TSimd SimdFromSetting(const char* setting, TSimd processor, bool* known) {
  if (known != nullptr) {
    *known = true;
  }
  if (setting == nullptr || *setting == '\0') {
    return processor;
  }
  const std::string_view value(setting);
  for (const TSimd simd : {TSimd::smPlain, TSimd::smAvx2, TSimd::smAvx512}) {
    if (value == SimdName(simd)) {
      // The enumerators run from least to most capable, so the smaller one is the cap: "avx512" on
      // an smAvx2 processor gives smAvx2.
      return std::min(simd, processor);
    }
  }
  if (known != nullptr) {
    *known = false;
  }
  return TSimd::smPlain;
}

TSimd ActiveSimd() {
  // The initialiser runs once even when several threads make the first call, so the warning cannot
  // repeat and later changes to the variable have no effect.
  static const TSimd simd = [] {
    const char* setting = std::getenv("KELVANE_SIMD");
    bool known = true;
    const TSimd chosen = SimdFromSetting(setting, ProcessorSimd(), &known);
    if (!known) {
      std::fprintf(stderr, "KELVANE_SIMD=%s is not one of plain, avx2, avx512: using plain\n",
                   setting);
    }
    return chosen;
  }();
  return simd;
}

const char* SimdName(TSimd simd) {
  switch (simd) {
    case TSimd::smAvx2:
      return "avx2";
    case TSimd::smAvx512:
      return "avx512";
    case TSimd::smPlain:
      break;
  }
  return "plain";
}
