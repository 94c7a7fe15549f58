// One move of the phase track bar with the View menu's Presentation on: the same steps
// as BM_PhaseChange (one synthesis pass, MapAllGraphs, RedrawGraphs), with the graphs
// drawn at twice the screen's pixel ratio in bitmaps of the same size, so that the
// traces, grid lines and marks are twice as wide. Compare with BM_PhaseChange of the
// same arguments in the same run.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/MainForm.h"
#include "bench/StartedWindow.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"

namespace {

// Over the window's size (argument 0: the default, 1920 x 1080, 3840 x 2160) and the
// graph count (argument 1), as BM_PhaseChange; Presentation is turned off at the end.
void BM_PhaseChangePresentation(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  window.Arrange(TStartedWindow::WindowSize(static_cast<int>(state.range(0))),
                 static_cast<int>(state.range(1)));
  window.Form().SetPresentation(true);
  TGraphsFrame& frame = window.Frame();
  for (auto _ : state) {
    SynthesizeSignals(window.NextPhase(), frame.Channels, frame.SampleIndex, frame.CurrentChannel);
    frame.MapAllGraphs();
    frame.RedrawGraphs();
    benchmark::ClobberMemory();
  }
  state.SetLabel(window.Arrangement());
  window.Form().SetPresentation(false);
  window.ArrangeDefault();
}
BENCHMARK(BM_PhaseChangePresentation)
    ->Apply([](benchmark::internal::Benchmark* family) {
      family->ArgNames({"size", "graphs"});
      for (int64_t size : {0, 1, 2}) {
        for (int64_t graphs : {1, 3, 8}) {
          family->Args({size, graphs});
        }
      }
    })
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
