// A whole redraw: background, grid, labels and one two-pixel polyline per displayed
// channel, in list order.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GridReference.h"
#include "RenderTestSupport.h"
#include "render/MyGraph.h"
#include "signal/AnalogChannel.h"

namespace render_test {
namespace {

// Neither 516 / 10 nor 108 / 8 is whole, so this size also exercises grid lines at truncated
// positions.
constexpr int W = 516;
constexpr int H = 108;

class RedrawTest : public RenderTest {
 protected:
  // Writes plot pixels straight into Points, bypassing sample storage and mapping, so a test knows
  // exactly where the line must run. Stored is set to the number of points given; an empty list
  // leaves it at 0 for the caller to fill in.
  TAnalogChannel& AddTrace(TMyGraph& graph, TColor colour, std::initializer_list<TPoint> points) {
    auto& channel =
        channels_.emplace_back(std::make_unique<TAnalogChannel>(513, 0.1, graph.PlotRect));
    channel->Color = colour;
    int i = 0;
    for (const TPoint& p : points) channel->Points[static_cast<size_t>(i++)] = p;
    channel->Stored = i;
    graph.AddChannel(channel.get());
    return *channel;
  }
  static TColor At(TMyGraph& graph, int x, int y) { return graph.Image->Canvas().Pixel(x, y); }

