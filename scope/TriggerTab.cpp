// The Trigger tab: source, mode, slope, level and marker, and the per-sample dispatch
// that feeds the trigger and re-maps the graphs.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/NumText.h"
#include "platform/Types.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"

namespace {

// What a trigger mode leaves on the tab once it is in force.
struct TModeControls {
  bool LevelPanel;  // the level panel is usable, the level goes to the trigger and the
                    // arrows follow "Show"; otherwise the panel is greyed, arrows off
  bool Rearm;       // the trigger is re-armed at the newest sample first
};

// Indexed by the trigger's Mode after SetMode; Update is stored as Stop and never
// appears here, its row is there to keep the indices.
constexpr std::array<TModeControls, 7> kModeControls = {{
    {.LevelPanel = true, .Rearm = false},   // Stop
    {.LevelPanel = false, .Rearm = false},  // Auto
    {.LevelPanel = true, .Rearm = true},    // Normal
    {.LevelPanel = true, .Rearm = true},    // Single
    {.LevelPanel = false, .Rearm = false},  // Roll
    {.LevelPanel = true, .Rearm = false},   // Update
    {.LevelPanel = false, .Rearm = false},  // auto-roll
}};

// The level up-down counts tenths of a division of the source's scale.
double LevelStep(double voltsPerDiv) {
  return 0.1 * voltsPerDiv;
}

std::size_t ScaleSlot(int32_t scaleIndex) {
  return static_cast<std::size_t>(scaleIndex);
}

}  // namespace

void TGraphsFrame::SelectTriggerChannel() {
  TriggerChannelIndex = TriggerChannelComboBox->ItemIndex();
  if (TriggerChannelIndex < 0) {
    return;
  }

  TriggerChannel = Channel(TriggerChannelIndex);
  Trigger->SetSource(TriggerChannel);
  TriggerVoltsPerDiv = VoltsPerDivTable.at(ScaleSlot(TriggerChannel->ScaleIndex));

  // The level stays as it is, unclamped; only the up-down follows the new scale. The
  // position is set before the range.
  TriggerLevelUpDown->SetPosition(RoundToInt(TriggerLevel / LevelStep(TriggerVoltsPerDiv)));
  TriggerLevelUpDown->SetMax(
      TruncToInt(PositionLimitTable.at(ScaleSlot(TriggerChannel->ScaleIndex))));
  TriggerLevelUpDown->SetMin(-TriggerLevelUpDown->Max());

  // A source beyond the last graph stands on the last graph.
  int32_t graph = TriggerChannel->GraphIndex;
  if (graph > Graphs.Count() - 1) {
    graph = Graphs.Count() - 1;
  }
  CurrentGraph = Graph(graph);
  TriggerImage = CurrentGraph->Image;
}

void TGraphsFrame::ApplyTriggerMode(TTriggerMode mode) {
  Trigger->SetMode(mode, TimePerDiv >= AutoRollThreshold);

  if (Trigger->Mode < kModeControls.size()) {
    const TModeControls& controls = kModeControls[Trigger->Mode];
    if (controls.Rearm) {
      Trigger->Rearm(SampleIndex);
    }
    EnableControls(TriggerLevelPanel, controls.LevelPanel);
    if (controls.LevelPanel) {
      // Auto may have moved the trigger's own level; the user's level comes back.
      Trigger->SetLevel(TriggerLevel);
      Trigger->ShowMarker = TriggerShowCheckBox->Checked();
    } else {
      Trigger->ShowMarker = false;
    }
  }

  UpdateAutoRollLabel();
}

void TGraphsFrame::UpdateAutoRollLabel() {
  if (Trigger == nullptr) {
    return;
  }
  AutoRollLabel->SetCaption(Trigger->Mode == tmAutoRoll ? "AUTO-ROLL" : "");
}

