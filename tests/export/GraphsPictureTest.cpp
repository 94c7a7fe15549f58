// The graphs as one picture: the bitmaps' own pixels, stacked with the panel's gaps,
// and doubled at scale 2.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "export/GraphsPicture.h"
#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/support/FrameFixture.h"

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
    for (const int32_t scale : {1, 2}) {
      SCOPED_TRACE(std::to_string(graphs) + " graphs at scale " + std::to_string(scale));
      TBitmap picture;
      ComposeGraphs(*host, scale, picture);
      ExpectComposed(*host, scale, picture);
    }
  }
}

TEST(GraphsPictureTest, FileNamesCarryThePhase) {
  EXPECT_EQ(ExportFileName(60, "png"), "kelvane-phase-60.png");
  EXPECT_EQ(ExportFileName(0, "csv"), "kelvane-phase-0.csv");
  EXPECT_EQ(ExportFileName(-90, "png"), "kelvane-phase-minus-90.png");
}

}  // namespace
