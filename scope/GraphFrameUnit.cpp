// The graphs frame: construction and destruction, the readout panels of the Values
// tab, the timebase figures, and creating, laying out, mapping and drawing the graphs.
// The form itself is built in GraphFrameForm.cpp.

#include "scope/GraphFrameUnit.h"

#include <cstddef>
#include <vector>

#include "platform/CodePage.h"
#include "platform/NumText.h"
#include "platform/Types.h"
#include "scope/FormPlacement.h"
#include "scope/FrameMath.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"
#include "simulation/Simulation.h"

using scope_form::PlaceAt;
using scope_form::SetTiledBevel;

const TGraphSetup& DefaultGraphSetup() {
  static const TGraphSetup setup = [] {
    TGraphSetup s;
    s.Image = nullptr;
    s.TimeLabelRect = TRect{};
    s.ValueLabelRects = {TRect{}, TRect{}};
    s.Title.clear();
    s.SamplePeriod = 10.0;
    s.BackColor = clSilver;
    s.GridColor = clGray;
    s.HDivs = 10;
    s.VDivs = 8;
    s.LabelMode = lmOnlyGraph;
    s.GridStyle = gsScope;
    s.Parent = nullptr;
    return s;
  }();
  return setup;
}

namespace {

// Height of a channel's readout panel on the Values tab.
constexpr int kReadoutPanelHeight = 48;
// 12 points at 96 pixels per inch.
constexpr int kValueFontHeight = 16;

}  // namespace

TGraphsFrame::TGraphsFrame(TWinControl* owner) : TFrame(owner) {
  BuildForm();
  GraphSetup = DefaultGraphSetup();
  GraphSetup.Parent = GraphsPanel;
  GraphSetup.Image = nullptr;
  Graphs.Clear();
  CreateGraphs(1);
  for (int i = 1; i <= 8; ++i) {
    NbGraphsComboBox->AddItem(IntToStr(i));
  }
  NbGraphsComboBox->SetItemIndex(0);
  FillGraphNumbers(Graphs.Count());
  Trigger = new TTrigger;
  FirstGraph = Graph(0);
  SetSamplePeriod(GraphSetup.SamplePeriod);
  TimebaseTimePerDivComboBox->SetItemIndex(3);
  SetTimePerDiv(TimePerDivTable.at(static_cast<size_t>(TimebaseTimePerDivComboBox->ItemIndex())));
  Channels.Clear();
}

// The list accesses below stay within the lists' counts, so nothing here throws.
TGraphsFrame::~TGraphsFrame() {  // NOLINT(bugprone-exception-escape)
  // The panel outlives this body (the base class destroys the components); a resize
  // while it is taken apart must not reach the graphs freed here.
  GraphsPanel->OnResize = nullptr;
  DestroyChannels();
  Channels.Clear();
  delete Trigger;
  Trigger = nullptr;
  DestroyGraphs();
  Graphs.Clear();
  GraphSetup.Title.clear();
}

void TGraphsFrame::AddChannelPanel(TAnalogChannel* channel) {
  const int n = Channels.Count();
  auto* panel = new TPanel(ValuesTabSheet);
  panel->SetBounds(0, kReadoutPanelHeight * n, ValuesTabSheet->Width(), kReadoutPanelHeight);
  SetTiledBevel(panel);
  panel->SetVisible(true);

  auto* nameLabel = PlaceAt(new TLabel(panel, AnsiToUtf8(channel->Name)), 4, 0);
  channel->NameLabel = nameLabel;

  auto* valueLabel = new TLabel(panel, "0");
  valueLabel->SetAutoSize(false);
  valueLabel->SetBounds(16, 16, 80, 16);
  valueLabel->SetAlignment(TAlignment::taLeftJustify);
  valueLabel->SetFont(
      FormFont(kValueFontHeight, static_cast<TFontStyles>(Font().Style | fsBold), channel->Color));
  channel->ValueLabel = valueLabel;
}

void TGraphsFrame::CreateGraphs(uint32_t count) {
  GraphSetup.LabelMode = count == 1 ? lmOnlyGraph : count == 2 ? lmOneOfTwo : lmOneOfMany;
  for (uint32_t i = 0; i < count; ++i) {
    CurrentGraph = new TMyGraph(GraphSetup);
    Graphs.Add(CurrentGraph);
  }
}

void TGraphsFrame::DestroyGraphs() {
  for (int i = 0; i < Graphs.Count(); ++i) {
    CurrentGraph = Graph(i);
    delete CurrentGraph;
  }
  Graphs.Clear();
  // Nothing may point into the freed graphs until they are made and selected again.
  CurrentGraph = nullptr;
  FirstGraph = nullptr;
  TriggerImage = nullptr;
}

void TGraphsFrame::DestroyChannels() {
  for (int i = 0; i < Channels.Count(); ++i) {
    CurrentChannel = Channel(i);
    delete CurrentChannel;
  }
  CurrentChannel = nullptr;
  // The graphs keep no pointer to a freed channel.
  GraphSetup.ShadedChannel = nullptr;
  GraphSetup.LeftOut.clear();
  for (int i = 0; i < Graphs.Count(); ++i) {
    Graph(i)->ShadedChannel = nullptr;
    Graph(i)->LeftOut.clear();
  }
}

void TGraphsFrame::FillGraphNumbers(int count) {
  DstGraphComboBox->ClearItems();
  for (int i = 1; i <= count; ++i) {
    DstGraphComboBox->AddItem(IntToStr(i));
  }
}

