#pragma once
// Pens wider than one pixel (private to the canvas's sources).

#include <cstdint>

#include "platform/CanvasSurface.h"

namespace canvas_detail {

// Wide pens. In doubled coordinates a pixel centre is (2 px + 1, 2 py + 1) and a
// point of the path (2 x + o, 2 y + o), o = width mod 2: even widths centre their
// dot on the pixel corner (x, y), odd ones on the pixel (x, y). A pixel is covered
// when its centre lies closer than width / 2 to the segment A -> B, that is, with
// (X, Y) the centre relative to A and d = (dx, dy) = B - A, L2 = dx^2 + dy^2, when
//   X^2 + Y^2 < w^2                                 (the disc at A), or
//   (X - 2dx)^2 + (Y - 2dy)^2 < w^2                 (the disc at B), or
//   0 <= X dx + Y dy <= 2 L2 and (X dy - Y dx)^2 < w^2 L2   (the band between).
// All integers: the rule has no rounding. Nor has it ties: by parity, no centre ever
// lies at exactly w / 2 from a segment, so "closer than" and "not farther than" agree.

// Short segments: every pixel of the (clipped) bounding box is tested.
void SmallCapsule(const TSurface& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, int32_t w,
                  TPixel c);

// A segment of a pen of width w, both ends included.
void WideSegment(const TSurface& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, int32_t w,
                 const TInk& ink);

}  // namespace canvas_detail
