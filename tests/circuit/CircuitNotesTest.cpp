// The lines that name a circuit in the exported files: one note line per fact of the
// circuit for a figure, and `#` heading lines for a samples file that a reader skips.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "circuit/Circuit.h"
#include "circuit/CircuitNotes.h"
#include "circuit/CircuitText.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "the last line ends with a line break";
  return lines;
}

TCircuit CorrectedMotor() {
  TCircuit circuit;
  circuit.Load = {TLoadKind::lkSeries, 40.0, 95.5e-3, std::nullopt};
  circuit.Correction = {TCorrectionKind::ckPowerFactor, 0.95};
  return circuit;
}

TEST(CircuitNotesTest, HeadingLinesAreCommentsNamingCircuitPhaseAndScale) {
  const TCircuit circuit = CorrectedMotor();
  TCircuitResults results;
  ASSERT_TRUE(SolveCircuit(circuit, results));
  const std::vector<std::string> lines = Lines(CircuitComments(circuit, results));
  ASSERT_EQ(lines.size(), 3U);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("# ", 0), 0U) << line;
  }
  EXPECT_EQ(lines[0], "# circuit: " + CircuitDescription(circuit));
  // The graphs stand at the slider's whole degree nearest the circuit's phase.
  EXPECT_NE(lines[1].find("graphs at the slider's whole degree " +
                          std::to_string(SliderPhase(results)) + ";"),
            std::string::npos)
      << lines[1];
  EXPECT_EQ(lines[2], "# " + std::string(GraphScaleText(circuit, results).View()));
}

TEST(CircuitNotesTest, FigureNotesNameTheCircuitAndTheScale) {
  const TCircuit circuit = CorrectedMotor();
  TCircuitResults results;
  ASSERT_TRUE(SolveCircuit(circuit, results));
  const std::vector<std::string> notes = CircuitNoteLines(circuit, results);
  ASSERT_EQ(notes.size(), 2U);
  EXPECT_EQ(notes[0], "Circuit: " + CircuitDescription(circuit));
  EXPECT_EQ(notes[1], GraphScaleText(circuit, results).View());
}

}  // namespace
