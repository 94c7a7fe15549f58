#include "export/GraphsPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"

namespace {

// Copies `source` into `picture` with its top left corner at (0, top).
void Place(const TBitmap& source, int32_t top, TBitmap& picture) {
  const int32_t width = std::min(source.Width(), picture.Width());
  const int32_t rows = std::min(source.Height(), picture.Height() - top);
  for (int32_t y = 0; y < rows; ++y) {
    std::copy_n(source.ScanLine(y), width, picture.ScanLine(top + y));
  }
}

// A channel's mapping onto its graph, to be put back after drawing at another scale.
struct TSavedMapping {
  explicit TSavedMapping(TAnalogChannel& channel)
      : Channel(channel),
        PlotRect(channel.PlotRect),
        Origin(channel.Origin),
        PixelsPerDivX(channel.PixelsPerDivX),
        PixelsPerDivY(channel.PixelsPerDivY),
        PixelsPerSecond(channel.PixelsPerSecond),
        PixelsPerVolt(channel.PixelsPerVolt),
        WindowTime(channel.WindowTime),
        MappedCount(channel.MappedCount),
        RingStart(channel.RingStart),
        MappedRing(channel.MappedRing),
        MappedFirstTime(channel.MappedFirstTime),
        Points(channel.Points.get(), channel.Points.get() + channel.Capacity) {}

  void Restore() const {
    Channel.PlotRect = PlotRect;
    Channel.Origin = Origin;
    Channel.PixelsPerDivX = PixelsPerDivX;
    Channel.PixelsPerDivY = PixelsPerDivY;
    Channel.PixelsPerSecond = PixelsPerSecond;
    Channel.PixelsPerVolt = PixelsPerVolt;
    Channel.WindowTime = WindowTime;
    Channel.MappedCount = MappedCount;
    Channel.RingStart = RingStart;
    Channel.MappedRing = MappedRing;
    Channel.MappedFirstTime = MappedFirstTime;
    std::copy(Points.begin(), Points.end(), Channel.Points.get());
  }

  TAnalogChannel& Channel;
  TRect PlotRect;
  TPoint Origin;
  float PixelsPerDivX;
  float PixelsPerDivY;
  float PixelsPerSecond;
  float PixelsPerVolt;
  float WindowTime;
  uint32_t MappedCount;
  uint32_t RingStart;
  uint32_t MappedRing;
  double MappedFirstTime;
  std::vector<TPoint> Points;
};

// Maps the channel again as its last mapping did (from the left edge, a triggered
// ring or a rolling one), onto the plot it now has.
void MapAgain(TAnalogChannel& channel) {
  const uint32_t count = channel.MappedCount;
  if (channel.MappedRing == 0) {
    channel.MapSamples(count);
  } else if (channel.MappedRing == channel.Capacity && channel.MappedFirstTime == 0.0) {
    channel.MapTriggered(channel.RingStart + channel.Capacity - 1U);
  } else if (count > 0) {
    channel.MapRolling(channel.RingStart + count - 1U);
  }
}

// Draws `graph` into `target` for `scale` pixels per pixel of its image, and puts the
// graph and its channels back as they were. The graph draws on `target` in place of its
// own image, so the screen's bitmap is neither touched nor asked to repaint.
void DrawAtScale(TMyGraph& graph, int32_t scale, TImage& target) {
  TImage* const image = graph.Image;
  const TRect plotRect = graph.PlotRect;
  const double ratio = graph.PixelRatio;
  std::vector<TSavedMapping> saved;
  saved.reserve(static_cast<size_t>(graph.Channels.Count()));
  for (int i = 0; i < graph.Channels.Count(); ++i) {
    saved.emplace_back(*graph.Channel(i));
  }

  const TRect device{0, 0, image->Width() * scale, image->Height() * scale};
  target.Bitmap().SetSize(device.Right, device.Bottom);
  TCanvas& canvas = target.Canvas();
  canvas.Font = image->Canvas().Font;
  canvas.Pen = image->Canvas().Pen;
  canvas.Brush = image->Canvas().Brush;
  graph.Image = &target;
  graph.PlotRect = device;
  graph.PixelRatio = scale;
  for (const TSavedMapping& mapping : saved) {
    mapping.Channel.FitToGraph(&graph);
    MapAgain(mapping.Channel);
  }
  graph.Redraw();

  graph.Image = image;
  graph.PlotRect = plotRect;
  graph.PixelRatio = ratio;
  for (const TSavedMapping& mapping : saved) {
    mapping.Restore();
  }
}

}  // namespace

int32_t PictureDotsPerMeter(int32_t scale) {
  constexpr double kScreenDotsPerInch = 96.0;
  constexpr double kMetersPerInch = 0.0254;
  return static_cast<int32_t>(std::lround(kScreenDotsPerInch * scale / kMetersPerInch));
}

TSize StackedGraphsSize(const TGraphsFrame& frame, int32_t scale, bool bitmapPixels) {
  const int count = frame.Graphs.Count();
  // Each graph's place below the first one's top, as the panel lays them out.
  const int32_t firstTop = count > 0 ? frame.Graph(0)->Image->Top() : 0;
  TSize size;
  for (int i = 0; i < count; ++i) {
    const TImage& image = *frame.Graph(i)->Image;
    const int32_t width = bitmapPixels ? image.Bitmap().Width() : image.Width() * scale;
    const int32_t height = bitmapPixels ? image.Bitmap().Height() : image.Height() * scale;
    size.cx = std::max(size.cx, width);
    size.cy = std::max(size.cy, (image.Top() - firstTop) * scale + height);
  }
  return size;
}

void ComposeGraphs(const TGraphsFrame& frame, int32_t scale, TBitmap& picture) {
  scale = std::clamp(scale, 1, kMaxPictureScale);
  const int count = frame.Graphs.Count();
  const int32_t firstTop = count > 0 ? frame.Graph(0)->Image->Top() : 0;
  const TSize size = StackedGraphsSize(frame, scale, scale == 1);
  picture.SetSize(size.cx, size.cy);

  TCanvas& canvas = picture.Canvas();
  canvas.Brush.SetColor(frame.GraphsPanel->Color());
  canvas.FillRect(canvas.ClipRect());
  if (scale == 1) {
    for (int i = 0; i < count; ++i) {
      const TImage& image = *frame.Graph(i)->Image;
      Place(image.Bitmap(), image.Top() - firstTop, picture);
    }
    return;
  }
  // An image of no window: the graphs draw on it one after the other.
  TImage offscreen(nullptr);
  for (int i = 0; i < count; ++i) {
    TMyGraph& graph = *frame.Graph(i);
    const int32_t top = (graph.Image->Top() - firstTop) * scale;
    DrawAtScale(graph, scale, offscreen);
    Place(offscreen.Bitmap(), top, picture);
  }
}

std::string ExportFileName(int32_t phase, std::string_view extension) {
  std::string name = "kelvane-phase-";
  name += phase < 0 ? "minus-" + std::to_string(-int64_t{phase}) : std::to_string(phase);
  name += '.';
  name += extension;
  return name;
}
