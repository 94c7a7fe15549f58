// End to end: the program's real start-up and main window on a real display (Xvfb
// when run by scripts/bench.sh), the phase track bar driven by key events.
//
//   Start-up: the benchmark starts itself again as a child that runs the program's
//   start-up (KelvaneMain) and reports when all three graph images have first been
//   painted, then leaves; the time runs from just before the child process is spawned,
//   so it holds the process start, the loading of the libraries, Qt's start-up, the
//   window and the first picture. Median of several starts.
//
//   Drag: in this process, the program's start-up again; then Right and Left key
//   presses are posted to the track bar, one at a time, sweeping all 181 positions 20
//   times. After each key the events are processed until the move is presented, which
//   here means: the track bar's change event has run PhaseTrackBarChange (synthesis,
//   mapping, redraw), Qt has painted all three graph images into the window's backing
//   store and flushed it to the X server, and an X round trip has returned, so the
//   server has taken the new pixels. There is no vertical sync on Xvfb; a compositor
//   and the screen's refresh are not part of it.
//
//   Repaints alone: the same controls as a move repaints, and the track bar and the
//   phase readout alone, repainted without a move and presented the same way, to part
//   a move's cost into the program's work and the presentation's.
//
//   Also: the synthesis timed right after a repaint of the real window against the
//   same synthesis after another synthesis, to show whether Qt's painting leaves the
//   vector unit in a state that slows the code after it down; the peak resident memory
//   of this process.
//
// Usage: kelvane-e2e-bench [--sweeps N] [--starts N]

#include <QtGui/qguiapplication_platform.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "app/MainForm.h"
#include "app/Startup.h"
#include "bench/e2e/ExportTiming.h"
#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"

extern char** environ;

namespace {

constexpr int kPositions = 181;
constexpr const char* kChildFlag = "--startup-child";

int64_t Nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

double Median(std::vector<double> values) {
  if (values.empty()) {
    return 0.0;
  }
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) {
    return 0.0;
  }
  std::sort(values.begin(), values.end());
  const auto index = static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  return values[std::min(index, values.size() - 1)];
}

std::vector<QWidget*> GraphWidgets() {
  std::vector<QWidget*> widgets;
  if (KelvaneForm == nullptr) {
    return widgets;
  }
  const TGraphsFrame& frame = *KelvaneForm->AnalogGraphsFrame;
  for (int i = 0; i < frame.Graphs.Count(); ++i) {
    widgets.push_back(frame.Graph(i)->Image->Widget());
  }
  return widgets;
}

// Counts the paint events of the graph images. Installed after the images' own event
// handling, so it sees each paint event just before the image paints.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(std::vector<QWidget*> widgets) : widgets_(std::move(widgets)) {
    counts_.resize(widgets_.size(), 0);
    for (QWidget* widget : widgets_) {
      widget->installEventFilter(this);
    }
  }

  // The smallest paint count over the images: every image has painted this often.
  int64_t AllPainted() const { return *std::min_element(counts_.begin(), counts_.end()); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      for (size_t i = 0; i < widgets_.size(); ++i) {
        if (widgets_[i] == watched) {
          ++counts_[i];
        }
      }
    }
    return false;
  }

 private:
  std::vector<QWidget*> widgets_;
  std::vector<int64_t> counts_;
};

// An X round trip: when it returns, the server has handled every request sent before,
// the put of the window's new pixels among them. Nothing on other platforms, nor on
// the offscreen one, which answers for X11 but holds no connection.
void XRoundTrip() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) {
    return;
  }
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Processes the pending events until every counted control has painted once more, then
// makes an X round trip: the picture is presented. False after a second without.
bool Present(const PaintCounter& counter) {
  const int64_t before = counter.AllPainted();
  QElapsedTimer timeout;
  timeout.start();
  while (counter.AllPainted() == before) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (timeout.elapsed() > 1000) {
      return false;
    }
  }
  XRoundTrip();
  return true;
}

