#include "circuit/CircuitPictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "circuit/CircuitText.h"
#include "pictures/PictureDrawing.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"

namespace {

// Room left of the origin for the text of |Z|, right of R's end for that of X, above
// and below for the texts of R.
constexpr int32_t kLeftMargin = 96;
constexpr int32_t kRightMargin = 96;
constexpr int32_t kVerticalMargin = 24;
constexpr int32_t kLabelGap = 4;
constexpr int32_t kTraceWidth = 2;

// The canvas writes code page 1252, which has no omega.
void Text(TCanvas& canvas, int32_t x, int32_t y, std::string_view name, double ohms, TColor color) {
  TValueText text;
  text << name << " = " << SiText(ohms, "ohm").View();
  const std::string ansi = Utf8ToAnsi(std::string(text.View()));
  canvas.Font.Color = color;
  const TSize size = canvas.TextExtent(ansi);
  const TRect clip = canvas.ClipRect();
  x = std::max(clip.Left, std::min(x, clip.Right - size.cx));
  y = std::max(clip.Top, std::min(y, clip.Bottom - size.cy));
  canvas.TextOut(x, y, ansi);
}

}  // namespace

void DrawImpedanceTriangle(TBitmap& bitmap, const TCircuitResults& results, double ratio) {
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.SetColor(clWhite);
  canvas.FillRect(canvas.ClipRect());
  const auto px = [ratio](int32_t pixels) { return PictureLength(pixels, ratio); };
  const int32_t left = px(kLeftMargin);
  const int32_t unit = std::max(0, std::min(bitmap.Width() - left - px(kRightMargin),
                                            (bitmap.Height() - 2 * px(kVerticalMargin)) / 2));
  const TPoint origin = {left, bitmap.Height() / 2};
  const double z = results.ImpedanceMagnitude;
  if (!(z > 0.0) || !std::isfinite(z)) {
    return;
  }
  // R and X over |Z| lie within -1 to 1 when the three agree; clamped there, so that
  // results that do not agree (or hold NaN) still map to pixels inside the picture.
  const auto share = [z](double part) {
    return std::isnan(part) ? 0.0 : std::clamp(part / z, -1.0, 1.0);
  };
  const double r = share(results.Resistance);
  const double x = share(results.Reactance);
  const TPoint rEnd = {origin.X + RoundToInt(r * unit), origin.Y};
  const TPoint xEnd = {rEnd.X, origin.Y - RoundToInt(x * unit)};
  const int32_t trace = px(kTraceWidth);
  DrawLine(canvas, {origin.X - px(10), origin.Y}, {origin.X + unit + px(10), origin.Y}, clSilver,
           px(1));
  DrawLine(canvas, origin, xEnd, clBlack, trace);
  DrawLine(canvas, rEnd, xEnd, kReactanceColor, trace);
  DrawLine(canvas, origin, rEnd, kResistanceColor, trace);

  canvas.Font = PictureFont(clBlack, 0, ratio);
  // The labels' gap from a line, and the rows of the line's pen past its first.
  const int32_t gap = px(kLabelGap);
  const int32_t edge = trace - 1;
  canvas.Brush.SetStyle(TBrushStyle::bsClear);
  const int32_t height = canvas.TextHeight("R");
  const bool up = x >= 0;
  Text(canvas, origin.X + px(4), up ? origin.Y + edge + gap : origin.Y - gap - height, "R",
       results.Resistance, kResistanceColor);
  // Beside the middle of X, never across the axis.
  int32_t xTop = (origin.Y + xEnd.Y - height) / 2;
  xTop = up ? std::min(xTop, origin.Y - gap - height) : std::max(xTop, origin.Y + edge + gap);
  Text(canvas, rEnd.X + trace + gap, xTop, "X", results.Reactance, kReactanceColor);
  // |Z| left of the origin, level with the middle of its line.
  const int32_t zWidth = canvas.TextWidth("|Z| = 000 mohm");
  Text(canvas, origin.X - gap - zWidth, up ? xEnd.Y : xEnd.Y - height, "|Z|", z, clBlack);
}
