#include "analysis/PowerPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "pictures/PictureDrawing.h"
#include "platform/Canvas.h"
#include "platform/FixedText.h"
#include "platform/NumText.h"

namespace {

// Room around the pictures: left of the origin for the axis, right of the unit
// length for the voltage's name, above and below for the texts.
constexpr int32_t kLeftMargin = 14;
constexpr int32_t kRightMargin = 26;
constexpr int32_t kVerticalMargin = 24;
// Left of the triangle's origin room for "S = 1.000 pu", right of P's end for
// "Q = -0.866 pu".
constexpr int32_t kTriangleLeftMargin = 84;
constexpr int32_t kTriangleRightMargin = 96;
// The triangle's sides are as wide as the traces.
constexpr int32_t kTraceWidth = 2;
// The unit circle is drawn through a point every 3 degrees.
constexpr int32_t kCircleStep = 3;
// Degrees by which the phasors' names are turned away from their shafts.
constexpr int32_t kNameTurn = 8;
constexpr char kDegreeSign = '\xB0';  // code page 1252

// The phase in whole degrees within -180 to 180, an infinite one clamped there; NaN as 0.
int32_t WholeDegrees(double degrees) {
  return std::isnan(degrees) ? 0 : RoundToInt(std::clamp(degrees, -180.0, 180.0));
}

// The labels' texts, in fixed storage so that labelling allocates nothing.
using TLabelText = TFixedText<40>;

void Clear(TBitmap& bitmap) {
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.SetColor(kPictureBackColor);
  canvas.FillRect(canvas.ClipRect());
}

// Draws the text with its cell's top left corner at (x, y), pulled inside the bitmap;
// returns the cell.
TRect Text(TCanvas& canvas, int32_t x, int32_t y, std::string_view text, TColor color,
           double ratio) {
  canvas.Font = PictureFont(color, 0, ratio);
  canvas.Brush.SetStyle(TBrushStyle::bsClear);
  const TSize size = canvas.TextExtent(text);
  const TRect clip = canvas.ClipRect();
  x = std::max(clip.Left, std::min(x, clip.Right - size.cx));
  y = std::max(clip.Top, std::min(y, clip.Bottom - size.cy));
  canvas.TextOut(x, y, text);
  return {x, y, x + size.cx, y + size.cy};
}

// Draws the text centred on (x, y).
void CentredText(TCanvas& canvas, TPoint at, std::string_view text, TColor color, double ratio) {
  canvas.Font = PictureFont(color, 0, ratio);
  const TSize size = canvas.TextExtent(text);
  Text(canvas, at.X - size.cx / 2, at.Y - size.cy / 2, text, color, ratio);
}

// How far from the origin a picture's point may lie: four times the bitmap's width and
// height, well outside it.
double FarOutside(const TBitmap& bitmap) {
  return 4.0 * (static_cast<double>(bitmap.Width()) + bitmap.Height());
}

// The point (dx, dy) from `from`, rows growing upwards, scaled towards `from` where it
// lies farther than `far` on either axis; its direction is kept. An infinite part
// takes the direction of its axis.
TPoint ScaledWithin(TPoint from, double dx, double dy, double far) {
  if (std::isinf(dx) || std::isinf(dy)) {
    dx = std::isinf(dx) ? std::copysign(1.0, dx) : 0.0;
    dy = std::isinf(dy) ? std::copysign(1.0, dy) : 0.0;
    dx *= far;
    dy *= far;
  }
  const double reach = std::max(std::fabs(dx), std::fabs(dy));
  if (reach > far) {
    dx *= far / reach;
    dy *= far / reach;
  }
  return {from.X + RoundToInt(dx), from.Y - RoundToInt(dy)};
}

}  // namespace

namespace {

// The largest unit that fits the margins, the picture centred across the width.
TPictureGeometry GeometryWithin(int32_t width, int32_t height, int32_t left, int32_t right,
                                double ratio) {
  left = PictureLength(left, ratio);
  right = PictureLength(right, ratio);
  const int32_t vertical = PictureLength(kVerticalMargin, ratio);
  TPictureGeometry geometry;
  geometry.Unit = std::max(0, std::min(width - left - right, (height - 2 * vertical) / 2));
  const int32_t spare = std::max(0, width - left - geometry.Unit - right);
  geometry.Origin = {left + spare / 2, height / 2};
  return geometry;
}

}  // namespace