void TGraphsFrame::AttachChannels(bool add) {
  const int last = Graphs.Count() - 1;
  for (int i = 0; i < Channels.Count(); ++i) {
    CurrentChannel = Channel(i);
    // A channel whose graph is not shown stands on the last graph; its GraphIndex
    // stays, so it returns to its own graph once there are enough graphs again.
    CurrentGraph = Graph(CurrentChannel->GraphIndex <= last ? CurrentChannel->GraphIndex : last);
    if (add) {
      CurrentChannel->SetTimeScale(TimePerDiv, static_cast<uint32_t>(CurrentGraph->HDivs));
      CurrentGraph->AddChannel(CurrentChannel);
    }
    CurrentChannel->FitToGraph(CurrentGraph);
  }
}

void TGraphsFrame::LayoutGraphs() {
  const std::vector<TRect> rows =
      GraphRows(GraphsPanel->ClientRect(), GraphsPanel->BorderWidth(), Graphs.Count());
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRect& row = rows[i];
    CurrentGraph = Graph(static_cast<int>(i));
    TImage* image = CurrentGraph->Image;
    image->SetBounds(row.Left, row.Top, row.Width(), row.Height());
    CurrentGraph->PlotRect = image->ClientRect();
    image->Bitmap().SetSize(row.Width(), row.Height());
    // On a screen with more device pixels than the image has pixels, the graph is drawn
    // in device pixels: the bitmap and the plot are the image's size times the ratio.
    const double ratio = image->PixelRatio();
    CurrentGraph->PixelRatio = ratio;
    CurrentGraph->LineScale = lineScale_;
    if (ratio != 1.0) {
      const TRect device{0, 0, RoundToInt(row.Width() * ratio), RoundToInt(row.Height() * ratio)};
      CurrentGraph->PlotRect = device;
      image->Bitmap().SetSize(device.Right, device.Bottom);
    }
  }
}

void TGraphsFrame::SetFrameAlign(TAlign align) {
  SetAlign(align);
  GraphsGroupBox->SetAlign(align);
  GraphsPanel->SetAlign(align);
}

void TGraphsFrame::RedrawGraphs() {
  Record("RedrawGraphs");
  for (int i = 0; i < Graphs.Count(); ++i) {
    CurrentGraph = Graph(i);
    CurrentGraph->Redraw();
  }
  Trigger->DrawMarker(TriggerImage ? &TriggerImage->Bitmap() : nullptr,
                      TriggerImage ? TriggerImage->PixelRatio() : 1.0);
  if (TriggerImage) {
    TriggerImage->Invalidate();
  }
  if (OnGraphsChange) {
    OnGraphsChange(this);
  }
}

void TGraphsFrame::SetEnergyShading(bool on) {
  const TAnalogChannel* shaded = on && Channels.Count() > chPower ? Channel(chPower) : nullptr;
  if (shaded == GraphSetup.ShadedChannel) {
    return;
  }
  Record("SetEnergyShading");
  GraphSetup.ShadedChannel = shaded;
  for (int i = 0; i < Graphs.Count(); ++i) {
    Graph(i)->ShadedChannel = shaded;
  }
  RedrawGraphs();
}

void TGraphsFrame::SetTraceNames(bool on) {
  if (on == GraphSetup.TraceNames) {
    return;
  }
  Record("SetTraceNames");
  GraphSetup.TraceNames = on;
  for (int i = 0; i < Graphs.Count(); ++i) {
    Graph(i)->TraceNames = on;
  }
  RedrawGraphs();
}

void TGraphsFrame::SetLeftOutTraces(const std::vector<const TAnalogChannel*>& channels) {
  if (channels == GraphSetup.LeftOut) {
    return;
  }
  Record("SetLeftOutTraces");
  GraphSetup.LeftOut = channels;
  for (int i = 0; i < Graphs.Count(); ++i) {
    Graph(i)->LeftOut = channels;
  }
  RedrawGraphs();
}

void TGraphsFrame::SetLineScale(double scale) {
  if (scale == lineScale_) {
    return;
  }
  Record("SetLineScale");
  lineScale_ = scale;
  for (int i = 0; i < Graphs.Count(); ++i) {
    Graph(i)->LineScale = scale;
  }
  if (Graphs.Count() > 0 && Trigger != nullptr) {
    RedrawGraphs();
  }
}

void TGraphsFrame::MapAllGraphs() {
  for (int i = 0; i < Graphs.Count(); ++i) {
    CurrentGraph = Graph(i);
    CurrentGraph->MapSamples(SampleIndex);
  }
}

void TGraphsFrame::SetSamplePeriod(double period) {
  AcquisitionPeriod = period;
  SamplePeriodEdit->SetText(FloatToStrF(period * 1000.0, TFloatFormat::ffFixed, 6, 0));
}

void TGraphsFrame::SetTimePerDiv(double secondsPerDiv) {
  TimePerDiv = secondsPerDiv;
  const TTimebase timebase = ComputeTimebase(TimePerDiv, FirstGraph->HDivs, AcquisitionPeriod);
  WindowTime = timebase.WindowTime;
  DisplayPeriod = timebase.DisplayPeriod;
  SampleRate = timebase.SampleRate;
  SampleCount = timebase.SampleCount;
  Decimation = timebase.Decimation;
  SampleIndex = 0;

  NbSamplesLabel->SetCaption(UIntToStr(SampleCount - 1u));
  SampleRateLabel->SetCaption(FloatToStrF(SampleRate, TFloatFormat::ffGeneral, 6, 2) + " Sa/s");
  SamplePeriodLabel->SetCaption("( " + FloatToStrF(DisplayPeriod, TFloatFormat::ffGeneral, 6, 2) +
                                " s/pt)");
  TotalTimeLabel->SetCaption(FloatToStr(WindowTime) + " s");
}
