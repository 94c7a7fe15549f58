// Axis numbers, title and channel names of a graph, inside its label areas, and the
// traces' names at their right ends.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Canvas.h"
#include "platform/NumText.h"
#include "platform/controls/Controls.h"
#include "render/GraphMath.h"
#include "render/LabelLayout.h"
#include "render/MyGraph.h"
#include "render/Shading.h"
#include "signal/AnalogChannel.h"

TRect DeviceRect(const TRect& r, double ratio) {
  return {DeviceLength(r.Left, ratio), DeviceLength(r.Top, ratio), DeviceLength(r.Right, ratio),
          DeviceLength(r.Bottom, ratio)};
}

std::string AxisNumberText(double value) {
  return FloatToStrF(value, TFloatFormat::ffFixed, 6, 0);
}

std::vector<TLabelPlacement> TimeLabelLayout(const TRect& area, int32_t plotWidth, int32_t hDivs,
                                             float timePerDiv, int32_t step, double ratio) {
  std::vector<TLabelPlacement> labels;
  if (hDivs < 1 || step < 1) {
    return labels;
  }
  for (int64_t i = 0; i <= hDivs; i += step) {
    const double value = static_cast<double>(i) * static_cast<double>(timePerDiv);
    const int64_t column = (i * plotWidth) / hDivs + area.Left;
    labels.push_back({ClampToInt32(column - DeviceLength(5, ratio)),
                      ClampToInt32(int64_t{area.Top} + DeviceLength(4, ratio)),
                      AxisNumberText(value)});
  }
  return labels;
}

std::vector<TLabelPlacement> ValueLabelLayout(const TRect& area, int32_t side, int32_t plotHeight,
                                              int32_t vDivs, float voltsPerDiv, int32_t step,
                                              const TTextWidth& textWidth, double ratio) {
  std::vector<TLabelPlacement> labels;
  if (vDivs < 1 || step < 1) {
    return labels;
  }
  for (int64_t i = 0; i <= vDivs; i += step) {
    // The top row reads vDivs * voltsPerDiv and the bottom row 0, whatever the
    // channel's position and reference.
    const double value = static_cast<double>(vDivs - i) * static_cast<double>(voltsPerDiv);
    std::string text = AxisNumberText(value);
    const int64_t x = side == 0 ? int64_t{area.Right} - textWidth(text) - DeviceLength(5, ratio)
                                : int64_t{area.Left};
    const int64_t y = (i * plotHeight) / vDivs + DeviceLength(15, ratio);
    labels.push_back({ClampToInt32(x), ClampToInt32(y), std::move(text)});
  }
  return labels;
}

TPoint RectCentre(const TRect& r) {
  return {ClampToInt32((int64_t{r.Left} + r.Right) / 2),
          ClampToInt32((int64_t{r.Top} + r.Bottom) / 2)};
}

TPoint TitleOrigin(const TRect& area, TSize one, TSize title, double ratio) {
  const TPoint c = RectCentre(area);
  return {ClampToInt32(int64_t{c.X} - title.cx / 2),
          ClampToInt32(int64_t{area.Top} + one.cy + DeviceLength(4, ratio))};
}

TPoint ChannelNameOrigin(const TRect& area, TSize name, bool onLeft, double ratio) {
  // Turned 90 degrees counter-clockwise about its origin, the text covers columns x to
  // x + name.cy and rows y - name.cx to y.
  const TPoint c = RectCentre(area);
  const int64_t x =
      onLeft ? int64_t{c.X} - (int64_t{name.cy} + DeviceLength(4, ratio)) : int64_t{c.X};
  return {ClampToInt32(x), ClampToInt32(int64_t{c.Y} + name.cx / 2)};
}

// While it lives, the graph's canvas font is at the bitmap's scale: its height times the
// graph's pixel ratio, so that text covers as many device pixels as the image's pixels
// it covers at ratio 1. Scopes nest: only the outermost one scales and restores.
class TDeviceFontScope {
 public:
  explicit TDeviceFontScope(TMyGraph& graph)
      : graph_(graph), outermost_(!graph.fontAtDeviceScale_ && graph.PixelRatio != 1.0) {
    if (outermost_) {
      TFont& font = graph_.Image->Canvas().Font;
      savedHeight_ = font.Height;
      font.Height = DeviceLength(font.Height, graph_.PixelRatio);
      graph_.fontAtDeviceScale_ = true;
    }
  }
  ~TDeviceFontScope() {
    if (outermost_) {
      graph_.Image->Canvas().Font.Height = savedHeight_;
      graph_.fontAtDeviceScale_ = false;
    }
  }
  TDeviceFontScope(const TDeviceFontScope&) = delete;
  TDeviceFontScope& operator=(const TDeviceFontScope&) = delete;

