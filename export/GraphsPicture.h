#pragma once
// The graphs as one picture, for a worksheet or a slide: the graphs top to bottom in the
// frame's order, with the gaps between them that the graphs panel leaves, painted in the
// panel's colour. At scale 1 the picture's graph pixels are the bitmaps' own, as the
// window shows them. At a larger scale each graph is drawn afresh for that many pixels
// per pixel of its image, as on a screen of that scale (render/MyGraph.h PixelRatio):
// grid lines `scale` pixels wide, traces 2 x scale, labels in a font that much taller;
// the graphs on the screen are left as they were, bitmaps and mappings alike.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Types.h"

class TBitmap;
class TGraphsFrame;

// The largest scale of an exported picture.
inline constexpr int32_t kMaxPictureScale = 4;

// The resolution a picture at `scale` is tagged with, in dots per metre: 96 dots per
// inch at scale 1, 96 x scale above, so that a document places a picture of any scale
// at the same size.
int32_t PictureDotsPerMeter(int32_t scale);

// The size of the graphs stacked top to bottom with the gaps the panel leaves, each
// graph `scale` times its image's size; with `bitmapPixels` each graph counts with its
// bitmap's own size instead (the screen's pixels, as the picture at scale 1 takes them).
TSize StackedGraphsSize(const TGraphsFrame& frame, int32_t scale, bool bitmapPixels);

// Sizes `picture` and fills it; `scale` below 1 counts as 1, above kMaxPictureScale as
// kMaxPictureScale. The frame is only read: whatever drawing at a scale changes on its
// graphs and channels is put back before this returns.
void ComposeGraphs(const TGraphsFrame& frame, int32_t scale, TBitmap& picture);

// The name a file of the graphs or samples at `phase` degrees is proposed under:
// "kelvane-phase-60.png", "kelvane-phase-minus-30.csv".
std::string ExportFileName(int32_t phase, std::string_view extension);
