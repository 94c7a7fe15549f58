#pragma once
// Where the axis numbers, the title and the channel names of a graph go, and what the
// numbers read. Pure functions: the drawing routines of TMyGraph measure with the
// canvas and place their text with these.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

// One text and the top-left corner at which it is drawn.
struct TLabelPlacement {
  int32_t X = 0;
  int32_t Y = 0;
  std::string Text;

  friend bool operator==(const TLabelPlacement&, const TLabelPlacement&) = default;
};

// The text of an axis number: whole numbers, halves away from zero, scientific from
// one million on.
std::string AxisNumberText(double value);

// The layouts below take their areas, plot sizes and text extents in the bitmap's
// pixels. On a bitmap of `ratio` device pixels per pixel of the image (see
// TMyGraph::PixelRatio) their fixed gaps grow to round(gap * ratio); at ratio 1 they
// are as written.
//
// Numbers i * timePerDiv for i = 0, step, 2 * step, ... up to hDivs, the number for
// division i beginning 5 pixels left of column (i * plotWidth) / hDivs + area.Left,
// 4 pixels below the area's top. Nothing for hDivs or step below 1.
std::vector<TLabelPlacement> TimeLabelLayout(const TRect& area, int32_t plotWidth, int32_t hDivs,
                                             float timePerDiv, int32_t step, double ratio = 1.0);

// Measures a text's width in pixels in the font it will be drawn with.
using TTextWidth = std::function<int32_t(std::string_view text)>;

// Numbers (vDivs - i) * voltsPerDiv for i = 0, step, ... up to vDivs, top row first, on
// row (i * plotHeight) / vDivs + 15. Side 0 ends each number 5 pixels left of the area's
// right edge; side 1 begins it at the area's left edge. Nothing for vDivs or step
// below 1.
std::vector<TLabelPlacement> ValueLabelLayout(const TRect& area, int32_t side, int32_t plotHeight,
                                              int32_t vDivs, float voltsPerDiv, int32_t step,
                                              const TTextWidth& textWidth, double ratio = 1.0);

// The centre of a rectangle, each coordinate halved toward zero.
TPoint RectCentre(const TRect& r);

// The title, centred on the area's centre column, one line of normal text (the height
// of `one`, the extent of "1" in the normal font) below the time numbers.
TPoint TitleOrigin(const TRect& area, TSize one, TSize title, double ratio = 1.0);

// A channel name turned 90 degrees counter-clockwise (`name` is its unturned extent):
// centred on the area's centre row; on the left it ends 4 pixels left of the centre
// column, on the right it begins on the centre column.
TPoint ChannelNameOrigin(const TRect& area, TSize name, bool onLeft, double ratio = 1.0);

// The rectangle with each coordinate a DeviceLength (render/GraphMath.h).
TRect DeviceRect(const TRect& r, double ratio);

// Tops of labels `height` pixels high, label i wanted with its top at wanted[i], moved
// apart so that no two overlap and each lies within rows top .. bottom - 1: the labels
// keep the order of their wanted tops (ties in index order), a sweep down pushes each
// below the one above it, and a sweep up brings those past the bottom back. Labels that
// cannot all fit stack from `top` downwards in that order.
std::vector<int32_t> SpreadLabels(std::span<const int32_t> wanted, int32_t height, int32_t top,
                                  int32_t bottom);

// The row of a polyline (points in time order) at `column`: on the segment that
// crosses it, rounded as FillToRow rounds (render/Shading.h), or the last point's row
// when the polyline ends before it. False when no point lies at or left of the column.
bool PolylineRowAt(const TPoint* points, int count, int32_t column, int32_t& row);
