// The benchmark program's entry: runs the benchmarks as Google Benchmark's own main
// would, then prints the time ratio of each pair of benchmarks listed in kRatios that
// ran, e.g. how much longer a hand-written Qt picture takes than the program's canvas.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/StartedWindow.h"
#include "platform/controls/Controls.h"

namespace {

struct TRatio {
  const char* Label;
  const char* Numerator;
  const char* Denominator;
};

// Each line prints "Label: <real time ratio> (CPU time <CPU time ratio>)", the time of
// Numerator over the time of Denominator. On a busy machine the CPU time ratio is the
// steadier of the two.
// The families over window size and graph count take the start-up arrangement here.
constexpr TRatio kRatios[] = {
    {"QPainter / Canvas redraw ratio", "BM_RedrawQPainter", "BM_Redraw"},
    {"PhaseChange / MemoryFloor", "BM_PhaseChange/size:0/graphs:3",
     "BM_MemoryFloor/size:0/graphs:3"},
    {"PhaseChangeQPainter / PhaseChange", "BM_PhaseChangeQPainter",
     "BM_PhaseChange/size:0/graphs:3"},
    {"PhaseChangeWithAnalysis / PhaseChange", "BM_PhaseChangeWithAnalysis",
     "BM_PhaseChange/size:0/graphs:3"},
    {"PhaseChangeWithPredict / PhaseChange", "BM_PhaseChangeWithPredict",
     "BM_PhaseChange/size:0/graphs:3"},
    {"PhaseChangeWithCursors / PhaseChange", "BM_PhaseChangeWithCursors",
     "BM_PhaseChange/size:0/graphs:3"},
    {"PhaseChangePresentation / PhaseChange", "BM_PhaseChangePresentation/size:0/graphs:3",
     "BM_PhaseChange/size:0/graphs:3"},
    {"PhaseChangePresentation / PhaseChange at 1920 x 1080",
     "BM_PhaseChangePresentation/size:1/graphs:3", "BM_PhaseChange/size:1/graphs:3"},
    {"CursorMove / PhaseChange", "BM_CursorMove", "BM_PhaseChange/size:0/graphs:3"},
    {"CircuitWindowUpdate / PhaseChange", "BM_CircuitWindowUpdate",
     "BM_PhaseChange/size:0/graphs:3"},
    {"CircuitPictures / PhaseChange", "BM_CircuitPictures", "BM_PhaseChange/size:0/graphs:3"},
    {"CircuitSolve / MemoryFloor", "BM_CircuitSolve", "BM_MemoryFloor/size:0/graphs:3"},
    // Timed by hand: the first figure; the CPU time also counts what runs before.
    {"Synthesis after a repaint / after a synthesis", "BM_SynthesisAfterRepaint",
     "BM_SynthesisAfterSynthesis"},
};

// Seconds per iteration of one benchmark, and what they are: the median of this many
// repetitions, or (Repetitions 0) the mean of the runs.
struct TTimes {
  double Real = 0.0;
  double Cpu = 0.0;
  int64_t Repetitions = 0;
};

// The console output as usual, and the times of every benchmark by name: the median
// of its repetitions where it has them, else the mean of its runs.
class TimeCollector : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      Collect(run);
    }
    benchmark::ConsoleReporter::ReportRuns(runs);
  }

  std::optional<TTimes> Times(const std::string& name) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) {
      return std::nullopt;
    }
    const TEntry& entry = it->second;
    if (entry.Median) {
      return entry.Median;
    }
    if (entry.Count == 0) {
      return std::nullopt;
    }
    return TTimes{entry.Sum.Real / entry.Count, entry.Sum.Cpu / entry.Count};
  }

 private:
  struct TEntry {
    std::optional<TTimes> Median;
    TTimes Sum;
    int Count = 0;
  };

  void Collect(const Run& run) {
    if (run.error_occurred) {
      return;
    }
    const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
    const TTimes times{run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) {
      name += "/" + run.run_name.args;
    }
    TEntry& entry = entries_[name];
    if (run.run_type == Run::RT_Aggregate) {
      if (run.aggregate_name == "median") {
        entry.Median = TTimes{times.Real, times.Cpu, run.repetitions};
      }
    } else {
      entry.Sum.Real += times.Real;
      entry.Sum.Cpu += times.Cpu;
      ++entry.Count;
    }
  }

  std::map<std::string, TEntry> entries_;
};

// How the cost of a move grows with the window's size and the graph count: the CPU
// time of BM_PhaseChange over that of BM_MemoryFloor for the same arrangement. The
// memory floor of the start-up arrangement, which the end-to-end figure of
// scripts/bench.sh is compared with, ends the table.
void PrintArrangementTable(const TimeCollector& reporter) {
  const char* sizes[] = {"default", "1920x1080", "3840x2160"};
  const int counts[] = {1, 3, 8};
  bool any = false;
  for (int size = 0; size < 3; ++size) {
    for (const int count : counts) {
      const std::string args = "/size:" + std::to_string(size) + "/graphs:" + std::to_string(count);
      const auto change = reporter.Times("BM_PhaseChange" + args);
      const auto floor = reporter.Times("BM_MemoryFloor" + args);
      if (!change || !floor || floor->Cpu <= 0.0) {
        continue;
      }
      if (!any) {
        std::printf("\nPhaseChange / MemoryFloor by window size and graph count (CPU time):\n");
        std::printf("  %-10s %6s %10s %14s %7s\n", "window", "graphs", "change us", "floor us",
                    "ratio");
        any = true;
      }
      std::printf("  %-10s %6d %10.1f %14.1f %7.2f\n", sizes[size], count, change->Cpu * 1e6,
                  floor->Cpu * 1e6, change->Cpu / floor->Cpu);
    }
  }
  if (const auto floor = reporter.Times("BM_MemoryFloor/size:0/graphs:3")) {
    std::printf("MemoryFloor of the start-up arrangement: %.2f us CPU time\n", floor->Cpu * 1e6);
    // The summary line that scripts/bench.sh reads: a fixed key, a colon, the number.
    std::printf("memory-floor-us: %.2f\n", floor->Cpu * 1e6);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmarks draw into widgets that are never shown: no display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  TApplication::Instance().Initialize();

  TimeCollector reporter(isatty(fileno(stdout)) != 0 ? benchmark::ConsoleReporter::OO_ColorTabular
                                                     : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  TStartedWindow::End();
  for (const TRatio& ratio : kRatios) {
    const auto numerator = reporter.Times(ratio.Numerator);
    const auto denominator = reporter.Times(ratio.Denominator);
    if (numerator && denominator && denominator->Real > 0.0 && denominator->Cpu > 0.0) {
      std::printf("%s: %.2f (CPU time %.2f)", ratio.Label, numerator->Real / denominator->Real,
                  numerator->Cpu / denominator->Cpu);
      if (numerator->Repetitions > 0 && denominator->Repetitions > 0) {
        std::printf(", medians of %lld and %lld repetitions\n",
                    static_cast<long long>(numerator->Repetitions),
                    static_cast<long long>(denominator->Repetitions));
      } else {
        std::printf(", means of the runs\n");
      }
    }
  }
  PrintArrangementTable(reporter);
  benchmark::Shutdown();
  return 0;
}
