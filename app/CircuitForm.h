#pragma once
// The circuit window: a supply, an R-L-C load and a power-factor correction typed in
// with their units, the circuit's results, its impedance triangle and its power
// triangle before and after correction, and the link that sets the main window's phase
// from the circuit. Non-modal; made when first opened.
//
// The link moves the phase track bar through its position, as a user's move does, to
// the circuit's phi rounded to a whole degree. A move of the track bar by the user
// turns the link off.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/WindowPlacement.h"
#include "circuit/Circuit.h"
#include "circuit/CircuitText.h"
#include "platform/controls/Controls.h"

class TLayoutMemory;
class TLiveText;

class TCircuitForm : public TForm {
 public:
  // `trackBar` is the main window's phase track bar, whose user's moves turn the link
  // off; `setPhase` moves it to a phase in degrees as a user's move does.
  TCircuitForm(TTrackBar& trackBar, std::function<void(int32_t)> setPhase);
  ~TCircuitForm() override;

  // Shows the window beside `beside` (see app/WindowPlacement.h), leaving the `keepFree`
  // controls uncovered where the screen allows, or brings it to the front.
  void Open(const TForm& beside, TKeepFree keepFree = {});

  // Reads the inputs and shows the circuit's results, or the message of the first bad
  // input (the results stay those of the last good circuit); with the link on, moves the
  // track bar.
  void UpdateCircuit();
  // Draws the pictures for the last results, unless their bitmaps show them already;
  // the pictures' paint runs it first.
  void DrawPictures();
  // Turns the link on or off as its check box does.
  void SetLink(bool on);
  bool LinkOn() const { return LinkCheckBox->Checked(); }

  const TCircuitModel& Model() const { return model_; }

  // Withholds the results (each a "?", read "Active power P, result, hidden until
  // revealed"), the line of what the graphs show and the three pictures (a "?" drawing)
  // while the class predicts them (the View menu's Predict); false shows them again.
  void SetWithheld(bool withheld);
  bool Withheld() const { return withheld_; }

  // The results' numbers twice their size in two columns, black on white, the pictures
  // in a row under them and the window grown to fit (the main window's View,
  // Presentation); off, every control as before (app/CircuitPresentation.cpp).
  void SetPresentation(bool on);
  bool Presentation() const { return presentation_ != nullptr; }

  // Runs when the window has closed.
  TNotifyEvent OnClosed;
  // Runs after the circuit or the link has changed (a bad input changes neither).
  TNotifyEvent OnCircuitChange;

  // Inputs.
  TGroupBox* SupplyGroupBox = nullptr;
  TComboBox* PresetComboBox = nullptr;
  TEdit* VoltageEdit = nullptr;
  TEdit* FrequencyEdit = nullptr;
  TGroupBox* LoadGroupBox = nullptr;
  TComboBox* ConnectionComboBox = nullptr;
  std::array<TCheckBox*, 3> ElementCheckBoxes{};  // R, L, C
  std::array<TEdit*, 3> ElementEdits{};
  TGroupBox* CorrectionGroupBox = nullptr;
  TComboBox* CorrectionComboBox = nullptr;
  TEdit* CorrectionEdit = nullptr;
  TGroupBox* EnergyGroupBox = nullptr;
  TEdit* DurationEdit = nullptr;
  TEdit* PriceEdit = nullptr;
  // The link and what it did last; the message of a bad input.
  TCheckBox* LinkCheckBox = nullptr;
  TLabel* LinkLabel = nullptr;
  TLabel* MessageLabel = nullptr;
  TLiveText* ScaleLabel = nullptr;
  // Results: a caption and a value per line of the results. The values are stops of the
  // Tab key, read with their row, the column and the unit in words ("Active power P,
  // result, 1058 watts").
  TGroupBox* ResultsGroupBox = nullptr;
  std::array<TLabel*, TResultLines::kCapacity> ResultCaptions{};
  std::array<TLiveText*, TResultLines::kCapacity> ResultValues{};
  // Pictures.
  TGroupBox* ImpedanceGroupBox = nullptr;
  TImage* ImpedanceImage = nullptr;
  TGroupBox* PowerGroupBox = nullptr;
  TImage* PowerImage = nullptr;
  TGroupBox* CorrectedGroupBox = nullptr;
  TImage* CorrectedImage = nullptr;

 private:
  void ShowResults();
  // Places line `index` of the results as its shown name asks, without Presentation.
  void PlaceResultLine(size_t index);
  void MoveTrackBar();
  void HandMoved();
  void Changed();
  void PresetChange();
  void LayOutPresentation();

  TTrackBar& trackBar_;
  std::function<void(int32_t)> setPhase_;
  TCircuitModel model_;
  TResultLines lines_;
  size_t shownLines_ = 0;
  std::array<std::string_view, TResultLines::kCapacity> shownNames_{};
  bool picturesDrawn_ = false;
  bool withheld_ = false;
  // Set while the inputs are written by the program, whose nested changes wait.
  bool filling_ = false;
  // What Presentation changed, to put back; null while it is off.
  std::unique_ptr<TLayoutMemory> presentation_;
};
