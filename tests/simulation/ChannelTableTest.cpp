// The simulation constants and the rules of the table of the seven channels. What each
// row holds shows where the program shows it: the names in the CSV header and the
// legend, the colours in the traces and the legend, the graphs in the frame's layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "simulation/Simulation.h"

namespace {

TEST(SimSamplePeriodTest, IsExactlyOne512thOfTwoCycles) {
  EXPECT_EQ(SimSamplePeriod, 0.09765625);
  EXPECT_EQ(512.0 * SimSamplePeriod, 50.0);
  EXPECT_EQ(512.0 * SimSamplePeriod, NumberOfCycles / Frequency);
}

// Each position that the synthesis, the analysis and its pictures pick by meaning is the
// row of that signal, so a row moved in the table without its name in TChannelIndex
// fails here instead of measuring or colouring the wrong channel.
TEST(ChannelSettingsTest, EachIndexNamesItsSignal) {
  const struct {
    TChannelIndex Index;
    const char* Name;
    int32_t Kind;
  } rows[] = {
      {chVoltage, "v(t)", 0},      {chCurrent, "i(t)", 1},   {chPower, "p(t)", 2},
      {chAverage, "P", 2},         {chActivePart, "P_t", 2}, {chReactivePart, "Q_t", 2},
      {chAverageLine, "P_P_t", 2},
  };
  static_assert(std::size(rows) == kChannelCount);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ChannelSettings[row.Index].Name, row.Name);
    EXPECT_EQ(ChannelSettings[row.Index].SignalKind, row.Kind);
  }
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

// What every channel starts with, whatever its name, colour, kind and graph.
void ExpectSameStart(const TAnalogChannelSettings& row, const TAnalogChannelSettings& other) {
  EXPECT_EQ(row.Display, other.Display);
  EXPECT_EQ(row.ScaleIndex, other.ScaleIndex);
  EXPECT_EQ(row.VoltsPerDiv, other.VoltsPerDiv);
  EXPECT_EQ(row.Position, other.Position);
  EXPECT_EQ(row.Reference, other.Reference);
  EXPECT_EQ(row.Spare, other.Spare);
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
    ExpectSameStart(row, first);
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
  const TAnalogChannelSettings& average = ChannelSettings[chAverage];
  const TAnalogChannelSettings& again = ChannelSettings[chAverageLine];
  EXPECT_NE(average.Name, again.Name);
  EXPECT_NE(average.GraphIndex, again.GraphIndex);
  ExpectSameStart(average, again);
  EXPECT_EQ(average.Color, again.Color);
  EXPECT_EQ(average.SignalKind, again.SignalKind);
}

}  // namespace
