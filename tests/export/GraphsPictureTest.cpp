// The graphs as one picture: the bitmaps' own pixels, stacked with the panel's gaps;
// above scale 1 each graph drawn afresh through its pixel ratio, the screen's graphs
// left as they were; the resolution tag of each scale.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/GraphsPicture.h"
#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/FrameFixture.h"
#include "signal/AnalogChannel.h"

namespace {

bool SamePixel(const TBitmap& a, int32_t ax, int32_t ay, const TBitmap& b, int32_t bx, int32_t by) {
  return a.ScanLine(ay)[ax] == b.ScanLine(by)[bx];
}

// Every pixel of the picture: the graph's bitmap pixel where a graph stands, the
// panel's colour in the gaps.
void ExpectComposed(const TGraphsFrame& frame, int32_t scale, const TBitmap& picture) {
  const int count = frame.Graphs.Count();
  const TImage& first = *frame.Graph(0)->Image;
  const TImage& last = *frame.Graph(count - 1)->Image;
  ASSERT_EQ(picture.Width(), first.Bitmap().Width() * scale);
  ASSERT_EQ(picture.Height(), (last.Top() + last.Height() - first.Top()) * scale);
  int64_t wrong = 0;
  int64_t gapRows = 0;
  for (int32_t y = 0; y < picture.Height(); ++y) {
    const int32_t panelY = y / scale + first.Top();
    const TImage* on = nullptr;
    for (int i = 0; i < count; ++i) {
      const TImage& image = *frame.Graph(i)->Image;
      if (panelY >= image.Top() && panelY < image.Top() + image.Height()) {
        on = &image;
      }
    }
    gapRows += on == nullptr ? 1 : 0;
    for (int32_t x = 0; x < picture.Width(); ++x) {
      if (on != nullptr) {
        wrong += SamePixel(picture, x, y, on->Bitmap(), x / scale, panelY - on->Top()) ? 0 : 1;
      } else {
        wrong += picture.Canvas().Pixel(x, y) == frame.GraphsPanel->Color() ? 0 : 1;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(gapRows, int64_t{8} * (count - 1) * scale);
}

TEST(GraphsPictureTest, StacksTheBitmapsWithTheLayoutsGaps) {
  frame_test::FrameHost host = frame_test::MakeStartedFrame();
  for (const uint32_t graphs : {3u, 1u, 8u}) {
    host->SetGraphCount(graphs);
    host->RedrawGraphs();
    SCOPED_TRACE(std::to_string(graphs) + " graphs");
    TBitmap picture;
    ComposeGraphs(*host, 1, picture);
    ExpectComposed(*host, 1, picture);
  }
}

// Every pixel of each graph's bitmap, and every point of each channel's mapping.
struct TScreenState {
  std::vector<std::vector<uint32_t>> Bitmaps;
  std::vector<std::vector<TPoint>> Points;
  std::vector<TRect> PlotRects;

  explicit TScreenState(const TGraphsFrame& frame) {
    for (int i = 0; i < frame.Graphs.Count(); ++i) {
      const TBitmap& bitmap = frame.Graph(i)->Image->Bitmap();
      std::vector<uint32_t>& pixels = Bitmaps.emplace_back();
      for (int32_t y = 0; y < bitmap.Height(); ++y) {
        pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
      }
      PlotRects.push_back(frame.Graph(i)->PlotRect);
    }
    for (int i = 0; i < frame.Channels.Count(); ++i) {
      const TAnalogChannel& channel = *frame.Channel(i);
      Points.emplace_back(channel.Points.get(), channel.Points.get() + channel.Capacity);
      PlotRects.push_back(channel.PlotRect);
    }
  }
  friend bool operator==(const TScreenState&, const TScreenState&) = default;
};

// How the graphs were last mapped: from the left edge, as a completed trigger leaves
// them, or rolling, newest at the right edge.
enum class TMapping { mpSamples, mpTriggered, mpRolling };
constexpr uint32_t kNewest = 300;

void Map(TMyGraph& graph, TMapping mapping, uint32_t sampleIndex) {
  switch (mapping) {
    case TMapping::mpSamples:
      graph.MapSamples(sampleIndex);
      break;
    case TMapping::mpTriggered:
      graph.MapTriggered(kNewest);
      break;
    case TMapping::mpRolling:
      graph.MapRolling(kNewest);
      break;
  }
}

// What the frame's layout does on a screen of `ratio` device pixels per pixel, then the
// graph's mapping and redraw: the reference for the graph drawn at that scale.
void DrawAsOnAScaledScreen(TGraphsFrame& frame, TMyGraph& graph, int32_t ratio, TMapping mapping) {
  const TImage& image = *graph.Image;
  graph.PixelRatio = ratio;
  graph.PlotRect = {0, 0, image.Width() * ratio, image.Height() * ratio};
  graph.Image->Bitmap().SetSize(graph.PlotRect.Right, graph.PlotRect.Bottom);
  for (int c = 0; c < graph.Channels.Count(); ++c) {
    graph.Channel(c)->FitToGraph(&graph);
  }
  Map(graph, mapping, frame.SampleIndex);
  graph.Redraw();
}

// Above scale 1 the picture holds the graphs as a screen of that scale draws them
// (wider lines, larger text), not the bitmaps' pixels repeated; the frame's graphs,
// their bitmaps and the channels' mappings stay as they were.
TEST(GraphsPictureTest, LargerScalesDrawThroughThePixelRatio) {
  struct TCase {
    uint32_t Graphs;
    int32_t Scale;
    TMapping Mapping;
  };
  for (const TCase& c : {TCase{3, 2, TMapping::mpSamples}, TCase{3, 3, TMapping::mpSamples},
                         TCase{3, 4, TMapping::mpSamples}, TCase{1, 2, TMapping::mpSamples},
                         TCase{3, 2, TMapping::mpTriggered}, TCase{2, 3, TMapping::mpRolling}}) {
    const int32_t scale = c.Scale;
    {
      SCOPED_TRACE(std::to_string(c.Graphs) + " graphs at scale " + std::to_string(scale) +
                   " mapping " + std::to_string(static_cast<int>(c.Mapping)));
      frame_test::FrameHost host = frame_test::MakeStartedFrame();
      host->SetGraphCount(c.Graphs);
      for (int i = 0; i < host->Graphs.Count(); ++i) {
        // A roll that has not filled the store yet: its points start inside the plot.
        for (int k = 0; c.Mapping == TMapping::mpRolling && k < host->Graph(i)->Channels.Count();
             ++k) {
          host->Graph(i)->Channel(k)->Stored = 200;
        }
        Map(*host->Graph(i), c.Mapping, host->SampleIndex);
        host->Graph(i)->Redraw();
      }
      const TScreenState before(*host);
      TBitmap plain;
      ComposeGraphs(*host, 1, plain);
      TBitmap picture;
      ComposeGraphs(*host, scale, picture);
      EXPECT_TRUE(TScreenState(*host) == before);
      for (int i = 0; i < host->Graphs.Count(); ++i) {
        EXPECT_EQ(host->Graph(i)->PixelRatio, 1.0);
      }

      ASSERT_EQ(picture.Width(), plain.Width() * scale);
      ASSERT_EQ(picture.Height(), plain.Height() * scale);
      const int32_t firstTop = host->Graph(0)->Image->Top();
      int64_t wrong = 0;
      int64_t repeated = 0;
      for (int i = 0; i < host->Graphs.Count(); ++i) {
        TMyGraph& graph = *host->Graph(i);
        const int32_t top = (graph.Image->Top() - firstTop) * scale;
        DrawAsOnAScaledScreen(*host, graph, scale, c.Mapping);
        const TBitmap& reference = graph.Image->Bitmap();
        for (int32_t y = 0; y < reference.Height(); ++y) {
          for (int32_t x = 0; x < reference.Width(); ++x) {
            wrong += SamePixel(picture, x, top + y, reference, x, y) ? 0 : 1;
            repeated += SamePixel(picture, x, top + y, plain, x / scale, (top + y) / scale);
          }
        }
      }
      EXPECT_EQ(wrong, 0);
      // Drawn, not enlarged: the thin lines and the text differ from repeated pixels.
      EXPECT_LT(repeated, int64_t{picture.Width()} * picture.Height());
      if (c.Graphs > 1) {
        const int32_t gap = host->Graph(0)->Image->Height() * scale + 1;
        EXPECT_EQ(picture.Canvas().Pixel(0, gap), host->GraphsPanel->Color());
      }
    }
  }
}

TEST(GraphsPictureTest, ResolutionTagFollowsTheScale) {
  for (const int32_t scale : {1, 2, 3, 4}) {
    const int32_t dotsPerMeter = PictureDotsPerMeter(scale);
    EXPECT_EQ(std::lround(dotsPerMeter * 0.0254), 96 * scale) << scale;
  }
  // Qt's own tag of a 96 dpi screen, so scale 1 writes the bytes it always wrote.
  EXPECT_EQ(PictureDotsPerMeter(1), 3780);
}

TEST(GraphsPictureTest, FileNamesCarryThePhase) {
  EXPECT_EQ(ExportFileName(60, "png"), "kelvane-phase-60.png");
  EXPECT_EQ(ExportFileName(0, "csv"), "kelvane-phase-0.csv");
  EXPECT_EQ(ExportFileName(-90, "png"), "kelvane-phase-minus-90.png");
}

}  // namespace
