// Axis numbers, title and channel names of a graph, inside its label areas.

#include <cstdint>

#include "platform/Canvas.h"
#include "platform/NumText.h"
#include "platform/controls/Controls.h"
#include "render/GraphMath.h"
#include "render/LabelLayout.h"
#include "render/MyGraph.h"
#include "signal/AnalogChannel.h"

std::string AxisNumberText(double value) {
  return FloatToStrF(value, TFloatFormat::ffFixed, 6, 0);
}

std::vector<TLabelPlacement> TimeLabelLayout(const TRect& area, int32_t plotWidth, int32_t hDivs,
                                             float timePerDiv, int32_t step) {
  std::vector<TLabelPlacement> labels;
  if (hDivs < 1 || step < 1) {
    return labels;
  }
  for (int64_t i = 0; i <= hDivs; i += step) {
    const double value = static_cast<double>(i) * static_cast<double>(timePerDiv);
    const int64_t column = (i * plotWidth) / hDivs + area.Left;
    labels.push_back(
        {ClampToInt32(column - 5), ClampToInt32(int64_t{area.Top} + 4), AxisNumberText(value)});
  }
  return labels;
}

std::vector<TLabelPlacement> ValueLabelLayout(const TRect& area, int32_t side, int32_t plotHeight,
                                              int32_t vDivs, float voltsPerDiv, int32_t step,
                                              const TTextWidth& textWidth) {
  std::vector<TLabelPlacement> labels;
  if (vDivs < 1 || step < 1) {
    return labels;
  }
  for (int64_t i = 0; i <= vDivs; i += step) {
    // The top row reads vDivs * voltsPerDiv and the bottom row 0, whatever the
    // channel's position and reference.
    const double value = static_cast<double>(vDivs - i) * static_cast<double>(voltsPerDiv);
    std::string text = AxisNumberText(value);
    const int64_t x = side == 0 ? int64_t{area.Right} - textWidth(text) - 5 : int64_t{area.Left};
    const int64_t y = (i * plotHeight) / vDivs + 15;
    labels.push_back({ClampToInt32(x), ClampToInt32(y), std::move(text)});
  }
  return labels;
}

TPoint RectCentre(const TRect& r) {
  return {ClampToInt32((int64_t{r.Left} + r.Right) / 2),
          ClampToInt32((int64_t{r.Top} + r.Bottom) / 2)};
}

TPoint TitleOrigin(const TRect& area, TSize one, TSize title) {
  const TPoint c = RectCentre(area);
  return {ClampToInt32(int64_t{c.X} - title.cx / 2), ClampToInt32(int64_t{area.Top} + one.cy + 4)};
}

TPoint ChannelNameOrigin(const TRect& area, TSize name, bool onLeft) {
  // Turned 90 degrees counter-clockwise about its origin, the text covers columns x to
  // x + name.cy and rows y - name.cx to y.
  const TPoint c = RectCentre(area);
  const int64_t x = onLeft ? int64_t{c.X} - (int64_t{name.cy} + 4) : int64_t{c.X};
  return {ClampToInt32(x), ClampToInt32(int64_t{c.Y} + name.cx / 2)};
}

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
  TCanvas& canvas = Image->Canvas();
  canvas.Font.Color = GridColor;
  canvas.Brush.SetColor(BackColor);
  canvas.Pen.Mode = TPenMode::pmCopy;
  canvas.Pen.Width = 1;
  for (const TLabelPlacement& label :
       TimeLabelLayout(TimeLabelRect, PlotRect.Width(), HDivs, CurrentChannel->TimePerDiv, step)) {
    canvas.TextOut(label.X, label.Y, label.Text);
  }
  DrawTitle();
}

void TMyGraph::DrawTitle() {
  TCanvas& canvas = Image->Canvas();
  const TSize one = canvas.TextExtent("1");
  // The only graph of the frame gets a title twice the height of the numbers.
  const int k = LabelMode == lmOnlyGraph ? 2 : 1;
  canvas.Font.Height *= k;
  const TPoint at = TitleOrigin(TimeLabelRect, one, canvas.TextExtent(Title));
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
  TCanvas& canvas = Image->Canvas();
  canvas.Font.Color = CurrentChannel->Color;
  canvas.Brush.SetColor(BackColor);
  canvas.Pen.Mode = TPenMode::pmCopy;
  canvas.Pen.Width = 1;
  const auto width = [&canvas](std::string_view text) { return canvas.TextWidth(text); };
  for (const TLabelPlacement& label :
       ValueLabelLayout(ValueLabelRects[static_cast<size_t>(side)], side, PlotRect.Height(), VDivs,
                        CurrentChannel->VoltsPerDiv, step, width)) {
    canvas.TextOut(label.X, label.Y, label.Text);
  }
  DrawChannelName(side, 90, side == 0);
}

void TMyGraph::DrawChannelName(int32_t side, int32_t angle, bool onLeft) {
  if (side < 0 || side > 1) {
    return;
  }
  CurrentChannel = Channel(side);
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
  const TPoint at = ChannelNameOrigin(ValueLabelRects[static_cast<size_t>(side)],
                                      canvas.TextExtent(CurrentChannel->Name), onLeft);
  canvas.TextOut(at.X, at.Y, CurrentChannel->Name);
  canvas.Font = saved;
}
