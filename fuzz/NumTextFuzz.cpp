// libFuzzer target for the number texts: any input either parses to a finite number
// or raises EConvertError, and formatting any double never fails.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/NumText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte picks the decimal separator, so both common locales are explored.
  SetDecimalSeparator((data[0] & 1) != 0 ? ',' : '.');
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  try {
    const double value = StrToFloat(text);
    if (!std::isfinite(value)) {
      std::abort();  // a number text must never produce NaN or infinity
    }
    // What was read formats and reads back to the same value at full precision.
    const std::string general = FloatToStrF(value, TFloatFormat::ffGeneral, 17, 0);
    if (StrToFloat(general) != value) {
      std::abort();
    }
  } catch (const EConvertError&) {
    // Rejected text: the expected outcome for anything that is not a number.
  }

  // Any 8 bytes as a double, through every format and a range of precisions and digits.
  if (size >= 10) {
    double raw = 0;
    std::memcpy(&raw, data + 2, sizeof raw);
    const int precision = data[1] % 20;
    const int digits = data[0] % 20;
    (void)FloatToStr(raw);
    (void)FloatToStrF(raw, TFloatFormat::ffGeneral, precision, digits);
    (void)FloatToStrF(raw, TFloatFormat::ffFixed, precision, digits);
  }
  return 0;
}
