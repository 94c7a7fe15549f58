#pragma once
// Number texts with the class library's rules: general and fixed formats with
// decimal rounding on the exact binary value, and strict parsing.

#include <stdexcept>
#include <string>

// Raised by StrToFloat for any text that is not a finite number.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TFloatFormat { ffGeneral, ffFixed };

// The decimal separator used by all number texts; '.' unless set otherwise.
// The program takes it from the user's locale at start-up; tests set it directly.
char DecimalSeparator();
void SetDecimalSeparator(char separator);
// Sets the separator from the C library's LC_NUMERIC of the environment's locale, then
// leaves LC_NUMERIC at "C" so that the C library and the toolkit keep reading '.'.
void SetDecimalSeparatorFromLocale();

// Both formats round the exact binary value to decimal, a first dropped digit of 5 or
// more rounding up; NaN and infinities give "NAN", "INF" and "-INF".
// ffGeneral: `precision` significant digits, fixed notation without trailing zeros when
// the magnitude is at least 0.00001 and has at most `precision` integer digits,
// otherwise scientific ("1.5E-6", "1E20") with at least `digits` exponent digits.
// ffFixed: `digits` decimals (at most `precision` significant digits), halves away
// from zero; scientific at `precision` digits when there are more integer digits than
// `precision` ("1E6", "1.23457E6"). A value that rounds to zero has no sign.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// General format with 15 significant digits.
std::string FloatToStr(double value);

// Reads an optional sign, digits with the decimal separator and an optional exponent,
// nothing before or after them. Raises EConvertError on any other text (blanks around
// the number included), on "nan"/"inf" and beyond the double range; a number too small
// for a double reads as 0.
double StrToFloat(const std::string& text);

// C-style integer texts ("%i" and "%u").
std::string IntToStr(int value);
std::string UIntToStr(unsigned value);
