// One move of the phase track bar on the real main window after start-up, and its parts:
// the synthesis pass, the mapping of every graph, the redraw of every graph; beside it
// the memory floor (writing as many bytes as the graphs' bitmaps hold, once) and the
// same move with the pictures drawn by QPainter instead of the program's canvas, which
// is what a user would otherwise get. All measure the CPU time of the whole process,
// since Qt hands some raster work to helper threads.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/MainForm.h"
#include "app/PredictMenu.h"
#include "app/windows/AnalysisForm.h"
#include "bench/QtReference.h"
#include "bench/StartedWindow.h"
#include "platform/Canvas.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

void Synthesize(TGraphsFrame& frame, int32_t phase) {
  SynthesizeSignals(phase, frame.Channels, frame.SampleIndex, frame.CurrentChannel);
}

void BM_Synthesis(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TGraphsFrame& frame = window.Frame();
  for (auto _ : state) {
    Synthesize(frame, window.NextPhase());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Synthesis)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The synthesis as the program meets it: right after Qt has repainted the window. Qt's
// raster code may leave the vector unit in a state that slows the code after it down;
// the same pass timed the same way after another pass is the comparison. Only the pass
// is timed, in CPU time of the thread.
template <bool repaint>
void SynthesisAfter(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TGraphsFrame& frame = window.Frame();
  QWidget* widget = window.Form().Widget();
  for (auto _ : state) {
    if (repaint) {
      widget->repaint();
    } else {
      Synthesize(frame, window.NextPhase());
    }
    timespec start{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    Synthesize(frame, window.NextPhase());
    benchmark::ClobberMemory();
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    state.SetIterationTime(static_cast<double>(end.tv_sec - start.tv_sec) +
                           static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9);
  }
}

void BM_SynthesisAfterRepaint(benchmark::State& state) {
  SynthesisAfter<true>(state);
}
BENCHMARK(BM_SynthesisAfterRepaint)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_SynthesisAfterSynthesis(benchmark::State& state) {
  SynthesisAfter<false>(state);
}
BENCHMARK(BM_SynthesisAfterSynthesis)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_MapAllGraphs(benchmark::State& state) {
  TGraphsFrame& frame = TStartedWindow::Instance().Frame();
  for (auto _ : state) {
    frame.MapAllGraphs();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MapAllGraphs)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_RedrawGraphs(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TGraphsFrame& frame = window.Frame();
  for (auto _ : state) {
    frame.RedrawGraphs();
    benchmark::ClobberMemory();
  }
  state.SetLabel(window.Arrangement());
}
BENCHMARK(BM_RedrawGraphs)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Parts of RedrawGraphs, for the profile: the background fill of the three bitmaps
// alone, and the seven two-pixel traces alone, on the real graphs.
void BM_RedrawPartFill(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  const std::vector<TMyGraph*> graphs = window.Graphs();
  for (auto _ : state) {
    for (TMyGraph* graph : graphs) {
      TCanvas& canvas = graph->Image->Canvas();
      canvas.Brush.SetColor(graph->BackColor);
      canvas.FillRect(canvas.ClipRect());
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawPartFill)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_RedrawPartTraces(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  const std::vector<TMyGraph*> graphs = window.Graphs();
  for (auto _ : state) {
    for (TMyGraph* graph : graphs) {
      TCanvas& canvas = graph->Image->Canvas();
      canvas.Pen.Width = 2;
      for (int i = 0; i < graph->Channels.Count(); ++i) {
        const TAnalogChannel& channel = *graph->Channel(i);
        canvas.Pen.Color = channel.Color;
        canvas.Polyline(channel.Points.get(), channel.Stored);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawPartTraces)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// What PhaseTrackBarChange does for the pixels of one move of the track bar: one
// synthesis pass at the new phase, MapAllGraphs and RedrawGraphs, the phase running
// from -90 to +90 and back. Showing the pixels is left to Qt's paint and not timed.
// A family over the window's size (argument 0: the default, 1920 x 1080, 3840 x 2160)
// and the graph count (argument 1), laid out as the program lays them out.
void BM_PhaseChange(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  window.Arrange(TStartedWindow::WindowSize(static_cast<int>(state.range(0))),
                 static_cast<int>(state.range(1)));
  TGraphsFrame& frame = window.Frame();
  for (auto _ : state) {
    Synthesize(frame, window.NextPhase());
    frame.MapAllGraphs();
    frame.RedrawGraphs();
    benchmark::ClobberMemory();
  }
  state.SetLabel(window.Arrangement());
  window.ArrangeDefault();
}

// The window sizes and graph counts of the families.
void Arrangements(benchmark::internal::Benchmark* family) {
  family->ArgNames({"size", "graphs"});
  for (int64_t size : {0, 1, 2}) {
    for (int64_t graphs : {1, 3, 8}) {
      family->Args({size, graphs});
    }
  }
}
BENCHMARK(BM_PhaseChange)
    ->Apply(Arrangements)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// BM_PhaseChange with the View menu's Energy Shading on (the p(t) graph fills the area
// under its trace beneath the grid), and with Trace Names too (argument 2), over the
// same arrangements; both are turned off again at the end.
void BM_PhaseChangeWithShading(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  window.Arrange(TStartedWindow::WindowSize(static_cast<int>(state.range(0))),
                 static_cast<int>(state.range(1)));
  TGraphsFrame& frame = window.Frame();
  frame.SetEnergyShading(true);
  frame.SetTraceNames(state.range(2) != 0);
  for (auto _ : state) {
    Synthesize(frame, window.NextPhase());
    frame.MapAllGraphs();
    frame.RedrawGraphs();
    benchmark::ClobberMemory();
  }
  frame.SetEnergyShading(false);
  frame.SetTraceNames(false);
  state.SetLabel(window.Arrangement());
  window.ArrangeDefault();
}
BENCHMARK(BM_PhaseChangeWithShading)
    ->Apply([](benchmark::internal::Benchmark* family) {
      family->ArgNames({"size", "graphs", "names"});
      for (int64_t size : {0, 1, 2}) {
        for (int64_t graphs : {1, 3, 8}) {
          family->Args({size, graphs, 0});
        }
      }
      family->Args({0, 3, 1});
    })
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// BM_PhaseChange with the power analysis window open beside the main window, in the
// start-up arrangement: the same steps, and the redraw runs the window's update as in
// the program (the numbers of both columns, whose changed texts the Qt labels take at
// once, the legend check, and the pictures marked for their next paint). Painting,
// the pictures' drawing included, is left to Qt and not timed, as for the graphs;
// BM_AnalysisPictures times the drawing. BM_PhaseChange runs with the window closed.
void BM_PhaseChangeWithAnalysis(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TGraphsFrame& frame = window.Frame();
  int32_t phase = 0;
  TWindowSession session = window.Session([&phase] { return phase; });
  TAnalysisForm analysis(session);
  analysis.Open();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    phase = window.NextPhase();
    Synthesize(frame, phase);
    frame.MapAllGraphs();
    frame.RedrawGraphs();
    benchmark::ClobberMemory();
  }
  analysis.Close();
  state.SetLabel(window.Arrangement());
}
BENCHMARK(BM_PhaseChangeWithAnalysis)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// BM_PhaseChange with the View menu's Predict on, leaving the trace of i(t) out of its
// graph, in the start-up arrangement; Predict is turned off again at the end.
void BM_PhaseChangeWithPredict(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TGraphsFrame& frame = window.Frame();
  TPredictMenu& predict = *window.Form().Predict;
  std::array<bool, kChannelCount> hides{};
  hides[chCurrent] = true;
  predict.SetHides(hides);
  predict.SetOn(true);
  for (auto _ : state) {
    Synthesize(frame, window.NextPhase());
    frame.MapAllGraphs();
    frame.RedrawGraphs();
    benchmark::ClobberMemory();
  }
  predict.Reveal();
  predict.SetHides({});
  state.SetLabel(window.Arrangement());
}
BENCHMARK(BM_PhaseChangeWithPredict)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The phasor diagram and the power triangle of the analysis window (not shown) drawn
// once each at the window's picture sizes, after the update that marks them, the phase
// running as in the moves.
void BM_AnalysisPictures(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  int32_t phase = 0;
  TWindowSession session = window.Session([&phase] { return phase; });
  TAnalysisForm analysis(session);
  for (auto _ : state) {
    phase = window.NextPhase();
    analysis.UpdateAnalysis();
    analysis.DrawPictures();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AnalysisPictures)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The whole move by program: the track bar's position changes and its change event
// runs PhaseTrackBarChange, with the phase readout (a Qt label, whose new text Qt
// measures at once) besides the steps of BM_PhaseChange.
void BM_PhaseTrackBarMove(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TKelvaneForm& form = window.Form();
  for (auto _ : state) {
    form.SetPhase(window.NextPhase());
    benchmark::ClobberMemory();
  }
  state.SetLabel(window.Arrangement());
}
BENCHMARK(BM_PhaseTrackBarMove)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Writing every byte of the graphs' bitmaps once: no redraw can do with less. A family
// over the same arrangements as BM_PhaseChange.
void BM_MemoryFloor(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  window.Arrange(TStartedWindow::WindowSize(static_cast<int>(state.range(0))),
                 static_cast<int>(state.range(1)));
  std::vector<uint8_t> pixels(static_cast<size_t>(window.BitmapBytes()));
  for (auto _ : state) {
    std::memset(pixels.data(), 0xC0, pixels.size());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
  state.SetLabel(window.Arrangement());
  window.ArrangeDefault();
}
BENCHMARK(BM_MemoryFloor)
    ->Apply(Arrangements)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// The same steps in a program that draws its pictures with QPainter: the synthesis
// and the mapping as before, then the QImages of TQtPictures are painted.
void BM_PhaseChangeQPainter(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  TGraphsFrame& frame = window.Frame();
  TQtPictures pictures(window.Graphs());
  for (auto _ : state) {
    Synthesize(frame, window.NextPhase());
    frame.MapAllGraphs();
    pictures.Draw();
    for (size_t p = 0; p < pictures.Count(); ++p) {
      benchmark::DoNotOptimize(pictures.Bits(p));
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(window.Arrangement());
}
BENCHMARK(BM_PhaseChangeQPainter)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Qt painting the three graph images into the window's backing store from their
// bitmaps, as after every move.
void BM_ImagePaint(benchmark::State& state) {
  TStartedWindow& window = TStartedWindow::Instance();
  const std::vector<TMyGraph*> graphs = window.Graphs();
  for (auto _ : state) {
    for (TMyGraph* graph : graphs) {
      graph->Image->Widget()->repaint();
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(window.Arrangement());
}
BENCHMARK(BM_ImagePaint)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
