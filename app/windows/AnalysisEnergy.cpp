// The Power Analysis window's energy group (app/windows/AnalysisForm.h): the energy of a
// cycle delivered, returned and net, exact and measured, shown while the graphs shade
// p(t), per unit times the period or, with a circuit, in joules.

#include <iterator>
#include <string>

#include "analysis/Energy.h"
#include "analysis/ValuesTable.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/AnalysisTable.h"
#include "circuit/Circuit.h"
#include "platform/controls/Grid.h"
#include "scope/GraphFrameUnit.h"

namespace {

using namespace analysis_table;

// The energy rows' captions, per unit times the period.
constexpr const char* kEnergyCaptions[] = {
    "Energy delivered per cycle (pu\u00B7T)",
    "Energy returned per cycle (pu\u00B7T)",
    "Net energy per cycle (pu\u00B7T)",
};
// The rows' names as speech reads them before a number, without the unit.
constexpr const char* kEnergyNames[] = {
    "Energy delivered per cycle",
    "Energy returned per cycle",
    "Net energy per cycle",
};
constexpr const char* kCircuitEnergyCaptions[] = {
    "Energy delivered per cycle (J)",
    "Energy returned per cycle (J)",
    "Net energy per cycle (J)",
};
// The arrays are indexed by TEnergyRow, so their entries must stand in the order delivered,
// returned, net. The asserts catch a missing or extra caption, but not two that changed places.
static_assert(std::size(kEnergyCaptions) == TAnalysisForm::erCount);
static_assert(std::size(kCircuitEnergyCaptions) == TAnalysisForm::erCount);
constexpr const char* kEnergyNote =
    "The areas of p(t) above and below zero over one cycle, per unit of Vrms\u00B7Irms\u00B7T.";
constexpr const char* kCircuitEnergyNote =
    "The areas of p(t) above and below zero over one cycle of the circuit's supply.";
// The columns in pixels: captions run from 10 to 260, exact numbers from 270 to 364 and measured
// ones from 368 to 462, with kNumberWidth at 94.
constexpr int kEnergyCaptionWidth = 250;
constexpr int kEnergyExactLeft = 270;
constexpr int kEnergyMeasuredLeft = 368;

}  // namespace

// The constructor runs this before its first LayOut, which already asks EnergyGroupBox whether it
// is visible.
void TAnalysisForm::MakeEnergyGroup() {
  // The energy group keeps its inside at every scale: only its place changes.
  EnergyGroupBox = new TGroupBox(this);
  EnergyGroupBox->SetCaption("Energy per cycle");
  EnergyGroupBox->SetVisible(false);
  auto* energyExact = new TLabel(EnergyGroupBox, "Exact");
  auto* energyMeasured = new TLabel(EnergyGroupBox, "Measured");
  const TGrid energy({{10, kEnergyCaptionWidth},
                      {kEnergyExactLeft, kNumberWidth},
                      {kEnergyMeasuredLeft, kNumberWidth}},
                     kRowTop, kRowHeight);
  energyExact->SetBounds(kEnergyExactLeft, kHeaderTop, 60, kNumberHeight);
  energyMeasured->SetBounds(kEnergyMeasuredLeft, kHeaderTop, 70, kNumberHeight);
  // Each row makes its exact number before its measured one, the order in which Tab is to reach
  // them.
  for (size_t row = 0; row < erCount; ++row) {
    const int r = static_cast<int>(row);
    EnergyRowLabels[row] = new TLabel(EnergyGroupBox, kEnergyCaptions[row]);
    energy.Place(EnergyRowLabels[row], r, 0, kNumberHeight);
    EnergyExactLabels[row] = NumberLabel(EnergyGroupBox);
    energy.Place(EnergyExactLabels[row], r, 1, kNumberHeight);
    EnergyMeasuredLabels[row] = NumberLabel(EnergyGroupBox);
    energy.Place(EnergyMeasuredLabels[row], r, 2, kNumberHeight);
  }
  EnergyNoteLabel = new TLabel(EnergyGroupBox, kEnergyNote);
  EnergyNoteLabel->SetAutoSize(false);
  EnergyNoteLabel->SetBounds(10, energy.Bottom(erCount) + 2, kClientWidth - 36, kNoteHeight);
  // Agrees with energyOfCircuit_, which starts false. If a circuit is already linked, the first
  // ShowEnergy with shading on sees the difference and renames the rows.
  NameEnergy(false);
}

