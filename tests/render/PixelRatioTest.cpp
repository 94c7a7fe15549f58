// Graphs drawn for a screen with more device pixels than the image has pixels: the
// bitmap and the plot are the image's size times the ratio, one-pixel grid lines are
// round(ratio) pixels wide at the positions that the larger plot gives, the traces
// round(2 x ratio) wide through the points mapped onto the larger plot. At ratio 1 the
// picture is the one of a graph that never heard of a ratio. LineScale draws the same
// wider lines over the screen's bitmap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "GridReference.h"
#include "RenderTestSupport.h"
#include "platform/Canvas.h"
#include "render/MyGraph.h"
#include "render/Shading.h"
#include "signal/AnalogChannel.h"

namespace render_test {
namespace {

constexpr int W = 516;
constexpr int H = 108;
constexpr double Ratios[] = {1.0, 1.25, 1.5, 2.0, 3.0};

int Scaled(int size, double ratio) {
  return static_cast<int>(std::lround(size * ratio));
}

// What the frame's layout does on such a screen.
void LayoutAt(TMyGraph& graph, double ratio) {
  Layout(graph, W, H);
  graph.PixelRatio = ratio;
  graph.PlotRect = {0, 0, Scaled(W, ratio), Scaled(H, ratio)};
  graph.Image->Bitmap().SetSize(Scaled(W, ratio), Scaled(H, ratio));
}

class PixelRatioTest : public RenderTest {
 protected:
  // A sine over the 513 samples, mapped onto the graph's plot.
  TAnalogChannel& AddSine(TMyGraph& graph) {
    auto& channel =
        channels_.emplace_back(std::make_unique<TAnalogChannel>(513, 0.1, graph.PlotRect));
    channel->Color = clBlue;
    channel->TimePerDiv = 5.12F;
    channel->VoltsPerDiv = 1.0F;
    channel->FitToGraph(graph.PlotRect, graph.HDivs, graph.VDivs);
    for (int i = 0; i < 513; ++i) {
      channel->StoreSample(i, static_cast<float>(3.0 * std::sin(i * 0.03)));
    }
    channel->MapSamples(513);
    graph.AddChannel(channel.get());
    return *channel;
  }
  static TColor At(TMyGraph& graph, int x, int y) { return graph.Image->Canvas().Pixel(x, y); }

  std::vector<std::unique_ptr<TAnalogChannel>> channels_;
};

TEST_F(PixelRatioTest, AtRatioOneThePictureIsUnchanged) {
  for (int style : {gsOff, gsDotted, gsSolid, gsScope}) {
    for (int mode : {0, 1, 2}) {
      TMyGraph& plain = host_.Make(W, H, style, mode);
      TMyGraph& scaled = host_.Make(W, H, style, mode);
      LayoutAt(scaled, 1.0);
      AddSine(plain);
      AddSine(scaled);
      plain.Redraw();
      scaled.Redraw();
      const TBitmap& a = plain.Image->Bitmap();
      const TBitmap& b = scaled.Image->Bitmap();
      ASSERT_EQ(a.Width(), b.Width());
      ASSERT_EQ(a.Height(), b.Height());
      int differing = 0;
      for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
          differing += plain.Image->Canvas().Pixel(x, y) != scaled.Image->Canvas().Pixel(x, y);
        }
      }
      EXPECT_EQ(differing, 0) << "style " << style << ", mode " << mode;
      EXPECT_EQ(scaled.Image->Canvas().Pen.Width, 2);
    }
  }
}

