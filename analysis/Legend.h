#pragma once
// What the graphs show, as words: for each graph its channels with colour, name and
// whether they are hidden (the legend), and the readout of a graph's column under the
// mouse.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

class TList;
class TMyGraph;

struct TLegendEntry {
  TColor Color = clBlack;
  std::string Name;  // ANSI code page, as the channel holds it
  bool Hidden = false;

  friend bool operator==(const TLegendEntry&, const TLegendEntry&) = default;
};

// One entry per graph, in the graphs' order; each lists the graph's channels in its
// drawing order.
using TLegend = std::vector<std::vector<TLegendEntry>>;

// The legend of the frame's graphs (a list of TMyGraph).
TLegend LegendOf(const TList& graphs);
// Whether the legend still describes the graphs; allocates nothing, so that a view can
// check on every redraw and build the legend again only when something changed.
bool LegendMatches(const TLegend& legend, const TList& graphs);

// The readout of column x of a graph: the time there and, on a line each, the name and
// value of every channel whose trace the graph draws (TMyGraph::DrawsTrace: shown and
// not left out), from its stored samples; empty for a graph without such channels. The sample read
// is the one whose point of the last mapping lies nearest to the column (the first of equals), so
// the readout follows the trace after a trigger and in the roll modes too. Values name their unit
// as the power analysis does: the voltage and the current as fractions of their peak, the powers
// per unit of Vrms Irms ("pu").
std::string GraphHoverText(const TMyGraph& graph, int32_t x);

// The unit of a channel's values by its signal kind, with a leading space: " of the
// peak" for the voltage (0) and the current (1), " pu" for the powers.
const char* SignalUnitText(int32_t signalKind);
