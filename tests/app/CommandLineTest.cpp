// The real program run from the command line, with no display: the exports, the bad
// arguments, failed writes, and the start without a display.

#include <sys/resource.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/PowerAnalysis.h"
#include "analysis/ValuesTable.h"
#include "app/CommandLine.h"
#include "app/ExportTestSupport.h"
#include "app/GraphsImage.h"
#include "app/LessonScene.h"
#include "app/MainForm.h"
#include "app/SafeSave.h"
#include "app/Startup.h"
#include "export/Figure.h"
#include "export/GraphsPicture.h"
#include "export/GraphsSvg.h"
#include "export/SamplesCsv.h"
#include "lesson/Lesson.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"
#include "support/CaseName.h"

namespace {

using exporttest::Contents;
using exporttest::Entries;
using exporttest::WriteContents;

// Runs the built program as a child process and holds its exit code, output and files against
// values worked out in this process. WithoutDisplay makes the environment, RunProgram starts the
// child in it and returns a TRun, and TStartedWindow builds the main window here at the same
// phase, so that an exported file can be compared with what the window's own frame gives. Two
// tables feed the parametrised tests, one of refused arguments and one of printed circuit results.
// Exit code 0 is success, 1 a failed write or a start without a display, 2 a bad argument or
// lesson.
struct TRun {
  // Stays -1 when the program crashed, did not start or ran out of time. No test expects -1, so
  // such a run fails on its exit code, with Out and Err empty.
  int Code = -1;
  std::string Out;
  std::string Err;
};

// No display and no platform chosen, as on a server; `extra` adds variables. The
// system's messages (the reasons of failed writes) in English.
QProcessEnvironment WithoutDisplay(const QStringList& extra = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // These go before `extra` is applied, so a caller can put one back, as the test with
  // DISPLAY=:4711 does. Left in, a setting of the machine that runs the tests would decide whether
  // the program finds a display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  // LC_ALL overrides LANG and the other LC_ variables, so the machine's own language cannot change
  // the messages that the write-failure test compares word for word.
  environment.insert("LC_ALL", "C.UTF-8");
  for (const QString& assignment : extra) {
    // The name is the text before the first '=', the value is the rest with its own '=' signs
    // kept: "A=b=c" sets A to "b=c".
    environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
  }
  return environment;
}

// Blocks until the child has ended, for up to 30 seconds. `inChild` runs in the child process
// before the program is loaded, so a limit set there does not touch the test process.
TRun RunProgram(const QStringList& arguments,
                const QProcessEnvironment& environment = WithoutDisplay(),
                std::function<void()> inChild = {}) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (inChild) {
    process.setChildProcessModifier(inChild);
  }
  process.start(KELVANE_PROGRAM, arguments);
  TRun run;
  // A timeout, a failed start and a crash all end here. The kill and the second wait make sure the
  // child is gone before QProcess is destroyed, and the untouched TRun with code -1 is returned.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.Code = process.exitCode();
  run.Out = process.readAllStandardOutput().toStdString();
  run.Err = process.readAllStandardError().toStdString();
  return run;
}

// Counts line ends, so a last line without '\n' is not counted: "a\nb" gives 1. A count of 1
// therefore also proves that the message ends its line.
int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The main window started in this process at `phase`, to hold the files against.
struct TStartedWindow {
  std::unique_ptr<TKelvaneForm> Form;
  // The order matters: the application is initialised before the form is built, and the phase is
  // set before the form is shown. Tests that need several phases build several windows in one
  // process, so Initialize runs more than once.
  explicit TStartedWindow(int phase) {
    Application().Initialize();
    Form = std::make_unique<TKelvaneForm>();
    SetStartPhase(*Form, phase);
    Form->Show();
  }
  // The reference points into Form and lasts no longer than this object. It is const, so a test
  // that changes the frame goes through Form instead.
  const TGraphsFrame& Frame() const { return *Form->AnalogGraphsFrame; }
};

TEST(CommandLineTest, ExportsBothFilesWithoutADisplay) {
  QTemporaryDir dir;
  const QString csv = dir.filePath("samples.csv");
  const QString png = dir.filePath("figure.png");
  // Both rounds write to the same two paths, so the second one also has to replace files that
  // exist.
  for (const int phase : {60, -90}) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    const TRun run =
        RunProgram({"--phase", QString::number(phase), "--export-csv", csv, "--export-png", png});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // Joined, the two texts are empty only if both are: a successful export prints nothing.
    EXPECT_EQ(run.Out + run.Err, "");
    const TStartedWindow window(phase);
    // Compared as whole text, heading included, so a change to SamplesCsv reaches both sides while
    // a wrong phase or setting in the program shows up here.
    EXPECT_EQ(Contents(csv).toStdString(), SamplesCsv(window.Frame(), phase, SimSamplePeriod));
    EXPECT_EQ(exporttest::DifferingPixels(QImage(png), window.Frame(), 1), 0);
  }
  // Without --phase the start-up phase, 0; the print scale draws the graphs at twice
  // the size.
  ASSERT_EQ(RunProgram({"--export-png", png, "--png-scale", "2"}).Code, 0);
  const TStartedWindow window(0);
  // QImage's == also compares the pixel format, and a PNG read from disk may come back in another
  // one, so the read picture is converted to RGB888 first.
  EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB888), GraphsImage(window.Frame(), 2));
}