 private:
  TMyGraph& graph_;
  bool outermost_;
  int32_t savedHeight_ = 0;
};

void TMyGraph::DrawLabels() {
  if (Channels.Count() == 0) {
    return;
  }
  // Division counts below 1 break the invariant of the graph; nothing is placed by them.
  if (HDivs < 1 || VDivs < 1) {
    return;
  }
  switch (LabelMode) {
    case lmOnlyGraph:
      DrawTimeLabels(1);
      DrawValueLabels(0, 1);
      DrawValueLabels(1, 1);
      break;
    case lmOneOfTwo:
      DrawTimeLabels(1);
      DrawValueLabels(0, 2);
      break;
    default:
      break;
  }
}

void TMyGraph::DrawTimeLabels(int32_t step) {
  if (TimeLabelRect.IsEmpty()) {
    return;
  }
  CurrentChannel = Channel(0);
  const TDeviceFontScope deviceFont(*this);
  TCanvas& canvas = Image->Canvas();
  canvas.Font.Color = GridColor;
  canvas.Brush.SetColor(BackColor);
  canvas.Pen.Mode = TPenMode::pmCopy;
  canvas.Pen.Width = 1;
  for (const TLabelPlacement& label :
       TimeLabelLayout(DeviceRect(TimeLabelRect, PixelRatio), PlotRect.Width(), HDivs,
                       CurrentChannel->TimePerDiv, step, PixelRatio)) {
    canvas.TextOut(label.X, label.Y, label.Text);
  }
  DrawTitle();
}

void TMyGraph::DrawTitle() {
  const TDeviceFontScope deviceFont(*this);
  TCanvas& canvas = Image->Canvas();
  const TSize one = canvas.TextExtent("1");
  // The only graph of the frame gets a title twice the height of the numbers.
  const int k = LabelMode == lmOnlyGraph ? 2 : 1;
  canvas.Font.Height *= k;
  const TPoint at =
      TitleOrigin(DeviceRect(TimeLabelRect, PixelRatio), one, canvas.TextExtent(Title), PixelRatio);
  canvas.TextOut(at.X, at.Y, Title);
  canvas.Font.Height /= k;
}

void TMyGraph::DrawValueLabels(int32_t side, int32_t step) {
  if (side < 0 || side > 1) {
    return;
  }
  if (ValueLabelRects[static_cast<size_t>(side)].IsEmpty()) {
    return;
  }
  // The right side labels the second channel; a graph of one channel has none there.
  if (side >= Channels.Count()) {
    return;
  }
  CurrentChannel = Channel(side);
  const TDeviceFontScope deviceFont(*this);
  TCanvas& canvas = Image->Canvas();
  canvas.Font.Color = CurrentChannel->Color;
  canvas.Brush.SetColor(BackColor);
  canvas.Pen.Mode = TPenMode::pmCopy;
  canvas.Pen.Width = 1;
  const auto width = [&canvas](std::string_view text) { return canvas.TextWidth(text); };
  for (const TLabelPlacement& label : ValueLabelLayout(
           DeviceRect(ValueLabelRects[static_cast<size_t>(side)], PixelRatio), side,
           PlotRect.Height(), VDivs, CurrentChannel->VoltsPerDiv, step, width, PixelRatio)) {
    canvas.TextOut(label.X, label.Y, label.Text);
  }
  DrawChannelName(side, 90, side == 0);
}

