#pragma once
// A circuit's values in the power analysis's terms, in the circuit's units: V, A, W, var
// and VA instead of per unit of Vrms Irms.

#include <cstdint>

#include "analysis/PowerAnalysis.h"
#include "analysis/ValuesTable.h"
#include "circuit/Circuit.h"

class TList;

// The supply's values at the circuit's exact phi.
TPowerValues CircuitPowerValues(const TCircuit& circuit, const TCircuitResults& results);

// Values measured on the graphs (powers per unit of Vrms Irms, rms values as fractions
// of the peak) in the circuit's units: the powers times its S = Vrms Irms, the rms
// values times its peaks.
TPowerValues ScaledToCircuit(TPowerValues measured, const TCircuit& circuit,
                             const TCircuitResults& results);

// The two columns of the Power Analysis window (and of its exported table) for the
// graphs' `channels` at `phase`: without a circuit, per unit, the exact values of the
// phase and the measured ones of the samples; with one, in its units, its own values at
// its exact phi and the samples' scaled to its peaks.
struct TAnalysisColumns {
  TPowerValues Exact;
  TPowerValues Measured;
  TValueUnits Units = TValueUnits::vuPerUnit;
};
TAnalysisColumns AnalysisColumns(int32_t phase, const TList& channels, const TCircuit* circuit,
                                 const TCircuitResults* results);