// ---------------------------------------------------------------------------------
// The start-up child: reports CLOCK_MONOTONIC when all graph images have painted once.

class FirstPaintWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || done_) {
      return false;
    }
    const std::vector<QWidget*> widgets = GraphWidgets();
    for (size_t i = 0; i < widgets.size(); ++i) {
      if (widgets[i] == watched && i < painted_.size()) {
        painted_[i] = true;
      }
    }
    if (widgets.size() == painted_.size() &&
        std::all_of(painted_.begin(), painted_.end(), [](bool b) { return b; })) {
      done_ = true;
      // After this paint event and the flush that follows it.
      QTimer::singleShot(0, [] {
        XRoundTrip();
        std::printf("first-picture-ns %lld\n",
                    static_cast<long long>(Nanoseconds(CLOCK_MONOTONIC)));
        std::fflush(stdout);
        KelvaneForm->Close();
      });
    }
    return false;
  }

 private:
  std::array<bool, 3> painted_{};
  bool done_ = false;
};

int StartupChild(int argc, char** argv) {
  Application().Initialize(argc, argv);
  FirstPaintWatch watch;
  qApp->installEventFilter(&watch);
  // The child flag is this program's argument, not the simulator's.
  return KelvaneMain(1, argv);
}

// Spawns this program as a start-up child and returns milliseconds from just before the
// spawn to the child's first picture, or a negative number on failure.
double MeasureStartup(const char* self) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    return -1.0;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string program = self;
  std::string flag = kChildFlag;
  char* childArgv[] = {program.data(), flag.data(), nullptr};
  const int64_t start = Nanoseconds(CLOCK_MONOTONIC);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, childArgv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return -1.0;
  }
  std::string output;
  char buffer[256];
  ssize_t n = 0;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const size_t at = output.find("first-picture-ns ");
  if (at == std::string::npos) {
    // What the child said and how it ended, to tell a display that went away from a
    // program that failed.
    std::printf("start-up child: %s %d, output: %s\n",
                WIFSIGNALED(status) ? "signal" : "exit status",
                WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), output.c_str());
    return -1.0;
  }
  const long long painted = std::strtoll(output.c_str() + at + 17, nullptr, 10);
  return static_cast<double>(painted - start) / 1e6;
}

// ---------------------------------------------------------------------------------
// The drag.

struct TDragResult {
  bool Ok = false;
  int Moves = 0;
  double Seconds = 0.0;
  double CpuSeconds = 0.0;
  std::vector<double> LatencyUs;
};