// Each scale draws the graphs at that many times the size and tags the file with 96
// dots per inch times the scale; read back, the file is the picture made in this process.
TEST(CommandLineTest, ScalesAreDrawnAndTaggedWithTheirResolution) {
  QTemporaryDir dir;
  const TStartedWindow window(-60);
  const QImage plain = GraphsImage(window.Frame(), 1);
  for (const int scale : {1, 2, 3, 4}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const QString png = dir.filePath(QString("scale-%1.png").arg(scale));
    const TRun run =
        RunProgram({"--phase", "-60", "--png-scale", QString::number(scale), "--export-png", png});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const QImage read(png);
    // The size must be the exact multiple of the scale 1 picture, with no pixel gained or lost to
    // rounding.
    EXPECT_EQ(read.size(), plain.size() * scale);
    EXPECT_EQ(read.dotsPerMeterX(), PictureDotsPerMeter(scale));
    EXPECT_EQ(read.dotsPerMeterY(), PictureDotsPerMeter(scale));
    // An inch is 0.0254 m, and the resolution is kept in whole dots per metre, so it has to be
    // rounded on the way back: 96 / 0.0254 is 3779.5, and 3780 dots per metre gives 96.01, which
    // rounds to 96.
    EXPECT_EQ(std::lround(read.dotsPerMeterX() * 0.0254), 96 * scale);
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB888), GraphsImage(window.Frame(), scale));
  }
}

// --annotate puts the picture of the scale, pixel for pixel, inside a figure with the
// legend below it; --export-svg writes the same figure as a drawing; with a circuit both
// name it.
TEST(CommandLineTest, AnnotatedFigureAndDrawing) {
  QTemporaryDir dir;
  const QString png = dir.filePath("figure.png");
  const QString svg = dir.filePath("figure.svg");
  const TRun run = RunProgram({"--phase", "-60", "--annotate", "--png-scale", "2", "--export-png",
                               png, "--export-svg", svg});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out + run.Err, "");
  const TStartedWindow window(-60);
  const QImage graphs = GraphsImage(window.Frame(), 2);
  const QImage figure = QImage(png).convertToFormat(QImage::Format_RGB888);
  // Asserted before the crop below, which needs a figure larger than the graphs. The extra 100
  // pixels of height are the least room the legend must take.
  ASSERT_GT(figure.height(), graphs.height() + 100);
  ASSERT_GT(figure.width(), graphs.width());
  // The graphs start 16 pixels from the left and top edges, here at scale 2. The cut-out must
  // equal the plain picture exactly, so the figure may not scale or blend it.
  EXPECT_EQ(figure.copy(16, 16, graphs.width(), graphs.height()), graphs);
  EXPECT_EQ(figure.dotsPerMeterX(), PictureDotsPerMeter(2));
  // The last argument is empty because this run was given a phase and no circuit.
  const TFigureNotes notes = FigureNotesOf(window.Frame(), -60, {});
  EXPECT_EQ(Contents(svg).toStdString(), GraphsSvg(window.Frame(), notes));
  // The minus is the sign U+2212, not the hyphen of the command line, so a search for "-60" would
  // not find this text.
  EXPECT_TRUE(Contents(svg).contains("\u03C6 = \u221260\u00B0, current lags"));

  // No --supply is given, so the default of 230 V and 50 Hz holds. X_L = 2 pi * 50 * 0.0955 = 30
  // ohm with R = 40 ohm gives Z = 50 ohm and atan(30/40) = 36.9 degrees lagging, drawn at -37. The
  // peaks are 230 * 1.414 = 325 V and 4.60 * 1.414 = 6.51 A.
  const TRun circuit = RunProgram({"--load", "series:R=40,L=95.5m", "--export-svg", svg});
  ASSERT_EQ(circuit.Code, 0) << circuit.Err;
  const QByteArray text = Contents(svg);
  EXPECT_TRUE(text.contains("\u03C6 = \u221237\u00B0, current lags"));
  EXPECT_TRUE(text.contains("Circuit: 230 V rms, 50.0 Hz; series load R = 40.0 \u03A9"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("1 on the graphs = 325 V peak, 6.51 A peak"));
}

