/*
 * Turns directions and lengths into pixels and strokes them on a canvas, scaling fixed sizes by
 * the pixel ratio. The barbed arrow works in whole pixels and whole degrees: Polar finds the barb
 * ends and DrawLine strokes each part. The headed arrow and the arc stay in doubles and round only
 * the finished points, so their slopes stay accurate. The drawing functions change the canvas's
 * pen, and the headed arrow its brush too, without restoring them, so callers set what they need
 * before drawing on.
 */
#include "pictures/PictureDrawing.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "platform/Angles.h"
#include "render/GraphMath.h"

namespace {

// Barbs of a barbed arrow: length in pixels and angle to the shaft in degrees.
constexpr int32_t kBarbLength = 9;
constexpr int32_t kBarbAngle = 25;
// A headed arrow's head: length along the shaft and half its width, in pixels.
constexpr double kHeadLength = 9.0;
constexpr double kHeadHalfWidth = 4.0;
constexpr int kShaftWidth = 2;
constexpr int kPictureFontHeight = 12;
constexpr int kArcSteps = 12;

// cos and sin of every whole degree from -180 to 180, worked out once.
struct TUnitCircle {
  // Entry i belongs to i - 180 degrees: entry 180 is 0 degrees and entry 270 is 90.
  std::array<double, 361> Cos{};
  std::array<double, 361> Sin{};
  TUnitCircle() {
    for (size_t i = 0; i < Cos.size(); ++i) {
      const double radians = DegreesToRadians(static_cast<double>(i) - 180.0);
      Cos[i] = std::cos(radians);
      Sin[i] = std::sin(radians);
    }
  }
};

// Built at the first call; the language makes the initialisation of a local static happen once,
// even with several threads.
const TUnitCircle& UnitCircle() {
  static const TUnitCircle circle;
  return circle;
}

}  // namespace

TPoint ToPoint(TVector v) {
  return {RoundToInt(v.X), RoundToInt(v.Y)};
}

int32_t PictureLength(int32_t pixels, double ratio) {
  return DeviceLength(pixels, ratio);
}

TFont PictureFont(TColor color, TFontStyles style, double ratio) {
  return FormFont(PictureLength(kPictureFontHeight, ratio), style, color);
}

// Any turn is folded into the table, the second remainder lifting negative results: 270 gives
// entry 90, which is -90 degrees, and -190 gives entry 350, which is 170.
TPoint Polar(TPoint from, double length, int32_t degrees) {
  const TUnitCircle& circle = UnitCircle();
  // The same direction in -180 .. 179 degrees.
  const auto d = static_cast<size_t>(((degrees + 180) % 360 + 360) % 360);
  // The offset is rounded before it is added, so a shape keeps its pixels wherever it stands. Rows
  // grow downwards, hence the minus: 9 pixels at 90 degrees from (10, 20) is (10, 11).
  return {from.X + RoundToInt(length * circle.Cos[d]), from.Y - RoundToInt(length * circle.Sin[d])};
}

void DrawLine(TCanvas& canvas, TPoint from, TPoint to, TColor color, int width) {
  canvas.Pen.Color = color;
  canvas.Pen.Width = width;
  // Undoes a dotted style left by earlier drawing.
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
}

void DrawBarbedArrow(TCanvas& canvas, TPoint from, TPoint to, int32_t degrees, TColor color,
                     double ratio) {
  const int width = PictureLength(kShaftWidth, ratio);
  const int32_t barb = PictureLength(kBarbLength, ratio);
  DrawLine(canvas, from, to, color, width);
  // Adding 180 points back along the shaft, and the barbs open to either side: for an arrow at 0
  // degrees they run at 155 and 205. The direction comes from the caller, so it must agree with
  // the two points.
  DrawLine(canvas, to, Polar(to, barb, degrees + 180 - kBarbAngle), color, width);
  DrawLine(canvas, to, Polar(to, barb, degrees + 180 + kBarbAngle), color, width);
}

void DrawHeadedArrow(TCanvas& canvas, TVector from, TVector to, TColor color, double ratio) {
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  const double length = std::hypot(dx, dy);
  // Also keeps the division below away from a length of zero.
  if (length < 1.0) {
    return;
  }
  const TVector unit{dx / length, dy / length};
  const TVector normal{-unit.Y, unit.X};
  const double headLength = kHeadLength * ratio;
  const double headHalfWidth = kHeadHalfWidth * ratio;
  // From (0, 0) to (30, 0) at ratio 1 the base is (21, 0) and the head's rear corners are (21, 4)
  // and (21, -4).
  const TVector base{to.X - headLength * unit.X, to.Y - headLength * unit.Y};

  canvas.Pen.Color = color;
  canvas.Pen.Width = PictureLength(kShaftWidth, ratio);
  canvas.MoveTo(RoundToInt(from.X), RoundToInt(from.Y));
  // The shaft runs one unit into the head, so rounding leaves no gap between them.
  canvas.LineTo(RoundToInt(base.X + unit.X), RoundToInt(base.Y + unit.Y));

  const std::array<TPoint, 3> head = {
      ToPoint(to),
      ToPoint({base.X + headHalfWidth * normal.X, base.Y + headHalfWidth * normal.Y}),
      ToPoint({base.X - headHalfWidth * normal.X, base.Y - headHalfWidth * normal.Y}),
  };
  // A thinner outline than the shaft's keeps the tip sharp.
  canvas.Pen.Width = PictureLength(1, ratio);
  // SetColor also makes the brush solid, without which Polygon would leave the head unfilled.
  canvas.Brush.SetColor(color);
  canvas.Polygon(head.data(), static_cast<int>(head.size()));
}

void DrawAngleArc(TCanvas& canvas, TVector centre, double radius, double degrees, double ratio) {
  // Twelve steps need thirteen points, both ends included; an angle of 60 degrees advances by 5 a
  // step, and a negative one runs below the axis.
  std::array<TPoint, kArcSteps + 1> points{};
  for (int i = 0; i <= kArcSteps; ++i) {
    const double a = DegreesToRadians(degrees) * i / kArcSteps;
    points[static_cast<size_t>(i)] =
        ToPoint({centre.X + radius * std::cos(a), centre.Y - radius * std::sin(a)});
  }
  canvas.Pen.Width = PictureLength(1, ratio);
  canvas.Polyline(points.data(), static_cast<int>(points.size()));
}
