#include "platform/NumText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace {

char gDecimalSeparator = '.';

// A double has at most 767 significant decimal digits; asking to_chars for more
// digits than that gives the exact expansion followed by zeros.
constexpr int kExactPrecision = 780;
// The most significant digits any format keeps.
constexpr int kMaxPrecision = 18;
constexpr int kMaxDecimals = 18;
constexpr int kMaxExponentDigits = 4;

// The exact value of a finite, nonzero magnitude as 0.d1d2...dn × 10^exponent, with
// d1 nonzero and dn nonzero.
struct TExactDecimal {
  std::array<char, kExactPrecision + 16> buffer;
  const char* digits = nullptr;
  int count = 0;
  int exponent = 0;
};

void ExpandExactly(double magnitude, TExactDecimal& out) {
  char* first = out.buffer.data();
  const auto result = std::to_chars(first, first + out.buffer.size(), magnitude,
                                    std::chars_format::scientific, kExactPrecision);
  // The buffer holds "d." with the digits and "e-308"; a failure would leave no digits.
  if (result.ec != std::errc()) {
    first[1] = '0';
    out.digits = first + 1;
    out.count = 1;
    out.exponent = 1;
    return;
  }
  // "d.ddd…e±XX": move the leading digit next to the fraction so the digits are contiguous.
  first[1] = first[0];
  const char* e = std::find(first, result.ptr, 'e');
  int count = static_cast<int>(e - (first + 1));
  while (count > 1 && first[count] == '0') {
    --count;
  }
  int power = 0;
  for (const char* p = e + 2; p < result.ptr; ++p) {
    power = power * 10 + (*p - '0');
  }
  if (e[1] == '-') {
    power = -power;
  }
  out.digits = first + 1;
  out.count = count;
  out.exponent = power + 1;
}

// The exact decimal rounded to its first `keep` significant digits, a first dropped
// digit of 5 or more rounding up. Zero when count is 0.
struct TRounded {
  std::array<char, kMaxPrecision> digits{};
  int count = 0;
  int exponent = 0;
};

TRounded RoundExact(const TExactDecimal& exact, int keep) {
  TRounded r;
  if (keep < 0) {
    return r;
  }
  const int kept = std::min(keep, exact.count);
  std::copy_n(exact.digits, kept, r.digits.begin());
  r.count = kept;
  r.exponent = exact.exponent;
  if (keep < exact.count && exact.digits[keep] >= '5') {
    int i = kept - 1;
    while (i >= 0 && r.digits[static_cast<size_t>(i)] == '9') {
      --i;
    }
    if (i < 0) {
      // All kept digits were 9 (or none was kept): the value gains a digit.
      r.digits[0] = '1';
      r.count = 1;
      ++r.exponent;
      return r;
    }
    ++r.digits[static_cast<size_t>(i)];
    r.count = i + 1;
  }
  while (r.count > 0 && r.digits[static_cast<size_t>(r.count) - 1] == '0') {
    --r.count;
  }
  return r;
}

char DigitAt(const TRounded& r, int index) {
  return index >= 0 && index < r.count ? r.digits[static_cast<size_t>(index)] : '0';
}

// d[.ddd]E[-]x with at least `exponentDigits` exponent digits.
void AppendScientific(std::string& out, const TRounded& r, int exponentDigits) {
  out += r.digits[0];
  if (r.count > 1) {
    out += gDecimalSeparator;
    out.append(r.digits.data() + 1, static_cast<size_t>(r.count) - 1);
  }
  out += 'E';
  int power = r.exponent - 1;
  if (power < 0) {
    out += '-';
  }
  std::array<char, 8> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), std::abs(power));
  // A double's decimal exponent has at most three digits: the text always fits.
  char* end = result.ec == std::errc() ? result.ptr : text.data();
  const auto length = static_cast<int>(end - text.data());
  if (exponentDigits > length) {
    out.append(static_cast<size_t>(exponentDigits - length), '0');
  }
  out.append(text.data(), end);
}

// Integer digits, then `decimals` decimals (trailing zeros included).
void AppendFixed(std::string& out, const TRounded& r, int decimals) {
  if (r.exponent <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < r.exponent; ++i) {
      out += DigitAt(r, i);
    }
  }
  if (decimals > 0) {
    out += gDecimalSeparator;
    for (int i = 0; i < decimals; ++i) {
      out += DigitAt(r, r.exponent + i);
    }
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void RaiseNotAFloat(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid floating point value");
}

}  // namespace

char DecimalSeparator() {
  return gDecimalSeparator;
}

void SetDecimalSeparator(char separator) {
  gDecimalSeparator = separator;
}

void SetDecimalSeparatorFromLocale() {
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const std::lconv* conv = std::localeconv();
    const char* point = conv != nullptr ? conv->decimal_point : nullptr;
    // A separator of several bytes cannot be one char; such locales keep '.'.
    if (point != nullptr && point[0] != '\0' && point[1] == '\0' &&
        std::ispunct(static_cast<unsigned char>(point[0])) != 0 && point[0] != '+' &&
        point[0] != '-') {
      gDecimalSeparator = point[0];
    }
  }
  // The C library, and the toolkit above it, must go on reading and writing '.'.
  std::setlocale(LC_NUMERIC, "C");
}