TEST(CommandLineTest, HelpAndVersion) {
  const TRun version = RunProgram({"--version"});
  EXPECT_EQ(version.Code, 0);
  EXPECT_EQ(version.Out, "Kelvane Simulator 1.0\n");
  const TRun help = RunProgram({"--help"});
  EXPECT_EQ(help.Code, 0);
  EXPECT_NE(help.Out.find("Usage: kelvane-simulator"), std::string::npos);
  // Each option is looked for together with the name of its value, so renaming FILE or PF in the
  // help text fails here too.
  for (const char* option : {"--export-png FILE", "--png-scale N", "--annotate",
                             "--export-svg FILE", "--export-values FILE", "--supply VRMS,HZ",
                             "--load KIND:ELEMENTS", "--correct-pf PF", "--correct-c FARADS"}) {
    EXPECT_NE(help.Out.find(option), std::string::npos) << option;
  }
}

// One refused command line. In `arguments`, OUT and LESSON stand for paths known only when the
// test runs; `message` is a part of the error text, not the whole of it.
struct BadArguments {
  std::string name;
  QStringList arguments;
  std::string message;
};
using test_support::operator<<;

// Holds no state: each case makes its own folder and starts its own process.
class BadArgumentsTest : public ::testing::TestWithParam<BadArguments> {};

// One line that names the argument, then the usage; exit code 2; nothing written.
TEST_P(BadArgumentsTest, NamesTheArgumentAndExitsWith2) {
  QTemporaryDir dir;
  QStringList arguments = GetParam().arguments;
  // The replacement works on part of an argument and minds the case, so "no-such-lesson.json" and
  // the option --lesson keep their text while OUT and LESSON become real paths.
  arguments.replaceInStrings("OUT", dir.filePath("out.png"));
  arguments.replaceInStrings("LESSON", KELVANE_LESSONS_DIR "/power-factor.json");
  const TRun run = RunProgram(arguments);
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Out, "");
  // Two line ends: the error and the usage. A second complaint about the same command line would
  // make it three.
  EXPECT_EQ(Lines(run.Err), 2) << run.Err;
  EXPECT_EQ(run.Err.rfind("kelvane-simulator: ", 0), 0u) << run.Err;
  EXPECT_NE(run.Err.find(GetParam().message), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("\nUsage: kelvane-simulator"), std::string::npos) << run.Err;
  // OUT points into this folder, so an empty folder shows that the arguments were refused before a
  // file or a temporary was made.
  EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

