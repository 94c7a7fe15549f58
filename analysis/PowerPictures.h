#pragma once
// The phasor diagram and the power triangle of the simulated load, drawn with the
// canvas into bitmaps of any size. Both are drawn with the program's own pixel rules
// (two-pixel pens as the traces, aliased text), so a picture's pixels follow from the
// values alone, and a drawing allocates nothing once the canvas has its scratch
// storage.

#include <cstdint>

#include "analysis/PowerAnalysis.h"
#include "platform/Types.h"

class TBitmap;

// The channels' current colours: v(t), i(t), P and Q_t.
struct TPowerColors {
  TColor Voltage = clBlue;
  TColor Current = clRed;
  TColor Active = clGreen;
  TColor Reactive = clBlue;

  friend bool operator==(const TPowerColors&, const TPowerColors&) = default;
};

inline constexpr TColor kPictureBackColor = clWhite;
inline constexpr TColor kPictureAxisColor = clSilver;
inline constexpr TColor kPictureTextColor = clBlack;

// Where a picture stands in a bitmap: its origin and the length that a value of 1 (the
// phasors' amplitude, S) takes. The voltage phasor runs along the real axis to the
// right; the current's phasor, P and Q point into the right half, so the origin lies
// at the left, for the triangle far enough in for the text of S left of it.
struct TPictureGeometry {
  TPoint Origin;
  int32_t Unit = 0;
};
// At a pixel ratio `ratio` the margins grow by it (analysis/PictureDrawing.h).
TPictureGeometry PhasorGeometry(int32_t width, int32_t height, double ratio = 1.0);
TPictureGeometry TriangleGeometry(int32_t width, int32_t height, double ratio = 1.0);

// Axes, the unit half-circle, the voltage phasor on the real axis ("V"), the current
// phasor at phi degrees ("I", counter-clockwise for a leading current) and the arc of
// phi from the voltage to the current with its value in degrees. `ratio`: the device
// pixels per pixel of the screen it shows on; pens, fonts and margins grow by it.
void DrawPhasorDiagram(TBitmap& bitmap, const TPowerValues& values, const TPowerColors& colors,
                       double ratio = 1.0);

// Where the triangle's labels stand: the cells of their texts.
struct TTriangleLabels {
  TRect P, Q, S;
};

// P along the real axis, Q upwards from its end when positive (lagging) and downwards
// when negative, S from the origin to Q's end, each with its value per unit of Vrms Irms
// ("pu"). Each label stands clear of every line and of the other labels, inside the
// bitmap, at any angle; returns where they stand. `ratio` as for the phasor diagram.
TTriangleLabels DrawPowerTriangle(TBitmap& bitmap, const TPowerValues& values,
                                  const TPowerColors& colors, double ratio = 1.0);

// A picture withheld until the class has predicted it: the background with a large "?"
// in its middle, the same for any values; `ratio` as for the phasor diagram.
void DrawWithheldPicture(TBitmap& bitmap, double ratio = 1.0);
