#include "analysis/CircuitValues.h"

TPowerValues CircuitPowerValues(const TCircuit& circuit, const TCircuitResults& results) {
  const TPowerFlow& flow = results.Supply;
  TPowerValues values;
  values.Phase = flow.Phase;
  values.ActivePower = flow.ActivePower;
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
  const double s = results.Supply.ApparentPower;
  measured.ActivePower *= s;
  measured.ActivePowerPt *= s;
  measured.ReactivePower *= s;
  measured.ApparentPower *= s;
  measured.VoltageRms *= PeakOf(circuit.Supply.VoltageRms);
  measured.CurrentRms *= PeakOf(results.Supply.CurrentRms);
  return measured;
}