// Many values lie just past a limit: 91 and -91 for the phase, 0 and 5 for the scale. ShortCircuit
// is a series L and C in resonance at the default 50 Hz: 1 / ((2 pi 50)^2 * 0.1 H) = 101.32 uF, so
// the reactances of 31.4 ohm cancel and no resistance is left. PowerOverflows puts 100 kV on
// 1e-300 ohm: the current of 1e305 A still fits a double, the power of 1e310 VA does not.
// SupplyNegative uses the form with '=' to give a value that starts with '-'.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArgumentsTest,
    ::testing::Values(
        BadArguments{"PhaseAboveRange", {"--phase", "91", "--export-png", "OUT"}, "--phase '91'"},
        BadArguments{"PhaseBelowRange", {"--phase", "-91"}, "--phase '-91'"},
        BadArguments{"PhaseNotANumber", {"--phase", "abc", "--export-png", "OUT"}, "--phase 'abc'"},
        BadArguments{"PhaseNotWhole", {"--phase", "1.5"}, "--phase '1.5'"},
        BadArguments{"PhaseWithSpace", {"--phase", " 5"}, "--phase ' 5'"},
        BadArguments{"PhaseTwoSigns", {"--phase", "+-5"}, "--phase '+-5'"},
        BadArguments{"PhaseMissing", {"--phase"}, "missing value after '--phase'"},
        BadArguments{"UnknownOption", {"--frobnicate"}, "unknown option '--frobnicate'"},
        BadArguments{"QtOption", {"-platform", "xcb"}, "unknown option '-platform'"},
        BadArguments{"Positional", {"extra.png"}, "unexpected argument 'extra.png'"},
        BadArguments{"EmptyFileName", {"--export-csv", ""}, "--export-csv"},
        BadArguments{"PrintScaleAbove",
                     {"--export-png", "OUT", "--png-scale", "5"},
                     "--png-scale '5': the scale must be a whole number from 1 to 4"},
        BadArguments{
            "PrintScaleZero", {"--export-png", "OUT", "--png-scale", "0"}, "--png-scale '0'"},
        BadArguments{"PrintScaleNotWhole",
                     {"--export-png", "OUT", "--png-scale", "1.5"},
                     "--png-scale '1.5'"},
        BadArguments{"AnnotateWithoutPicture",
                     {"--annotate", "--export-svg", "OUT"},
                     "--annotate goes with --export-png"},
        BadArguments{"EmptySvgName", {"--export-svg", ""}, "--export-svg: the file name is empty"},
        BadArguments{
            "EmptyValuesName", {"--export-values", ""}, "--export-values: the file name is empty"},
        BadArguments{"PhaseWithACircuit",
                     {"--phase", "30", "--load", "series:R=40", "--export-png", "OUT"},
                     "--phase and a circuit do not go together"},
        BadArguments{
            "BothCorrections",
            {"--load", "series:R=40,L=95.5m", "--correct-pf", "0.95", "--correct-c", "60u"},
            "--correct-pf and --correct-c do not go together"},
        BadArguments{"SupplyWithoutLoad", {"--supply", "230,50"}, "a circuit needs --load"},
        BadArguments{"SupplyOneNumber",
                     {"--supply", "230", "--load", "series:R=40"},
                     "--supply '230': give the rms voltage and the frequency as VRMS,HZ"},
        BadArguments{"SupplyNotANumber",
                     {"--supply", "230V,50", "--load", "series:R=40"},
                     "--supply '230V,50'"},
        BadArguments{"SupplyNegative",
                     {"--supply=-230,50", "--load", "series:R=40"},
                     "--supply '-230,50': the supply voltage must be from 1 V to 100 kV rms"},
        BadArguments{"FrequencyAboveRange",
                     {"--supply", "230,20k", "--load", "series:R=40"},
                     "--supply '230,20k': the frequency must be from 0.1 Hz to 10 kHz"},
        BadArguments{"LoadKind",
                     {"--load", "serial:R=40"},
                     "--load 'serial:R=40': give the kind, series or parallel"},
        BadArguments{"LoadNoElement",
                     {"--load", "parallel:"},
                     "--load 'parallel:': the load needs at least one of R, L and C"},
        BadArguments{"LoadUnknownElement",
                     {"--load", "series:X=4"},
                     "'X=4' is not R=, L= or C= with a value"},
        BadArguments{"LoadNegative",
                     {"--load", "series:R=-40,L=95.5m"},
                     "--load 'series:R=-40,L=95.5m': R must be a number above 0"},
        BadArguments{"LoadNotANumber",
                     {"--load", "series:R=forty"},
                     "--load 'series:R=forty': R is not a number"},
        BadArguments{"LoadTwice", {"--load", "series:R=40,R=4"}, "R is given twice"},
        BadArguments{"ShortCircuit",
                     {"--load", "series:L=100m,C=101.32118364233778u"},
                     "a short circuit across the supply"},
        BadArguments{"PowerOverflows",
                     {"--supply", "100k,10k", "--load", "series:R=1e-300"},
                     "--load 'series:R=1e-300': the load's impedance is too small for the supply"},
        BadArguments{"LoadTrailingComma",
                     {"--load", "series:R=40,"},
                     "--load 'series:R=40,': an element is empty"},
        BadArguments{"TargetBelowTheLoad",
                     {"--load", "series:R=40,L=95.5m", "--correct-pf", "0.7"},
                     "--correct-pf '0.7': the target power factor 0.70 is below the load's own "
                     "0.800 lagging"},
        BadArguments{"TargetAboveRange",
                     {"--load", "series:R=40,L=95.5m", "--correct-pf", "1.2"},
                     "--correct-pf '1.2': the target power factor must be from 0.50 to 1.00"},
        BadArguments{"CapacitorNotANumber",
                     {"--load", "series:R=40,L=95.5m", "--correct-c", "60uF"},
                     "--correct-c '60uF': not a number"},
        BadArguments{"LessonWithoutScene",
                     {"--lesson", "LESSON", "--export-png", "OUT"},
                     "--lesson needs --scene N"},
        BadArguments{"SceneWithoutLesson",
                     {"--scene", "1", "--export-png", "OUT"},
                     "--scene needs --lesson FILE"},
        BadArguments{"SceneNotANumber",
                     {"--lesson", "LESSON", "--scene", "one", "--export-png", "OUT"},
                     "--scene 'one': the scene is a whole number from 1"},
        BadArguments{"SceneBeyondTheLesson",
                     {"--lesson", "LESSON", "--scene", "4", "--export-png", "OUT"},
                     "power-factor.json: scene 4 does not exist: the lesson has scenes 1 to 3"},
        BadArguments{"LessonMissing",
                     {"--lesson", "no-such-lesson.json", "--scene", "1", "--export-png", "OUT"},
                     "no-such-lesson.json: cannot be read: "},
        BadArguments{"LessonADevice",
                     {"--lesson", "/dev/zero", "--scene", "1", "--export-png", "OUT"},
                     "zero: cannot be read: it is not a file but a device or a pipe"},
        BadArguments{"LessonAndPhase",
                     {"--lesson", "LESSON", "--scene", "1", "--phase", "5", "--export-png", "OUT"},
                     "--phase and --lesson do not go together"},
        BadArguments{"LessonWithoutExport",
                     {"--lesson", "LESSON", "--scene", "1"},
                     "--lesson and --scene make figures: give --export-csv, --export-png, "
                     "--export-svg or --export-values"},
        BadArguments{"PrintScaleWithoutPicture",
                     {"--png-scale", "2", "--export-svg", "OUT"},
                     "--png-scale goes with --export-png: it sets the picture's scale"},
        BadArguments{"PhaseTwice",
                     {"--phase", "5", "--export-png", "OUT", "--phase", "6"},
                     "--phase is given more than once: give one phase"}),
    test_support::CaseName());

