#pragma once
// The graphs as one picture, for a worksheet or a slide: the graphs' bitmaps as the
// window shows them, top to bottom in the frame's order, with the gaps between them that
// the graphs panel leaves, painted in the panel's colour. The picture's graph pixels are
// the bitmaps' own; at scale 2 each pixel becomes a square of four, for print.

#include <cstdint>
#include <string>
#include <string_view>

class TBitmap;
class TGraphsFrame;

// Sizes `picture` and fills it; `scale` below 1 counts as 1.
void ComposeGraphs(const TGraphsFrame& frame, int32_t scale, TBitmap& picture);

// The name a file of the graphs or samples at `phase` degrees is proposed under:
// "kelvane-phase-60.png", "kelvane-phase-minus-30.csv".
std::string ExportFileName(int32_t phase, std::string_view extension);
