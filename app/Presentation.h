#pragma once
// The View menu's Presentation, for a projector read from a room's back rows: the
// readouts and numbers about twice their size, the graphs' lines twice as wide, and the
// windows' own texts black on white or white on black. Turned off, every control gets
// back the place, size, font, colour and visibility it had.

#include <QPalette>

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/Controls.h"

class TKelvaneForm;

// How much larger the readouts' and numbers' fonts, and the graphs' lines, are drawn.
inline constexpr int kPresentationScale = 2;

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

// Turns an additional window's Presentation on or off, `memory` holding what it changed
// (null while off). On: keeps the window's client size and colours, makes its client
// area white and runs `layOut`, which keeps in `memory` each control it changes. Off:
// puts back all that was kept, then runs `afterRestore` for what changed meanwhile.
// Nothing when the window is in that state already.
void SwitchWindowPresentation(TForm& window, std::unique_ptr<TLayoutMemory>& memory, bool on,
                              const std::function<void()>& layOut,
                              const std::function<void()>& afterRestore);

// Turns Presentation on or off for the main window, its graphs and the Power Analysis
// and Circuit windows made so far (the main window gives it to those made later); the
// item's check mark follows. Off puts back the sizes the windows had when it went on.
void SetPresentation(TKelvaneForm& form, bool on);

// Arrange Windows: the main window and the open Power Analysis, Circuit and Cursors
// windows side by side on the main window's screen (app/WindowArrangement.h).
void ArrangeWindows(TKelvaneForm& form);
