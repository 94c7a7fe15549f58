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

#include "app/windows/AdditionalWindow.h"
#include "circuit/Circuit.h"
#include "circuit/CircuitText.h"
#include "platform/controls/Controls.h"

class TLiveText;

class TCircuitForm : public TAdditionalWindow {
 public:
  // The session's phase track bar: a user's move turns the link off; the link moves it
  // through the session's SetPhase, as a user's move does.
  explicit TCircuitForm(TWindowSession& session);
  ~TCircuitForm() override;

  // A scene has the window open when it has a "circuit"; the window's part is the
  // circuit and its link.
  static bool OpenIn(const TScene& scene);
  void CaptureScene(TScene& scene) const override;
  // Sets each input that differs from the scene's circuit as a user types or chooses it,
  // then the link.
  void RecallScene(const TScene& scene) override;
  void PhaseMovedByHand() override;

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
  void SetWithheld(bool withheld) override;
  bool Withheld() const { return withheld_; }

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
  void MoveTrackBar();
  void HandMoved();
  void Changed();
  void PresetChange();
  // At scale 1 the results in a column between the inputs and the pictures; at a larger
  // scale the results' numbers that many times their size in two columns, the pictures
  // in a row under them.
  void LayOut(int scale) override;
  void Closing() override;

  TCircuitModel model_;
  TResultLines lines_;
  size_t shownLines_ = 0;
  std::array<std::string_view, TResultLines::kCapacity> shownNames_{};
  bool picturesDrawn_ = false;
  bool withheld_ = false;
  // Set while the inputs are written by the program, whose nested changes wait.
  bool filling_ = false;
};