// A command line and the result lines expected from it. The lines may stand in any order, and the
// output may hold others besides.
struct CircuitPrint {
  std::string name;
  QStringList arguments;
  // Lines the output must hold whole.
  std::vector<std::string> lines;
};

// Holds no state; the table below supplies the arguments and the lines.
class CircuitPrintTest : public ::testing::TestWithParam<CircuitPrint> {};

// The circuit's results as "name = value unit" lines on stdout, nothing on stderr,
// exit code 0; '.' as the separator (the model's texts ignore the locale, see
// tests/circuit).
TEST_P(CircuitPrintTest, PrintsTheResults) {
  const TRun run = RunProgram(GetParam().arguments);
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  for (const std::string& line : GetParam().lines) {
    // The line ends on both sides make the match a whole line, so a longer line that merely
    // contains the text does not count. The one put before the output lets its first line match as
    // well.
    EXPECT_NE(("\n" + run.Out).find("\n" + line + "\n"), std::string::npos) << line << "\n"
                                                                            << run.Out;
  }
  // Every line is "name = value".
  size_t start = 0;
  // Goes from one '\n' to the next. Text after the last '\n' is not looked at, and empty output
  // passes this loop, so it is the search above that demands results.
  for (size_t end = run.Out.find('\n'); end != std::string::npos;
       start = end + 1, end = run.Out.find('\n', start)) {
    const std::string line = run.Out.substr(start, end - start);
    const size_t equals = line.find(" = ");
    // The first space of the line must be the one in " = ", so a name is not empty and has no
    // spaces, while a value may have them, as in "note = over-corrected: the current leads". At
    // least one character must follow the " = ".
    EXPECT_TRUE(equals != std::string::npos && equals > 0 && line.find(' ') == equals &&
                equals + 3 < line.size())
        << line;
  }
}

// Motor: I = 230 / 50 = 4.60 A, so P = 4.6^2 * 40 = 846 W and Q = 4.6^2 * 30 = 635 var. Delivered
// less returned energy, 17.5 - 0.574 = 16.9 J, is P over one 20 ms cycle. CorrectedTo095: Q may be
// 846 * tan(18.2) = 278 var, so the capacitor supplies 357 var, which is 21.5 uF. GivenCapacitor:
// 60 uF supplies 997 var, more than the 635, so the current leads. Parallel60Hz: 3 A in R and 4 A
// in L make 5 A, and 3 / 5 = 0.600.
INSTANTIATE_TEST_SUITE_P(
    Table, CircuitPrintTest,
    ::testing::Values(CircuitPrint{"Motor",
                                   {"--supply", "230,50", "--load", "series:R=40,L=95.5m"},
                                   {"V_rms = 230 V", "V_peak = 325 V", "f = 50.0 Hz",
                                    "X_L = 30.0 \u03A9", "Z = 50.0 \u03A9", "I_rms = 4.60 A",
                                    "I_peak = 6.51 A", "phi = -36.9 \u00B0", "P = 846 W",
                                    "Q = 635 var", "S = 1058 VA", "PF = 0.800 lagging",
                                    "phase_slider = -37 \u00B0", "E_delivered_per_cycle = 17.5 J",
                                    "E_returned_per_cycle = 574 mJ", "E = 6.77 kWh"}},
                      CircuitPrint{"DefaultSupplyAndMicroSign",
                                   {"--load", "series:R=40,C=106.1\u00B5"},
                                   {"V_rms = 230 V", "X_C = 30.0 \u03A9", "phi = 36.9 \u00B0",
                                    "PF = 0.800 leading", "Q = -635 var"}},
                      CircuitPrint{"CorrectedTo095",
                                   {"--supply", "230,50", "--load", "series:R=40,L=95.5m",
                                    "--correct-pf", "0.95"},
                                   {"C_correction = 21.5 \u00B5F", "I_C_rms = 1.55 A",
                                    "I_rms = 3.87 A", "I_load_rms = 4.60 A", "Q = 278 var",
                                    "P = 846 W", "phi = -18.2 \u00B0", "PF_load = 0.800 lagging"}},
                      CircuitPrint{"GivenCapacitor",
                                   {"--load", "series:R=40,L=95.5m", "--correct-c", "60u"},
                                   {"PF = 0.919 leading", "phi = 23.2 \u00B0", "I_rms = 4.00 A",
                                    "note = over-corrected: the current leads"}},
                      CircuitPrint{"Parallel60Hz",
                                   {"--supply", "120,60", "--load", "parallel:R=40,L=79.6m"},
                                   {"f = 60.0 Hz", "I_rms = 5.00 A", "PF = 0.600 lagging"}}),
    test_support::CaseName());

