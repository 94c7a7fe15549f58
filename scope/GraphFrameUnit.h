#pragma once
// The oscilloscope-like graphs frame: a group box "Graphs" with the stacked graphs on
// the right and the tabs "Values", "Vertical", "Timebase", "Trigger" and "Graph" on
// the left. It owns the channels, the graphs and the trigger.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/List.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/FrameTables.h"

class TAnalogChannel;
class TTrigger;
enum TTriggerMode : uint32_t;

// The setup from which the frame's graphs are made.
const TGraphSetup& DefaultGraphSetup();

class TGraphsFrame : public TFrame {
 public:
  explicit TGraphsFrame(TWinControl* owner);
  // Takes apart only what the frame owns, within the lists' counts: nothing throws.
  ~TGraphsFrame() override;  // NOLINT(bugprone-exception-escape)

  // --- Frame core ---
  void AddChannelPanel(TAnalogChannel* channel);
  void CreateGraphs(uint32_t count);
  void DestroyGraphs();
  void DestroyChannels();
  void FillGraphNumbers(int count);
  void AttachChannels(bool add);
  void LayoutGraphs();
  void SetFrameAlign(TAlign align);
  void RedrawGraphs();
  void MapAllGraphs();
  void SetSamplePeriod(double period);
  void SetTimePerDiv(double secondsPerDiv);
  // The first selections on the tabs once the channels exist.
  void ResetControls(int index);

  // --- Drawn into the graphs on request (the View menu) ---
  // Energy shading: the graph that shows p(t) fills the area between its trace and its
  // zero row (render/Shading.h). Turning it on needs the channels of the channel table;
  // without them it stays off. A change redraws the graphs once; the same state
  // redraws nothing.
  void SetEnergyShading(bool on);
  bool EnergyShading() const { return GraphSetup.ShadedChannel != nullptr; }
  // The traces' names at their right ends on every graph; redraws as above.
  void SetTraceNames(bool on);
  bool TraceNames() const { return GraphSetup.TraceNames; }
  // The traces left out of every graph (TMyGraph::LeftOut), channels of this frame;
  // redraws as above.
  void SetLeftOutTraces(const std::vector<const TAnalogChannel*>& channels);
  const std::vector<const TAnalogChannel*>& LeftOutTraces() const { return GraphSetup.LeftOut; }
  // Traces, grid lines and marks drawn `scale` times as wide as the screen's pixel ratio
  // draws them, in bitmaps of the same size (the graphs' LineScale), for a room's far
  // rows. A change redraws the graphs once; the same scale does nothing. 1 at start.
  void SetLineScale(double scale);
  double LineScale() const { return lineScale_; }

  // --- Vertical tab ---
  void VerticalChannelComboBoxChange(TObject* sender);
  void VerticalScaleComboBoxChange(TObject* sender);
  void ApplyVerticalScale();
  void VerticalDisplayChannelCheckBoxClick(TObject* sender);
  void VerticalPositionEditChange(TObject* sender);
  void VerticalPositionUpDownClick(TObject* sender, TUDBtnType button);
  void VerticalNameEditChange(TObject* sender);
  void VerticalColorPanelClick(TObject* sender);

  // --- Timebase tab ---
  void TimebaseTimePerDivComboBoxChange(TObject* sender);

  // --- Trigger tab ---
  void SelectTriggerChannel();
  void ApplyTriggerMode(TTriggerMode mode);
  void UpdateAutoRollLabel();
  void HandleSample(uint32_t index, bool redraw);
  void TriggerChannelComboBoxChange(TObject* sender);
  void TriggerModeRadioGroupClick(TObject* sender);
  void TriggerSlopeComboBoxChange(TObject* sender);
  void TriggerLevelEditChange(TObject* sender);
  void TriggerShowCheckBoxClick(TObject* sender);
  void TriggerLevelUpDownClick(TObject* sender, TUDBtnType button);

  // --- Graph tab ---
  void SetGraphCount(uint32_t count);
  void NbGraphsComboBoxChange(TObject* sender);
  void GraphChannelComboBoxChange(TObject* sender);
  void DstGraphComboBoxChange(TObject* sender);
  void GridStyleComboBoxChange(TObject* sender);
  void GraphsPanelResize(TObject* sender);

  // Typed access to the lists.
  TAnalogChannel* Channel(int index) const { return Channels.At<TAnalogChannel>(index); }
  TMyGraph* Graph(int index) const { return Graphs.At<TMyGraph>(index); }

  // Receives the name of every handler as it starts and "RedrawGraphs" for every
  // redraw, so that the order of nested handlers can be followed. Empty by default.
  std::function<void(std::string_view)> Recorder;

  // Runs after every redraw of the graphs and after a channel's name changes, so that a
  // view of the channels and their samples (the power analysis window) follows them in
  // the same pass. Empty by default, and then nothing more runs.
  TNotifyEvent OnGraphsChange;

