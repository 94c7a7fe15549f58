#pragma once
// The one-pixel pen (private to the canvas's sources).

#include <cstdint>

#include "platform/Canvas.h"
#include "platform/CanvasSurface.h"

namespace canvas_detail {

// Dotted cosmetic pen: 3 pixels on, 3 off, counted along the walk.
inline constexpr int64_t kDotPeriod = 6;
inline constexpr int64_t kDotOn = 3;

// One-pixel pen. Returns the number of steps of the line, by which a dot pattern
// moves on.
int64_t ThinLine(const TSurface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const TPen& pen,
                 const TBrush& brush, int64_t phase);

}  // namespace canvas_detail
