#include "render/MyGraph.h"

#include <algorithm>
#include <string>

#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "platform/controls/Controls.h"
#include "render/GraphMath.h"
#include "signal/AnalogChannel.h"

TMyGraph::TMyGraph(const TGraphSetup& setup) {
  // The label areas, PlotRect and Title start empty through their initialisers.
  Image = setup.Image != nullptr ? setup.Image : new TImage(setup.Parent);
  // A new image already sits on the parent; a supplied one is moved there.
  if (Image->Parent() != setup.Parent) {
    Image->SetParent(setup.Parent);
  }
  // Until the frame lays the graphs out, the bitmap takes the image's default size.
  Image->Bitmap().SetSize(Image->Width(), Image->Height());
  PlotRect = Image->ClientRect();
  TimeLabelRect = setup.TimeLabelRect;
  ValueLabelRects = setup.ValueLabelRects;
  Title = Utf16ToAnsi(setup.Title);
  LabelMode = setup.LabelMode;
  BackColor = setup.BackColor;
  GridColor = setup.GridColor;
  HDivs = setup.HDivs;
  VDivs = setup.VDivs;
  GridStyle = setup.GridStyle;
  ShadedChannel = setup.ShadedChannel;
  TraceNames = setup.TraceNames;
  LeftOut = setup.LeftOut;
  // Screen readers read the graph's number and the channels it shows, as they are
  // when asked.
  Image->SetAccessibleNameSource([this] { return AccessibleName(); });
}

std::string TMyGraph::AccessibleName() const {
  int number = 0;
  if (const TWinControl* parent = Image->Parent()) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      const TControl* control = parent->Controls(i);
      if (dynamic_cast<const TImage*>(control) != nullptr) {
        ++number;
      }
      if (control == Image) {
        break;
      }
    }
  }
  std::string name = "Graph " + std::to_string(number);
  const char* separator = ": ";
  for (int i = 0; i < Channels.Count(); ++i) {
    const auto* channel = static_cast<const TAnalogChannel*>(Channels.Get(i));
    if (channel->Display) {
      name += separator + AnsiToUtf8(channel->Name);
      separator = ", ";
    }
  }
  return name;
}

bool TMyGraph::DrawsTrace(const TAnalogChannel* channel) const {
  return channel->Display && std::find(LeftOut.begin(), LeftOut.end(), channel) == LeftOut.end();
}

TMyGraph::~TMyGraph() {
  // Destroying the image takes it off its parent; the graph must therefore go before
  // the panel that holds the image.
  delete Image;
}

void TMyGraph::AddChannel(TAnalogChannel* channel) {
  Channels.Add(channel);
}

void TMyGraph::RemoveChannel(TAnalogChannel* channel) {
  Channels.Remove(channel);
}

void TMyGraph::MapSamples(uint32_t n) {
  for (int i = 0; i < Channels.Count(); ++i) {
    CurrentChannel = Channel(i);
    CurrentChannel->MapSamples(n);
  }
}

void TMyGraph::MapTriggered(uint32_t newest) {
  for (int i = 0; i < Channels.Count(); ++i) {
    CurrentChannel = Channel(i);
    CurrentChannel->MapTriggered(newest);
  }
}

void TMyGraph::MapRolling(uint32_t newest) {
  for (int i = 0; i < Channels.Count(); ++i) {
    CurrentChannel = Channel(i);
    CurrentChannel->MapRolling(newest);
  }
}

void TMyGraph::Redraw() {
  // The drawing below sees the ratio times LineScale; the bitmap, PlotRect and whoever
  // reads PixelRatio afterwards keep the screen's.
  const double screenRatio = PixelRatio;
  PixelRatio = screenRatio * LineScale;
  TCanvas& canvas = Image->Canvas();
  canvas.Brush.SetColor(BackColor);
  // DrawGrid begins with the frame rectangle over PlotRect, which it fills with the
  // same BackColor brush. When PlotRect covers the whole bitmap, as on every graph of
  // the frame, that fill already paints every pixel this one would, so the bitmap is
  // filled once instead of twice.
  const TRect clip = canvas.ClipRect();
  if (PlotRect.Left > clip.Left || PlotRect.Top > clip.Top || PlotRect.Right < clip.Right ||
      PlotRect.Bottom < clip.Bottom) {
    canvas.FillRect(clip);
  }
  DrawGrid();
  DrawLabels();
  // Wide pens draw solid, so the traces are solid whatever dot style the grid left.
  // Two pixels of the image, in device pixels.
  canvas.Pen.Width = PixelRatio == 1.0 ? 2 : std::max(1, RoundHalfUp(2.0 * PixelRatio));
  for (int i = 0; i < Channels.Count(); ++i) {
    CurrentChannel = Channel(i);
    // A hidden or left-out channel stays listed but is not drawn.
    if (DrawsTrace(CurrentChannel)) {
      canvas.Pen.Color = CurrentChannel->Color;
      // Stored 0 or 1 gives no visible line: a polyline needs two points.
      canvas.Polyline(CurrentChannel->Points.get(), CurrentChannel->Stored);
    }
  }
  if (TraceNames) {
    DrawTraceNames();
  }
  PixelRatio = screenRatio;
  Image->Invalidate();
}
