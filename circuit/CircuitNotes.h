#pragma once
// The lines that name a circuit in the exported files, beside CircuitDescription
// (CircuitText.h): the notes below an annotated figure and the heading of a samples
// file.

#include <string>
#include <vector>

struct TCircuit;
struct TCircuitResults;

// The lines that name a circuit in a figure's notes: "Circuit: 230 V rms, 50.0 Hz;
// series load R = 40.0 Ω, L = 95.5 mH" and "1 on the graphs = 325 V peak, 6.51 A peak".
std::vector<std::string> CircuitNoteLines(const TCircuit& circuit, const TCircuitResults& results);

// The heading lines of a samples file made for a circuit, each after "# " and ending
// in a line break: the circuit, its phase and the slider's whole degree the graphs
// stand at, and what 1 on the graphs stands for.
std::string CircuitComments(const TCircuit& circuit, const TCircuitResults& results);
