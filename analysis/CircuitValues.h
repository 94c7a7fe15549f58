#pragma once
// A circuit's values in the power analysis's terms, in the circuit's units: V, A, W, var
// and VA instead of per unit of Vrms Irms.

#include "analysis/PowerAnalysis.h"
#include "circuit/Circuit.h"

// The supply's values at the circuit's exact phi.
TPowerValues CircuitPowerValues(const TCircuit& circuit, const TCircuitResults& results);

// Values measured on the graphs (powers per unit of Vrms Irms, rms values as fractions
// of the peak) in the circuit's units: the powers times its S = Vrms Irms, the rms
// values times its peaks.
TPowerValues ScaledToCircuit(TPowerValues measured, const TCircuit& circuit,
                             const TCircuitResults& results);
