#include "app/Startup.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CircuitValues.h"
#include "analysis/PowerAnalysis.h"
#include "analysis/ValuesTable.h"
#include "app/AboutForm.h"
#include "app/CommandLine.h"
#include "app/FigureImage.h"
#include "app/GraphsImage.h"
#include "app/LessonScene.h"
#include "app/MainForm.h"
#include "app/SafeSave.h"
#include "circuit/Circuit.h"
#include "circuit/CircuitNotes.h"
#include "circuit/CircuitText.h"
#include "export/Figure.h"
#include "export/GraphsSvg.h"
#include "export/SamplesCsv.h"
#include "platform/NumText.h"
#include "platform/ProgramVersion.h"
#include "platform/controls/Controls.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"

namespace {

std::function<void(TKelvaneForm&)>& StartupObserver() {
  static std::function<void(TKelvaneForm&)> observer;
  return observer;
}

const char* kNoDisplayAdvice =
    "it needs a graphical session; to run it without one: xvfb-run -a kelvane-simulator";

// Qt's messages while the application object is made. When Qt cannot open the display
// it ends the process with a fatal message after a few warnings; the user sees one
// line instead. Otherwise the warnings go on to the handler that was installed before.
struct TStartupMessages {
  struct TMessage {
    QtMsgType Type;
    std::string Category;
    QString Text;
  };
  std::vector<TMessage> Held;
  QtMessageHandler Previous = nullptr;
};

TStartupMessages* startupMessages = nullptr;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display =
        qgetenv(platform.startsWith("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY");
    std::fprintf(stderr, "kelvane-simulator: cannot open the display '%s' (Qt platform '%s'); %s\n",
                 display.constData(), platform.isEmpty() ? "default" : platform.constData(),
                 kNoDisplayAdvice);
    std::fflush(stderr);
    std::_Exit(kExitFailure);
  }
  startupMessages->Held.push_back(
      {type, context.category != nullptr ? context.category : "", text});
}

// `passOn`: whether the warnings go on once the application stands; an export, which
// opens no window, has no use for Qt's remarks about the windowing session.
void InitializeApplication(int argc, char** argv, bool passOn) {
  TStartupMessages messages;
  startupMessages = &messages;
  messages.Previous = qInstallMessageHandler(HoldStartupMessage);
  Application().Initialize(argc, argv);
  qInstallMessageHandler(messages.Previous);
  startupMessages = nullptr;
  if (!passOn) {
    return;
  }
  for (const TStartupMessages::TMessage& held : messages.Held) {
    const QMessageLogContext context(nullptr, 0, nullptr, held.Category.c_str());
    if (messages.Previous != nullptr) {
      messages.Previous(held.Type, context, held.Text);
    }
  }
}

// Whether a platform that shows windows can be reached. With QT_QPA_PLATFORM set, Qt
// decides (and a failure reaches HoldStartupMessage).
bool DisplayNamed() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The phase a scene's figures stand at: its circuit's when the circuit sets the phase.
// Adds the heading lines of the lesson and the circuit to `comments`.
int32_t ScenePhase(const TCommandLine& line, std::string& comments) {
  const TScene& scene = *line.Scene;
  comments = line.SceneHeading;
  if (!scene.Circuit || !scene.Circuit->Link) {
    return scene.Phase;
  }
  TCircuitResults results;
  SolveCircuit(scene.Circuit->Circuit, results);
  comments += CircuitComments(scene.Circuit->Circuit, results);
  return SliderPhase(results);
}

