/*
 * Words a solved circuit for export, as separate lines for a figure's notes or as one block of "#
 * " lines. The results must be those solved from the same circuit, since the texts combine both.
 */
#include "circuit/CircuitNotes.h"

#include "circuit/Circuit.h"
#include "circuit/CircuitText.h"

std::vector<std::string> CircuitNoteLines(const TCircuit& circuit, const TCircuitResults& results) {
  return {"Circuit: " + CircuitDescription(circuit),
          std::string(GraphScaleText(circuit, results).View())};
}

std::string CircuitComments(const TCircuit& circuit, const TCircuitResults& results) {
  std::string text = "# circuit: " + CircuitDescription(circuit) + "\n";
  text += "# circuit phase: ";
  text += PhaseText(results.Supply.Phase).View();
  text += " degrees, graphs at the slider's whole degree ";
  // A supply phase of -36.87 degrees gives -37 here.
  text += std::to_string(SliderPhase(results));
  text += "; power factor ";
  text += PowerFactorText(results.Supply).View();
  text += "\n# ";
  text += GraphScaleText(circuit, results).View();
  text += "\n";
  return text;
}
