#pragma once
// Placing the controls of the graphs frame's form: bounds, labels sized to their text,
// drop-down lists with their items, and the framed look of the panels on the tabs.

#include <initializer_list>
#include <string>

#include "platform/controls/Controls.h"

namespace scope_form {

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

inline TLabel* MakeLabel(TWinControl* parent, int left, int top, const std::string& caption,
                         const std::string& hint = {}) {
  auto* label = PlaceAt(new TLabel(parent, caption), left, top);
  if (!hint.empty()) {
    label->SetHint(hint);
  }
  return label;
}

inline TComboBox* MakeComboBox(TWinControl* parent, int left, int top, int width,
                               std::initializer_list<const char*> items,
                               const std::string& hint = {}) {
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
inline void SetTiledBevel(TPanel* panel) {
  panel->SetBevelInner(TBevelCut::bvRaised);
  panel->SetBevelOuter(TBevelCut::bvLowered);
}

}  // namespace scope_form
