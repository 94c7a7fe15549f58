#pragma once
// An annotated figure of the graphs, for a lab report: the graphs as the window shows
// them, and below them a legend of the shown channels (colour, name, scale per
// division), the time per division, the phase and, with one, the circuit. What the
// figure says (its notes) and where each part goes (its layout) are worked out here for
// both the PNG and the SVG figure, so the two say and place the same.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "render/LabelLayout.h"

class TGraphsFrame;

// One shown channel: its colour and "v(t)  0.500 peak/div" (UTF-8).
struct TFigureChannel {
  TColor Color = clBlack;
  std::string Text;

  friend bool operator==(const TFigureChannel&, const TFigureChannel&) = default;
};

struct TFigureNotes {
  // The shown channels, graph by graph in the frame's order, each graph's in its
  // drawing order.
  std::vector<TFigureChannel> Channels;
  // The lines below the legend (UTF-8): the time per division, the phase, the units or
  // the circuit.
  std::vector<std::string> Lines;
};

// A number with three significant figures at least and '.' whatever the locale:
// "0.500", "5.00", "50.0", "500", "0.00200", "1500".
std::string FigureNumberText(double value);

// "φ = −60°, current lags", "φ = 30°, current leads", "φ = 0°, in phase".
std::string PhaseNote(int32_t phase);

// The notes of the frame's figure at `phase` degrees. `circuitLines` (UTF-8) name the
// circuit behind the phase and what 1 on the graphs stands for; without them the notes
// say that v(t) and i(t) are fractions of their peak and the powers per unit.
TFigureNotes FigureNotesOf(const TGraphsFrame& frame, int32_t phase,
                           const std::vector<std::string>& circuitLines);

// A text of the figure with the top left corner of its line at (X, Y).
struct TFigureText {
  int32_t X = 0;
  int32_t Y = 0;
  std::string Text;
};

struct TFigureSwatch {
  TRect Rect;
  TColor Color = clBlack;
};

struct TFigureLayout {
  int32_t Width = 0;
  int32_t Height = 0;
  TRect Graphs;  // where the graphs picture goes, at its own size
  std::vector<TFigureSwatch> Swatches;
  std::vector<TFigureText> Texts;  // the channels' texts first, then the lines
};

// The figure's sizes for a picture of the graphs `graphsWidth` by `graphsHeight`
// pixels at `scale`, text lines `lineHeight` pixels high and texts as `textWidth`
// measures them: margins of 8 pixels times the scale around everything; the channels
// below the graphs in as many columns of equal width as the graphs' width holds
// (at least one), row by row, each a square swatch of the line's height and its text;
// then each line of the notes. The figure is as wide as the widest of graphs, columns
// and lines.
TFigureLayout LayoutFigure(int32_t graphsWidth, int32_t graphsHeight, const TFigureNotes& notes,
                           int32_t scale, int32_t lineHeight, const TTextWidth& textWidth);
