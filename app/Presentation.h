#pragma once
// The View menu's Presentation, for a projector read from a room's back rows: the main
// window's phase readout twice its size, white on black, and the graphs' lines twice as
// wide; the additional windows lay themselves out at the same scale. Turned off, every
// control of the main window gets back the place, size, font, colour and visibility it
// had.

#include <QPalette>

#include <vector>

#include "platform/controls/Controls.h"

class TKelvaneForm;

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

// Turns Presentation on or off for the main window and its graphs, and for the
// additional windows (app/windows/AdditionalWindow.h); the item's check mark follows.
// Off puts back the main window's size of when it went on.
void SetPresentation(TKelvaneForm& form, bool on);
