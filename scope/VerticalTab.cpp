// The Vertical tab: shows one channel's display flag, scale, position, name and colour
// and lets the user change them.
//
// The position up-down counts tenths of a division of the selected scale; the channel
// keeps its position in volts as a float, and the position edit shows that float.

#include <cfloat>
#include <string>

#include "platform/CodePage.h"
#include "platform/NumText.h"
#include "platform/Types.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"

namespace {

// The vertical divisions a channel's volt scale is computed for.
constexpr uint32_t kVerticalDivisions = 8;

// A double stored as a float; values beyond the float range end at its largest value
// (a typed 1e300 is limited to the reachable range right after).
float ToFloat(double value) {
  if (value > FLT_MAX) {
    return FLT_MAX;
  }
  if (value < -FLT_MAX) {
    return -FLT_MAX;
  }
  return static_cast<float>(value);
}

}  // namespace

void TGraphsFrame::VerticalChannelComboBoxChange(TObject* sender) {
  Record("VerticalChannelComboBoxChange");
  CurrentChannel = Channel(VerticalChannelComboBox->ItemIndex());
  VerticalScaleComboBox->SetItemIndex(CurrentChannel->ScaleIndex);
  VerticalColorPanel->SetColor(CurrentChannel->Color);
  // Each assignment below runs the control's handler, nested, when it changes the
  // control; those handlers take the same channel again.
  VerticalDisplayChannelCheckBox->SetChecked(CurrentChannel->Display);
  VerticalNameEdit->SetText(AnsiToUtf8(CurrentChannel->Name));
  VerticalScaleComboBoxChange(sender);
  CurrentChannel = Channel(VerticalChannelComboBox->ItemIndex());
  VerticalPositionEdit->SetText(FloatToStr(CurrentChannel->Position));
}

void TGraphsFrame::VerticalScaleComboBoxChange(TObject* /*sender*/) {
  Record("VerticalScaleComboBoxChange");
  ApplyVerticalScale();
  RedrawGraphs();
  if (OnSettingsChange) {
    OnSettingsChange(this);
  }
}

void TGraphsFrame::ApplyVerticalScale() {
  const int scale = VerticalScaleComboBox->ItemIndex();
  VerticalVoltsPerDiv = VoltsPerDivTable.at(static_cast<size_t>(scale));
  CurrentChannel = Channel(VerticalChannelComboBox->ItemIndex());
  CurrentChannel->SetVoltScale(VerticalVoltsPerDiv, kVerticalDivisions);
  CurrentChannel->ScaleIndex = scale;
  // The channel's position in volts stays as it is; only the up-down follows it,
  // within the range of the new scale.
  const int limit = TruncToInt(PositionLimitTable.at(static_cast<size_t>(scale)));
  VerticalPositionUpDown->SetMax(limit);
  VerticalPositionUpDown->SetMin(-limit);
  VerticalPositionUpDown->SetPosition(
      RoundToInt(CurrentChannel->Position / (0.1 * VerticalVoltsPerDiv)));
}

void TGraphsFrame::VerticalDisplayChannelCheckBoxClick(TObject* /*sender*/) {
  Record("VerticalDisplayChannelCheckBoxClick");
  CurrentChannel = Channel(VerticalChannelComboBox->ItemIndex());
  CurrentChannel->Display = VerticalDisplayChannelCheckBox->Checked();
  RedrawGraphs();
}

void TGraphsFrame::VerticalPositionEditChange(TObject* /*sender*/) {
  Record("VerticalPositionEditChange");
  CurrentChannel = Channel(VerticalChannelComboBox->ItemIndex());
  double value = 0.0;
  try {
    value = StrToFloat(VerticalPositionEdit->Text());
  } catch (const EConvertError&) {
    // Text on its way to a number (empty, a lone sign, a letter): the last valid
    // position stays in force and the text stays as typed.
    return;
  }
  CurrentChannel->Position = ToFloat(value);
  const double step = 0.1 * VerticalVoltsPerDiv;
  VerticalPositionUpDown->SetPosition(RoundToInt(CurrentChannel->Position / step));

  // A position beyond the reachable range is limited to its nearer end; writing the
  // limit into the edit runs this handler again, nested, with a value it keeps.
  const double hi = VerticalPositionUpDown->Max() * step;
  const double lo = VerticalPositionUpDown->Min() * step;
  if (CurrentChannel->Position > hi) {
    CurrentChannel->Position = ToFloat(hi);
    VerticalPositionEdit->SetText(FloatToStr(CurrentChannel->Position));
  } else if (CurrentChannel->Position < lo) {
    CurrentChannel->Position = ToFloat(lo);
    VerticalPositionEdit->SetText(FloatToStr(CurrentChannel->Position));
  }
  RedrawGraphs();
  if (OnSettingsChange) {
    OnSettingsChange(this);
  }
}

void TGraphsFrame::VerticalPositionUpDownClick(TObject* /*sender*/, TUDBtnType /*button*/) {
  Record("VerticalPositionUpDownClick");
  CurrentChannel = Channel(VerticalChannelComboBox->ItemIndex());
  CurrentChannel->Position =
      ToFloat(VerticalPositionUpDown->Position() * (0.1 * VerticalVoltsPerDiv));
  // The redraw comes from the edit's handler, which runs when the text changes.
  VerticalPositionEdit->SetText(FloatToStr(CurrentChannel->Position));
}

void TGraphsFrame::VerticalNameEditChange(TObject* /*sender*/) {
  Record("VerticalNameEditChange");
  const int vertical = VerticalChannelComboBox->ItemIndex();
  const int trigger = TriggerChannelComboBox->ItemIndex();
  // The channel keeps its name in the ANSI code page; the controls show the name as
  // converted, so a character the code page lacks shows as its replacement.
  const std::string name = Utf8ToAnsi(VerticalNameEdit->Text());
  const std::string shown = AnsiToUtf8(name);

  VerticalChannelComboBox->SetItem(vertical, shown);
  CurrentChannel = Channel(vertical);
  CurrentChannel->Name = name;
  if (CurrentChannel->NameLabel) {
    CurrentChannel->NameLabel->SetCaption(shown);
  }
  VerticalChannelComboBox->SetItemIndex(vertical);

  // Selecting by program runs no handler: the Graph tab keeps its channel while its
  // combo box shows the first one.
  GraphChannelComboBox->SetItem(vertical, shown);
  GraphChannelComboBox->SetItemIndex(0);
  TriggerChannelComboBox->SetItem(vertical, shown);
  TriggerChannelComboBox->SetItemIndex(trigger);
  // A new name redraws nothing (the graphs show it at their next redraw); a view of
  // the names follows at once.
  if (OnGraphsChange) {
    OnGraphsChange(this);
  }
}

void TGraphsFrame::VerticalColorPanelClick(TObject* /*sender*/) {
  Record("VerticalColorPanelClick");
  ColorDialog.Color = VerticalColorPanel->Color();
  if (!ColorDialog.Execute()) {
    return;
  }
  VerticalColorPanel->SetColor(ColorDialog.Color);
  CurrentChannel = Channel(VerticalChannelComboBox->ItemIndex());
  CurrentChannel->Color = ColorDialog.Color;
  if (CurrentChannel->ValueLabel) {
    TFont font = CurrentChannel->ValueLabel->Font();
    font.Color = ColorDialog.Color;
    CurrentChannel->ValueLabel->SetFont(font);
  }
  RedrawGraphs();
}