TDragResult Drag(int sweeps) {
  TDragResult result;
  QWidget* window = KelvaneForm->Widget();
  if (!QTest::qWaitForWindowExposed(window)) {
    std::printf("the main window was not exposed\n");
    return result;
  }
  QWidget* slider = KelvaneForm->PhaseTrackBar->Widget();
  PaintCounter counter(GraphWidgets());
  QCoreApplication::processEvents();
  XRoundTrip();

  // Home: position 0, phase -90, then to and fro.
  const auto press = [slider](Qt::Key key) {
    QCoreApplication::postEvent(slider, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(slider, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
  };
  press(Qt::Key_Home);
  if (!Present(counter) || KelvaneForm->PhaseTrackBar->Position() != 0) {
    std::printf("the track bar did not go to position 0\n");
    return result;
  }

  result.LatencyUs.reserve(static_cast<size_t>(sweeps) * (kPositions - 1));
  const int64_t wallStart = Nanoseconds(CLOCK_MONOTONIC);
  const int64_t cpuStart = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    const bool right = sweep % 2 == 0;
    for (int step = 1; step < kPositions; ++step) {
      const int64_t t0 = Nanoseconds(CLOCK_MONOTONIC);
      press(right ? Qt::Key_Right : Qt::Key_Left);
      if (!Present(counter)) {
        std::printf("move %d of sweep %d was not presented\n", step, sweep);
        return result;
      }
      result.LatencyUs.push_back(static_cast<double>(Nanoseconds(CLOCK_MONOTONIC) - t0) / 1e3);
      ++result.Moves;
      const int expected = right ? step : kPositions - 1 - step;
      if (KelvaneForm->PhaseTrackBar->Position() != expected) {
        std::printf("the track bar is at %d, not %d\n", KelvaneForm->PhaseTrackBar->Position(),
                    expected);
        return result;
      }
    }
  }
  result.Seconds = static_cast<double>(Nanoseconds(CLOCK_MONOTONIC) - wallStart) / 1e9;
  result.CpuSeconds = static_cast<double>(Nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / 1e9;
  result.Ok = true;
  return result;
}

// A move's presentation without the move: the controls are repainted as they are and
// presented as in the drag. What a move costs beyond the program's own work (Qt's
// painting, the copies into the backing store, the flush to the X server and the
// round trips). CPU seconds per repaint, or a negative number on failure.
double RepaintAlone(const std::vector<QWidget*>& controls, int repaints) {
  PaintCounter counter(controls);
  const int64_t cpuStart = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < repaints; ++i) {
    for (QWidget* widget : controls) {
      widget->update();
    }
    if (!Present(counter)) {
      return -1.0;
    }
  }
  return static_cast<double>(Nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / 1e9 / repaints;
}

// Prints the CPU time per repaint alone of the controls that a move repaints (the graph
// images, the track bar and the phase readout), then of the last two only; false when
// a repaint was not presented.
bool ReportRepaintsAlone(const TDragResult& drag) {
  const std::vector<QWidget*> trackBarAndReadout = {KelvaneForm->PhaseTrackBar->Widget(),
                                                    KelvaneForm->PhaseLabel->Widget()};
  std::vector<QWidget*> all = GraphWidgets();
  all.insert(all.end(), trackBarAndReadout.begin(), trackBarAndReadout.end());
  const double move = drag.CpuSeconds / drag.Moves;
  struct TRepaintCase {
    const char* What;
    const char* Key;  // of the summary line
    const std::vector<QWidget*>* Controls;
  };
  const TRepaintCase cases[] = {
      {"the graph images, the track bar and the phase readout", "repaint-graphs-ms", &all},
      {"the track bar and the phase readout", "repaint-track-bar-ms", &trackBarAndReadout}};
  for (const TRepaintCase& repaint : cases) {
    const double alone = RepaintAlone(*repaint.Controls, drag.Moves);
    if (alone < 0) {
      std::printf("a repaint of %s was not presented\n", repaint.What);
      return false;
    }
    std::printf("CPU time of the process per repaint alone of %s: %.3f ms, %.0f %% of a move\n",
                repaint.What, alone * 1e3, 100.0 * alone / move);
    std::printf("%s: %.3f\n", repaint.Key, alone * 1e3);
  }
  return true;
}

// Pixels of the graph images, as the X server holds them in the window, that differ
// from the graphs' bitmaps.
int64_t PresentedMismatches() {
  QWidget* window = KelvaneForm->Widget();
  const QImage shown =
      window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const TGraphsFrame& frame = *KelvaneForm->AnalogGraphsFrame;
  int64_t mismatches = 0;
  for (int i = 0; i < frame.Graphs.Count(); ++i) {
    const TImage& image = *frame.Graph(i)->Image;
    const TBitmap& bitmap = image.Bitmap();
    const QPoint at = image.Widget()->mapTo(window, QPoint(0, 0));
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) {
        const TColor color = PixelColor(bitmap.ScanLine(y)[x]);
        const QRgb pixel = shown.pixel(at.x() + x, at.y() + y);
        if (qBlue(pixel) != GetBValue(color) || qGreen(pixel) != GetGValue(color) ||
            qRed(pixel) != GetRValue(color)) {
          ++mismatches;
        }
      }
    }
  }
  return mismatches;
}