// "Scope" with label mode 1: division lines at (i x size) / 10 and / 8 over the plot in
// device pixels, the frame, and the two-line centre cross.
TEST_F(PixelRatioTest, GridLinesAreRoundRatioWideAtTheScaledPositions) {
  for (double ratio : Ratios) {
    TMyGraph& graph = host_.Make(W, H, gsScope, 1);
    LayoutAt(graph, ratio);
    graph.Redraw();
    const int w = Scaled(W, ratio);
    const int h = Scaled(H, ratio);
    const int k = static_cast<int>(std::lround(ratio));
    ASSERT_EQ(graph.Image->Bitmap().Width(), w);
    ASSERT_EQ(graph.Image->Bitmap().Height(), h);
    // A row and a column inside the first division, away from every line.
    const int row = h / 16;
    const int column = w / 20;
    for (int i = 1; i < 10; ++i) {
      if (i == 5) continue;  // the centre, two lines wide
      const int x = (i * w) / 10;
      for (int j = 0; j < k; ++j) EXPECT_EQ(At(graph, x + j, row), Grid) << ratio << " x " << x + j;
      EXPECT_EQ(At(graph, x - 1, row), Back) << ratio << " x " << x - 1;
      EXPECT_EQ(At(graph, x + k, row), Back) << ratio << " x " << x + k;
    }
    for (int i = 1; i < 8; ++i) {
      if (i == 4) continue;
      const int y = (i * h) / 8;
      for (int j = 0; j < k; ++j) EXPECT_EQ(At(graph, column, y + j), Grid) << ratio << " y " << y;
      EXPECT_EQ(At(graph, column, y - 1), Back) << ratio << " y " << y - 1;
      EXPECT_EQ(At(graph, column, y + k), Back) << ratio << " y " << y + k;
    }
    // The centre cross: two lines of k pixels, side by side.
    for (int j = 0; j < 2 * k; ++j) {
      EXPECT_EQ(At(graph, w / 2 + j, row), Grid) << ratio;
      EXPECT_EQ(At(graph, column, h / 2 + j), Grid) << ratio;
    }
    EXPECT_EQ(At(graph, w / 2 + 2 * k, row), Back) << ratio;
    // The frame, k pixels wide inwards.
    for (int j = 0; j < k; ++j) {
      EXPECT_EQ(At(graph, j, row), Grid) << ratio;
      EXPECT_EQ(At(graph, w - 1 - j, row), Grid) << ratio;
      EXPECT_EQ(At(graph, column, j), Grid) << ratio;
      EXPECT_EQ(At(graph, column, h - 1 - j), Grid) << ratio;
    }
    EXPECT_EQ(At(graph, k, row), Back) << ratio;
  }
}

// The marks of "Scope" in label mode 2 grow with the ratio: 5 rows at 1, 10 at 2.
TEST_F(PixelRatioTest, MarksGrowWithTheRatio) {
  for (double ratio : {1.0, 2.0}) {
    TMyGraph& graph = host_.Make(W, H, gsScope, 2);
    LayoutAt(graph, ratio);
    graph.Redraw();
    const int w = Scaled(W, ratio);
    const int h = Scaled(H, ratio);
    const int x = (1 * w) / 10;  // the first mark across the horizontal centre line,
                                 // inside the frame
    const int frame = static_cast<int>(std::lround(ratio));
    int rows = 0;
    for (int y = frame; y < h - frame; ++y) rows += At(graph, x, y) == Grid ? 1 : 0;
    EXPECT_EQ(rows, static_cast<int>(std::lround(5 * ratio))) << ratio;
  }
}

TEST_F(PixelRatioTest, TracesPassThroughTheScaledPointsAtTheScaledWidth) {
  TMyGraph& plain = host_.Make(W, H, gsOff, 2);
  const TAnalogChannel& reference = AddSine(plain);
  for (double ratio : Ratios) {
    TMyGraph& graph = host_.Make(W, H, gsOff, 2);
    LayoutAt(graph, ratio);
    const TAnalogChannel& trace = AddSine(graph);
    graph.Redraw();
    EXPECT_EQ(graph.Image->Canvas().Pen.Width, static_cast<int>(std::lround(2 * ratio)));
    for (int i = 0; i < 513; i += 8) {
      const TPoint p = trace.Points[static_cast<size_t>(i)];
      const TPoint q = reference.Points[static_cast<size_t>(i)];
      EXPECT_EQ(At(graph, p.X, p.Y), clBlue) << ratio << " point " << i;
      // The same arithmetic on the larger plot: within a pixel or two of the scaled point.
      EXPECT_LE(std::abs(p.X - q.X * ratio), 1.0 + ratio) << ratio << " point " << i;
      EXPECT_LE(std::abs(p.Y - q.Y * ratio), 1.0 + ratio) << ratio << " point " << i;
    }
  }
  // A horizontal stretch at ratio 2 is 4 rows thick.
  TMyGraph& graph = host_.Make(W, H, gsOff, 2);
  LayoutAt(graph, 2.0);
  auto& flat = channels_.emplace_back(std::make_unique<TAnalogChannel>(513, 0.1, graph.PlotRect));
  flat->Color = clRed;
  flat->Points[0] = {20, 100};
  flat->Points[1] = {300, 100};
  flat->Stored = 2;
  graph.AddChannel(flat.get());
  graph.Redraw();
  int rows = 0;
  for (int y = 90; y < 110; ++y) rows += At(graph, 150, y) == clRed ? 1 : 0;
  EXPECT_EQ(rows, 4);
}

