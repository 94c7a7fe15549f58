// The circuit: the model's solution with every text of its results, and the circuit
// window's update on a change of the circuit, both to be set against BM_PhaseChange.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdint>
#include <string>

#include "app/MainForm.h"
#include "app/windows/CircuitForm.h"
#include "bench/StartedWindow.h"
#include "circuit/Circuit.h"
#include "circuit/CircuitText.h"

namespace {

// Solving and writing the result lines, R alternating so that every value changes.
void BM_CircuitSolve(benchmark::State& state) {
  TCircuitModel model;
  TResultLines lines;
  TCircuit circuit = ExampleCircuit();
  circuit.Correction = {TCorrectionKind::ckPowerFactor, 0.95};
  int i = 0;
  for (auto _ : state) {
    circuit.Load.Resistance = (++i & 1) != 0 ? 40.0 : 41.0;
    benchmark::DoNotOptimize(model.Set(circuit));
    lines.Fill(model.Circuit(), model.Results());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CircuitSolve)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The window's update when the user changes R: the inputs read, the model solved, the
// changed result texts set, the scale line, and the three pictures marked for their
// paint, which is left to Qt and not timed, as for the graphs and the power analysis
// window; BM_CircuitPictures times their drawing. The link is off, so the track bar
// stays: a move it makes costs what BM_PhaseTrackBarMove shows.
void BM_CircuitWindowUpdate(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TWindowSession session = *window.Form().Session;
  TCircuitForm circuit(session);
  circuit.CorrectionComboBox->SetItemIndex(2);
  circuit.Open();
  QCoreApplication::processEvents();
  int i = 0;
  for (auto _ : state) {
    circuit.ElementEdits[0]->SetText((++i & 1) != 0 ? "40" : "41");
    benchmark::ClobberMemory();
  }
  circuit.Close();
}
BENCHMARK(BM_CircuitWindowUpdate)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The impedance triangle and the two power triangles of the window (not shown) drawn
// once each after an update that marks them.
void BM_CircuitPictures(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TWindowSession session = *window.Form().Session;
  TCircuitForm circuit(session);
  circuit.CorrectionComboBox->SetItemIndex(2);
  int i = 0;
  for (auto _ : state) {
    circuit.ElementEdits[0]->SetText((++i & 1) != 0 ? "40" : "41");
    circuit.DrawPictures();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CircuitPictures)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
