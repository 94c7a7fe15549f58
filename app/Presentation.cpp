#include "app/Presentation.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "app/AnalysisForm.h"
#include "app/CircuitForm.h"
#include "app/CursorsForm.h"
#include "app/MainForm.h"
#include "app/WindowArrangement.h"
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

void SwitchWindowPresentation(TForm& window, std::unique_ptr<TLayoutMemory>& memory, bool on,
                              const std::function<void()>& layOut,
                              const std::function<void()>& afterRestore) {
  if (on == (memory != nullptr)) {
    return;
  }
  if (on) {
    memory = std::make_unique<TLayoutMemory>();
    memory->KeepForm(&window);
    window.SetColor(clWhite);
    layOut();
    return;
  }
  // Off while the controls are put back, so that the window lays itself out as without
  // Presentation.
  const std::unique_ptr<TLayoutMemory> kept = std::move(memory);
  kept->Restore();
  afterRestore();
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
  if (form.AnalysisForm) {
    form.AnalysisForm->SetPresentation(on);
  }
  if (form.CircuitForm) {
    form.CircuitForm->SetPresentation(on);
  }
  form.ViewPresentation->SetChecked(on);
}

void ArrangeWindows(TKelvaneForm& form) {
  QWidget* main = form.Widget();
  const QScreen* screen = main->screen();
  if (screen == nullptr) {
    return;
  }
  std::vector<TForm*> others;
  for (TForm* window :
       {static_cast<TForm*>(form.AnalysisForm.get()), static_cast<TForm*>(form.CircuitForm.get()),
        static_cast<TForm*>(form.CursorsForm.get())}) {
    if (window != nullptr && window->Visible()) {
      others.push_back(window);
    }
  }
  std::vector<QSize> sizes;
  sizes.reserve(others.size());
  for (const TForm* window : others) {
    // A window opened smaller, its contents scrolling, asks for its contents' size.
    const QWidget* widget = window->Widget();
    QSize size = widget->frameGeometry().size();
    if (window->Scrolls()) {
      const TRect contents = window->ClientRect();
      size = QSize(contents.Width(), contents.Height()) + (size - widget->size());
    }
    sizes.push_back(size);
  }
  // The frames hold the window's decorations: the part of the frame outside the window
  // is kept from each window's present frame.
  const QSize decoration = main->frameGeometry().size() - main->size();
  const QSize minimum = main->minimumSize() + decoration;
  const std::vector<QRect> frames = ArrangeSideBySide(screen->availableGeometry(), minimum, sizes);
  const auto inner = [](const QWidget* widget, const QRect& frame) {
    const QSize border = widget->frameGeometry().size() - widget->size();
    return (frame.size() - border)
        .expandedTo(widget->minimumSize())
        .boundedTo(widget->maximumSize());
  };
  main->resize(inner(main, frames[0]));
  main->move(frames[0].topLeft());
  for (size_t i = 0; i < others.size(); ++i) {
    // A window given less room than it needs keeps its contents whole, scrolling.
    QWidget* widget = others[i]->Widget();
    const QSize size = inner(widget, frames[i + 1]);
    others[i]->LimitSize(size.width(), size.height());
    widget->resize(size);
    widget->move(frames[i + 1].topLeft());
  }
}
