// The graphs frame: its form, construction and destruction, the readout panels of the
// Values tab, the timebase figures, and creating, laying out, mapping and drawing the
// graphs.

#include "scope/GraphFrameUnit.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/CodePage.h"
#include "platform/NumText.h"
#include "platform/Types.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"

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
    s.LabelMode = 0;
    s.GridStyle = gsScope;
    s.Parent = nullptr;
    return s;
  }();
  return setup;
}

namespace {

// Gap in pixels between two stacked graphs.
constexpr int GraphGap = 8;
// Height of a channel's readout panel on the Values tab.
constexpr int ReadoutPanelHeight = 48;
// 12 points at 96 pixels per inch.
constexpr int ValueFontHeight = -16;

const TFont TahomaFont{.Height = -11, .Name = "Tahoma"};

// Places a control that keeps the size it has (a label sized to its text).
template <typename T>
T* PlaceAt(T* control, int left, int top) {
  control->SetBounds(left, top, control->Width(), control->Height());
  return control;
}

template <typename T>
T* Place(T* control, int left, int top, int width, int height) {
  control->SetBounds(left, top, width, height);
  return control;
}

TLabel* MakeLabel(TWinControl* parent, int left, int top, const std::string& caption,
                  const std::string& hint = {}) {
  auto* label = PlaceAt(new TLabel(parent, caption), left, top);
  if (!hint.empty()) {
    label->SetHint(hint);
  }
  return label;
}

TComboBox* MakeComboBox(TWinControl* parent, int left, int top, int width,
                        std::initializer_list<const char*> items, const std::string& hint = {}) {
  auto* box = Place(new TComboBox(parent), left, top, width, 21);
  for (const char* item : items) {
    box->AddItem(item);
  }
  if (!hint.empty()) {
    box->SetHint(hint);
  }
  return box;
}

// The framed look of the panels that group the controls of a tab.
void SetTiledBevel(TPanel* panel) {
  panel->SetBevelInner(TBevelCut::bvRaised);
  panel->SetBevelOuter(TBevelCut::bvLowered);
}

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

void TGraphsFrame::BuildForm() {
  SetWidth(633);
  SetHeight(370);

  GraphsGroupBox = Place(new TGroupBox(this), 0, 0, 633, 370);
  GraphsGroupBox->SetCaption("Graphs");

  GraphsPanel = Place(new TPanel(GraphsGroupBox), 116, 16, 518, 350);
  GraphsPanel->SetBevelOuter(TBevelCut::bvNone);
  GraphsPanel->SetBevelInner(TBevelCut::bvNone);
  GraphsPanel->SetBorderSingle(true);
  GraphsPanel->SetBorderWidth(1);
  GraphsPanel->SetCaption("");

  GraphPageControl = Place(new TPageControl(GraphsGroupBox), 2, 15, 110, 353);
  GraphPageControl->SetAlign(TAlign::alLeft);
  ValuesTabSheet = new TTabSheet(GraphPageControl, "Values");
  VerticalTabSheet = new TTabSheet(GraphPageControl, "Vertical");
  TimebaseTabSheet = new TTabSheet(GraphPageControl, "Timebase");
  TriggerTabSheet = new TTabSheet(GraphPageControl, "Trigger");
  GraphTabSheet = new TTabSheet(GraphPageControl, "Graph");

  // Vertical page. The controls of the panel are made in their tab order.
  {
    const std::string channelHint = "Choose the channel to change";
    VerticalChannelLabel = MakeLabel(VerticalTabSheet, 9, 17, "Channel", channelHint);
    VerticalChannelComboBox = MakeComboBox(VerticalTabSheet, 9, 33, 80, {}, channelHint);
    VerticalPanel = Place(new TPanel(VerticalTabSheet), 5, 65, 88, 241);
    SetTiledBevel(VerticalPanel);

    VerticalDisplayChannelCheckBox = Place(new TCheckBox(VerticalPanel, "Display"), 8, 8, 64, 17);
    VerticalDisplayChannelCheckBox->SetHint("Turn the display on (checked) or off (unchecked)");

    const std::string scaleHint = "The vertical scale in V/div";
    VerticalScaleLabel = MakeLabel(VerticalPanel, 8, 32, "Scale (/div)", scaleHint);
    VerticalScaleComboBox = MakeComboBox(VerticalPanel, 8, 48, 64,
                                         {"2m", "5m", "10m", "20m", "50m", "0.1", "0.2", "0.5", "1",
                                          "2", "5", "10", "20", "50", "100", "200", "500"},
                                         scaleHint);

    const std::string positionHint = "The position in V";
    VerticalPositionLabel = MakeLabel(VerticalPanel, 8, 80, "Position", positionHint);
    VerticalPositionEdit = Place(new TEdit(VerticalPanel), 8, 96, 49, 21);
    VerticalPositionEdit->SetText("0");
    VerticalPositionEdit->SetHint(positionHint);

    const std::string nameHint = "Type a name for the channel";
    VerticalNameLabel = MakeLabel(VerticalPanel, 8, 136, "Name", nameHint);
    VerticalNameEdit = Place(new TEdit(VerticalPanel), 8, 152, 72, 21);
    VerticalNameEdit->SetHint(nameHint);

    const std::string colorHint = "Choose a color for the channel";
    VerticalColorLabel = MakeLabel(VerticalPanel, 8, 184, "Color", colorHint);
    VerticalColorPanel = Place(new TPanel(VerticalPanel), 24, 200, 32, 24);
    VerticalColorPanel->SetTabStop(true);
    VerticalColorPanel->SetHint(colorHint);

    VerticalPositionUpDown = Place(new TUpDown(VerticalPanel), 57, 96, 16, 21);
    VerticalPositionUpDown->SetMin(-100);
    VerticalPositionUpDown->SetMax(100);
    VerticalPositionUpDown->SetIncrement(1);
    VerticalPositionUpDown->SetHint(positionHint);
  }

  // Timebase page.
  {
    TimebaseTimePerDivLabel = MakeLabel(TimebaseTabSheet, 3, 14, "Time (/div)");
    TimebaseTimePerDivComboBox = MakeComboBox(
        TimebaseTabSheet, 3, 33, 81,
        {"50 ms", "0.1 s", "0.2 s", "0.5 s", "1 s", "2 s", "5 s", "10 s", "20 s", "50 s"},
        "The horizontal scale in s/div");
    TimebaseTimePerDivComboBox->SetDropDownCount(10);

    SampleSettingsPanel = Place(new TPanel(TimebaseTabSheet), 4, 57, 88, 112);
    SetTiledBevel(SampleSettingsPanel);
    NbSamplesLabel = MakeLabel(SampleSettingsPanel, 8, 8, "---");
    NbSamplesLabel->SetFont(TahomaFont);
    SamplesAtLabel = MakeLabel(SampleSettingsPanel, 8, 24, "samples at");
    SampleRateLabel = MakeLabel(SampleSettingsPanel, 8, 40, "---");
    SampleRateLabel->SetFont(TahomaFont);
    SamplePeriodLabel = MakeLabel(SampleSettingsPanel, 8, 56, "---");
    TimebaseForLabel = MakeLabel(SampleSettingsPanel, 8, 72, "for");
    TotalTimeLabel = new TLabel(SampleSettingsPanel, "---");
    TotalTimeLabel->SetAutoSize(false);
    TotalTimeLabel->SetBounds(8, 88, 48, 13);
    TotalTimeLabel->SetFont(TahomaFont);

    AutoRollLabel = MakeLabel(TimebaseTabSheet, 13, 172, "AutoRollLabel");

    SamplePeriodEdit = Place(new TLabeledEdit(TimebaseTabSheet), 3, 216, 80, 21);
    SamplePeriodEdit->SetLabelCaption("Sample Period (ms)");
    SamplePeriodEdit->SetText("10");
    SamplePeriodEdit->SetEnabled(false);
  }

  // Trigger page.
  {
    TriggerModeRadioGroup =
        Place(new TRadioGroup(TriggerTabSheet, "Mode",
                              {"Stop", "Auto", "Normal", "Single", "Roll", "Update"}),
              9, 17, 81, 129);
    TriggerModeRadioGroup->SetItemIndex(1);
    TriggerModeRadioGroup->SetHint("Choose a trigger mode");

    const std::string channelHint = "Choose the trigger channel";
    TriggerChannelLabel = Place(new TLabel(TriggerTabSheet, "Channel"), 9, 153, 39, 13);
    TriggerChannelLabel->SetHint(channelHint);
    TriggerChannelComboBox = MakeComboBox(TriggerTabSheet, 9, 169, 80, {}, channelHint);

    const std::string slopeHint = "Choose the trigger slope";
    TriggerSlopeLabel = Place(new TLabel(TriggerTabSheet, "Slope"), 9, 193, 26, 13);
    TriggerSlopeLabel->SetHint(slopeHint);
    TriggerSlopeComboBox =
        MakeComboBox(TriggerTabSheet, 9, 209, 80, {"Positive", "Negative"}, slopeHint);
    TriggerSlopeComboBox->SetItemIndex(0);

    TriggerLevelPanel = Place(new TPanel(TriggerTabSheet), 5, 233, 88, 73);
    const std::string levelHint = "Choose the trigger level";
    TriggerLevelLabel = Place(new TLabel(TriggerLevelPanel, "Level (V)"), 8, 4, 42, 13);
    TriggerLevelLabel->SetHint(levelHint);
    TriggerLevelEdit = Place(new TEdit(TriggerLevelPanel), 8, 20, 49, 21);
    TriggerLevelEdit->SetText("0");
    TriggerLevelEdit->SetHint(levelHint);
    TriggerShowCheckBox = Place(new TCheckBox(TriggerLevelPanel, "Show"), 8, 48, 65, 17);
    TriggerShowCheckBox->SetChecked(true);
    TriggerShowCheckBox->SetHint("Show the trigger level (checked) or not (unchecked)");
    TriggerLevelUpDown = Place(new TUpDown(TriggerLevelPanel), 57, 20, 16, 21);
    TriggerLevelUpDown->SetMin(-100);
    TriggerLevelUpDown->SetHint(levelHint);
  }

  // Graph page.
  {
    NbGraphsLabel = MakeLabel(GraphTabSheet, 9, 16, "# of Graphs");
    NbGraphsComboBox = MakeComboBox(GraphTabSheet, 9, 35, 80, {});
    GridStyleLabel = MakeLabel(GraphTabSheet, 9, 62, "Grid Style");
    GridStyleComboBox = MakeComboBox(GraphTabSheet, 9, 76, 65, {"Off", "Dotted", "Solid", "Scope"});
    GridStyleComboBox->SetItemIndex(3);
    GridStyleComboBox->SetHint("Changes the grid style", true);

    const std::string channelHint = "Choose the graph channel";
    GraphChannelLabel = MakeLabel(GraphTabSheet, 10, 104, "Channel", channelHint);
    GraphChannelComboBox = MakeComboBox(GraphTabSheet, 10, 120, 80, {}, channelHint);

    GraphTypeGroupBox = Place(new TGroupBox(GraphTabSheet), 10, 144, 81, 64);
    GraphTypeGroupBox->SetCaption("Goes on");
    GoesOnGraphLabel = MakeLabel(GraphTypeGroupBox, 8, 16, "Graph");
    DstGraphComboBox =
        MakeComboBox(GraphTypeGroupBox, 9, 32, 56, {"1", "2", "3", "4", "5", "6", "7", "8"});
  }

  GraphPageControl->SetActivePage(VerticalTabSheet);

  // The handlers are connected last, so that no initial value above raises one.
  VerticalChannelComboBox->OnChange = [this](TObject* s) { VerticalChannelComboBoxChange(s); };
  VerticalScaleComboBox->OnChange = [this](TObject* s) { VerticalScaleComboBoxChange(s); };
  VerticalDisplayChannelCheckBox->OnClick = [this](TObject* s) {
    VerticalDisplayChannelCheckBoxClick(s);
  };
  VerticalPositionEdit->OnChange = [this](TObject* s) { VerticalPositionEditChange(s); };
  VerticalPositionUpDown->OnClick = [this](TObject* s, TUDBtnType button) {
    VerticalPositionUpDownClick(s, button);
  };
  VerticalNameEdit->OnChange = [this](TObject* s) { VerticalNameEditChange(s); };
  VerticalColorPanel->OnClick = [this](TObject* s) { VerticalColorPanelClick(s); };

  TimebaseTimePerDivComboBox->OnChange = [this](TObject* s) {
    TimebaseTimePerDivComboBoxChange(s);
  };

  TriggerModeRadioGroup->OnClick = [this](TObject* s) { TriggerModeRadioGroupClick(s); };
  TriggerChannelComboBox->OnChange = [this](TObject* s) { TriggerChannelComboBoxChange(s); };
  TriggerSlopeComboBox->OnChange = [this](TObject* s) { TriggerSlopeComboBoxChange(s); };
  TriggerLevelEdit->OnChange = [this](TObject* s) { TriggerLevelEditChange(s); };
  TriggerLevelUpDown->OnClick = [this](TObject* s, TUDBtnType button) {
    TriggerLevelUpDownClick(s, button);
  };
  TriggerShowCheckBox->OnClick = [this](TObject* s) { TriggerShowCheckBoxClick(s); };

  NbGraphsComboBox->OnChange = [this](TObject* s) { NbGraphsComboBoxChange(s); };
  GridStyleComboBox->OnChange = [this](TObject* s) { GridStyleComboBoxChange(s); };
  GraphChannelComboBox->OnChange = [this](TObject* s) { GraphChannelComboBoxChange(s); };
  DstGraphComboBox->OnChange = [this](TObject* s) { DstGraphComboBoxChange(s); };
  GraphsPanel->OnResize = [this](TObject* s) { GraphsPanelResize(s); };
}

void TGraphsFrame::AddChannelPanel(TAnalogChannel* channel) {
  const int n = Channels.Count();
  auto* panel = new TPanel(ValuesTabSheet);
  panel->SetBounds(0, ReadoutPanelHeight * n, ValuesTabSheet->Width(), ReadoutPanelHeight);
  SetTiledBevel(panel);
  panel->SetVisible(true);

  auto* nameLabel = PlaceAt(new TLabel(panel, AnsiToUtf8(channel->Name)), 4, 0);
  channel->NameLabel = nameLabel;

  auto* valueLabel = new TLabel(panel, "0");
  valueLabel->SetAutoSize(false);
  valueLabel->SetBounds(16, 16, 80, 16);
  valueLabel->SetAlignment(TAlignment::taLeftJustify);
  TFont font;
  font.Color = channel->Color;
  font.Name = "MS Sans Serif";
  font.Height = ValueFontHeight;
  font.Style = static_cast<TFontStyles>(Font().Style | fsBold);
  valueLabel->SetFont(font);
  channel->ValueLabel = valueLabel;
}

void TGraphsFrame::CreateGraphs(uint32_t count) {
  GraphSetup.LabelMode = count == 1 ? 0 : count == 2 ? 1 : 2;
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
  const int n = Graphs.Count();
  if (n < 1) {
    return;
  }
  const TRect client = GraphsPanel->ClientRect();
  const int border = GraphsPanel->BorderWidth();
  // Every graph is h pixels high with GraphGap pixels between neighbours; the rows the
  // division leaves over stay empty below the last graph. A panel too small for the
  // gaps gives graphs of no height (and no width) rather than negative sizes.
  const int h = std::max((client.Height() - GraphGap * (n - 1) - 2 * border) / n, 0);
  const int width = std::max(client.Right - border - border, 0);
  for (int i = 0; i < n; ++i) {
    const int top = border + i * (h + GraphGap);
    CurrentGraph = Graph(i);
    TImage* image = CurrentGraph->Image;
    image->SetBounds(border, top, width, h);
    CurrentGraph->PlotRect = image->ClientRect();
    image->Bitmap().SetSize(width, h);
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
  Trigger->DrawMarker(TriggerImage ? &TriggerImage->Bitmap() : nullptr);
  if (TriggerImage) {
    TriggerImage->Invalidate();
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
  WindowTime = FirstGraph->HDivs * TimePerDiv;
  // A window shows at most 1000 intervals: a longer one is sampled every thousandth
  // of the window.
  if (WindowTime / AcquisitionPeriod < 1000.0) {
    DisplayPeriod = AcquisitionPeriod;
  } else {
    DisplayPeriod = WindowTime * 0.001;
  }
  SampleRate = 1.0 / DisplayPeriod;
  const double intervals = WindowTime / DisplayPeriod;
  SampleCount = static_cast<uint32_t>(RoundToInt(intervals)) + 1u;
  Decimation = TruncToInt(DisplayPeriod / AcquisitionPeriod + 0.5);
  SampleIndex = 0;

  NbSamplesLabel->SetCaption(UIntToStr(SampleCount - 1u));
  SampleRateLabel->SetCaption(FloatToStrF(SampleRate, TFloatFormat::ffGeneral, 6, 2) + " Sa/s");
  SamplePeriodLabel->SetCaption("( " + FloatToStrF(DisplayPeriod, TFloatFormat::ffGeneral, 6, 2) +
                                " s/pt)");
  TotalTimeLabel->SetCaption(FloatToStr(WindowTime) + " s");
}
