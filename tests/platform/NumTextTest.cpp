/*
 * Checks the conversion of numbers to text and back, including rounding, choice of notation, the
 * decimal separator and rejected input. Fixed tables hold the expected texts for known values.
 * Random doubles are compared with a slow exact reference: ExactDigits expands the binary value,
 * RoundHalfUp cuts it to the wanted precision, and DigitsOfText brings the formatted text to the
 * same digits-and-power form. The separator is shared state that outlives a call, so tests that
 * change it use the NumTextTest fixture, and the others rely on it being a point.
 */
#include "platform/NumText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace {

constexpr auto ffGeneral = TFloatFormat::ffGeneral;
constexpr auto ffFixed = TFloatFormat::ffFixed;

// Tests that change the separator put '.' back whatever happens.
class NumTextTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDecimalSeparator('.'); }
};

struct FormatCase {
  const char* name;
  double value;
  TFloatFormat format;
  int precision;
  int digits;
  const char* expected;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages in
// place of the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

double Widened(float f) {
  return static_cast<double>(f);
}

const FormatCase kFormatCases[] = {
    // Phase readout: whole degrees, fixed, precision 3.
    {"phase -90", -90, ffFixed, 3, 0, "-90"},
    {"phase -1", -1, ffFixed, 3, 0, "-1"},
    {"phase 0", 0, ffFixed, 3, 0, "0"},
    {"phase 90", 90, ffFixed, 3, 0, "90"},
    // Acquisition period in milliseconds.
    {"period 97.65625 ms", 0.09765625 * 1000, ffFixed, 6, 0, "98"},
    {"period 10000 ms", 10.0 * 1000, ffFixed, 6, 0, "10000"},
    // Axis numbers: whole numbers, halves away from zero, scientific above six digits.
    {"axis 3.5", 3.5, ffFixed, 6, 0, "4"},
    {"axis 0.5", 0.5, ffFixed, 6, 0, "1"},
    {"axis 0.4999", 0.4999, ffFixed, 6, 0, "0"},
    {"axis -0.5", -0.5, ffFixed, 6, 0, "-1"},
    {"axis -3.5", -3.5, ffFixed, 6, 0, "-4"},
    {"axis -0.4 has no sign", -0.4, ffFixed, 6, 0, "0"},
    {"axis -0 has no sign", -0.0, ffFixed, 6, 0, "0"},
    {"axis 9 x float 0.05", 9 * Widened(0.05F), ffFixed, 6, 0, "0"},
    {"axis 10 x float 0.05", 10 * Widened(0.05F), ffFixed, 6, 0, "1"},
    {"axis 999999.4", 999999.4, ffFixed, 6, 0, "999999"},
    {"axis 999999.5 gains a digit", 999999.5, ffFixed, 6, 0, "1E6"},
    {"axis 1000000", 1e6, ffFixed, 6, 0, "1E6"},
    {"axis 1234567", 1234567, ffFixed, 6, 0, "1.23457E6"},
    {"axis -2500000", -2.5e6, ffFixed, 6, 0, "-2.5E6"},
    // Fixed format with decimals; the value is rounded at the earlier of `digits`
    // decimals and `precision` significant digits.
    {"fixed 2.5 two decimals", 2.5, ffFixed, 6, 2, "2.50"},
    {"fixed 0.125 tie up", 0.125, ffFixed, 6, 2, "0.13"},
    {"fixed -0.125 tie away", -0.125, ffFixed, 6, 2, "-0.13"},
    {"fixed 1.005 lies below the tie", 1.005, ffFixed, 15, 2, "1.00"},
    {"fixed -0.001 to zero", -0.001, ffFixed, 6, 2, "0.00"},
    {"fixed zero three decimals", 0, ffFixed, 6, 3, "0.000"},
    {"fixed precision caps digits", 123.456, ffFixed, 4, 2, "123.50"},
    {"fixed 0.0009 rounds to one", 0.0009, ffFixed, 6, 3, "0.001"},
    // Timebase labels, general with precision 6.
    {"rate 10.24", 1 / 0.09765625, ffGeneral, 6, 2, "10.24"},
    {"period 0.09765625 rounds the exact 5 up", 0.09765625, ffGeneral, 6, 2, "0.0976563"},
    {"period 0.1", 100 * 0.001, ffGeneral, 6, 2, "0.1"},
    {"rate 10", 1 / (100 * 0.001), ffGeneral, 6, 2, "10"},
    // General format: rounding on the exact binary value.
    {"general 0.125 tie up", 0.125, ffGeneral, 2, 0, "0.13"},
    {"general 2.675 lies below the tie", 2.675, ffGeneral, 3, 0, "2.67"},
    {"general 0.15 lies below the tie", 0.15, ffGeneral, 1, 0, "0.1"},
    {"general 0.45 lies above the tie", 0.45, ffGeneral, 1, 0, "0.5"},
    {"general 999999.4", 999999.4, ffGeneral, 6, 0, "999999"},
    {"general 999999.5 gains a digit", 999999.5, ffGeneral, 6, 0, "1E6"},
    {"general 9.5 gains a digit", 9.5, ffGeneral, 1, 0, "1E1"},
    {"general 0.00001 is fixed", 0.00001, ffGeneral, 15, 0, "0.00001"},
    {"general 0.000012345", 0.000012345, ffGeneral, 15, 0, "0.000012345"},
    {"general 0.0000099999 rounds up to fixed", 0.0000099999, ffGeneral, 4, 0, "0.00001"},
    {"general 1.5E-7", 1.5e-7, ffGeneral, 15, 0, "1.5E-7"},
    {"general exponent digits", 1.5e-7, ffGeneral, 6, 2, "1.5E-07"},
    {"general exponent digits positive", 1.5e20, ffGeneral, 6, 3, "1.5E020"},
    {"general exponent longer than digits", 1e-300, ffGeneral, 6, 2, "1E-300"},
    {"general -0", -0.0, ffGeneral, 15, 0, "0"},
    {"general negative", -1234.5, ffGeneral, 15, 0, "-1234.5"},
    {"general negative scientific", -1e-7, ffGeneral, 15, 0, "-1E-7"},
    {"general 15 integer digits", 1e14, ffGeneral, 15, 0, "100000000000000"},
    {"general 16 integer digits", 1e15, ffGeneral, 15, 0, "1E15"},
    {"general large", 123456789012345680.0, ffGeneral, 15, 0, "1.23456789012346E17"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), ffGeneral, 15, 0, "NAN"},
    {"infinity", std::numeric_limits<double>::infinity(), ffFixed, 6, 0, "INF"},
    {"minus infinity", -std::numeric_limits<double>::infinity(), ffGeneral, 15, 0, "-INF"},
};