// Builds the start-up state at the command line's phase without showing a window, and
// writes the files the command line asks for.
int RunExports(const TCommandLine& line, char* programName) {
  // No display is needed: the graphs are drawn into bitmaps, and the windows' widgets
  // live on Qt's offscreen platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static char* qtArgv[] = {programName, nullptr};
  InitializeApplication(1, qtArgv, false);
  SetDecimalSeparatorFromLocale();

  int result = kExitOk;
  try {
    TKelvaneForm form;
    // A circuit sets the phase as its link sets the track bar: to the whole degree.
    TCircuitResults circuitResults;
    std::string comments;
    std::vector<std::string> circuitLines;
    int32_t phase = line.Phase.value_or(0);
    if (line.Circuit) {
      SolveCircuit(*line.Circuit, circuitResults);
      phase = SliderPhase(circuitResults);
      comments = CircuitComments(*line.Circuit, circuitResults);
      circuitLines = CircuitNoteLines(*line.Circuit, circuitResults);
    }
    if (line.Scene) {
      phase = ScenePhase(line, comments);
    }
    SetStartPhase(form, phase);
    // What showing the window runs, without the window.
    form.FormShow(&form);
    if (line.Scene) {
      RecallFrameScene(*form.AnalogGraphsFrame, *line.Scene);
    }
    const TGraphsFrame& frame = *form.AnalogGraphsFrame;
    const auto report = [&result](const std::string& file, const QString& error) {
      if (!error.isEmpty()) {
        std::fprintf(stderr, "kelvane-simulator: cannot write '%s': %s\n", file.c_str(),
                     error.toLocal8Bit().constData());
        result = kExitFailure;
      }
    };
    if (!line.CsvFile.empty()) {
      report(line.CsvFile, SaveText(QString::fromStdString(line.CsvFile),
                                    SamplesCsv(frame, phase, SimSamplePeriod, comments)));
    }
    if (!line.PngFile.empty()) {
      const QImage picture =
          line.Annotate
              ? AnnotatedImage(frame, line.PngScale, FigureNotesOf(frame, phase, circuitLines))
              : GraphsImage(frame, line.PngScale);
      report(line.PngFile, SavePng(QString::fromStdString(line.PngFile), picture));
    }
    if (!line.SvgFile.empty()) {
      report(line.SvgFile, SaveText(QString::fromStdString(line.SvgFile),
                                    GraphsSvg(frame, FigureNotesOf(frame, phase, circuitLines))));
    }
    if (!line.ValuesFile.empty()) {
      // The Power Analysis window's table: per unit, or in the circuit's units.
      const TAnalysisColumns columns = AnalysisColumns(
          phase, frame.Channels, line.Circuit ? &*line.Circuit : nullptr, &circuitResults);
      const std::string table =
          ValuesTable(columns.Exact, columns.Measured, columns.Units, TTableStyle::tsCsv);
      report(line.ValuesFile, SaveText(QString::fromStdString(line.ValuesFile), table));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvane-simulator: %s\n", e.what());
    result = kExitFailure;
  }
  return result;
}

// Prints the circuit's results, one "name = value unit" a line.
int PrintCircuit(const TCircuit& circuit) {
  TCircuitResults results;
  SolveCircuit(circuit, results);
  TResultLines lines;
  lines.Fill(circuit, results);
  for (const TResultLine& resultLine : lines) {
    const std::string_view value = resultLine.Value.View();
    std::printf("%.*s = %.*s\n", static_cast<int>(resultLine.Name.size()), resultLine.Name.data(),
                static_cast<int>(value.size()), value.data());
  }
  return kExitOk;
}

int RunWindow(int argc, char** argv, const TCommandLine& line) {
  // The channel table and the sample period are constants, ready before this runs.
  std::unique_ptr<TKelvaneForm> mainForm;
  std::unique_ptr<TAboutBox> aboutBox;
  try {
    InitializeApplication(argc, argv, true);
    // Number texts follow the user's decimal separator.
    SetDecimalSeparatorFromLocale();
    Application().SetTitle("Quenby Interface V1.0");
    // The main window's constructor replaces the title with its caption.
    mainForm = std::make_unique<TKelvaneForm>();
    if (line.Phase) {
      SetStartPhase(*mainForm, *line.Phase);
    }
    if (StartupObserver()) {
      StartupObserver()(*mainForm);
    }
    Application().SetMainForm(mainForm.get());
    aboutBox = std::make_unique<TAboutBox>();
    Application().Run();
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
  // The application destroys its windows in the reverse order of their creation.
  Application().SetMainForm(nullptr);
  aboutBox.reset();
  mainForm.reset();
  return 0;
}

}  // namespace

void SetStartPhase(TKelvaneForm& form, int32_t phase) {
  TNotifyEvent onChange = std::move(form.PhaseTrackBar->OnChange);
  form.PhaseTrackBar->OnChange = nullptr;
  form.SetPhase(phase);
  form.PhaseTrackBar->OnChange = std::move(onChange);
}

void SetStartupObserver(std::function<void(TKelvaneForm&)> observer) {
  StartupObserver() = std::move(observer);
}

int KelvaneMain(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
  }
  const TCommandLine line = ParseCommandLine(arguments);
  switch (line.Action) {
    case TCommandAction::caHelp:
      std::fputs(HelpText().c_str(), stdout);
      return kExitOk;
    case TCommandAction::caVersion:
      std::printf("%s\n", std::string(kProgramNameAndVersion).c_str());
      return kExitOk;
    case TCommandAction::caError:
      std::fprintf(stderr, "kelvane-simulator: %s\n%s\n", line.Error.c_str(), UsageLine().c_str());
      return kExitBadArguments;
    case TCommandAction::caRun:
      break;
  }
  char* programName = argc > 0 ? argv[0] : nullptr;
  if (line.Circuit && !line.Exports()) {
    return PrintCircuit(*line.Circuit);
  }
  if (line.Exports()) {
    return RunExports(line, programName);
  }
  if (!DisplayNamed()) {
    std::fprintf(stderr,
                 "kelvane-simulator: no display found (neither DISPLAY nor WAYLAND_DISPLAY is "
                 "set); %s\n",
                 kNoDisplayAdvice);
    return kExitFailure;
  }
  // Only the program's name reaches Qt: every argument is the program's own. Qt keeps
  // the array for the application's lifetime.
  static char* qtArgv[] = {nullptr, nullptr};
  qtArgv[0] = programName;
  return RunWindow(programName != nullptr ? 1 : 0, qtArgv, line);
}
