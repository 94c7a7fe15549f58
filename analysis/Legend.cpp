/*
 * Describes graphs in words: a legend of their channels and a hover text for one column. LegendOf
 * takes a snapshot, and LegendMatches walks the same graphs and channels in the same order to tell
 * whether that snapshot still holds, so a field added to one must be handled in the other.
 * GraphHoverText reads stored samples through the points of the last mapping, not by computing a
 * time from the column.
 */
#include "analysis/Legend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/PowerAnalysis.h"
#include "platform/CodePage.h"
#include "platform/List.h"
#include "render/MyGraph.h"
#include "signal/AnalogChannel.h"

namespace {

// Hidden is the inverse of Display, so the two agree when they differ.
bool EntryMatches(const TLegendEntry& entry, const TAnalogChannel& channel) {
  return entry.Color == channel.Color && entry.Hidden != channel.Display &&
         entry.Name == channel.Name;
}

// The point of the channel's last mapping nearest to column x, the first of equals;
// none (Capacity) without points. The trace passes through these points, whichever
// mapping laid them out.
uint32_t PointAtColumn(const TAnalogChannel& channel, int32_t x) {
  const uint32_t count = std::min(channel.MappedCount, channel.Capacity);
  // Capacity serves as "none found", since a valid index is always below it.
  uint32_t nearest = channel.Capacity;
  int64_t best = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // Widened to 64 bits before subtracting, so that far-apart columns cannot overflow. For x =
    // 103 and points at 100 and 106 both distances are 3, and the strict comparison keeps the
    // first.
    const int64_t distance = std::abs(int64_t{channel.Points[i].X} - x);
    if (nearest == channel.Capacity || distance < best) {
      nearest = i;
      best = distance;
    }
  }
  return nearest;
}

}  // namespace

TLegend LegendOf(const TList& graphs) {
  TLegend legend(static_cast<size_t>(graphs.Count()));
  for (int g = 0; g < graphs.Count(); ++g) {
    const TMyGraph& graph = *graphs.At<TMyGraph>(g);
    for (int c = 0; c < graph.Channels.Count(); ++c) {
      const TAnalogChannel& channel = *graph.Channel(c);
      legend[static_cast<size_t>(g)].push_back({channel.Color, channel.Name, !channel.Display});
    }
  }
  return legend;
}

bool LegendMatches(const TLegend& legend, const TList& graphs) {
  // The sizes are compared before any indexing, here and for each graph, because the graphs may
  // have changed in number since the legend was built.
  if (legend.size() != static_cast<size_t>(graphs.Count())) {
    return false;
  }
  for (int g = 0; g < graphs.Count(); ++g) {
    const TMyGraph& graph = *graphs.At<TMyGraph>(g);
    const std::vector<TLegendEntry>& entries = legend[static_cast<size_t>(g)];
    if (entries.size() != static_cast<size_t>(graph.Channels.Count())) {
      return false;
    }
    for (int c = 0; c < graph.Channels.Count(); ++c) {
      if (!EntryMatches(entries[static_cast<size_t>(c)], *graph.Channel(c))) {
        return false;
      }
    }
  }
  return true;
}

const char* SignalUnitText(int32_t signalKind) {
  return signalKind == 0 || signalKind == 1 ? " of the peak" : " pu";
}

std::string GraphHoverText(const TMyGraph& graph, int32_t x) {
  std::string text;
  for (int c = 0; c < graph.Channels.Count(); ++c) {
    const TAnalogChannel& channel = *graph.Channel(c);
    if (!graph.DrawsTrace(&channel) || channel.Capacity == 0) {
      continue;
    }
    const uint32_t point = PointAtColumn(channel, x);
    if (point == channel.Capacity) {
      continue;
    }
    // The time line comes from the first channel that has a point. Later channels each pick their
    // own nearest point but add no time of their own.
    if (text.empty()) {
      text = "t = " + PowerNumberText(channel.TimeOfPoint(point)) + " s";
    }
    text += "\n" + AnsiToUtf8(channel.Name) + " = " +
            PowerNumberText(static_cast<double>(channel.Samples[channel.SampleOfPoint(point)])) +
            SignalUnitText(channel.SignalKind);
  }
  return text;
}