class FloatToStrFCase : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrFCase, Writes) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.expected);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and needs each name
// to be unique. Case names must therefore differ by more than which punctuation they use: "phase
// -90" becomes phase__90 and stays apart from phase_90.
std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) != 0 ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, FloatToStrFCase, ::testing::ValuesIn(kFormatCases), CaseName);

struct ShortCase {
  double value;
  const char* expected;
};

TEST(FloatToStr, FifteenSignificantDigits) {
  // Fifteen digits are few enough to hide the error of double arithmetic, as with 0.1 + 0.2, but
  // enough to show that a value was once a float.
  const ShortCase cases[] = {
      {Widened(0.05F), "0.0500000007450581"},  // one step of a float position
      {Widened(0.168F), "0.167999997735023"},
      {Widened(0.00001F), "9.99999974737875E-6"},
      {Widened(10 * (0.1 * 0.5)), "0.5"},  // ten steps, rounded once to a float
      {Widened(static_cast<float>(1200 * (0.1 * 0.5))), "60"},
      {Widened(static_cast<float>(-1200 * (0.1 * 0.5))), "-60"},
      {3 * (0.1 * 500), "150"},
      {1 * (0.1 * 0.5), "0.05"},  // trigger level steps are doubles
      {3 * (0.1 * 0.5), "0.15"},
      {1e20, "1E20"},
      {0, "0"},
      {DBL_MAX, "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
  };
  for (const ShortCase& c : cases) EXPECT_EQ(FloatToStr(c.value), c.expected) << c.expected;
}

// The timebase tab at an acquisition period of 0.09765625 s and 10 divisions, each
// item's figures derived by the frame's rules.
TEST(FloatToStr, TimebaseTable) {
  struct Row {
    double timePerDiv;
    const char* intervals;
    const char* rate;
    const char* period;
    const char* window;
  };
  const Row rows[] = {
      {0.05, "5", "10.24", "0.0976563", "0.5"}, {0.1, "10", "10.24", "0.0976563", "1"},
      {0.2, "20", "10.24", "0.0976563", "2"},   {0.5, "51", "10.24", "0.0976563", "5"},
      {1, "102", "10.24", "0.0976563", "10"},   {2, "205", "10.24", "0.0976563", "20"},
      {5, "512", "10.24", "0.0976563", "50"},   {10, "1000", "10", "0.1", "100"},
      {20, "1000", "5", "0.2", "200"},          {50, "1000", "2", "0.5", "500"},
  };
  const double acquisition = 0.09765625;
  for (const Row& row : rows) {
    const double window = 10 * row.timePerDiv;
    // The display period is the acquisition period until the window spans 1000 of them, then a
    // thousandth of the window. At 5 s per division the window is 50 s, or 512 periods, and the
    // rate stays 10.24; at 10 s it is 100 s, or 1024 periods, so the period becomes 0.1 and the
    // rate 10.
    const double display = window / acquisition < 1000 ? acquisition : window * 0.001;
    // The count includes both end points, hence the 1 taken off again below. For 0.5 s per
    // division, 5 / 0.09765625 is 51.2, which gives 51 intervals.
    const auto count = static_cast<unsigned>(RoundToInt(window / display) + 1);
    SCOPED_TRACE(row.window);
    EXPECT_EQ(UIntToStr(count - 1), row.intervals);
    EXPECT_EQ(FloatToStrF(1 / display, ffGeneral, 6, 2), row.rate);
    EXPECT_EQ(FloatToStrF(display, ffGeneral, 6, 2), row.period);
    EXPECT_EQ(FloatToStr(window), row.window);
  }
}

TEST_F(NumTextTest, SeparatorIsUsedBothWays) {
  SetDecimalSeparator(',');
  EXPECT_EQ(DecimalSeparator(), ',');
  EXPECT_EQ(FloatToStr(Widened(0.05F)), "0,0500000007450581");
  EXPECT_EQ(FloatToStrF(1.5e-7, ffGeneral, 6, 0), "1,5E-7");
  EXPECT_EQ(FloatToStrF(2.5, ffFixed, 6, 2), "2,50");
  EXPECT_EQ(FloatToStrF(1234567, ffFixed, 6, 0), "1,23457E6");
  EXPECT_EQ(StrToFloat("-1,5"), -1.5);
  EXPECT_EQ(StrToFloat(",5e1"), 5);
  // The point is no longer accepted as an alternative once the separator is a comma.
  EXPECT_THROW(StrToFloat("1.5"), EConvertError);
}

TEST_F(NumTextTest, SeparatorFromLocaleKeepsTheCLibraryOnPoint) {
  const char* saved = std::getenv("LC_ALL");
  // Copied before setenv, which may invalidate the string getenv returned; afterwards the saved
  // pointer is only compared with null.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("LC_ALL", "C", 1);
  // Starting from a comma proves that the next call really sets the point.
  SetDecimalSeparator(',');
  SetDecimalSeparatorFromLocale();
  EXPECT_EQ(DecimalSeparator(), '.');
  // A null locale argument only queries the current setting.
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(numeric, nullptr);
  EXPECT_STREQ(numeric, "C");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  if (saved != nullptr) {
    setenv("LC_ALL", previous.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

TEST(StrToFloat, ReadsNumbers) {
  struct ReadCase {
    const char* text;
    double expected;
  };
  // Values too small for a double read as zero without an error, while subnormal ones such as
  // 1e-310 keep their value. The comparison treats -0 and 0 as equal, so the sign of an
  // underflowed negative is not checked.
  const ReadCase cases[] = {
      {"0", 0},
      {"5.", 5},
      {".5", 0.5},
      {"-2.5", -2.5},
      {"+3", 3},
      {"42", 42},
      {"1e3", 1000},
      {"1E-3", 0.001},
      {"2.5e+2", 250},
      {"-0.05", -0.05},
      {"007", 7},
      {"1e-400", 0},
      {"-1e-400", 0},
      {"1e308", 1e308},
      {"0.1", 0.1},
      {"1e-310", 1e-310},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(StrToFloat(c.text), c.expected) << c.text;
  // All 309 integer digits of the largest double.
  EXPECT_EQ(StrToFloat("17976931348623157" + std::string(292, '0')), DBL_MAX);
  // This lies more than half a step above DBL_MAX, so it can't round down to it and counts as
  // overflow.
  EXPECT_THROW(StrToFloat("17976931348623159" + std::string(292, '0')), EConvertError);
}

// Nine significant digits are enough to identify a float, so the fifteen that FloatToStr writes
// narrow back to the same one.
TEST(StrToFloat, PositionTextReadsBackToTheSameFloat) {
  for (float f : {0.05F, 0.168F, 0.00001F, -59.95F, 1e-30F, 3.4e38F})
    EXPECT_EQ(static_cast<float>(StrToFloat(FloatToStr(Widened(f)))), f) << f;
}

TEST(StrToFloat, RejectsWhatIsNotANumber) {
  // Surrounding blanks, hexadecimal, a type suffix and the names of the special values are all
  // refused, so the NAN and INF that FloatToStrF writes do not read back. Overflow is an error
  // too, unlike underflow.
  const char* texts[] = {"",         " ",       "-",      "+",     "abc", "1.2.3", "1e",   "1e+",
                         "e5",       ".",       "-.",     ".e1",   "--1", "+-1",   "1 5",  "1,5",
                         "0x10",     "1.5f",    "1e5.5",  "nan",   "NAN", "inf",   "-inf", "INF",
                         "infinity", "1e400",   "-1e400", "1e309", "\t1", "1\n",   "5e-",  " 1",
                         "1 ",       "  1.5  ", " -2",    "-2 ",   "1e5 "};
  for (const char* text : texts)
    EXPECT_THROW(StrToFloat(text), EConvertError) << '"' << text << '"';
}

TEST(StrToFloat, MessageQuotesTheText) {
  try {
    StrToFloat("abc");
    // Reached only if nothing was thrown; without it the test would pass silently.
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
  }
}

TEST(StrToFloat, LongTexts) {
  // Neither the digit count nor the exponent alone decides the result. In the first mixed case the
  // 1 stands at 10^-100001, and an exponent of 100002 brings it to 10. An exponent with 100000
  // zeros after its 1 would overflow any integer type, yet must still give an error when positive
  // and zero when negative.
  const size_t n = 100000;
  EXPECT_EQ(StrToFloat(std::string(n, '0')), 0);
  EXPECT_THROW(StrToFloat(std::string(n, '9')), EConvertError);
  EXPECT_THROW(StrToFloat(std::string(n, 'x')), EConvertError);
  EXPECT_THROW(StrToFloat(std::string(n, '.')), EConvertError);
  EXPECT_EQ(StrToFloat("0." + std::string(n, '0') + "1e100002"), 10);
  EXPECT_EQ(StrToFloat("0." + std::string(n, '0') + "1"), 0);
  EXPECT_EQ(StrToFloat("1" + std::string(n, '0') + "e-100000"), 1);
  EXPECT_EQ(StrToFloat("1e" + std::string(n, '0')), 1);
  EXPECT_THROW(StrToFloat("1e1" + std::string(n, '0')), EConvertError);
  EXPECT_EQ(StrToFloat("1e-1" + std::string(n, '0')), 0);
  EXPECT_THROW(StrToFloat(std::string(n, ' ') + "2.5" + std::string(n, ' ')), EConvertError);
}

TEST(IntToStr, CFormats) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-90), "-90");
  // The magnitude of the smallest int does not fit in an int, so plain negation would overflow.
  EXPECT_EQ(IntToStr(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(IntToStr(std::numeric_limits<int>::max()), "2147483647");
  EXPECT_EQ(UIntToStr(512), "512");
  EXPECT_EQ(UIntToStr(std::numeric_limits<unsigned>::max()), "4294967295");
}

// Slow reference for the exact decimal value of a positive finite double: the integer
// mantissa times a power of two, or times a power of five over a power of ten, by long
// multiplication in base 10^9. Returns the significant digits; value = 0.digits × 10^power.
std::string ExactDigits(double x, int& power) {
  int e2 = 0;
  const double m = std::frexp(x, &e2);
  // frexp gives m in [0.5, 1) with at most 53 significant bits, so scaling by 2^53 yields an exact
  // integer and x = mantissa × 2^e2 after the adjustment below. This holds for subnormals as well.
  auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
  e2 -= 53;
  std::vector<uint64_t> limbs;  // little-endian, base 10^9
  constexpr uint64_t kBase = 1000000000;
  for (; mantissa != 0; mantissa /= kBase) limbs.push_back(mantissa % kBase);
  auto multiply = [&limbs](uint64_t factor) {
    uint64_t carry = 0;
    for (uint64_t& limb : limbs) {
      // A limb is below 10^9 and the factor at most 2^29, so product and carry fit easily in 64
      // bits.
      const uint64_t product = limb * factor + carry;
      limb = product % kBase;
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs.push_back(carry % kBase);
  };
  for (int k = std::abs(e2); k > 0;) {
    // 2^29 and 5^12 are the largest powers of 2 and 5 below 10^9, which keeps the number of passes
    // low. For a negative e2 the factor is 5 because 2^-k = 5^k / 10^k; the division by 10^k is
    // left to power.
    const int step = std::min(k, e2 > 0 ? 29 : 12);
    uint64_t factor = 1;
    for (int i = 0; i < step; ++i) factor *= e2 > 0 ? 2 : 5;
    multiply(factor);
    k -= step;
  }
  std::string digits = std::to_string(limbs.back());
  for (size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    // Every limb but the top one stands for nine digits, so its leading zeros must be restored:
    // limbs 5 and 12, lowest first, read 12000000005.
    digits += std::string(9 - part.size(), '0') + part;
  }
  // For 0.5 the integer is 5 × 10^52, which has 53 digits, and e2 is -53, so power is 0 and the
  // digits shrink to 5.
  power = static_cast<int>(digits.size()) + std::min(e2, 0);
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// The significant digits and power of a general-format text, whatever its notation.
std::string DigitsOfText(const std::string& text, int& power) {
  // Needs a positive, nonzero number, since a minus sign would be taken for a digit and a zero has
  // no leading digit to find. For 0.00125 the digits are 000125 with one before the point and
  // three leading zeros, so power is 1 - 3 = -2. For 1.5E-7 it is 1 - 7 = -6.
  const size_t e = text.find('E');
  const std::string mantissa = text.substr(0, e);
  const size_t point = mantissa.find('.');
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  const size_t lead = digits.find_first_not_of('0');
  const int integerDigits = static_cast<int>(point == std::string::npos ? digits.size() : point);
  power = integerDigits - static_cast<int>(lead);
  if (e != std::string::npos) power += std::stoi(text.substr(e + 1));
  digits = digits.substr(lead);
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// Rounds the reference digits half up at `keep` digits.
std::string RoundHalfUp(std::string digits, int keep, int& power) {
  if (static_cast<int>(digits.size()) <= keep) return digits;
  // One digit decides, because the reference digits are exact: 5 or more means at or above the
  // tie.
  const bool up = digits[static_cast<size_t>(keep)] >= '5';
  digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
    // The carry ran past the first digit. Rounding 9996 to three digits leaves 000, which becomes
    // 1000 with power one higher, and then 1 once the trailing zeros go.
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      ++power;
    } else {
      ++digits[static_cast<size_t>(i)];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// Takes a positive finite x. Digits and power are compared separately, so either notation passes
// and only the rounding is judged.
void ExpectMatchesReference(double x, int precision) {
  int power = 0;
  std::string expected = ExactDigits(x, power);
  expected = RoundHalfUp(expected, precision, power);
  const std::string text = FloatToStrF(x, ffGeneral, precision, 0);
  int textPower = 0;
  const std::string digits = DigitsOfText(text, textPower);
  EXPECT_EQ(digits, expected) << text << " precision " << precision;
  EXPECT_EQ(textPower, power) << text << " precision " << precision;
}

TEST(FloatToStrF, GeneralDigitsMatchExactReference) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> precision(1, 17);
  for (int i = 0; i < 3000; ++i) {
    double x = 0;
    // Clearing the sign bit keeps x positive, as the reference needs. Random bit patterns spread
    // over the whole exponent range, and the fixed seed repeats the same sequence on each run.
    const uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFULL;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x) || x == 0) continue;
    ExpectMatchesReference(x, precision(random));
  }
}

// Exact ties: odd multiples of a power of two end in 5, and cutting just before that
// digit must round up, where printf would round half to even.
TEST(FloatToStrF, ExactTiesRoundUp) {
  std::mt19937_64 random(7);
  int ties = 0;
  for (int n = 1; n <= 40; ++n) {
    for (int j = 0; j < 20; ++j) {
      const double x = std::ldexp(static_cast<double>(2 * (random() % 100000) + 1), -n);
      int power = 0;
      const auto count = static_cast<int>(ExactDigits(x, power).size());
      // A single digit, as in 0.5, leaves nothing to cut, and more than 18 would need a precision
      // above 17. For 0.125 the count is 3, so it is formatted at precision 2 and must give 0.13.
      if (count < 2 || count > 18) continue;
      ExpectMatchesReference(x, count - 1);
      ++ties;
    }
  }
  // Guards against the filter above skipping so many of the 800 draws that little is tested.
  EXPECT_GT(ties, 300);
}

TEST(StrToFloat, ReadsBackSeventeenDigits) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 2000; ++i) {
    double x = 0;
    const uint64_t bits = random();
    std::memcpy(&x, &bits, sizeof x);
    // Infinities would be rejected by StrToFloat, and a NaN never equals itself. Negative values
    // stay in, and 17 significant digits are enough to tell any two doubles apart.
    if (!std::isfinite(x)) continue;
    EXPECT_EQ(StrToFloat(FloatToStrF(x, ffGeneral, 17, 0)), x);
  }
}

}  // namespace
