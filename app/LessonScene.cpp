#include "app/LessonScene.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "app/AnalysisForm.h"
#include "app/CircuitForm.h"
#include "app/CursorsForm.h"
#include "app/MainForm.h"
#include "app/PredictMenu.h"
#include "platform/CodePage.h"
#include "platform/NumText.h"
#include "platform/controls/Controls.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"

namespace {

// A user's choice of another item: the index, then the change event the choice raises.
void Choose(TComboBox* box, int index) {
  if (box->ItemIndex() == index) {
    return;
  }
  box->SetItemIndex(index);
  if (box->OnChange) {
    box->OnChange(box);
  }
}

// A check box set by the program raises its click when its state changes.
void Check(TCheckBox* box, bool checked) {
  box->SetChecked(checked);
}

double Reach(int32_t scaleIndex) {
  const auto slot = static_cast<size_t>(scaleIndex);
  return PositionLimitTable.at(slot) * (0.1 * VoltsPerDivTable.at(slot));
}

// The shortest text that reads back as the value, with '.', as the circuit's edits read.
std::string ValueText(double value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

void RecallGraphs(TGraphsFrame& frame, const TScene& scene) {
  // A channel goes only onto a graph that is shown: a user shows enough graphs first.
  int needed = scene.GraphCount;
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    const int32_t target = scene.Channels.at(static_cast<size_t>(i)).GraphIndex;
    if (frame.Channel(i)->GraphIndex != target) {
      needed = std::max(needed, target + 1);
    }
  }
  if (needed > frame.Graphs.Count()) {
    Choose(frame.NbGraphsComboBox, needed - 1);
  }
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    const int32_t target = scene.Channels.at(static_cast<size_t>(i)).GraphIndex;
    if (frame.Channel(i)->GraphIndex == target) {
      continue;
    }
    if (frame.GraphChannel != frame.Channel(i)) {
      // The Graph tab's list may show another channel than the one it works on.
      frame.GraphChannelComboBox->SetItemIndex(i);
      frame.GraphChannelComboBox->OnChange(frame.GraphChannelComboBox);
    }
    Choose(frame.DstGraphComboBox, target);
  }
  Choose(frame.NbGraphsComboBox, scene.GraphCount - 1);
  Choose(frame.GridStyleComboBox, scene.GridStyle);
}

// The colour panel's click with the dialog answered by `color`, for the channel the
// Vertical tab shows.
void ClickColour(TGraphsFrame& frame, TColor color) {
  TColorDialog::ExecuteHook previous = TColorDialog::SetExecuteHook(
      [color](TColor /*initial*/) -> std::optional<TColor> { return color; });
  frame.VerticalColorPanel->OnClick(frame.VerticalColorPanel);
  TColorDialog::SetExecuteHook(std::move(previous));
}

void RecallChannel(TGraphsFrame& frame, int index, const TChannelScene& wanted) {
  const TAnalogChannel* channel = frame.Channel(index);
  const std::string ansiName = Utf8ToAnsi(wanted.Name);
  const auto position = static_cast<float>(wanted.Position);
  if (channel->Display == wanted.Display && channel->ScaleIndex == wanted.ScaleIndex &&
      channel->Position == position && channel->Name == ansiName &&
      channel->Color == wanted.Color) {
    return;
  }
  Choose(frame.VerticalChannelComboBox, index);
  Check(frame.VerticalDisplayChannelCheckBox, wanted.Display);
  Choose(frame.VerticalScaleComboBox, wanted.ScaleIndex);
  if (channel->Position != position) {
    frame.VerticalPositionEdit->SetText(FloatToStr(wanted.Position));
  }
  if (channel->Name != ansiName) {
    frame.VerticalNameEdit->SetText(wanted.Name);
  }
  if (channel->Color != wanted.Color) {
    ClickColour(frame, wanted.Color);
  }
}

