#pragma once
// Geometry, colours and the rounding helper shared by every subsystem.

#include <cstdint>

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;

  friend bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle in pixels; it covers columns Left .. Right - 1 and rows Top .. Bottom - 1.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  // Empty when either side has no extent (the edges coincide).
  bool IsEmpty() const { return Right == Left || Bottom == Top; }

  friend bool operator==(const TRect&, const TRect&) = default;
};

// A colour as 0x00BBGGRR.
using TColor = uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// The face colour of buttons and dialogs.
inline constexpr TColor clBtnFace = 0xF0F0F0;

constexpr uint8_t GetRValue(TColor c) {
  return static_cast<uint8_t>(c & 0xFF);
}
constexpr uint8_t GetGValue(TColor c) {
  return static_cast<uint8_t>((c >> 8) & 0xFF);
}
constexpr uint8_t GetBValue(TColor c) {
  return static_cast<uint8_t>((c >> 16) & 0xFF);
}
constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

// Converts a double to a 32-bit integer toward zero, saturating at the ends of the
// 32-bit range instead of overflowing; NaN gives 0.
int32_t TruncToInt(double x);

// x + 0.5 (x - 0.5 below zero) truncated toward zero: halves go away from zero.
// Values beyond the 32-bit range saturate.
int32_t RoundToInt(double x);