  // Runs at the end of the handlers that give a channel a new scale or position and of
  // the time per division's, whose curves otherwise show at the next synthesis pass.
  // Empty by default, and then nothing more runs.
  TNotifyEvent OnSettingsChange;

  // --- Fields ---
  TGraphSetup GraphSetup;
  uint32_t SampleCount = 0;
  int32_t TriggerChannelIndex = -1;
  double TriggerLevel = 0.0;
  TTrigger* Trigger = nullptr;     // owned
  TImage* TriggerImage = nullptr;  // the image of a graph; not owned
  double VerticalVoltsPerDiv = 0.0;
  double TriggerVoltsPerDiv = 0.0;
  double TimePerDiv = 0.0;
  double WindowTime = 0.0;
  double DisplayPeriod = 0.0;
  double AcquisitionPeriod = 0.0;
  double SampleRate = 0.0;
  int32_t Decimation = 1;
  uint32_t SampleIndex = 0;
  TList Channels;                            // of TAnalogChannel*, owned
  TAnalogChannel* CurrentChannel = nullptr;  // scratch
  TAnalogChannel* TriggerChannel = nullptr;
  TAnalogChannel* GraphChannel = nullptr;
  TMyGraph* FirstGraph = nullptr;
  TList Graphs;                      // of TMyGraph*, owned
  TMyGraph* CurrentGraph = nullptr;  // scratch

  // --- Components (owned by the frame through their parents) ---
  TGroupBox* GraphsGroupBox = nullptr;
  TPanel* GraphsPanel = nullptr;
  TPageControl* GraphPageControl = nullptr;
  TColorDialog ColorDialog;

  TTabSheet* ValuesTabSheet = nullptr;
  TTabSheet* VerticalTabSheet = nullptr;
  TTabSheet* TimebaseTabSheet = nullptr;
  TTabSheet* TriggerTabSheet = nullptr;
  TTabSheet* GraphTabSheet = nullptr;

  // Vertical page
  TLabel* VerticalChannelLabel = nullptr;
  TComboBox* VerticalChannelComboBox = nullptr;
  TPanel* VerticalPanel = nullptr;
  TCheckBox* VerticalDisplayChannelCheckBox = nullptr;
  TLabel* VerticalScaleLabel = nullptr;
  TComboBox* VerticalScaleComboBox = nullptr;
  TLabel* VerticalPositionLabel = nullptr;
  TEdit* VerticalPositionEdit = nullptr;
  TUpDown* VerticalPositionUpDown = nullptr;
  TLabel* VerticalNameLabel = nullptr;
  TEdit* VerticalNameEdit = nullptr;
  TLabel* VerticalColorLabel = nullptr;
  TPanel* VerticalColorPanel = nullptr;

  // Timebase page
  TLabel* TimebaseTimePerDivLabel = nullptr;
  TComboBox* TimebaseTimePerDivComboBox = nullptr;
  TPanel* SampleSettingsPanel = nullptr;
  TLabel* NbSamplesLabel = nullptr;
  TLabel* SamplesAtLabel = nullptr;
  TLabel* SampleRateLabel = nullptr;
  TLabel* SamplePeriodLabel = nullptr;
  TLabel* TimebaseForLabel = nullptr;
  TLabel* TotalTimeLabel = nullptr;
  TLabel* AutoRollLabel = nullptr;
  TLabeledEdit* SamplePeriodEdit = nullptr;

  // Trigger page
  TRadioGroup* TriggerModeRadioGroup = nullptr;
  TLabel* TriggerChannelLabel = nullptr;
  TComboBox* TriggerChannelComboBox = nullptr;
  TLabel* TriggerSlopeLabel = nullptr;
  TComboBox* TriggerSlopeComboBox = nullptr;
  TPanel* TriggerLevelPanel = nullptr;
  TLabel* TriggerLevelLabel = nullptr;
  TEdit* TriggerLevelEdit = nullptr;
  TUpDown* TriggerLevelUpDown = nullptr;
  TCheckBox* TriggerShowCheckBox = nullptr;

  // Graph page
  TLabel* NbGraphsLabel = nullptr;
  TComboBox* NbGraphsComboBox = nullptr;
  TLabel* GridStyleLabel = nullptr;
  TComboBox* GridStyleComboBox = nullptr;
  TLabel* GraphChannelLabel = nullptr;
  TComboBox* GraphChannelComboBox = nullptr;
  TGroupBox* GraphTypeGroupBox = nullptr;
  TLabel* GoesOnGraphLabel = nullptr;
  TComboBox* DstGraphComboBox = nullptr;

 private:
  // Builds every component of the form with its place, size, caption, items and hint,
  // and connects the handlers; no handler runs while the form is built.
  void BuildForm();
  void Record(std::string_view event) {
    if (Recorder) {
      Recorder(event);
    }
  }
  double lineScale_ = 1.0;
};