void RecallTrigger(TGraphsFrame& frame, const TScene& scene) {
  Choose(frame.TriggerChannelComboBox, scene.TriggerSource);
  Choose(frame.TriggerSlopeComboBox, scene.TriggerSlope);
  const bool level = frame.TriggerLevel != scene.TriggerLevel;
  const bool marker = frame.TriggerShowCheckBox->Checked() != scene.TriggerMarker;
  if ((level || marker) && !frame.TriggerLevelEdit->Enabled()) {
    // The level panel works in Stop, Normal, Single and Update only: a user stops first.
    frame.TriggerModeRadioGroup->SetItemIndex(tmStop);
  }
  if (level) {
    frame.TriggerLevelEdit->SetText(FloatToStr(scene.TriggerLevel));
  }
  Check(frame.TriggerShowCheckBox, scene.TriggerMarker);
  frame.TriggerModeRadioGroup->SetItemIndex(scene.TriggerMode);
}

void RecallCircuit(TCircuitForm& form, const TCircuitScene& scene) {
  const TCircuit& circuit = scene.Circuit;
  form.VoltageEdit->SetText(ValueText(circuit.Supply.VoltageRms));
  form.FrequencyEdit->SetText(ValueText(circuit.Supply.Frequency));
  Choose(form.ConnectionComboBox, circuit.Load.Kind == TLoadKind::lkParallel ? 1 : 0);
  const std::array<const std::optional<double>*, 3> elements = {
      &circuit.Load.Resistance, &circuit.Load.Inductance, &circuit.Load.Capacitance};
  for (size_t i = 0; i < elements.size(); ++i) {
    if (*elements[i]) {
      form.ElementEdits[i]->SetText(ValueText(**elements[i]));
    }
    Check(form.ElementCheckBoxes[i], elements[i]->has_value());
  }
  const int correction = circuit.Correction.Kind == TCorrectionKind::ckNone          ? 0
                         : circuit.Correction.Kind == TCorrectionKind::ckCapacitance ? 1
                                                                                     : 2;
  if (correction != 0) {
    form.CorrectionEdit->SetText(ValueText(circuit.Correction.Value));
  }
  Choose(form.CorrectionComboBox, correction);
  form.DurationEdit->SetText(ValueText(circuit.Usage.Duration / 3600.0));
  form.PriceEdit->SetText(ValueText(circuit.Usage.PricePerKWh));
  Check(form.LinkCheckBox, scene.Link);
}

}  // namespace

void RecallFrameScene(TGraphsFrame& frame, const TScene& scene) {
  RecallGraphs(frame, scene);
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    RecallChannel(frame, i, scene.Channels.at(static_cast<size_t>(i)));
  }
  Choose(frame.TimebaseTimePerDivComboBox, scene.TimePerDivItem);
  RecallTrigger(frame, scene);
  // The views drawn into the graphs; a scene that does not name one has it off, as at
  // start-up.
  if (scene.EnergyShading.value_or(false) != frame.EnergyShading()) {
    frame.SetEnergyShading(scene.EnergyShading.value_or(false));
  }
  if (scene.TraceNames.value_or(false) != frame.TraceNames()) {
    frame.SetTraceNames(scene.TraceNames.value_or(false));
  }
}

void RecallScene(TKelvaneForm& form, const TScene& scene) {
  RecallFrameScene(*form.AnalogGraphsFrame, scene);
  form.SetPhase(scene.Phase);
  const bool analysisOpen = form.AnalysisForm && form.AnalysisForm->Visible();
  if (analysisOpen != scene.Analysis) {
    form.ViewPowerAnalysisClick(&form);
  }
  const bool circuitOpen = form.CircuitForm && form.CircuitForm->Visible();
  if (circuitOpen != scene.Circuit.has_value()) {
    form.ViewCircuitClick(&form);
  }
  if (scene.Circuit) {
    RecallCircuit(*form.CircuitForm, *scene.Circuit);
    // The scene's phase moved the track bar without a user's hand, so a link that was on
    // already stays on: the circuit sets the phase, as for the scene's figures.
    if (scene.Circuit->Link) {
      form.CircuitForm->SetLink(true);
    }
  }
  const bool cursorsOn = form.CursorsForm && form.CursorsForm->Visible();
  if (cursorsOn != scene.Cursors.value_or(false)) {
    form.ViewCursorsClick(&form);
  }
  form.ViewEnergyShading->SetChecked(form.AnalogGraphsFrame->EnergyShading());
  form.ViewTraceNames->SetChecked(form.AnalogGraphsFrame->TraceNames());
  // Predict and its hidden traces, last, so that the windows it withholds are open. A
  // scene that does not say is one without Predict, as the program starts.
  std::array<bool, kChannelCount> hides{};
  for (const int32_t channel : scene.PredictHides) {
    hides.at(static_cast<size_t>(channel)) = true;
  }
  // In the order that redraws the graphs at most once.
  if (scene.Predict.value_or(false)) {
    form.Predict->SetHides(hides);
    form.Predict->SetOn(true);
  } else {
    form.Predict->SetOn(false);
    form.Predict->SetHides(hides);
  }
}