// With an export option the files are those of the window at the slider's whole degree
// of the circuit's phase (-36.9 gives -37); the samples file says the circuit.
TEST(CommandLineTest, ExportsACircuitAtTheSlidersDegree) {
  QTemporaryDir dir;
  const QString csv = dir.filePath("motor.csv");
  const QString png = dir.filePath("motor.png");
  const TRun run = RunProgram({"--supply", "230,50", "--load", "series:R=40,L=95.5m",
                               "--export-csv", csv, "--export-png", png});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out + run.Err, "");
  // The circuit's own phase is -36.9, but the graphs can be drawn at whole degrees only, so the
  // window to compare with stands at -37.
  const TStartedWindow window(-37);
  EXPECT_EQ(exporttest::DifferingPixels(QImage(png), window.Frame(), 1), 0);
  const std::string samples = Contents(csv).toStdString();
  const std::string plain = SamplesCsv(window.Frame(), -37, SimSamplePeriod);
  for (const char* heading :
       {"\n# circuit: 230 V rms, 50.0 Hz; series load R = 40.0 \u03A9, L = 95.5 mH\n",
        "\n# circuit phase: -36.9 degrees, graphs at the slider's whole degree -37; power "
        "factor 0.800 lagging\n",
        "\n# 1 on the graphs = 325 V peak, 6.51 A peak\n"}) {
    // Each heading starts and ends with '\n', so it must fill its line or lines completely.
    EXPECT_NE(samples.find(heading), std::string::npos) << heading;
  }
  // The same samples as the window's, below a heading that has the circuit's lines more.
  const size_t table = samples.find("\nt,");
  // Without the table's header row, substr below would throw on npos instead of failing with a
  // clear message.
  ASSERT_NE(table, std::string::npos);
  EXPECT_EQ(samples.substr(table), plain.substr(plain.find("\nt,")));
}

// The Power Analysis window's table as CSV: per unit at a phase, in W, var and VA for a
// circuit; the measured column from the same samples as the window's.
TEST(CommandLineTest, ExportsTheValuesTable) {
  QTemporaryDir dir;
  const QString values = dir.filePath("values.csv");
  TRun run = RunProgram({"--phase", "-60", "--export-values", values});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const TStartedWindow window(-60);
  const std::string perUnit = Contents(values).toStdString();
  // The two columns come from different sources: the exact one from the phase alone, the measured
  // one from the samples in the window's channels.
  EXPECT_EQ(perUnit,
            ValuesTable(ExactPowerValues(-60), MeasuredPowerValues(window.Frame().Channels),
                        TValueUnits::vuPerUnit, TTableStyle::tsCsv));
  // cos(60) = 0.500, lagging because the phase is negative. The empty field after the name is the
  // unit, which a power factor does not have.
  EXPECT_NE(perUnit.find("\nPower factor,,0.500 lagging,0.500 lagging\n"), std::string::npos)
      << perUnit;

  run = RunProgram(
      {"--supply", "230,50", "--load", "series:R=40,L=95.5m", "--export-values", values});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const std::string circuit = Contents(values).toStdString();
  // The phase row shows both sources: -36.9 from the circuit and -37.0 measured on graphs drawn at
  // the whole degree. The other two texts stop early and leave open the decimals of P and the
  // measured voltage.
  for (const char* line : {"\nPhase \u03C6,\u00B0,-36.9,-37.0\n", "\nActive power P,W,846.",
                           "\nVoltage Vrms,V,230.000,"}) {
    EXPECT_NE(circuit.find(line), std::string::npos) << line << "\n" << circuit;
  }
}

