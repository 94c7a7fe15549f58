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

void SetPresentation(TKelvaneForm& form, bool on) {
  TLayoutMemory& memory = *form.PresentationMemory;
  if (on == !memory.Empty()) {
    return;
  }
  if (on) {
    // White on black in the title panel; the phase readout twice its size, the panel
    // and the window as much higher as the readout needs.
    memory.KeepForm(&form);
    memory.KeepColor(form.TitlePanel);
    memory.KeepColor(form.TimePanel);
    for (TLabel* label : {form.QuenbyLabel, form.PhaseTrackBarLabel}) {
      memory.Keep(label);
      label->SetFont(Enlarged(label->Font(), 1, clWhite));
    }
    memory.Keep(form.PhaseLabel);
    form.PhaseLabel->SetFont(Enlarged(form.PhaseLabel->Font(), kPresentationScale, clWhite));
    form.TitlePanel->SetColor(clBlack);
    form.TimePanel->SetColor(clBlack);
    const int grow = std::max(0, form.PhaseLabel->Top() + form.PhaseLabel->Height() +
                                     kReadoutMargin - form.TitlePanel->Height());
    const TRect client = form.ClientRect();
    form.SetClientSize(client.Width(), client.Height() + grow);
    form.TitlePanel->SetBounds(form.TitlePanel->Left(), form.TitlePanel->Top(),
                               form.TitlePanel->Width(), form.TitlePanel->Height() + grow);
  } else {
    memory.Restore();
  }
  form.AnalogGraphsFrame->SetLineScale(on ? kPresentationScale : 1);
  form.Windows->SetPresentation(on);
  form.ViewPresentation->SetChecked(on);
}
