/*
 * Switches the main window in and out of its enlarged white-on-black look. Going on,
 * SetPresentation first records each control and the window in a TLayoutMemory, then changes them;
 * going off, Restore replays the records and empties them. That memory also serves as the on/off
 * state, so nothing else may fill or clear it.
 */
#include "app/Presentation.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "app/MainForm.h"
#include "app/windows/AdditionalWindow.h"
#include "scope/GraphFrameUnit.h"

namespace {

// Below the enlarged phase readout, inside the title panel.
constexpr int kReadoutMargin = 4;

}  // namespace

TLayoutMemory::TKeptControl* TLayoutMemory::Find(const TControl* control) {
  const auto kept = std::ranges::find(controls_, control, &TKeptControl::Control);
  return kept != controls_.end() ? &*kept : nullptr;
}

void TLayoutMemory::Keep(TControl* control) {
  // The first record wins: a second Keep after a change would otherwise overwrite the original
  // look.
  if (Find(control) != nullptr) {
    return;
  }
  controls_.push_back(
      {.Control = control,
       .Bounds = {control->Left(), control->Top(), control->Left() + control->Width(),
                  control->Top() + control->Height()},
       .Font = control->Font(),
       .Visible = control->Visible()});
}

void TLayoutMemory::KeepColor(TPanel* panel) {
  Keep(panel);
  // Looked up only after Keep, whose push_back may move the records and leave an earlier pointer
  // dangling.
  TKeptControl* kept = Find(panel);
  if (kept->Panel == nullptr) {
    kept->Panel = panel;
    kept->PanelColor = panel->Color();
  }
}

void TLayoutMemory::KeepForm(TForm* form) {
  if (std::ranges::find(forms_, form, &TKeptForm::Form) != forms_.end()) {
    return;
  }
  const TRect client = form->ClientRect();
  forms_.push_back({.Form = form,
                    .ClientWidth = client.Width(),
                    .ClientHeight = client.Height(),
                    .Palette = form->ClientWidget()->palette()});
}

void TLayoutMemory::Restore() {
  for (auto kept = controls_.rbegin(); kept != controls_.rend(); ++kept) {
    TControl* control = kept->Control;
    // The font goes before the bounds, so that the kept size has the last word if a label resizes
    // to its font.
    control->SetFont(kept->Font);
    control->SetBounds(kept->Bounds.Left, kept->Bounds.Top, kept->Bounds.Width(),
                       kept->Bounds.Height());
    control->SetVisible(kept->Visible);
    if (kept->Panel != nullptr) {
      kept->Panel->SetColor(kept->PanelColor);
    }
  }
  for (auto kept = forms_.rbegin(); kept != forms_.rend(); ++kept) {
    kept->Form->SetClientSize(kept->ClientWidth, kept->ClientHeight);
    kept->Form->ClientWidget()->setPalette(kept->Palette);
  }
  controls_.clear();
  forms_.clear();
}

TFont Enlarged(const TFont& font, int factor, TColor color) {
  TFont enlarged = font;
  enlarged.Height = font.Height * factor;
  enlarged.Color = color;
  return enlarged;
}

void TKelvaneForm::SetPresentation(bool on) {
  TLayoutMemory& memory = *PresentationMemory;
  // A non-empty memory means Presentation is on, so asking for the present state again changes
  // nothing.
  if (on == !memory.Empty()) {
    return;
  }
  if (on) {
    // White on black in the title panel; the phase readout twice its size, the panel
    // and the window as much higher as the readout needs.
    memory.KeepForm(this);
    memory.KeepColor(TitlePanel);
    memory.KeepColor(TimePanel);
    for (TLabel* label : {QuenbyLabel, PhaseTrackBarLabel}) {
      memory.Keep(label);
      label->SetFont(Enlarged(label->Font(), 1, clWhite));
    }
    memory.Keep(PhaseLabel);
    PhaseLabel->SetFont(Enlarged(PhaseLabel->Font(), kPresentationScale, clWhite));
    TitlePanel->SetColor(clBlack);
    TimePanel->SetColor(clBlack);
    // Read after the font change, so the label's height is the enlarged one. With top 10, height
    // 50 and a panel 44 high, grow is 10 + 50 + 4 - 44 = 20; a readout that already fits gives 0.
    const int grow = std::max(
        0, PhaseLabel->Top() + PhaseLabel->Height() + kReadoutMargin - TitlePanel->Height());
    const TRect client = ClientRect();
    SetClientSize(client.Width(), client.Height() + grow);
    TitlePanel->SetBounds(TitlePanel->Left(), TitlePanel->Top(), TitlePanel->Width(),
                          TitlePanel->Height() + grow);
  } else {
    memory.Restore();
  }
  AnalogGraphsFrame->SetLineScale(on ? kPresentationScale : 1);
  Windows->SetPresentation(on);
  ViewPresentation->SetChecked(on);
}
