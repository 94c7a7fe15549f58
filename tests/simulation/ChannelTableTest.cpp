// The simulation constants and the rules of the table of the seven channels. What each
// row holds shows where the program shows it: the names in the CSV header and the
// legend, the colours in the traces and the legend, the graphs in the frame's layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "simulation/Simulation.h"

namespace {

TEST(SimSamplePeriodTest, IsExactlyOne512thOfTwoCycles) {
  EXPECT_EQ(SimSamplePeriod, 0.09765625);
  EXPECT_EQ(512.0 * SimSamplePeriod, 50.0);
  EXPECT_EQ(512.0 * SimSamplePeriod, NumberOfCycles / Frequency);
}

// The names tell the channels apart in every list, the CSV header and the legend.
TEST(ChannelSettingsTest, NamesAreUniqueAndNotEmpty) {
  std::set<std::string> names;
  for (const TAnalogChannelSettings& row : ChannelSettings) {
    SCOPED_TRACE(row.Name);
    EXPECT_FALSE(row.Name.empty());
    EXPECT_TRUE(names.insert(row.Name).second) << "named twice";
  }
}

// Every channel starts alike: shown, at the same scale, centred on value 0 at
// mid-height. The rows differ only in name, colour, kind and graph.
TEST(ChannelSettingsTest, ChannelsStartAlikeAndShown) {
  const TAnalogChannelSettings& first = ChannelSettings.front();
  EXPECT_TRUE(first.Display);
  EXPECT_EQ(first.Position, 0.0f);
  EXPECT_EQ(first.Reference, 0);
  EXPECT_EQ(first.Spare, 0);
  for (const TAnalogChannelSettings& row : ChannelSettings) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(row.Display, first.Display);
    EXPECT_EQ(row.ScaleIndex, first.ScaleIndex);
    EXPECT_EQ(row.VoltsPerDiv, first.VoltsPerDiv);
    EXPECT_EQ(row.Position, first.Position);
    EXPECT_EQ(row.Reference, first.Reference);
    EXPECT_EQ(row.Spare, first.Spare);
  }
}

// Channels are attached to their graphs in table order: graph indices start at 0 and
// never skip a graph, so every graph up to the last has a channel, and the order on
// each graph is the table's.
TEST(ChannelSettingsTest, GraphIndicesRunFromZeroWithoutAGap) {
  int32_t previous = 0;
  for (const TAnalogChannelSettings& row : ChannelSettings) {
    SCOPED_TRACE(row.Name);
    EXPECT_GE(row.GraphIndex, previous);
    EXPECT_LE(row.GraphIndex, previous + 1);
    previous = row.GraphIndex;
  }
  EXPECT_EQ(ChannelSettings.front().GraphIndex, 0);
}

// Two traces of one graph never share a colour; a colour may come back on another graph.
TEST(ChannelSettingsTest, ColoursAreDistinctOnEachGraph) {
  for (const TAnalogChannelSettings& a : ChannelSettings) {
    for (const TAnalogChannelSettings& b : ChannelSettings) {
      if (&a != &b && a.GraphIndex == b.GraphIndex) {
        EXPECT_NE(a.Color, b.Color) << a.Name << " and " << b.Name;
      }
    }
  }
}

// SignalKind: the voltage first (0), then the current (1), then the powers (2).
TEST(ChannelSettingsTest, KindsAreTheVoltageTheCurrentThenPowers) {
  const auto kind = [](int32_t k) {
    return std::count_if(ChannelSettings.begin(), ChannelSettings.end(),
                         [k](const TAnalogChannelSettings& row) { return row.SignalKind == k; });
  };
  EXPECT_EQ(kind(0), 1);
  EXPECT_EQ(kind(1), 1);
  EXPECT_EQ(kind(2), kChannelCount - 2);
  EXPECT_TRUE(
      std::is_sorted(ChannelSettings.begin(), ChannelSettings.end(),
                     [](const auto& a, const auto& b) { return a.SignalKind < b.SignalKind; }));
  // The voltage and the current share a graph, the first.
  for (const TAnalogChannelSettings& row : ChannelSettings) {
    if (row.SignalKind < 2) {
      EXPECT_EQ(row.GraphIndex, 0) << row.Name;
    }
  }
}

TEST(ChannelSettingsTest, AverageRowsDifferOnlyInNameAndGraph) {
  TAnalogChannelSettings average = ChannelSettings[3];
  TAnalogChannelSettings again = ChannelSettings[6];
  EXPECT_NE(average.Name, again.Name);
  EXPECT_NE(average.GraphIndex, again.GraphIndex);
  again.Name = average.Name;
  again.GraphIndex = average.GraphIndex;
  EXPECT_EQ(average.Display, again.Display);
  EXPECT_EQ(average.ScaleIndex, again.ScaleIndex);
  EXPECT_EQ(average.VoltsPerDiv, again.VoltsPerDiv);
  EXPECT_EQ(average.Position, again.Position);
  EXPECT_EQ(average.Reference, again.Reference);
  EXPECT_EQ(average.Color, again.Color);
  EXPECT_EQ(average.Spare, again.Spare);
  EXPECT_EQ(average.SignalKind, again.SignalKind);
}

}  // namespace
