// The readout of a graph's column under the mouse, on the frame as the program starts
// it: the time there and the values of the graph's shown channels.

#include <gtest/gtest.h>

#include <string>

#include "analysis/Legend.h"
#include "render/MyGraph.h"
#include "scope/support/FrameFixture.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

class GraphHoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TGraphsFrame& frame = *host_;
    SynthesizeSignals(-60, frame.Channels, frame.SampleIndex, frame.CurrentChannel);
    frame.MapAllGraphs();
    frame.RedrawGraphs();
  }

  // The column at which the graph's first channel shows sample k.
  int32_t Column(int graph, uint32_t k) const {
    const TAnalogChannel& channel = *host_->Graph(graph)->Channel(0);
    return channel.Points[k].X;
  }

  frame_test::FrameHost host_ = frame_test::MakeStartedFrame();
};

TEST_F(GraphHoverTest, TimeAndTheShownChannelsAtAColumn) {
  const TMyGraph& voltage = *host_->Graph(0);
  // Sample 128 lies at 12.5 s, half a cycle: v = cos(pi) and, 60 degrees behind,
  // i = cos(pi - pi/3).
  EXPECT_EQ(GraphHoverText(voltage, Column(0, 128)),
            "t = 12.500 s\nv(t) = -1.000 of the peak\ni(t) = -0.500 of the peak");
  // An eighth of a cycle: v = cos(pi/4), i = cos(pi/4 - pi/3).
  EXPECT_EQ(GraphHoverText(voltage, Column(0, 32)),
            "t = 3.125 s\nv(t) = 0.707 of the peak\ni(t) = 0.966 of the peak");
  // The ends of the plot read the first and the last sample.
  EXPECT_EQ(GraphHoverText(voltage, -5),
            "t = 0.000 s\nv(t) = 1.000 of the peak\ni(t) = 0.500 of the peak");
  EXPECT_EQ(GraphHoverText(voltage, voltage.PlotRect.Right + 5),
            "t = 50.000 s\nv(t) = 1.000 of the peak\ni(t) = 0.500 of the peak");

  // The powers per unit of Vrms Irms: p = 2 v i = 2 x 1 x 0.5 at t = 0.
  EXPECT_EQ(GraphHoverText(*host_->Graph(1), -5), "t = 0.000 s\np(t) = 1.000 pu\nP = 0.500 pu");

  // Halfway between two samples two columns apart, both points stand equally near:
  // the readout reads the earlier one, the trace's point at the left.
  const TAnalogChannel& v = *voltage.Channel(0);
  uint32_t k = 128;
  while (k + 1 < v.MappedCount && v.Points[k + 1].X - v.Points[k].X != 2) {
    ++k;
  }
  ASSERT_LT(k + 1, v.MappedCount) << "no neighbours two columns apart";
  const std::string earlier = GraphHoverText(voltage, v.Points[k].X);
  ASSERT_NE(earlier, GraphHoverText(voltage, v.Points[k + 1].X));
  EXPECT_EQ(GraphHoverText(voltage, v.Points[k].X + 1), earlier) << "sample " << k;

  // A hidden channel is left out; a graph with none shown has no readout.
  host_->Channel(chVoltage)->Display = false;
  EXPECT_EQ(GraphHoverText(voltage, Column(0, 128)), "t = 12.500 s\ni(t) = -0.500 of the peak");
  host_->Channel(chCurrent)->Display = false;
  EXPECT_EQ(GraphHoverText(voltage, Column(0, 128)), "");
}

// After a completed trigger or in the roll modes the points come from the sample ring,
// starting elsewhere than sample 0: the readout reads the sample that the trace shows
// at the column.
TEST_F(GraphHoverTest, ReadsTheSampleTheTraceShowsAfterARingMapping) {
  TMyGraph& voltage = *host_->Graph(0);
  // Newest sample 127: both mappings begin the trace with sample 128, half a cycle on.
  voltage.MapTriggered(127);
  EXPECT_EQ(GraphHoverText(voltage, Column(0, 0)),
            "t = 0.000 s\nv(t) = -1.000 of the peak\ni(t) = -0.500 of the peak");
  voltage.MapRolling(127);
  const std::string rolling = GraphHoverText(voltage, Column(0, 0));
  EXPECT_NE(rolling.find("\nv(t) = -1.000 of the peak\ni(t) = -0.500 of the peak"),
            std::string::npos)
      << rolling;
  // Mapped in order again, the first column reads sample 0.
  host_->MapAllGraphs();
  EXPECT_EQ(GraphHoverText(voltage, Column(0, 0)),
            "t = 0.000 s\nv(t) = 1.000 of the peak\ni(t) = 0.500 of the peak");
}

}  // namespace
