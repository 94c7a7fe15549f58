#include "platform/CodePage.h"

#include <array>
#include <cstdint>

namespace {

// Bytes 0x80 to 0x9F of code page 1252. The five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the same value. Every
// other byte is the Latin-1 character of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

constexpr char kMissing = '?';

char16_t ByteToUnit(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  if (b >= 0x80 && b <= 0x9F) {
    return kHighControls[b - 0x80U];
  }
  return b;
}

// The byte of one BMP character, or '?' when the code page lacks it.
char UnitToByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    return static_cast<char>(c);
  }
  for (unsigned i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) {
      return static_cast<char>(0x80 + i);
    }
  }
  return kMissing;
}

bool IsContinuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return b >= low && b <= high;
}

}  // namespace

char32_t Cp1252ToCodePoint(uint8_t byte) {
  return ByteToUnit(static_cast<char>(byte));
}

std::u16string AnsiToUtf16(const std::string& ansi) {
  std::u16string out;
  out.reserve(ansi.size());
  for (char byte : ansi) {
    out += ByteToUnit(byte);
  }
  return out;
}

// A surrogate pair is one character outside the code page, so it gives one '?'; a
// lone surrogate gives one too.
std::string Utf16ToAnsi(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;
    }
    out += UnitToByte(unit);
  }
  return out;
}

std::string AnsiToUtf8(const std::string& ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char byte : ansi) {
    const char16_t c = ByteToUnit(byte);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Decodes well-formed UTF-8 character by character. An ill-formed sequence gives one
// '?' for its longest valid start (a lead byte and the continuation bytes that fit
// it), then decoding resumes at the offending byte, as Unicode recommends for
// replacement characters. Characters the code page lacks become '?' as well.
std::string Utf8ToAnsi(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  const size_t size = utf8.size();
  size_t i = 0;
  while (i < size) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    int length = 0;
    // The range the second byte must lie in excludes overlong forms, surrogates and
    // code points beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0FU;
      if (lead == 0xE0) {
        low = 0xA0;
      }
      if (lead == 0xED) {
        high = 0x9F;
      }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07U;
      if (lead == 0xF0) {
        low = 0x90;
      }
      if (lead == 0xF4) {
        high = 0x8F;
      }
    }
    ++i;
    int taken = 1;
    while (taken < length && i < size &&
           IsContinuation(static_cast<unsigned char>(utf8[i]), low, high)) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3FU);
      low = 0x80;
      high = 0xBF;
      ++i;
      ++taken;
    }
    out += length != 0 && taken == length ? UnitToByte(c) : kMissing;
  }
  return out;
}