// A lesson's scene: the files are those of the window set to the scene through its
// controls, and the samples file names the lesson and the scene. A bad lesson file
// gives the lesson's one message and exit code 2.
TEST(CommandLineTest, ExportsALessonScene) {
  QTemporaryDir dir;
  // The quotes in the name must survive the trip through the JSON file and come out again in the
  // heading and in the error message.
  TScene scene = StartupScene("Motor \"M1\"");
  scene.Phase = -37;
  scene.GraphCount = 2;
  scene.GridStyle = gsDotted;
  scene.TimePerDivItem = 4;
  scene.Channels[chCurrent].ScaleIndex = 8;
  scene.Channels[chCurrent].Position = 0.3;
  scene.Channels[chCurrent].Color = clLime;
  scene.Channels[chAverage].Display = false;
  scene.Channels[chReactivePart].GraphIndex = 0;
  scene.Channels[chVoltage].Name = "u(t)";
  scene.TriggerMode = tmNormal;
  scene.TriggerSource = chCurrent;
  scene.TriggerLevel = 0.2;
  TLesson lesson;
  // Scenes count from 1, so the changed scene is number 2. An index that is off by one would
  // export the start scene or be refused.
  lesson.Scenes = {StartupScene("Start"), scene};
  const QString file = dir.filePath("motor-lesson.json");
  // SaveText returns the reason of a failure, so an empty text means that the file was written.
  ASSERT_TRUE(SaveText(file, LessonJson(lesson)).isEmpty());
  const QString csv = dir.filePath("scene.csv");
  const QString png = dir.filePath("scene.png");
  const TRun run =
      RunProgram({"--lesson", file, "--scene", "2", "--export-csv", csv, "--export-png", png});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out + run.Err, "");

  const TStartedWindow window(scene.Phase);
  // Taken before the scene is recalled. The comparison further down then proves that the scene
  // changes the samples file, and that the match with the recalled window is not just a match with
  // the start-up state.
  const std::string plain = SamplesCsv(window.Frame(), scene.Phase, SimSamplePeriod);
  // Sets the frame's part of the scene; the phase was already set when the window was built.
  RecallFrameScene(*window.Form->AnalogGraphsFrame, scene);
  const std::string heading = "# lesson: motor-lesson.json, scene 2 \"Motor \"M1\"\"\n";
  EXPECT_EQ(Contents(csv).toStdString(),
            SamplesCsv(window.Frame(), scene.Phase, SimSamplePeriod, heading));
  EXPECT_NE(Contents(csv).toStdString(), plain);
  EXPECT_EQ(exporttest::DifferingPixels(QImage(png), window.Frame(), 1), 0);

  // The first text breaks off in the middle of the JSON. The second is the valid lesson with the
  // 12 characters "phase": -37 replaced, which occur in scene 2, so the message has to name that
  // scene. There the quotes of the scene's name are escaped, unlike in the samples heading.
  for (const auto& [text, message] :
       {std::pair<std::string, std::string>{"{\"format\": ", "bad.json: not JSON: "},
        {LessonJson(lesson).replace(LessonJson(lesson).find("\"phase\": -37"), 12,
                                    "\"phase\": 120"),
         "bad.json: scene 2 \"Motor \\\"M1\\\"\": \"phase\": 120 is out of range -90 to 90\n"}}) {
    // A folder of its own, so that the list of entries below shows at once whether the refused run
    // left something behind.
    QTemporaryDir badDir;
    const QString bad = badDir.filePath("bad.json");
    ASSERT_TRUE(SaveText(bad, text).isEmpty());
    const TRun refused =
        RunProgram({"--lesson", bad, "--scene", "2", "--export-csv", badDir.filePath("x.csv")});
    EXPECT_EQ(refused.Code, 2);
    // A match at position 0. For the broken JSON the expected text ends before the parser's own
    // reason, whose wording is left open.
    EXPECT_EQ(refused.Err.rfind("kelvane-simulator: " + message, 0), 0U) << refused.Err;
    EXPECT_EQ(Lines(refused.Err), 2) << refused.Err;
    EXPECT_EQ(Entries(badDir.path()), QStringList{"bad.json"});
  }
}

// The heading of the samples names the scene on one line whatever its name holds, and
// a lesson whose file name is not UTF-8 (Latin-1, say) is read by the bytes given.
TEST(CommandLineTest, LessonHeadingIsOneLineAndTheFileNameKeepsItsBytes) {
  QTemporaryDir dir;
  TLesson lesson;
  // A tab, an escape, a delete, the line breaks U+0085 and U+2028 and a carriage return. Each
  // becomes one space in the heading, so the three in a row before "end" give three spaces.
  lesson.Scenes = {StartupScene("Tab\there\x1B[1m\x7F\u0085\u2028end\rx")};
  // The byte E7 is a c with cedilla in Latin-1 but not valid UTF-8 by itself. A QString could not
  // carry it unchanged, so the path is a byte string and the file is written with fopen.
  const std::string path = QFile::encodeName(dir.path()).toStdString() + "/le\xE7on.json";
  const std::string text = LessonJson(lesson);
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  // The same request in both spellings, "--option value" and "--option=value", and with the scene
  // before and after the lesson: the order must not matter.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--lesson", path, "--scene", "1", "--export-csv", "x.csv"},
        std::vector<std::string>{"--export-csv", "x.csv", "--scene=1", "--lesson=" + path}}) {
    // Called in this process because RunProgram takes its arguments as QString, which would lose
    // the byte.
    const TCommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.Error, "");
    // The heading shows U+FFFD for the byte that cannot be decoded, so the samples file stays
    // valid UTF-8 although the file was opened by its real name.
    EXPECT_EQ(line.SceneHeading, "# lesson: le\uFFFDon.json, scene 1 \"Tab here [1m   end x\"\n");
  }
  // Qt does not list such a name, so the folder's removal would leave it.
  std::remove(path.c_str());
}

