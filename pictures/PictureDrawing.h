#pragma once
// What the program's pictures of phasors and triangles share: one angle convention,
// their font and their arrows, drawn with the canvas's pixel rules.
//
// A picture drawn for a screen of `ratio` device pixels per pixel (a scaled desktop)
// has every length, pen and font that much larger, so that it shows at its size there
// with sharp lines; at a ratio of 1 its pixels are exactly those of an unscaled drawing.
//
// An angle is the current's phase against the voltage in degrees, negative when the
// current lags, as on the phase track bar. A picture turns a positive angle
// counter-clockwise from the real axis, which runs to the right: a leading current's
// phasor points up, a lagging one's down. Rows grow downwards on a bitmap, so a point
// at a positive angle lies above the axis.

#include <cstdint>

#include "platform/Canvas.h"
#include "platform/Types.h"

// A point between pixels, for shapes worked out in doubles.
struct TVector {
  double X;
  double Y;
};

// Rounds each coordinate to the nearest pixel, halves away from zero.
TPoint ToPoint(TVector v);

// `pixels` of a picture at a pixel ratio of 1, in the pixels of one drawn at `ratio`:
// round(pixels * ratio), and exactly `pixels` at 1.
int32_t PictureLength(int32_t pixels, double ratio);

// The pictures' text: the forms' face, 12 pixels high (times the ratio).
TFont PictureFont(TColor color, TFontStyles style = 0, double ratio = 1.0);

// The point at `length` pixels from `from` in the direction of whole `degrees`, from
// a table of the unit circle worked out once.
TPoint Polar(TPoint from, double length, int32_t degrees);

// A solid line from `from` up to `to`, which it leaves out as every line does.
void DrawLine(TCanvas& canvas, TPoint from, TPoint to, TColor color, int width);

// A two-pixel shaft from `from` to `to`, pointing in the direction `degrees`, with two
// barbs at its tip.
void DrawBarbedArrow(TCanvas& canvas, TPoint from, TPoint to, int32_t degrees, TColor color,
                     double ratio = 1.0);

// A two-pixel shaft from `from` to the base of a filled head whose tip is `to`; nothing
// when the two are less than a pixel apart.
void DrawHeadedArrow(TCanvas& canvas, TVector from, TVector to, TColor color, double ratio = 1.0);

// A one-pixel arc of `radius` around `centre`, from the real axis to `degrees`, in 12
// straight steps, in the pen's colour.
void DrawAngleArc(TCanvas& canvas, TVector centre, double radius, double degrees,
                  double ratio = 1.0);
