// A redraw repaints in place: with the label areas of the frame's graphs (empty) it
// allocates nothing. The test program's operator new counts the allocations made on
// the test's thread while counting is on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "RenderTestSupport.h"
#include "render/MyGraph.h"
#include "signal/AnalogChannel.h"
#include "support/AllocationCounter.h"

namespace render_test {
namespace {

class RedrawAllocationTest : public RenderTest {};

TEST_F(RedrawAllocationTest, RedrawOfAFrameGraphAllocatesNothing) {
  std::vector<std::unique_ptr<TAnalogChannel>> channels;
  for (int style : {gsOff, gsDotted, gsSolid, gsScope}) {
    for (int mode : {0, 1, 2}) {
      TMyGraph& graph = host_.Make(660, 180, style, mode);
      for (TColor colour : {clBlue, clRed, clGreen}) {
        auto& channel =
            channels.emplace_back(std::make_unique<TAnalogChannel>(513, 0.1, graph.PlotRect));
        channel->Color = colour;
        for (int i = 0; i < 513; ++i)
          channel->Points[static_cast<size_t>(i)] = {i, 90 + (i * 37 % 61) - 30};
        channel->Stored = 513;
        graph.AddChannel(channel.get());
      }
      graph.Redraw();  // the canvas may size its scratch storage once

      const long allocations = alloc_count::CountAllocations([&] { graph.Redraw(); });
      EXPECT_EQ(allocations, 0) << "style " << style << ", label mode " << mode;

      // The energy shading keeps its rows per column too.
      graph.ShadedChannel = channels.back().get();
      graph.Redraw();
      const long shaded = alloc_count::CountAllocations([&] { graph.Redraw(); });
      EXPECT_EQ(shaded, 0) << "shaded, style " << style << ", label mode " << mode;
    }
  }
}

TEST_F(RedrawAllocationTest, TheCounterSeesAllocations) {
  void* volatile probe = nullptr;
  const long allocations = alloc_count::CountAllocations([&] { probe = ::operator new(16); });
  ::operator delete(probe);
  EXPECT_EQ(allocations, 1);
}

}  // namespace
}  // namespace render_test
