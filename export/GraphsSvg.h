#pragma once
// The annotated figure of the graphs (export/Figure.h) as an SVG 1.1 drawing, for
// documents that scale it: each graph's background, frame and division grid as lines,
// each shown channel's trace as a polyline through the very points that the graph's
// bitmap is drawn through (TAnalogChannel::Points, at the screen's pixels), the legend
// and the notes as text. Lengths are the window's pixels; the drawing has a viewBox,
// so it stays sharp at any zoom.

#include <string>

#include "export/Figure.h"

class TGraphsFrame;

struct TSvgOptions {
  // Each shown channel's name at the right end of its trace, as the graphs draw them
  // when trace names are on in the window; off by default.
  bool TraceNames = false;
};

// Line height and font size of the drawing's text, in its pixels.
inline constexpr int32_t kSvgFontSize = 12;
inline constexpr int32_t kSvgLineHeight = 14;

// The width the drawing's layout reserves for a text: 0.6 of the font size per
// character, about the widest average of the sans-serif faces a viewer may choose.
int32_t SvgTextWidth(std::string_view text);

std::string GraphsSvg(const TGraphsFrame& frame, const TFigureNotes& notes,
                      const TSvgOptions& options = {});