  // Owns the channels, while the graphs are handed plain pointers. Each channel has its own
  // allocation, so references returned by AddTrace stay valid when a later call makes the vector
  // grow.
  std::vector<std::unique_ptr<TAnalogChannel>> channels_;
};

TEST_F(RedrawTest, WithoutChannelsTheBitmapIsBackgroundAndGrid) {
  for (int mode : {0, 1, 2}) {
    TMyGraph& graph = host_.Make(W, H, gsScope, mode);
    // Red is foreign to the expected picture, so a pixel that Redraw fails to paint shows up as a
    // mismatch.
    Fill(graph.Image->Bitmap(), clRed);
    graph.Redraw();
    EXPECT_TRUE(MatchesPicture(graph.Image->Bitmap(), ExpectedGrid(W, H, gsScope, mode), Back, Grid,
                               "RedrawNoChannels_Mode" + std::to_string(mode)));
  }
}

TEST_F(RedrawTest, TraceIsTwoPixelsWideInTheChannelColour) {
  TMyGraph& graph = host_.Make(W, H, gsOff, 2);
  AddTrace(graph, clBlue, {{10, 30}, {100, 30}});
  graph.Redraw();
  // A two-pixel pen along row 30 covers rows 29 and 30.
  for (int x = 11; x < 99; ++x) {
    EXPECT_EQ(At(graph, x, 29), clBlue) << x;
    EXPECT_EQ(At(graph, x, 30), clBlue) << x;
    EXPECT_NE(At(graph, x, 27), clBlue) << x;
    EXPECT_NE(At(graph, x, 32), clBlue) << x;
  }
  const TBitmap& bitmap = graph.Image->Bitmap();
  const int blue = CountColour(bitmap, clBlue);
  // The box reaches a few pixels past the end points at columns 10 and 100 to leave room for the
  // line ends. Equal counts inside it and over the whole bitmap mean there is no blue outside.
  EXPECT_EQ(CountColour(bitmap, clBlue, 8, 28, 103, 32), blue) << "nothing blue elsewhere";
  EXPECT_EQ(graph.Image->Canvas().Pen.Width, 2);
  EXPECT_EQ(graph.Image->Canvas().Pen.Color, clBlue);
}

TEST_F(RedrawTest, TraceIsSolidOverADottedGrid) {
  TMyGraph& graph = host_.Make(W, H, gsDotted, 1);  // leaves the pen dotted
  AddTrace(graph, clBlue, {{0, 60}, {515, 60}});
  graph.Redraw();
  // A trace drawn with the dotted style left over from the grid would have gaps, so each column
  // between the edges is checked on both rows of the line.
  for (int x = 2; x < 513; ++x) {
    EXPECT_EQ(At(graph, x, 59), clBlue) << x;
    EXPECT_EQ(At(graph, x, 60), clBlue) << x;
  }
}

TEST_F(RedrawTest, TraceGoesThroughEveryStoredPoint) {
  TMyGraph& graph = host_.Make(W, H, gsOff, 2);
  TAnalogChannel& trace = AddTrace(graph, clGreen, {});
  // Even points lie on row 20 and odd ones on row 80, so the line turns at each inner point and
  // leaving one out would miss its peak.
  for (int i = 0; i < 513; ++i) trace.Points[static_cast<size_t>(i)] = {i, 20 + (i % 2) * 60};
  trace.Stored = 513;
  graph.Redraw();
  for (int i : {0, 1, 100, 256, 511, 512}) {
    const int y = 20 + (i % 2) * 60;
    EXPECT_EQ(At(graph, i, y), clGreen) << "point " << i;
  }
  // The last point drawn is now 499. Point 511 keeps its coordinates at row 80, and the second
  // Redraw must ignore them.
  trace.Stored = 500;
  graph.Redraw();
  EXPECT_NE(At(graph, 511, 80), clGreen) << "points beyond Stored are not drawn";
}

TEST_F(RedrawTest, HiddenChannelIsNotDrawnButStaysListed) {
  TMyGraph& graph = host_.Make(W, H, gsOff, 2);
  TAnalogChannel& hidden = AddTrace(graph, clBlue, {{10, 30}, {100, 30}});
  hidden.Display = false;
  AddTrace(graph, clRed, {{10, 70}, {100, 70}});
  graph.Redraw();
  EXPECT_EQ(CountColour(graph.Image->Bitmap(), clBlue), 0);
  EXPECT_GT(CountColour(graph.Image->Bitmap(), clRed), 0);
  EXPECT_EQ(graph.Channels.Count(), 2);
  // The channel added last is the current one; hiding the first has not changed that.
  EXPECT_EQ(graph.CurrentChannel, channels_[1].get());
}

TEST_F(RedrawTest, HiddenFirstChannelStillLabelsItsSide) {
  TMyGraph& graph = host_.Make(W, 200, gsOff, 0);
  graph.ValueLabelRects[0] = {0, 0, 100, 150};
  // The trace starts at column 200, well clear of the label area that ends at column 100, so blue
  // in each region can come from only one source.
  TAnalogChannel& hidden = AddTrace(graph, clBlue, {{200, 30}, {300, 30}});
  hidden.Display = false;
  hidden.VoltsPerDiv = 1.0f;
  graph.Redraw();
  const TBitmap& bitmap = graph.Image->Bitmap();
  EXPECT_GT(CountColour(bitmap, clBlue, 0, 0, 100, 150), 0) << "numbers and name";
  EXPECT_EQ(CountColour(bitmap, clBlue, 100, 0, W, 200), 0) << "no trace";
}

TEST_F(RedrawTest, LaterChannelsAreDrawnOverEarlierOnes) {
  for (bool blueFirst : {true, false}) {
    TMyGraph& graph = host_.Make(W, H, gsOff, 2);
    // The lambdas let the same two lines be added in either order, since the order of AddTrace
    // calls is the order of the list.
    const auto horizontal = [&] { AddTrace(graph, clBlue, {{100, 50}, {300, 50}}); };
    const auto vertical = [&] { AddTrace(graph, clRed, {{200, 10}, {200, 100}}); };
    if (blueFirst) {
      horizontal();
      vertical();
    } else {
      vertical();
      horizontal();
    }
    graph.Redraw();
    const TColor top = blueFirst ? clRed : clBlue;
    // The lines cross at (200, 50). Two-pixel pens cover columns 199 and 200 and rows 49 and 50,
    // so these four pixels belong to both lines and must show the later one.
    for (int x : {199, 200})
      for (int y : {49, 50}) EXPECT_EQ(At(graph, x, y), top) << x << ", " << y;
  }
}

TEST_F(RedrawTest, StoredZeroOrOneDrawsNoTrace) {
  for (int stored : {0, 1}) {
    TMyGraph& graph = host_.Make(W, H, gsScope, 2);
    TAnalogChannel& trace = AddTrace(graph, clBlue, {{10, 30}, {100, 30}});
    // Both points remain filled in; Stored alone decides that there is no line to draw.
    trace.Stored = stored;
    graph.Redraw();
    EXPECT_TRUE(MatchesPicture(graph.Image->Bitmap(), ExpectedGrid(W, H, gsScope, 2), Back, Grid,
                               "Stored" + std::to_string(stored)));
    // The pen is set up for the trace even when too few points are stored to draw it.
    EXPECT_EQ(graph.Image->Canvas().Pen.Width, 2);
  }
}

TEST_F(RedrawTest, RepaintsWhatTheLastRedrawLeft) {
  TMyGraph& graph = host_.Make(W, H, gsSolid, 0);
  TAnalogChannel& trace = AddTrace(graph, clBlue, {{10, 30}, {100, 30}});
  graph.Redraw();
  // Without this the comparison below could pass on a trace that had never been drawn.
  ASSERT_GT(CountColour(graph.Image->Bitmap(), clBlue), 0);
  trace.Display = false;
  graph.Redraw();
  EXPECT_TRUE(MatchesPicture(graph.Image->Bitmap(), ExpectedGrid(W, H, gsSolid, 0), Back, Grid,
                             "RedrawAfterHide"));
}

TEST_F(RedrawTest, EmptyAndTinyImagesRedrawWithoutFailing) {
  // Zero width, zero height and both, then single-pixel sizes, where the frame and the divisions
  // collapse onto each other.
  const std::pair<int, int> sizes[] = {{0, H}, {W, 0}, {0, 0}, {1, 1}, {1, H}, {W, 1}};
  for (const auto& [w, h] : sizes) {
    for (int style : {gsOff, gsDotted, gsSolid, gsScope}) {
      for (int mode : {0, 1, 2}) {
        TMyGraph& graph = host_.Make(w, h, style, mode);
        // The label areas and the points below deliberately reach outside these images, so drawing
        // has to cope with coordinates beyond every edge. Only the absence of an exception is
        // checked, not the pixels.
        graph.TimeLabelRect = {0, 0, 50, 20};
        graph.ValueLabelRects = {TRect{0, 0, 20, 50}, TRect{30, 0, 50, 50}};
        AddTrace(graph, clBlue, {{-5, -5}, {600, 200}, {0, 0}});
        AddTrace(graph, clRed, {{0, 0}, {1, 1}});
        EXPECT_NO_THROW(graph.Redraw()) << w << " x " << h << " style " << style;
      }
    }
  }
}

}  // namespace
}  // namespace render_test
