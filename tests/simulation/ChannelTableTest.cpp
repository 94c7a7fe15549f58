// The simulation constants and the table of the seven channels.

#include <gtest/gtest.h>

#include <string>

#include "simulation/Simulation.h"

namespace {

TEST(SimSamplePeriodTest, IsExactlyOne512thOfTwoCycles) {
  EXPECT_EQ(SimSamplePeriod, 0.09765625);
  EXPECT_EQ(512.0 * SimSamplePeriod, 50.0);
  EXPECT_EQ(512.0 * SimSamplePeriod, NumberOfCycles / Frequency);
}

struct RowCase {
  const char* name;
  TColor color;
  int32_t signalKind;
  int32_t graphIndex;
};

// Row order is the channel order everywhere: voltage and current on graph 0, the
// instantaneous and average power on graph 1, the two parts and their average on 2.
constexpr RowCase kRows[kChannelCount] = {
    {"v(t)", clBlue, 0, 0}, {"i(t)", clRed, 1, 0}, {"p(t)", clFuchsia, 2, 1}, {"P", clGreen, 2, 1},
    {"P_t", clRed, 2, 2},   {"Q_t", clBlue, 2, 2}, {"P_P_t", clGreen, 2, 2},
};

TEST(ChannelSettingsTest, RowsInChannelOrder) {
  for (size_t i = 0; i < ChannelSettings.size(); ++i) {
    SCOPED_TRACE(kRows[i].name);
    const TAnalogChannelSettings& row = ChannelSettings[i];
    EXPECT_EQ(row.Name, kRows[i].name);
    EXPECT_TRUE(row.Display);
    // Index 7 of the volts-per-division table is 0.5, the same as the row's scale.
    EXPECT_EQ(row.ScaleIndex, 7);
    EXPECT_EQ(row.VoltsPerDiv, 0.5f);
    EXPECT_EQ(row.Position, 0.0f);
    EXPECT_EQ(row.Reference, 0);
    EXPECT_EQ(row.Color, kRows[i].color);
    EXPECT_EQ(row.Spare, 0);
    EXPECT_EQ(row.SignalKind, kRows[i].signalKind);
    EXPECT_EQ(row.GraphIndex, kRows[i].graphIndex);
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