// Microseconds of thread CPU time of one synthesis pass, right after `before` ran.
template <typename Before>
std::vector<double> TimeSynthesis(int runs, Before&& before) {
  TGraphsFrame& frame = *KelvaneForm->AnalogGraphsFrame;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    before();
    const int64_t t0 = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
    SynthesizeSignals(i % kPositions - 90, frame.Channels, frame.SampleIndex, frame.CurrentChannel);
    times.push_back(static_cast<double>(Nanoseconds(CLOCK_THREAD_CPUTIME_ID) - t0) / 1e3);
  }
  return times;
}

int ParseCount(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) {
      return std::max(1, std::atoi(argv[i + 1]));
    }
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) {
    return StartupChild(argc, argv);
  }
  const int sweeps = ParseCount(argc, argv, "--sweeps", 20);
  const int starts = ParseCount(argc, argv, "--starts", 7);

  std::vector<double> startups;
  for (int i = 0; i < starts; ++i) {
    const double ms = MeasureStartup("/proc/self/exe");
    if (ms < 0) {
      std::printf("start-up %d failed\n", i);
      return 1;
    }
    startups.push_back(ms);
  }
  // The command-line export of both files, as many times, between the same starts.
  std::vector<double> exports;
  for (int i = 0; i < starts; ++i) {
    const double ms = export_timing::MeasureExport(KELVANE_PROGRAM);
    if (ms < 0) {
      std::printf("export %d failed\n", i);
      return 1;
    }
    exports.push_back(ms);
  }

  // Only the program's own arguments reach Qt.
  int qtArgc = 1;
  Application().Initialize(qtArgc, argv);
  bool ok = true;
  QTimer::singleShot(0, [&] {
    const TDragResult drag = Drag(sweeps);
    ok = drag.Ok;
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("start-up to the first picture: median %.1f ms of %d starts (min %.1f, max %.1f)\n",
                Median(startups), starts, *std::min_element(startups.begin(), startups.end()),
                *std::max_element(startups.begin(), startups.end()));
    std::printf(
        "export of the CSV and the PNG from the command line: median %.1f ms of %d runs (min "
        "%.1f, max %.1f), %.2f x the start-up to the first picture\n",
        Median(exports), starts, *std::min_element(exports.begin(), exports.end()),
        *std::max_element(exports.begin(), exports.end()), Median(exports) / Median(startups));
    if (drag.Ok) {
      std::printf("presented moves: %d in %.3f s: %.0f moves per second\n", drag.Moves,
                  drag.Seconds, drag.Moves / drag.Seconds);
      std::printf("CPU time of the process per move: %.3f ms\n",
                  drag.CpuSeconds * 1e3 / drag.Moves);
      std::printf("move-cpu-ms: %.3f\n", drag.CpuSeconds * 1e3 / drag.Moves);
      std::printf(
          "latency from key to presented picture: median %.0f us, 99th percentile %.0f us\n",
          Median(drag.LatencyUs), Percentile(drag.LatencyUs, 0.99));
      ok = ReportRepaintsAlone(drag);
    }
    if (drag.Ok && QGuiApplication::platformName() == "xcb") {
      const int64_t mismatches = PresentedMismatches();
      std::printf("graph pixels on the X server that differ from the bitmaps: %lld\n",
                  static_cast<long long>(mismatches));
      ok = ok && mismatches == 0;
    }
    QWidget* window = KelvaneForm->Widget();
    const std::vector<double> afterSynthesis = TimeSynthesis(300, [] {});
    const std::vector<double> afterRepaint = TimeSynthesis(300, [window] { window->repaint(); });
    std::printf(
        "synthesis pass: %.1f us after a synthesis, %.1f us right after a repaint (medians of "
        "300)\n",
        Median(afterSynthesis), Median(afterRepaint));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory of this process: %.1f MB\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    KelvaneForm->Close();
  });
  const int result = KelvaneMain(qtArgc, argv);
  return ok ? result : 1;
}
