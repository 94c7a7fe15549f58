/*
 * Builds the exact and measured value columns of the power analysis. AnalysisColumns measures the
 * channels first; without a circuit both columns stay per unit, and with one the exact column
 * comes from the solved supply and the measured one is scaled by that same supply, so the two
 * share units.
 */
#include "analysis/CircuitValues.h"

TPowerValues CircuitPowerValues(const TCircuit& circuit, const TCircuitResults& results) {
  const TPowerFlow& flow = results.Supply;
  TPowerValues values;
  values.Phase = flow.Phase;
  values.ActivePower = flow.ActivePower;
  // One P fills both active power fields, so they cannot differ in this column.
  values.ActivePowerPt = flow.ActivePower;
  values.ReactivePower = flow.ReactivePower;
  values.ApparentPower = flow.ApparentPower;
  values.PowerFactor = flow.PowerFactor;
  values.VoltageRms = circuit.Supply.VoltageRms;
  values.CurrentRms = flow.CurrentRms;
  return values;
}

TPowerValues ScaledToCircuit(TPowerValues measured, const TCircuit& circuit,
                             const TCircuitResults& results) {
  // Phase and PowerFactor stay as measured: an angle and a ratio do not change with scale.
  const double s = results.Supply.ApparentPower;
  measured.ActivePower *= s;
  measured.ActivePowerPt *= s;
  measured.ReactivePower *= s;
  measured.ApparentPower *= s;
  measured.VoltageRms *= PeakOf(circuit.Supply.VoltageRms);
  measured.CurrentRms *= PeakOf(results.Supply.CurrentRms);
  return measured;
}

TAnalysisColumns AnalysisColumns(int32_t phase, const TList& channels, const TCircuit* circuit,
                                 const TCircuitResults* results) {
  const TPowerValues measured = MeasuredPowerValues(channels);
  if (circuit == nullptr || results == nullptr) {
    return {
        .Exact = ExactPowerValues(phase), .Measured = measured, .Units = TValueUnits::vuPerUnit};
  }
  return {.Exact = CircuitPowerValues(*circuit, *results),
          .Measured = ScaledToCircuit(measured, *circuit, *results),
          .Units = TValueUnits::vuCircuit};
}
