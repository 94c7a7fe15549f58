#pragma once
// Degrees and radians: pi radians are 180 degrees.

#include <numbers>

inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// `degrees` in radians, worked out as degrees times pi over 180 in that order: the bits
// the pictures are drawn with (dividing by kDegreesPerRadian can differ in the last bit).
inline double DegreesToRadians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}
