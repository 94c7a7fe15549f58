#pragma once
// The power analysis window: the exact and measured numbers of the simulated load, its
// phasor diagram and power triangle, and the legend of the traces. It opens beside the
// main window, stays open while the phase moves and follows the graphs frame through
// the frame's OnGraphsChange while it is shown.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/Legend.h"
#include "analysis/PowerPictures.h"
#include "analysis/ValuesTable.h"
#include "app/windows/AdditionalWindow.h"
#include "platform/controls/Controls.h"
#include "platform/controls/LiveText.h"

class TCircuitModel;
class TGraphsFrame;

class TAnalysisForm : public TAdditionalWindow {
 public:
  // Follows the session's frame while open, and shows the session's linked circuit.
  explicit TAnalysisForm(TWindowSession& session);
  ~TAnalysisForm() override;

  // A scene has the window open when its "analysis" is true.
  static bool OpenIn(const TScene& scene);
  void CaptureScene(TScene& scene) const override;
  void LinkedCircuitChanged() override;

  // Shows the numbers, pictures and legend for the frame's present state.
  void UpdateAnalysis();

  // Shows the values of a circuit in its units (V, A, W, var, VA): the Exact column the
  // circuit's at its exact phi, the Measured column the graphs' samples (at the phase
  // slider's whole degree) scaled to the circuit's peaks. Null: per unit, as without a
  // circuit. The model must outlive the window's use of it.
  void SetCircuit(const TCircuitModel* circuit);

  // Draws the phasor diagram and the power triangle for the last update, unless their
  // bitmaps show it already; the pictures' paint runs it first.
  void DrawPictures();

  // The table of the numbers shown, as tab-separated text with the row and column
  // names and the units (see analysis/ValuesTable.h).
  std::string ValuesText() const;
  // Puts ValuesText on the clipboard: the Copy Values button and Ctrl+C in the window.
  void CopyValues();

  // Withholds every number (a "?", read "Active power P, exact, hidden until revealed"),
  // the energy group's numbers, the phasor diagram and the power triangle (a "?"
  // drawing) and the copied table's numbers, while the class predicts them (the View
  // menu's Predict); false shows them again as they would have been.
  void SetWithheld(bool withheld) override;
  bool Withheld() const { return withheld_; }

  // The rows of the numbers (TValueRow), each with an exact and a measured label.
  TGroupBox* ValuesGroupBox = nullptr;
  TLabel* ExactHeader = nullptr;
  TLabel* MeasuredHeader = nullptr;
  std::array<TLabel*, vrCount> RowLabels{};
  std::array<TLiveText*, vrCount> ExactLabels{};
  std::array<TLiveText*, vrCount> MeasuredLabels{};
  // What the numbers are measured from and in, a line each.
  std::array<TLabel*, 4> NoteLabels{};
  TGroupBox* PhasorGroupBox = nullptr;
  TImage* PhasorImage = nullptr;
  TGroupBox* TriangleGroupBox = nullptr;
  TImage* TriangleImage = nullptr;
  TGroupBox* LegendGroupBox = nullptr;
  TBitBtn* CopyValuesButton = nullptr;

  // One line of the legend: a graph's heading (no swatch) or a channel with its
  // colour swatch; lines beyond the legend's length are hidden.
  struct TLegendLine {
    TPanel* Swatch = nullptr;
    TLabel* Text = nullptr;
  };
  std::vector<TLegendLine> LegendLines;

  // The energy of a cycle, shown below the rest while the graphs shade it (the View
  // menu's Energy Shading); the window grows by the group's height then and is as
  // before without it.
  enum TEnergyRow { erDelivered, erReturned, erNet, erCount };
  TGroupBox* EnergyGroupBox = nullptr;
  std::array<TLabel*, erCount> EnergyRowLabels{};
  std::array<TLiveText*, erCount> EnergyExactLabels{};
  std::array<TLiveText*, erCount> EnergyMeasuredLabels{};
  TLabel* EnergyNoteLabel = nullptr;

 private:
  // What a column's labels show and the bits of the values they were written from;
  // a value whose bits did not change is not written again, a text that did not change
  // is not set again.
  struct TShownValues {
    TShownValues() { Keys.fill({~uint64_t{0}, ~uint64_t{0}}); }  // bits of no value
    std::array<std::pair<uint64_t, uint64_t>, vrCount> Keys;
    std::array<std::string, vrCount> Texts;
  };
  void ShowValues(const TPowerValues& values, std::array<TLiveText*, vrCount>& labels,
                  TShownValues& shown);
  void ShowLegend();
  TLegendLine& LegendLine(size_t index);

  void ShowUnits();
  // The rows' captions, and what screen readers read for each number, in `units`.
  void NameNumbers(TValueUnits units);
  // The energy group (app/windows/AnalysisEnergy.cpp): made hidden, its numbers
  // withheld or not.
  void MakeEnergyGroup();
  void WithholdEnergy(bool withheld);
  // Shows or hides the energy group as the frame shades or not, and fills its numbers.
  void ShowEnergy(int32_t phase);
  // The energy rows' captions, and what screen readers read for their numbers, per unit
  // or in joules.
  void NameEnergy(bool ofCircuit);
  // At scale 1 the numbers and the legend in the left column, the pictures in the
  // right; at a larger scale the numbers and the legend that many times their size
  // across the window, the pictures side by side under them. The energy group, while
  // shown, and the Copy Values button go at the bottom.
  void LayOut(int scale) override;
  // Places the legend's lines at `scale` in columns of `columnWidth`, a graph to a
  // column and `columns` columns to a band; returns the bottom of the last band.
  int LayOutLegend(int scale, size_t columns, int columnWidth);
  void Opening() override;
  void Closing() override;

  TGraphsFrame& frame_;
  const TCircuitModel* circuit_ = nullptr;
  bool unitsOfCircuit_ = false;
  TPowerValues exactValues_;
  TPowerValues measuredValues_;
  TShownValues exactShown_;
  TShownValues measuredShown_;
  TLegend legend_;
  // What the pictures show, and whether their bitmaps show it yet.
  int32_t picturePhase_ = 0;
  TPowerColors pictureColors_{};
  bool picturesDrawn_ = false;
  // The units the energy rows were last captioned in (J with a circuit, pu T without).
  bool energyOfCircuit_ = false;
  bool withheld_ = false;
};
