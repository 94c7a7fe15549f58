#pragma once
// What the main window's Presentation (TKelvaneForm::SetPresentation, defined in
// Presentation.cpp) changes and puts back: its controls' places, sizes, fonts, colours
// and visibility, kept before the change.

#include <QPalette>

#include <vector>

#include "platform/controls/Controls.h"

// What controls looked like before a change, kept once per control until Restore puts
// it all back, in the reverse order of keeping.
class TLayoutMemory {
 public:
  // Keeps the control's bounds, font and visibility, unless kept already.
  void Keep(TControl* control);
  // Keeps a panel's colour, with its bounds, font and visibility.
  void KeepColor(TPanel* panel);
  // Keeps a window's client size and its client area's colours.
  void KeepForm(TForm* form);
  void Restore();
  bool Empty() const { return controls_.empty() && forms_.empty(); }

 private:
  struct TKeptControl {
    TControl* Control = nullptr;
    TRect Bounds;
    TFont Font;
    bool Visible = true;
    TPanel* Panel = nullptr;
    TColor PanelColor = clBtnFace;
  };
  struct TKeptForm {
    TForm* Form = nullptr;
    int ClientWidth = 0;
    int ClientHeight = 0;
    QPalette Palette;
  };
  TKeptControl* Find(const TControl* control);
  std::vector<TKeptControl> controls_;
  std::vector<TKeptForm> forms_;
};

// A font `factor` times as high, in `color`.
TFont Enlarged(const TFont& font, int factor, TColor color);
