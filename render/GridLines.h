#pragma once
// The lines of a graph's division grid and tick marks as a list, for drawings that are
// not the graph's bitmap (an SVG figure): the same lines that TMyGraph::DrawGrid draws,
// at one pixel per pixel of the image, without the frame around the plot.

#include <cstdint>
#include <vector>

#include "platform/Types.h"

class TMyGraph;

// A one-pixel line: column `Position` from row `From` towards row `To` when Vertical,
// else row `Position` from column `From` towards column `To`; as a line drawn on the
// canvas, it covers From and stops before To.
struct TGridLine {
  bool Vertical = false;
  int32_t Position = 0;
  int32_t From = 0;
  int32_t To = 0;
  bool Dotted = false;

  friend bool operator==(const TGridLine&, const TGridLine&) = default;
};

// The grid of `graph`'s style, label mode and division counts over `plot`; nothing with
// a division count below 1.
std::vector<TGridLine> GridLinesOf(const TMyGraph& graph, const TRect& plot);
