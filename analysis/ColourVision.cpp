/*
 * Simulates a colour as a colour-blind viewer sees it and measures how different two colours look.
 * Both paths first undo the sRGB transfer curve, because the matrices and the Lab formulas need
 * linear light: SeenWith then applies a matrix and encodes back to bytes, while ColourDifference
 * goes on to Lab and takes the distance there. To compare a pair under a colour blindness, pass
 * both through SeenWith first.
 */
#include "analysis/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr TMatrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}}};
constexpr TMatrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                    {0.280085, 0.672501, 0.047413},
                                    {-0.011820, 0.042940, 0.968881}}};

double ToLinear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int FromLinear(double c) {
  // The matrices have negative entries, so a product can leave 0 to 1. Pure red under kProtanopia
  // gives blue -0.003882, which would encode to -13 and wrap to 243 in SeenWith's cast to a byte;
  // clamped, it is 0.
  c = std::clamp(c, 0.0, 1.0);
  const double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
  return static_cast<int>(std::lround(s * 255.0));
}

std::array<double, 3> LinearOf(TColor color) {
  return {ToLinear(GetRValue(color)), ToLinear(GetGValue(color)), ToLinear(GetBValue(color))};
}

// CIE L*a*b* of a linear sRGB colour, white point D65.
std::array<double, 3> LabOf(const std::array<double, 3>& rgb) {
  const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
  const auto f = [](double t) {
    constexpr double kDelta = 6.0 / 29.0;
    // The two branches meet at t = (6/29)^3, where both give 6/29, so there is no jump between
    // dark colours.
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
  };
  // The divisors are the row sums above, so white gives 1 on all three axes, hence L* = 100 and a*
  // = b* = 0.
  const double fx = f(x / 0.95047);
  const double fy = f(y / 1.0);
  const double fz = f(z / 1.08883);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

}  // namespace

const std::array<TColor, kChannelCount> kColourBlindSafeColors = {
    RGB(0x00, 0x72, 0xB2),  // v(t): blue
    RGB(0xD5, 0x5E, 0x00),  // i(t): vermillion
    RGB(0xE6, 0x9F, 0x00),  // p(t): orange
    RGB(0x00, 0x9E, 0x73),  // P: bluish green
    RGB(0xD5, 0x5E, 0x00),  // P_t: vermillion
    RGB(0x00, 0x72, 0xB2),  // Q_t: blue
    RGB(0x00, 0x9E, 0x73),  // P_P_t: bluish green
};

TColor SeenWith(TColor color, TVision vision) {
  if (vision == TVision::viNormal) {
    return color;
  }
  // A value added to TVision would fall through to kDeuteranopia here.
  const TMatrix& m = vision == TVision::viProtanopia ? kProtanopia : kDeuteranopia;
  const std::array<double, 3> rgb = LinearOf(color);
  std::array<int, 3> seen{};
  for (size_t row = 0; row < 3; ++row) {
    seen[row] = FromLinear(m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2]);
  }
  return RGB(static_cast<uint8_t>(seen[0]), static_cast<uint8_t>(seen[1]),
             static_cast<uint8_t>(seen[2]));
}

double ColourDifference(TColor a, TColor b) {
  const std::array<double, 3> la = LabOf(LinearOf(a));
  const std::array<double, 3> lb = LabOf(LinearOf(b));
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}