TPictureGeometry PhasorGeometry(int32_t width, int32_t height, double ratio) {
  return GeometryWithin(width, height, kLeftMargin, kRightMargin, ratio);
}

TPictureGeometry TriangleGeometry(int32_t width, int32_t height, double ratio) {
  return GeometryWithin(width, height, kTriangleLeftMargin, kTriangleRightMargin, ratio);
}

void DrawPhasorDiagram(TBitmap& bitmap, const TPowerValues& values, const TPowerColors& colors,
                       double ratio) {
  Clear(bitmap);
  TCanvas& canvas = bitmap.Canvas();
  const TPictureGeometry geometry = PhasorGeometry(bitmap.Width(), bitmap.Height(), ratio);
  const TPoint origin = geometry.Origin;
  const int32_t unit = geometry.Unit;
  const auto px = [ratio](int32_t pixels) { return PictureLength(pixels, ratio); };
  const int thin = px(1);

  // Axes and the half of the unit circle that the phasors can reach.
  DrawLine(canvas, {origin.X - px(kLeftMargin) + px(4), origin.Y},
           {origin.X + unit + px(kRightMargin) - px(4), origin.Y}, kPictureAxisColor, thin);
  DrawLine(canvas, {origin.X, px(4)}, {origin.X, bitmap.Height() - px(4)}, kPictureAxisColor, thin);
  std::array<TPoint, 180 / kCircleStep + 1> circle{};
  for (size_t i = 0; i < circle.size(); ++i) {
    circle[i] = Polar(origin, unit, -90 + static_cast<int32_t>(i) * kCircleStep);
  }
  canvas.Pen.Color = kPictureAxisColor;
  canvas.Pen.Width = thin;
  canvas.Pen.Style = TPenStyle::psDot;
  canvas.Polyline(circle.data(), static_cast<int>(circle.size()));
  canvas.Pen.Style = TPenStyle::psSolid;

  // The arc of phi, a point every degree, and its value beside its middle.
  const int32_t phi = WholeDegrees(values.Phase);
  const int32_t arcRadius = unit / 3;
  std::array<TPoint, 182> arc{};
  const int32_t step = phi < 0 ? -1 : 1;
  int count = 0;
  for (int32_t d = 0; d != phi + step; d += step) {
    arc[static_cast<size_t>(count++)] = Polar(origin, arcRadius, d);
  }
  canvas.Pen.Color = kPictureTextColor;
  canvas.Polyline(arc.data(), count);
  TLabelText angle;
  angle << IntToStr(phi) << std::string_view(&kDegreeSign, 1);
  // Near 0 the arc's middle lies on the voltage phasor: the value goes above it.
  const int32_t middle = std::abs(phi) < 12 ? 12 : phi / 2;
  CentredText(canvas, Polar(origin, arcRadius + px(14), middle), angle.View(), kPictureTextColor,
              ratio);

  // The current first, so the voltage stays whole where the two coincide at phi = 0.
  const TPoint current = Polar(origin, unit, phi);
  DrawBarbedArrow(canvas, origin, current, phi, colors.Current, ratio);
  const TPoint voltage = Polar(origin, unit, 0);
  DrawBarbedArrow(canvas, origin, voltage, 0, colors.Voltage, ratio);
  // The names stand beyond the tips, turned apart so that they never sit on a shaft
  // or on each other.
  const int32_t apart = phi >= 0 ? kNameTurn : -kNameTurn;
  CentredText(canvas, Polar(origin, unit + px(12), phi + apart), "I", colors.Current, ratio);
  CentredText(canvas, Polar(origin, unit + px(12), -apart), "V", colors.Voltage, ratio);
}