void TGraphsFrame::HandleSample(uint32_t index, bool redraw) {
  const TTriggerMode mode = Trigger != nullptr ? Trigger->Mode : tmStop;
  switch (mode) {
    case tmAuto:
    case tmNormal:
    case tmSingle:
      Trigger->ProcessSample(index);
      if (Trigger->State == tsComplete) {
        for (int i = 0; i < Graphs.Count(); ++i) {
          CurrentGraph = Graph(i);
          CurrentGraph->MapTriggered(index);
        }
        if (Trigger->Mode == tmSingle) {
          // Raises TriggerModeRadioGroupClick, which applies Stop and redraws; the
          // trigger keeps its completed state.
          TriggerModeRadioGroup->SetItemIndex(tmStop);
        } else {
          Trigger->Rearm(index);
        }
        if (!redraw) {
          RedrawGraphs();
        }
      }
      break;
    case tmRoll:
    case tmAutoRoll:
      for (int i = 0; i < Graphs.Count(); ++i) {
        CurrentGraph = Graph(i);
        CurrentGraph->MapRolling(index);
      }
      break;
    default:
      break;
  }
  if (redraw) {
    RedrawGraphs();
  }
}

void TGraphsFrame::TriggerChannelComboBoxChange(TObject* /*sender*/) {
  Record("TriggerChannelComboBoxChange");
  SelectTriggerChannel();
  RedrawGraphs();
}

void TGraphsFrame::TriggerModeRadioGroupClick(TObject* /*sender*/) {
  Record("TriggerModeRadioGroupClick");
  ApplyTriggerMode(static_cast<TTriggerMode>(TriggerModeRadioGroup->ItemIndex()));
  RedrawGraphs();
}

void TGraphsFrame::TriggerSlopeComboBoxChange(TObject* /*sender*/) {
  Record("TriggerSlopeComboBoxChange");
  // A pending acquisition is not re-armed: it completes with the slope it fired on.
  Trigger->Slope = static_cast<TTriggerSlope>(TriggerSlopeComboBox->ItemIndex());
}

void TGraphsFrame::TriggerLevelEditChange(TObject* /*sender*/) {
  Record("TriggerLevelEditChange");
  if (!TriggerLevelEdit->Enabled()) {
    return;
  }

  try {
    TriggerLevel = StrToFloat(TriggerLevelEdit->Text());
  } catch (const EConvertError&) {
    return;  // not a number (yet): everything keeps its state, no message
  }

  // RoundToInt saturates, so a huge typed level lands on the limit below without an
  // out-of-range conversion. A typed level inside the limits is kept as typed.
  const double step = LevelStep(TriggerVoltsPerDiv);
  TriggerLevelUpDown->SetPosition(RoundToInt(TriggerLevel / step));

  // Writing the limit back raises this handler again, nested: it takes the limit,
  // pushes it to the trigger and redraws before the assignment returns.
  if (TriggerLevel > TriggerLevelUpDown->Max() * step) {
    TriggerLevel = TriggerLevelUpDown->Max() * step;
    TriggerLevelEdit->SetText(FloatToStr(TriggerLevel));
  } else if (TriggerLevel < TriggerLevelUpDown->Min() * step) {
    TriggerLevel = TriggerLevelUpDown->Min() * step;
    TriggerLevelEdit->SetText(FloatToStr(TriggerLevel));
  }

  // The field, not a local copy: a nested run may have changed it.
  Trigger->SetLevel(TriggerLevel);
  Trigger->ShowMarker = TriggerShowCheckBox->Checked();
  Trigger->ShowLine = true;
  RedrawGraphs();
}

void TGraphsFrame::TriggerShowCheckBoxClick(TObject* /*sender*/) {
  Record("TriggerShowCheckBoxClick");
  if (!TriggerShowCheckBox->Enabled()) {
    return;
  }
  Trigger->ShowMarker = TriggerShowCheckBox->Checked();
  RedrawGraphs();
}

void TGraphsFrame::TriggerLevelUpDownClick(TObject* /*sender*/, TUDBtnType /*button*/) {
  Record("TriggerLevelUpDownClick");
  if (!TriggerLevelEdit->Enabled()) {
    return;
  }
  TriggerLevel = TriggerLevelUpDown->Position() * LevelStep(TriggerVoltsPerDiv);
  // A different text raises TriggerLevelEditChange, which pushes the level and redraws.
  TriggerLevelEdit->SetText(FloatToStr(TriggerLevel));
}