// SetWithheld calls this after changing withheld_. The numbers themselves come back through
// ShowEnergy, at once in a visible window or else at its next update.
void TAnalysisForm::WithholdEnergy(bool withheld) {
  for (size_t row = 0; row < erCount; ++row) {
    ShowWithheld(*EnergyExactLabels[row], withheld, std::string(kEnergyNames[row]) + ", exact");
    ShowWithheld(*EnergyMeasuredLabels[row], withheld,
                 std::string(kEnergyNames[row]) + ", measured");
  }
}

void TAnalysisForm::NameEnergy(bool ofCircuit) {
  for (size_t row = 0; row < erCount; ++row) {
    const std::string caption = ofCircuit ? kCircuitEnergyCaptions[row] : kEnergyCaptions[row];
    const std::string name = kEnergyNames[row];
    // The unit starts with a space because it is read straight after the number, as in "Net energy
    // per cycle, exact, 0.500 joules".
    const std::string unit = ofCircuit ? " joules" : " per unit times the period";
    EnergyRowLabels[row]->SetCaption(caption);
    EnergyExactLabels[row]->SetAccessibleDescription(caption + ", exact");
    EnergyMeasuredLabels[row]->SetAccessibleDescription(caption + ", measured");
    EnergyExactLabels[row]->SetSpokenContext(name + ", exact, ", unit);
    EnergyMeasuredLabels[row]->SetSpokenContext(name + ", measured, ", unit);
  }
  EnergyNoteLabel->SetCaption(ofCircuit ? kCircuitEnergyNote : kEnergyNote);
}

void TAnalysisForm::ShowEnergy(int32_t phase) {
  const bool shown = frame_.EnergyShading();
  // LayOut reads the group's visibility to size the window, so SetVisible has to come first. Only
  // a change lays the window out again, making it kEnergyHeight taller or shorter.
  if (shown != EnergyGroupBox->Visible()) {
    EnergyGroupBox->SetVisible(shown);
    LayOut(Scale());
  }
  // While hidden, the numbers and energyOfCircuit_ may fall behind; the next call with shading on
  // brings both up to date.
  if (!shown) {
    return;
  }
  const bool ofCircuit = circuit_ != nullptr;
  if (ofCircuit != energyOfCircuit_) {
    energyOfCircuit_ = ofCircuit;
    NameEnergy(ofCircuit);
  }
  TEnergyValues exact = ExactEnergyValues(phase);
  TEnergyValues measured = MeasuredEnergyValues(frame_.Channels);
  if (ofCircuit) {
    // The circuit's own areas at its exact phi; the graphs' in pu T times its S T.
    const TCircuitResults& results = circuit_->Results();
    // Returned energy counts as a positive amount, so net is delivered less returned: 5 J out and
    // 2 J back leave 3 J.
    exact = {results.EnergyDelivered, results.EnergyReturned,
             results.EnergyDelivered - results.EnergyReturned};
    // One pu T is S times T joules. With 100 VA and a period of 0.02 s that is 2 J, so a measured
    // net of 0.5 pu T shows as 1 J.
    const double joules = results.Supply.ApparentPower * results.Period;
    measured = {measured.Delivered * joules, measured.Returned * joules, measured.Net * joules};
  }
  // Both arrays follow the order of TEnergyRow, since the row picks the number as well as the
  // label.
  const double exactNumbers[erCount] = {exact.Delivered, exact.Returned, exact.Net};
  const double measuredNumbers[erCount] = {measured.Delivered, measured.Returned, measured.Net};
  for (size_t row = 0; row < erCount; ++row) {
    // Updates go on while the numbers are withheld, so the placeholder is chosen here each time;
    // otherwise a move of the phase would reveal them. Unlike ShowValues, this keeps no record of
    // what was shown, so SetWithheld has nothing to reset for these rows.
    EnergyExactLabels[row]->SetCaption(withheld_ ? std::string(kWithheldText)
                                                 : EnergyNumberText(exactNumbers[row]));
    EnergyMeasuredLabels[row]->SetCaption(withheld_ ? std::string(kWithheldText)
                                                    : EnergyNumberText(measuredNumbers[row]));
  }
}
