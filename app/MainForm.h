#pragma once
// The main window: a title panel with the phase track bar and the phase readout, the
// menu, and the graphs frame that shows the seven signals of the simulated load.

#include <cstdint>
#include <memory>

#include "app/windows/AdditionalWindow.h"
#include "app/windows/WindowKinds.h"
#include "platform/controls/Controls.h"

class TGraphsFrame;
class TLayoutMemory;
class TLessonMenu;
class TPredictMenu;

class TKelvaneForm : public TForm {
 public:
  // Builds the window from its layout and makes its caption the application's title.
  // While the constructor runs, KelvaneForm already refers to the new window. The View
  // menu gets an item for each of `windows`, the additional windows.
  explicit TKelvaneForm(TWindowKinds windows = AdditionalWindowKinds());
  ~TKelvaneForm() override;

  // Closes the window; as the application's main window this ends the program.
  void FileExitClick(TObject* sender);
  // Shows the About box modally and returns when it is closed.
  void HelpAboutClick(TObject* sender);
  // Turns on or off that a new scale, position or time per division shows on the graphs
  // at once, through the synthesis and redraw of a phase move, instead of at the next
  // move. Off at start.
  void ViewApplyAtOnceClick(TObject* sender);
  // Turn the energy shading of p(t) and the traces' names on the graphs on and off
  // (the frame's SetEnergyShading and SetTraceNames), with the items' check marks.
  void ViewEnergyShadingClick(TObject* sender);
  void ViewTraceNamesClick(TObject* sender);
  // Gives the seven channels the colour-blind-safe palette (analysis/ColourVision.h) as
  // a user chooses colours on the Vertical tab; chosen again, the program's own colours.
  void ViewColourBlindSafeClick(TObject* sender);
  // Turns Presentation on or off, with the item's check mark.
  void ViewPresentationClick(TObject* sender);
  // Presentation, for a projector read from a room's back rows (app/Presentation.cpp):
  // the phase readout twice its size, white on black, the window as much taller, and
  // the graphs' lines twice as wide; the additional windows lay themselves out at the
  // same scale. Off puts back every control of this window as it was, and the window's
  // size of when it went on.
  void SetPresentation(bool on);
  // Puts this window and the open additional windows side by side on the screen.
  void ViewArrangeWindowsClick(TObject* sender);
  // Fills the client area with the frame, creates the channels and runs the first
  // synthesis.
  void FormShow(TObject* sender);
  // Writes the phase readout, synthesises the seven signals for the track bar's phase
  // and has the frame map and redraw its graphs.
  void PhaseTrackBarChange(TObject* sender);
  // Makes the seven channels from the channel table and the first selections of the
  // frame's tabs: three graphs, trigger on "p(t)", 5 s per division.
  void CreateChannels();

  // The phase in whole degrees that the track bar stands for: its position p is the
  // phase p - 90, from -90 (position 0) to +90 (position 180).
  int32_t Phase() const;
  // Moves the track bar to `phase`, clamped to -90 .. 90. A new position raises the
  // track bar's change event as a user's move does; the same one raises none.
  void SetPhase(int32_t phase);

  // File menu, above Exit (app/FileMenu.cpp): the graphs as a PNG file, the graphs
  // on the clipboard, the samples as a CSV file.
  void FileSaveGraphsClick(TObject* sender);
  void FileCopyGraphsClick(TObject* sender);
  void FileExportSamplesClick(TObject* sender);

  // Components, owned by the window through their parents (menu items by the menu).
  TBevel* MenuBevel = nullptr;
  TMenuItem* MainMenu = nullptr;
  TMenuItem* MenuFile = nullptr;
  TMenuItem* FileSaveGraphs = nullptr;
  TMenuItem* FileCopyGraphs = nullptr;
  TMenuItem* FileExportSamples = nullptr;
  TMenuItem* FileExit = nullptr;
  TMenuItem* View = nullptr;
  TMenuItem* ViewApplyAtOnce = nullptr;
  TMenuItem* ViewEnergyShading = nullptr;
  TMenuItem* ViewTraceNames = nullptr;
  TMenuItem* ViewColourBlindSafe = nullptr;
  TMenuItem* ViewPresentation = nullptr;
  TMenuItem* ViewArrangeWindows = nullptr;
  TMenuItem* Help = nullptr;
  TMenuItem* HelpAbout = nullptr;
  TPanel* TitlePanel = nullptr;
  TLabel* QuenbyLabel = nullptr;
  TPanel* TimePanel = nullptr;
  TGraphsFrame* AnalogGraphsFrame = nullptr;
  TTrackBar* PhaseTrackBar = nullptr;
  TLabel* PhaseTrackBarLabel = nullptr;
  TLabel* PhaseLabel = nullptr;

  // What the additional windows share with this one, and the windows, each made when
  // first opened; they go before the frame and the track bar.
  std::unique_ptr<TWindowSession> Session;
  std::unique_ptr<TWindowList> Windows;
  // The additional window of type T, null before it is first opened, and its View item.
  template <class T>
  T* Window() const {
    return Windows->Find<T>();
  }
  template <class T>
  TMenuItem* ViewItem() const {
    return Windows->ItemOf<T>();
  }
  // File's lesson items and the Lesson menu (app/LessonMenu.h).
  std::unique_ptr<TLessonMenu> Lessons;
  // View's Predict, Reveal and Predict Hides (app/PredictMenu.h).
  std::unique_ptr<TPredictMenu> Predict;
  // What Presentation changed in this window, to put back when it is turned off.
  std::unique_ptr<TLayoutMemory> PresentationMemory;
};

// The program's main window; null before start-up has created it and after it is gone.
extern TKelvaneForm* KelvaneForm;
