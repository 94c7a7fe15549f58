/*
 * Pins down the conversions between single-byte ANSI text, UTF-16 and UTF-8. A table of bytes with
 * their expected code unit and UTF-8 form goes through all four functions, and then all 256 byte
 * values are converted to each form and back. Two further tests cover the lossy direction, where a
 * character without a byte, or input that is not well formed, turns into question marks. Their
 * expected strings also fix how many question marks come out.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ByteCase {
  unsigned char byte;
  char16_t unit;
  const char* utf8;
};

// Every byte of 0x80 to 0x9F, the Latin-1 edges and the degree mark.
const ByteCase kBytes[] = {
    {0x00, u'\u0000', "\x00"},         {0x41, u'A', "A"},
    {0x7F, u'\u007F', "\x7F"},         {0x80, u'\u20AC', "\xE2\x82\xAC"},
    {0x81, u'\u0081', "\xC2\x81"},     {0x82, u'\u201A', "\xE2\x80\x9A"},
    {0x83, u'\u0192', "\xC6\x92"},     {0x84, u'\u201E', "\xE2\x80\x9E"},
    {0x85, u'\u2026', "\xE2\x80\xA6"}, {0x86, u'\u2020', "\xE2\x80\xA0"},
    {0x87, u'\u2021', "\xE2\x80\xA1"}, {0x88, u'\u02C6', "\xCB\x86"},
    {0x89, u'\u2030', "\xE2\x80\xB0"}, {0x8A, u'\u0160', "\xC5\xA0"},
    {0x8B, u'\u2039', "\xE2\x80\xB9"}, {0x8C, u'\u0152', "\xC5\x92"},
    {0x8D, u'\u008D', "\xC2\x8D"},     {0x8E, u'\u017D', "\xC5\xBD"},
    {0x8F, u'\u008F', "\xC2\x8F"},     {0x90, u'\u0090', "\xC2\x90"},
    {0x91, u'\u2018', "\xE2\x80\x98"}, {0x92, u'\u2019', "\xE2\x80\x99"},
    {0x93, u'\u201C', "\xE2\x80\x9C"}, {0x94, u'\u201D', "\xE2\x80\x9D"},
    {0x95, u'\u2022', "\xE2\x80\xA2"}, {0x96, u'\u2013', "\xE2\x80\x93"},
    {0x97, u'\u2014', "\xE2\x80\x94"}, {0x98, u'\u02DC', "\xCB\x9C"},
    {0x99, u'\u2122', "\xE2\x84\xA2"}, {0x9A, u'\u0161', "\xC5\xA1"},
    {0x9B, u'\u203A', "\xE2\x80\xBA"}, {0x9C, u'\u0153', "\xC5\x93"},
    {0x9D, u'\u009D', "\xC2\x9D"},     {0x9E, u'\u017E', "\xC5\xBE"},
    {0x9F, u'\u0178', "\xC5\xB8"},     {0xA0, u'\u00A0', "\xC2\xA0"},
    {0xBA, u'\u00BA', "\xC2\xBA"},     {0xFF, u'\u00FF', "\xC3\xBF"},
};

std::string Byte(unsigned char b) {
  return std::string(1, static_cast<char>(b));
}

std::string Utf8(const char* text) {
  // The table's entry for byte 0 reads as an empty C string, so the string holding one NUL has to
  // be built explicitly.
  return *text == '\0' ? std::string(1, '\0') : text;
}

TEST(CodePage, EachByteMapsBothWays) {
  for (const ByteCase& c : kBytes) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(AnsiToUtf16(Byte(c.byte)), std::u16string(1, c.unit));
    EXPECT_EQ(Utf16ToAnsi(std::u16string(1, c.unit)), Byte(c.byte));
    EXPECT_EQ(AnsiToUtf8(Byte(c.byte)), Utf8(c.utf8));
    EXPECT_EQ(Utf8ToAnsi(Utf8(c.utf8)), Byte(c.byte));
  }
}

TEST(CodePage, EveryByteSurvivesBothRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string wide = AnsiToUtf16(all);
  // One unit per byte, NUL included: no byte is dropped or expands to a pair.
  ASSERT_EQ(wide.size(), 256U);
  EXPECT_EQ(Utf16ToAnsi(wide), all);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(CodePage, DegreeReadout) {
  EXPECT_EQ(AnsiToUtf16("-90\xBA"), u"-90\u00BA");
  EXPECT_EQ(AnsiToUtf8("45\xBA"), "45\xC2\xBA");
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string expected;
  };
  // U+0080 and U+009F have no byte of their own, since 0x80 is the euro sign and 0x9F is U+0178;
  // U+0081, in the table above, does map to its own byte. A valid surrogate pair is two units but
  // gives one question mark, while each lone surrogate gives one and leaves its neighbour intact.
  const Case cases[] = {
      {"C1 control with a character at its byte", u"\u0080\u009F", "??"},
      {"Latin Extended", u"\u0100x", "?x"},
      {"CJK", u"V\u4E2D", "V?"},
      {"surrogate pair is one character", u"a\U0001F600b", "a?b"},
      {"lone high surrogate", std::u16string(1, char16_t{0xD800}) + u"a", "?a"},
      {"lone high surrogate at the end", u"a" + std::u16string(1, char16_t{0xDBFF}), "a?"},
      {"lone low surrogate", std::u16string(1, char16_t{0xDC00}) + u"a", "?a"},
      {"two high surrogates", std::u16string(2, char16_t{0xD800}), "??"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToAnsi(c.text), c.expected) << c.name;
}

TEST(CodePage, IllFormedUtf8BecomesQuestionMarks) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string expected;
  };
  // A sequence that starts well and breaks off counts once: E2 82 before z gives one question
  // mark. When the second byte can't follow the first, each byte counts by itself, so E0 80 AF
  // gives three and F4 90 80 80 gives four. A well-formed character without a byte gives one,
  // whatever its length.
  const Case cases[] = {
      {"stray continuation", "a\x80z", "a?z"},
      {"byte never used", "\xFF\xFE", "??"},
      {"truncated at the end", "a\xC2", "a?"},
      {"truncated three-byte", "\xE2\x82z", "?z"},
      {"overlong two-byte", "\xC0\xAF", "??"},
      {"overlong three-byte", "\xE0\x80\xAF", "???"},
      {"encoded surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"four-byte character", "\xF0\x9F\x98\x80!", "?!"},
      {"character outside the code page", "\xC4\x80", "?"},
      {"euro sign", "\xE2\x82\xAC", "\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.expected) << c.name;
}

}  // namespace