// A lesson that is a pipe or a link to a device is refused at once with one line naming
// it: the pipe is not opened (which would wait for a writer), the device not read.
TEST(CommandLineTest, ALessonThatIsAPipeOrALinkToADeviceIsRefusedAtOnce) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe.json");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // The link has an ordinary .json name, so the refusal must come from what the link leads to.
  // Reading /dev/zero would not come to an end.
  const QString link = dir.filePath("zero.json");
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
  for (const QString& lesson : {pipe, link}) {
    // If the program did wait for a writer or read on, the time limit in RunProgram would end it,
    // and the code would be -1 instead of 2.
    const TRun run =
        RunProgram({"--lesson", lesson, "--scene", "1", "--export-csv", dir.filePath("x.csv")});
    EXPECT_EQ(run.Code, 2) << lesson.toStdString();
    EXPECT_EQ(run.Err.rfind("kelvane-simulator: " + QFileInfo(lesson).fileName().toStdString() +
                                ": cannot be read: it is not a file but a device or a pipe\n",
                            0),
              0U)
        << run.Err;
  }
}

// A full device, a missing folder and a full disk (a file size limit) fail with one
// line naming the file and the reason and exit code 1; an existing target stays as it
// was and no temporary is left.
TEST(CommandLineTest, WriteFailuresExitWith1AndKeepTheTarget) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing/figure.png");
  const QString existing = dir.filePath("figure.png");
  // Content that is not a picture, so even a partly written PNG would be noticed.
  WriteContents(existing, "the picture of last week");

  // Linux offers /dev/full as a device that can be opened but refuses each write with "no space
  // left".
  const TRun full = RunProgram({"--export-csv", "/dev/full"});
  EXPECT_EQ(full.Code, 1);
  EXPECT_EQ(full.Err, "kelvane-simulator: cannot write '/dev/full': No space left on device\n");

  const TRun noFolder = RunProgram({"--export-png", missing});
  EXPECT_EQ(noFolder.Code, 1);
  EXPECT_EQ(Lines(noFolder.Err), 1);
  EXPECT_NE(noFolder.Err.find(missing.toStdString()), std::string::npos) << noFolder.Err;
  EXPECT_NE(noFolder.Err.find("No such file or directory"), std::string::npos) << noFolder.Err;

  // Both files are asked for in one run, so the failure of the first must not keep the second from
  // being tried and reported.
  const TRun diskFull = RunProgram(
      {"--export-png", existing, "--export-csv", dir.filePath("new.csv")}, WithoutDisplay(), [] {
        // The soft and the hard limit, 4096 bytes each: a write past that size fails in the child
        // as on a full disk.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, a
        // setting that survives the start of the program, it lets the write return the error "File
        // too large" for the program to report.
        std::signal(SIGXFSZ, SIG_IGN);
      });
  EXPECT_EQ(diskFull.Code, 1);
  // One line for each of the two files, and no usage line, since the arguments were right.
  EXPECT_EQ(Lines(diskFull.Err), 2) << diskFull.Err;
  EXPECT_NE(diskFull.Err.find("File too large"), std::string::npos) << diskFull.Err;
  EXPECT_EQ(Contents(existing), "the picture of last week");
  // Neither new.csv nor a temporary may be left, only the picture that was there before.
  EXPECT_EQ(Entries(dir.path()), QStringList{"figure.png"});
}

// Without a display the program says so in one line, with the way to run it under
// Xvfb, instead of Qt's abort: with no display named, and with one that cannot be
// opened.
TEST(CommandLineTest, NoDisplayIsOneClearLine) {
  // The first round names no display. The second names one with a number that no server is
  // expected to use, so the name is there but opening it fails.
  for (const QStringList& extra : {QStringList{}, QStringList{"DISPLAY=:4711"}}) {
    SCOPED_TRACE(extra.join(' ').toStdString());
    // Neither command line asks for an export, so both mean to open the window, which does need a
    // display.
    for (const QStringList& arguments : {QStringList{}, QStringList{"--phase", "30"}}) {
      const TRun run = RunProgram(arguments, WithoutDisplay(extra));
      EXPECT_EQ(run.Code, 1);
      // One line and exit code 1: the arguments are right, so no usage follows.
      EXPECT_EQ(Lines(run.Err), 1) << run.Err;
      EXPECT_NE(run.Err.find("graphical session"), std::string::npos) << run.Err;
      EXPECT_NE(run.Err.find("xvfb-run -a kelvane-simulator"), std::string::npos) << run.Err;
    }
  }
}

}  // namespace
