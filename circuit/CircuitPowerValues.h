#pragma once
// The power analysis's values in a circuit's units (V, A, W, var, VA), for the Power
// Analysis window and the values file of the command line.

#include "analysis/PowerAnalysis.h"
#include "circuit/Circuit.h"

// The circuit's values at its exact phi.
TPowerValues CircuitExactValues(const TCircuit& circuit, const TCircuitResults& results);

// Values measured on the graphs (powers per unit of Vrms Irms, rms values as fractions
// of the peak) in the circuit's units: the powers times its S = Vrms Irms, the rms
// values times its peaks.
TPowerValues ScaledToCircuit(TPowerValues measured, const TCircuit& circuit,
                             const TCircuitResults& results);