void ChooseColours(TGraphsFrame& frame, const std::array<TColor, kChannelCount>& colors) {
  const int shown = frame.VerticalChannelComboBox->ItemIndex();
  bool chose = false;
  for (int i = 0; i < frame.Channels.Count() && i < kChannelCount; ++i) {
    const TColor color = colors.at(static_cast<size_t>(i));
    if (frame.Channel(i)->Color == color) {
      continue;
    }
    Choose(frame.VerticalChannelComboBox, i);
    ClickColour(frame, color);
    chose = true;
  }
  // Back to the channel the tab showed, as a user would leave it.
  if (chose && shown >= 0) {
    Choose(frame.VerticalChannelComboBox, shown);
  }
}

TScene CaptureScene(const TKelvaneForm& form, std::string name) {
  const TGraphsFrame& frame = *form.AnalogGraphsFrame;
  TScene scene = StartupScene(std::move(name));
  scene.Phase = form.Phase();
  for (int i = 0; i < frame.Channels.Count() && i < kChannelCount; ++i) {
    const TAnalogChannel* channel = frame.Channel(i);
    TChannelScene& taken = scene.Channels.at(static_cast<size_t>(i));
    taken.Display = channel->Display;
    taken.ScaleIndex = channel->ScaleIndex;
    // The float's shortest decimal, so that the file shows what the edit shows.
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), channel->Position);
    std::from_chars(text.data(), result.ptr, taken.Position);
    const double reach = Reach(channel->ScaleIndex);
    taken.Position = std::clamp(taken.Position, -reach, reach);
    taken.Name = AnsiToUtf8(channel->Name);
    taken.Color = channel->Color;
    taken.GraphIndex = channel->GraphIndex;
  }
  scene.GraphCount = frame.Graphs.Count();
  scene.GridStyle = frame.GridStyleComboBox->ItemIndex();
  scene.TimePerDivItem = frame.TimebaseTimePerDivComboBox->ItemIndex();
  scene.TriggerMode = frame.TriggerModeRadioGroup->ItemIndex();
  scene.TriggerSource = std::max(frame.TriggerChannelIndex, 0);
  scene.TriggerSlope = frame.TriggerSlopeComboBox->ItemIndex();
  const double reach =
      Reach(scene.Channels.at(static_cast<size_t>(scene.TriggerSource)).ScaleIndex);
  scene.TriggerLevel = std::clamp(frame.TriggerLevel, -reach, reach);
  scene.TriggerMarker = frame.TriggerShowCheckBox->Checked();
  scene.Analysis = form.AnalysisForm && form.AnalysisForm->Visible();
  // A view is written only when on: a scene without it has it off.
  const auto onOnly = [](bool on) { return on ? std::optional<bool>(true) : std::nullopt; };
  scene.Cursors = onOnly(form.CursorsForm && form.CursorsForm->Visible());
  scene.EnergyShading = onOnly(frame.EnergyShading());
  scene.TraceNames = onOnly(frame.TraceNames());
  scene.Predict = onOnly(form.Predict->On());
  if (form.Predict->On()) {
    scene.PredictHides = form.Predict->HiddenChannels();
  }
  if (form.CircuitForm && form.CircuitForm->Visible()) {
    scene.Circuit = TCircuitScene{form.CircuitForm->Model().Circuit(), form.CircuitForm->LinkOn()};
  }
  return scene;
}