void TMyGraph::DrawChannelName(int32_t side, int32_t angle, bool onLeft) {
  if (side < 0 || side > 1) {
    return;
  }
  CurrentChannel = Channel(side);
  const TDeviceFontScope deviceFont(*this);
  TCanvas& canvas = Image->Canvas();
  const TFont saved = canvas.Font;
  canvas.Brush.SetStyle(TBrushStyle::bsClear);
  // Only height, angle, character set and face come from the canvas font: the name is
  // drawn in normal weight without italic, underline or strike-out.
  TLogFont description;
  description.Height = 2 * canvas.Font.Height;
  description.Escapement = ClampToInt32(int64_t{angle} * 10);
  description.Orientation = description.Escapement;
  description.CharSet = DEFAULT_CHARSET;
  description.FaceName = canvas.Font.Name;
  canvas.Font.AssignLogFont(description);
  const TPoint at =
      ChannelNameOrigin(DeviceRect(ValueLabelRects[static_cast<size_t>(side)], PixelRatio),
                        canvas.TextExtent(CurrentChannel->Name), onLeft, PixelRatio);
  canvas.TextOut(at.X, at.Y, CurrentChannel->Name);
  canvas.Font = saved;
}

std::vector<int32_t> SpreadLabels(std::span<const int32_t> wanted, int32_t height, int32_t top,
                                  int32_t bottom) {
  const size_t n = wanted.size();
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) {
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(),
                   [&wanted](size_t a, size_t b) { return wanted[a] < wanted[b]; });
  const int64_t h = std::max(height, 0);
  const int64_t lowest = std::max<int64_t>(top, int64_t{bottom} - h);
  std::vector<int64_t> at(n);
  for (size_t k = 0; k < n; ++k) {
    at[k] = std::clamp<int64_t>(wanted[order[k]], top, lowest);
    if (k > 0) {
      at[k] = std::max(at[k], at[k - 1] + h);
    }
  }
  for (size_t k = n; k-- > 0;) {
    at[k] = std::min(at[k], k + 1 < n ? at[k + 1] - h : lowest);
  }
  for (size_t k = 0; k < n; ++k) {
    at[k] = std::max(at[k], k > 0 ? at[k - 1] + h : int64_t{top});
  }
  std::vector<int32_t> tops(n);
  for (size_t k = 0; k < n; ++k) {
    tops[order[k]] = ClampToInt32(at[k]);
  }
  return tops;
}

bool PolylineRowAt(const TPoint* points, int count, int32_t column, int32_t& row) {
  int last = -1;
  for (int k = 0; k < count && points[k].X <= column; ++k) {
    last = k;
  }
  if (last < 0) {
    return false;
  }
  const TPoint a = points[last];
  if (last + 1 == count || a.X == column) {
    row = a.Y;
    return true;
  }
  row = ClampToInt32(SegmentRow(a, points[last + 1], column));
  return true;
}

void TMyGraph::DrawTraceNames() {
  const TDeviceFontScope deviceFont(*this);
  TCanvas& canvas = Image->Canvas();
  const TFont saved = canvas.Font;
  // Bold and a third taller than the numbers, to read across a room.
  canvas.Font.Style = fsBold;
  canvas.Font.Height = canvas.Font.Height * 4 / 3;
  canvas.Pen.Mode = TPenMode::pmCopy;
  canvas.Pen.Width = 1;
  // Clear of the frame, which is as many device pixels wide as one image pixel.
  const int32_t frame = DeviceLength(1, PixelRatio);
  const int32_t right = ClampToInt32(int64_t{PlotRect.Right} - frame - DeviceLength(3, PixelRatio));
  const int32_t endColumn = PlotRect.Right - frame - 1;
  std::vector<const TAnalogChannel*> shown;
  std::vector<int32_t> wanted;
  int32_t height = 0;
  for (int i = 0; i < Channels.Count(); ++i) {
    const TAnalogChannel* channel = Channel(i);
    int32_t row = 0;
    if (!DrawsTrace(channel) || channel->Name.empty() ||
        !PolylineRowAt(channel->Points.get(), channel->Stored, endColumn, row)) {
      continue;
    }
    const TSize extent = canvas.TextExtent(channel->Name);
    height = std::max(height, extent.cy);
    shown.push_back(channel);
    wanted.push_back(row);
  }
  for (int32_t& row : wanted) {
    row = ClampToInt32(int64_t{row} - height / 2);
  }
  const std::vector<int32_t> tops =
      SpreadLabels(wanted, height, PlotRect.Top + frame, PlotRect.Bottom - frame);
  for (size_t k = 0; k < shown.size(); ++k) {
    canvas.Font.Color = shown[k]->Color;
    canvas.Brush.SetColor(BackColor);
    canvas.TextOut(ClampToInt32(int64_t{right} - canvas.TextWidth(shown[k]->Name)), tops[k],
                   shown[k]->Name);
  }
  canvas.Font = saved;
}
