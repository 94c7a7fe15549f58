#pragma once
// Conversions between 8-bit ANSI text (code page 1252) and UTF-16 / UTF-8.

#include <cstdint>
#include <string>

// The Unicode code point of a byte of code page 1252; the five bytes that the code
// page leaves unassigned map to the C1 control of the same value.
char32_t Cp1252ToCodePoint(uint8_t byte);

// Each byte of code page 1252 to its UTF-16 unit; the five unassigned bytes map to
// the C1 control of the same value, as the platform's conversion does.
std::u16string AnsiToUtf16(const std::string& ansi);
// UTF-16 to code page 1252; a character the code page lacks becomes '?'.
std::string Utf16ToAnsi(const std::u16string& text);

// The same through UTF-8, for the widget layer.
std::string AnsiToUtf8(const std::string& ansi);
std::string Utf8ToAnsi(const std::string& utf8);
