#pragma once
// The area between a trace and its zero row, filled column by column: the energy
// shading of the power trace. The fill goes beneath the grid and the traces, so it is
// drawn right after the plot's background.

#include <cstdint>
#include <vector>

#include "platform/Types.h"

class TBitmap;

// The colours of the fill: where the trace stands above its zero row (the value is
// positive) and where it stands below, there as a base colour crossed by diagonal
// hatch lines every HatchPeriod pixels (pixels with (x + y) % HatchPeriod == 0).
struct TShadeColors {
  TColor Above = clWhite;
  TColor Below = clWhite;
  TColor BelowHatch = clBlack;
  int32_t HatchPeriod = 4;
};

// `weight` parts of `color` over 1 - weight of `back`, each channel rounded.
TColor BlendColor(TColor color, TColor back, double weight);

// The shading colours of a trace in `color` over a background `back`: a light tint
// above, a darker hatched one below. At least one device pixel between hatch lines
// for every image pixel: the period grows with `ratio`.
TShadeColors ShadeColorsOf(TColor color, TColor back, double ratio);

// The row of the segment from a to b (a.X < b.X) at column x: a.Y + (b.Y - a.Y) (x -
// a.X) / (b.X - a.X) to the nearest row, a half to the larger row. Exact in 64-bit
// integers for every segment of a plot; in extended precision when the segment's ends
// lie billions of pixels apart.
int64_t SegmentRow(TPoint a, TPoint b, int64_t x);

// Fills, in each column of `area` (clipped to the bitmap) that the polyline through
// the points crosses, the pixels between the polyline and `zeroRow`: rows y .. zeroRow
// - 1 in Above where the polyline's row y there lies above zeroRow, rows zeroRow + 1
// .. y in Below (hatched) where it lies below. The zero row itself stays. The row in a
// column comes from the segment whose x range [x0, x1) holds it, x0 < x1, the exact
// value rounded to the nearest row, a half downwards (to the larger row); the last
// point's own column takes its row. Segments that do not run rightwards fill nothing,
// so points in time order fill each column once.
// `scratch` keeps two rows per column of the area between calls, so that filling
// allocates only the first time for an area that wide.
void FillToRow(TBitmap& bitmap, const TRect& area, const TPoint* points, int count, int32_t zeroRow,
               const TShadeColors& colors, std::vector<int32_t>& scratch);