// Both formats round the exact binary value in decimal, half up on the expansion (so a
// tie is only an exact tie: 0.09765625 gives 0.0976563 at six digits), unlike printf.
// A value that rounds to zero is written without a sign, as is -0.
//
// Scientific notation in both formats is the same: the rounded significant digits
// without trailing zeros, "E", a "-" only for a negative exponent, then the exponent
// without leading zeros ("1E20", "9.99999974737875E-6", "1.23457E6"). In the general
// format `digits` is the least number of exponent digits (0 to 4, zeros in front), as
// in the class library; FloatToStr passes 0. In the fixed format `digits` counts the
// decimals, so the exponent there has no padding.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  if (std::isnan(value)) {
    return "NAN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-INF" : "INF";
  }
  precision = std::clamp(precision, 1, kMaxPrecision);
  const bool general = format == TFloatFormat::ffGeneral;
  digits =
      general ? std::clamp(digits, 0, kMaxExponentDigits) : std::clamp(digits, 0, kMaxDecimals);

  TRounded rounded;
  if (value != 0) {
    TExactDecimal exact;
    ExpandExactly(std::fabs(value), exact);
    // The fixed format keeps `digits` decimals but never more than `precision`
    // significant digits; the value is rounded once, at the earlier of the two places.
    const int keep = general ? precision : std::min(precision, exact.exponent + digits);
    rounded = RoundExact(exact, keep);
  }

  std::string out;
  if (rounded.count > 0 && value < 0) {
    out += '-';
  }
  if (general) {
    if (rounded.count == 0) {
      out += '0';
    } else if (rounded.exponent > precision || rounded.exponent < -4) {
      AppendScientific(out, rounded, digits);
    } else {
      AppendFixed(out, rounded, std::max(0, rounded.count - rounded.exponent));
    }
  } else if (rounded.count > 0 && rounded.exponent > precision) {
    // More integer digits than the precision; `keep` was `precision` in this case.
    AppendScientific(out, rounded, 0);
  } else {
    AppendFixed(out, rounded, digits);
  }
  return out;
}

std::string FloatToStr(double value) {
  return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0);
}

double StrToFloat(const std::string& text) {
  // Syntax: [sign] digits with at most one separator (at least one digit) [e [sign] digits],
  // the whole text: a blank before or after the number is as foreign as a letter.
  const size_t end = text.size();
  size_t i = 0;
  const bool negative = i < end && text[i] == '-';
  if (i < end && (text[i] == '-' || text[i] == '+')) {
    ++i;
  }
  const size_t mantissa = i;
  size_t separator = end;
  size_t digitCount = 0;
  for (; i < end; ++i) {
    if (IsDigit(text[i])) {
      ++digitCount;
    } else if (text[i] == gDecimalSeparator && separator == end) {
      separator = i;
    } else {
      break;
    }
  }
  if (digitCount == 0) {
    RaiseNotAFloat(text);
  }
  const size_t mantissaEnd = i;
  // The exponent, saturated far beyond any double's range.
  int64_t power = 0;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negativePower = i < end && text[i] == '-';
    if (i < end && (text[i] == '-' || text[i] == '+')) {
      ++i;
    }
    const size_t powerDigits = i;
    for (; i < end && IsDigit(text[i]); ++i) {
      power = std::min<int64_t>(power * 10 + (text[i] - '0'), 1'000'000'000);
    }
    if (i == powerDigits) {
      RaiseNotAFloat(text);
    }
    if (negativePower) {
      power = -power;
    }
  }
  if (i != end) {
    RaiseNotAFloat(text);
  }

  // from_chars reads '.', a leading '-' but no '+'.
  std::string copy;
  const char* first = text.data() + mantissa;
  const char* last = text.data() + end;
  if (separator != end && gDecimalSeparator != '.') {
    copy.assign(first, last);
    copy[separator - mantissa] = '.';
    first = copy.data();
    last = copy.data() + copy.size();
  }
  double value = 0;
  const auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range either way: the power of ten of the leading nonzero digit tells an
    // overflow (an error) from an underflow (zero).
    const size_t integerEnd = separator != end ? separator : mantissaEnd;
    size_t k = mantissa;
    while (k < mantissaEnd && (text[k] == '0' || k == separator)) {
      ++k;
    }
    const int64_t lead = k < integerEnd ? static_cast<int64_t>(integerEnd - k) - 1
                                        : -static_cast<int64_t>(k - integerEnd);
    if (k < mantissaEnd && lead + power >= 0) {
      RaiseNotAFloat(text);
    }
    value = 0;
  } else if (result.ec != std::errc() || result.ptr != last) {
    RaiseNotAFloat(text);
  }
  return negative ? -value : value;
}

std::string IntToStr(int value) {
  std::array<char, 16> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  // Any int fits; a failure would give no digits.
  return {text.data(), result.ec == std::errc() ? result.ptr : text.data()};
}

std::string UIntToStr(unsigned value) {
  std::array<char, 16> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  // Any int fits; a failure would give no digits.
  return {text.data(), result.ec == std::errc() ? result.ptr : text.data()};
}
