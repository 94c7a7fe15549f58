// The rules that tie the channel table to the frame: each row's scale index names its
// volts per division, and the frame's start-up shows every row on a graph of its own
// index, each graph with at least one channel.

#include <gtest/gtest.h>

#include "scope/support/FrameFixture.h"

namespace {

TEST(ChannelTableRules, ScaleIndexNamesTheRowsVoltsPerDiv) {
  for (const TAnalogChannelSettings& row : ChannelSettings) {
    SCOPED_TRACE(row.Name);
    ASSERT_GE(row.ScaleIndex, 0);
    ASSERT_LT(static_cast<size_t>(row.ScaleIndex), VoltsPerDivTable.size());
    EXPECT_EQ(static_cast<float>(VoltsPerDivTable[static_cast<size_t>(row.ScaleIndex)]),
              row.VoltsPerDiv);
  }
}

TEST(ChannelTableRules, EveryRowStandsOnAGraphOfTheStartUp) {
  frame_test::FrameHost host = frame_test::MakeStartedFrame();
  const TGraphsFrame& frame = *host;
  std::vector<int> perGraph(static_cast<size_t>(frame.Graphs.Count()), 0);
  for (const TAnalogChannelSettings& row : ChannelSettings) {
    SCOPED_TRACE(row.Name);
    ASSERT_GE(row.GraphIndex, 0);
    ASSERT_LT(row.GraphIndex, frame.Graphs.Count()) << "beyond the start-up's graphs";
    ++perGraph[static_cast<size_t>(row.GraphIndex)];
  }
  for (size_t g = 0; g < perGraph.size(); ++g) {
    EXPECT_GT(perGraph[g], 0) << "graph " << g << " starts empty";
    EXPECT_EQ(frame.Graph(static_cast<int>(g))->Channels.Count(), perGraph[g]) << "graph " << g;
  }
}

}  // namespace