TTriangleLabels DrawPowerTriangle(TBitmap& bitmap, const TPowerValues& values,
                                  const TPowerColors& colors, double ratio) {
  Clear(bitmap);
  TCanvas& canvas = bitmap.Canvas();
  const TPictureGeometry geometry = TriangleGeometry(bitmap.Width(), bitmap.Height(), ratio);
  const auto px = [ratio](int32_t pixels) { return PictureLength(pixels, ratio); };
  const TPoint origin = geometry.Origin;
  const double unit = geometry.Unit;
  // NaN counts as 0. A value too large for the bitmap (an over-corrected circuit's Q
  // can be millions of times its load's S) is clamped far outside the bitmap, so that
  // no pixel arithmetic overflows and each line crosses the bitmap as it would unclamped:
  // P's and Q's ends each on their own axis, S's end scaled towards the true corner.
  const double p = std::isnan(values.ActivePower) ? 0.0 : values.ActivePower;
  const double q = std::isnan(values.ReactivePower) ? 0.0 : values.ReactivePower;

  DrawLine(canvas, {origin.X - px(10), origin.Y}, {origin.X + geometry.Unit + px(10), origin.Y},
           kPictureAxisColor, px(1));
  const double far = FarOutside(bitmap);
  const TPoint pEnd = {origin.X + RoundToInt(std::clamp(p * unit, -far, far)), origin.Y};
  const TPoint qEnd = {pEnd.X, origin.Y - RoundToInt(std::clamp(q * unit, -far, far))};
  const TPoint sEnd = ScaledWithin(origin, p * unit, q * unit, far);
  const int trace = px(kTraceWidth);
  DrawLine(canvas, origin, sEnd, kPictureTextColor, trace);
  DrawLine(canvas, pEnd, qEnd, colors.Reactive, trace);
  DrawLine(canvas, origin, pEnd, colors.Active, trace);

  canvas.Font = PictureFont(kPictureTextColor, 0, ratio);
  // Each text stands on the side of its line away from the triangle, labelGap pixels
  // from the line's two-pixel pen (the pen's second pixel row: `edge`).
  const int32_t labelGap = px(4);
  const int32_t edge = trace - 1;
  const bool up = q >= 0;
  TTriangleLabels labels;
  TLabelText pText;
  pText << "P = " << PowerNumberText(p) << " pu";
  const TSize pSize = canvas.TextExtent(pText.View());
  labels.P = Text(canvas, (origin.X + pEnd.X - pSize.cx) / 2,
                  up ? origin.Y + edge + labelGap : origin.Y - labelGap - pSize.cy, pText.View(),
                  colors.Active, ratio);
  TLabelText qText;
  qText << "Q = " << PowerNumberText(q) << " pu";
  const TSize qSize = canvas.TextExtent(qText.View());
  // Beside the middle of Q, but never across the axis, where P's line runs.
  int32_t qTop = (origin.Y + qEnd.Y - qSize.cy) / 2;
  qTop = up ? std::min(qTop, origin.Y - labelGap - qSize.cy)
            : std::max(qTop, origin.Y + edge + labelGap);
  labels.Q = Text(canvas, pEnd.X + trace + labelGap, qTop, qText.View(), colors.Reactive, ratio);
  // S left of its middle, beyond the line: where the line is shallow, its nearest point
  // to the text is under (or over) the text's right edge, so the text keeps its gap from
  // the line there.
  TLabelText sText;
  sText << "S = " << PowerNumberText(values.ApparentPower) << " pu";
  const TSize sSize = canvas.TextExtent(sText.View());
  const int32_t sRight = (origin.X + sEnd.X) / 2 - labelGap;
  const int64_t run = sEnd.X - origin.X;
  const int64_t rise = sEnd.Y - origin.Y;
  // The line's row at the text's right edge (with the pen's second row), rounded away
  // from the text.
  const int64_t along = run > 0 ? (std::max(sRight, origin.X) - origin.X) * rise : 0;
  const auto lineY = static_cast<int32_t>(
      origin.Y + (run > 0 ? (up ? -((-along + run - 1) / run) : (along + run - 1) / run) : 0));
  labels.S =
      Text(canvas, sRight - sSize.cx, up ? lineY - labelGap - sSize.cy : lineY + edge + labelGap,
           sText.View(), kPictureTextColor, ratio);
  return labels;
}

void DrawWithheldPicture(TBitmap& bitmap, double ratio) {
  Clear(bitmap);
  TCanvas& canvas = bitmap.Canvas();
  const TRect clip = canvas.ClipRect();
  TFont font = PictureFont(kPictureTextColor, fsBold, ratio);
  // Four times the pictures' text, to read across a room.
  font.Height *= 4;
  canvas.Font = font;
  canvas.Brush.SetStyle(TBrushStyle::bsClear);
  const TSize size = canvas.TextExtent("?");
  canvas.TextOut((clip.Left + clip.Right - size.cx) / 2, (clip.Top + clip.Bottom - size.cy) / 2,
                 "?");
}