// The energy shading on the larger plot: it stays inside the frame, which is
// round(ratio) pixels wide, and its hatch lines lie round(4 x ratio) pixels apart.
TEST_F(PixelRatioTest, ShadingStaysInsideTheWiderFrame) {
  for (double ratio : {2.0, 3.0}) {
    TMyGraph& graph = host_.Make(W, H, gsOff, 2);
    LayoutAt(graph, ratio);
    TAnalogChannel& sine = AddSine(graph);
    graph.ShadedChannel = &sine;
    graph.Redraw();
    const TShadeColors colors = ShadeColorsOf(clBlue, Back, ratio);
    EXPECT_EQ(colors.HatchPeriod, static_cast<int>(std::lround(4 * ratio)));
    const TBitmap& bitmap = graph.Image->Bitmap();
    const int frame = static_cast<int>(std::lround(ratio));
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    for (const TColor tint : {colors.Above, colors.Below, colors.BelowHatch}) {
      EXPECT_GT(CountColour(bitmap, tint, frame, frame, w - frame, h - frame), 0) << ratio;
      EXPECT_EQ(CountColour(bitmap, tint),
                CountColour(bitmap, tint, frame, frame, w - frame, h - frame))
          << ratio << ": a tint on the frame";
    }
    // Along each column below the zero row, one hatch pixel after another with only the
    // base tint between them: HatchPeriod rows apart.
    int gaps = 0;
    for (int x = frame; x < w - frame; ++x) {
      int previous = -1;
      for (int y = 0; y < h; ++y) {
        const TColor c = At(graph, x, y);
        if (c == colors.BelowHatch) {
          if (previous >= 0) {
            EXPECT_EQ(y - previous, colors.HatchPeriod) << ratio << " column " << x;
            ++gaps;
          }
          previous = y;
        } else if (c != colors.Below) {
          previous = -1;
        }
      }
    }
    EXPECT_GT(gaps, 0) << ratio;
  }
}

// LineScale draws over the image's own bitmap what the ratio times the scale draws, the
// grid, the traces and the shading, and leaves PixelRatio at the screen's.
TEST_F(PixelRatioTest, LineScaleDrawsAsTheScaledRatioOnTheSameBitmap) {
  for (double ratio : {1.0, 1.5}) {
    for (int style : {gsDotted, gsScope}) {
      TMyGraph& widened = host_.Make(W, H, style, 2);
      TMyGraph& reference = host_.Make(W, H, style, 2);
      LayoutAt(widened, ratio);
      LayoutAt(reference, ratio);
      reference.PixelRatio = 2.0 * ratio;
      widened.LineScale = 2.0;
      widened.ShadedChannel = &AddSine(widened);
      reference.ShadedChannel = &AddSine(reference);
      widened.TraceNames = true;
      reference.TraceNames = true;
      widened.Redraw();
      reference.Redraw();
      EXPECT_EQ(widened.PixelRatio, ratio);
      const TBitmap& a = widened.Image->Bitmap();
      const TBitmap& b = reference.Image->Bitmap();
      ASSERT_EQ(a.Width(), b.Width());
      EXPECT_TRUE(std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits()))
          << "ratio " << ratio << ", style " << style;
      EXPECT_GT(CountColour(a, clBlue), 0);
    }
  }
}

}  // namespace
}  // namespace render_test
