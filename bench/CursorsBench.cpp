// The measuring cursors: a phase move with the Cursors window open and both cursors
// snapped, to be set against BM_PhaseChange, and a move of a cursor by a key with the
// repaint it asks for.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdint>

#include "analysis/Cursors.h"
#include "app/MainForm.h"
#include "app/windows/CursorsForm.h"
#include "bench/StartedWindow.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"

namespace {

// A on v(t)'s rising crossing, B on i(t)'s: the cursors that follow every move.
void SnapToVoltageAndCurrent(TCursorsForm& cursors) {
  cursors.SnapChannelComboBox->SetItemIndex(chVoltage);
  cursors.Snap(cuA);
  cursors.SnapChannelComboBox->SetItemIndex(chCurrent);
  cursors.Snap(cuB);
}

// BM_PhaseChange with the Cursors window open beside the main window: the move's
// synthesis, mapping and redraw, then what PhaseTrackBarChange adds for the window, the
// snapped cursors moved to their crossings and the readout's changed texts set. The
// paint of the graphs and of the cursors over them is left to Qt and not timed, as for
// the graphs themselves.
void BM_PhaseChangeWithCursors(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TGraphsFrame& frame = window.Frame();
  TWindowSession session = *window.Form().Session;
  TCursorsForm cursors(session);
  cursors.Open();
  SnapToVoltageAndCurrent(cursors);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    SynthesizeSignals(window.NextPhase(), frame.Channels, frame.SampleIndex, frame.CurrentChannel);
    frame.MapAllGraphs();
    frame.RedrawGraphs();
    cursors.UpdateCursors();
    benchmark::ClobberMemory();
  }
  cursors.Close();
  state.SetLabel(window.Arrangement());
}
BENCHMARK(BM_PhaseChangeWithCursors)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// A cursor moved by one column, as the arrow keys move it, and the paint that follows:
// the graphs' images copied from their bitmaps (not redrawn) and the cursors drawn over
// them, on the platform the benchmarks run on.
void BM_CursorMove(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TWindowSession session = *window.Form().Session;
  TCursorsForm cursors(session);
  cursors.Open();
  QCoreApplication::processEvents();
  int step = 1;
  for (auto _ : state) {
    step = -step;
    cursors.MoveActive(step, 0);
    QCoreApplication::processEvents();
    benchmark::ClobberMemory();
  }
  cursors.Close();
  QCoreApplication::processEvents();
}
BENCHMARK(BM_CursorMove)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
