// Redrawing the graphs of the start-up arrangement on the real main window (three
// graphs, "Scope" grid in label mode 2, the seven table channels spread 2/2/3 over them
// at 5 s per division, mapped from one synthesis pass). BM_Redraw draws them with the
// program's graphs and canvas; BM_RedrawQPainter draws the same picture the way a Qt
// programmer would by hand (bench/QtReference.h). Both measure the CPU time of the
// whole process, since Qt hands some raster work to helper threads.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/QtReference.h"
#include "bench/StartedWindow.h"
#include "render/MyGraph.h"

namespace {

void BM_Redraw(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  const std::vector<TMyGraph*> graphs = window.Graphs();
  for (auto _ : state) {
    for (TMyGraph* graph : graphs) {
      graph->Redraw();
      benchmark::DoNotOptimize(graph->Image->Bitmap().Bits());
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(window.Arrangement());
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_RedrawQPainter(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TQtPictures pictures(window.Graphs());
  for (auto _ : state) {
    pictures.Draw();
    for (size_t p = 0; p < pictures.Count(); ++p) {
      benchmark::DoNotOptimize(pictures.Bits(p));
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(window.Arrangement());
}
BENCHMARK(BM_RedrawQPainter)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
