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

bool EntryMatches(const TLegendEntry& entry, const TAnalogChannel& channel) {
  return entry.Color == channel.Color && entry.Hidden != channel.Display &&
         entry.Name == channel.Name;
}

// The sample that the track bar's mapping puts nearest to column x: the mapping
// truncates k * SamplePeriod * PixelsPerSecond, so the candidates are the sample below
// the column's exact time and the one after it, compared by their own columns.
uint32_t SampleAtColumn(const TAnalogChannel& channel, int32_t x) {
  const double last = channel.Capacity - 1.0;
  const double pixelsPerSample =
      static_cast<double>(channel.SamplePeriod) * static_cast<double>(channel.PixelsPerSecond);
  if (!(pixelsPerSample > 0.0)) {
    return 0;
  }
  const double below = std::clamp(std::floor((x - channel.Origin.X) / pixelsPerSample), 0.0, last);
  const auto k = static_cast<uint32_t>(below);
  const uint32_t next = std::min(k + 1, channel.Capacity - 1);
  auto distance = [&channel, x](uint32_t sample) {
    const auto t = static_cast<float>(sample * static_cast<double>(channel.SamplePeriod));
    return std::abs(static_cast<int64_t>(channel.TimeToX(t)) - x);
  };
  return distance(next) < distance(k) ? next : k;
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

std::string GraphHoverText(const TMyGraph& graph, int32_t x) {
  std::string text;
  for (int c = 0; c < graph.Channels.Count(); ++c) {
    const TAnalogChannel& channel = *graph.Channel(c);
    if (!channel.Display || channel.Capacity == 0) {
      continue;
    }
    const uint32_t index = SampleAtColumn(channel, x);
    if (text.empty()) {
      const double time = index * static_cast<double>(channel.SamplePeriod);
      text = "t = " + PowerNumberText(time) + " s";
    }
    text += "\n" + AnsiToUtf8(channel.Name) + " = " +
            PowerNumberText(static_cast<double>(channel.Samples[index]));
  }
  return text;
}
