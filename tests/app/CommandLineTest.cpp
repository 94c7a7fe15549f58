// The real program run from the command line, with no display: the exports, the bad
// arguments, failed writes, and the start without a display.

#include <sys/resource.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ExportFiles.h"
#include "app/ExportTestSupport.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "export/SamplesCsv.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"
#include "support/CaseName.h"

namespace {

using exporttest::Contents;
using exporttest::Entries;
using exporttest::WriteContents;

struct TRun {
  int Code = -1;
  std::string Out;
  std::string Err;
};

// No display and no platform chosen, as on a server; `extra` adds variables. The
// system's messages (the reasons of failed writes) in English.
QProcessEnvironment WithoutDisplay(const QStringList& extra = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  environment.insert("LC_ALL", "C.UTF-8");
  for (const QString& assignment : extra) {
    environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
  }
  return environment;
}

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

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The main window started in this process at `phase`, to hold the files against.
struct TStartedWindow {
  std::unique_ptr<TKelvaneForm> Form;
  explicit TStartedWindow(int phase) {
    Application().Initialize();
    Form = std::make_unique<TKelvaneForm>();
    SetStartPhase(*Form, phase);
    Form->Show();
  }
  const TGraphsFrame& Frame() const { return *Form->AnalogGraphsFrame; }
};

TEST(CommandLineTest, ExportsBothFilesWithoutADisplay) {
  QTemporaryDir dir;
  const QString csv = dir.filePath("samples.csv");
  const QString png = dir.filePath("figure.png");
  for (const int phase : {60, -90}) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    const TRun run =
        RunProgram({"--phase", QString::number(phase), "--export-csv", csv, "--export-png", png});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out + run.Err, "");
    const TStartedWindow window(phase);
    EXPECT_EQ(Contents(csv).toStdString(), SamplesCsv(window.Frame(), phase, SimSamplePeriod));
    EXPECT_EQ(exporttest::DifferingPixels(QImage(png), window.Frame(), 1), 0);
  }
  // Without --phase the start-up phase, 0; the print scale doubles every pixel.
  ASSERT_EQ(RunProgram({"--export-png", png, "--png-scale", "2"}).Code, 0);
  const TStartedWindow window(0);
  EXPECT_EQ(exporttest::DifferingPixels(QImage(png), window.Frame(), 2), 0);
}

TEST(CommandLineTest, HelpAndVersion) {
  const TRun version = RunProgram({"--version"});
  EXPECT_EQ(version.Code, 0);
  EXPECT_EQ(version.Out, "Kelvane Simulator 1.0\n");
  const TRun help = RunProgram({"--help"});
  EXPECT_EQ(help.Code, 0);
  EXPECT_NE(help.Out.find("Usage: kelvane-simulator"), std::string::npos);
  EXPECT_NE(help.Out.find("--export-png FILE"), std::string::npos);
}

struct BadArguments {
  std::string name;
  QStringList arguments;
  std::string message;
};
using test_support::operator<<;

class BadArgumentsTest : public ::testing::TestWithParam<BadArguments> {};

// One line that names the argument, then the usage; exit code 2; nothing written.
TEST_P(BadArgumentsTest, NamesTheArgumentAndExitsWith2) {
  QTemporaryDir dir;
  QStringList arguments = GetParam().arguments;
  arguments.replaceInStrings("OUT", dir.filePath("out.png"));
  const TRun run = RunProgram(arguments);
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(Lines(run.Err), 2) << run.Err;
  EXPECT_EQ(run.Err.rfind("kelvane-simulator: ", 0), 0u) << run.Err;
  EXPECT_NE(run.Err.find(GetParam().message), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("\nUsage: kelvane-simulator"), std::string::npos) << run.Err;
  EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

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
        BadArguments{"PrintScale", {"--export-png", "OUT", "--png-scale", "3"}, "--png-scale '3'"}),
    test_support::CaseName());

// A full device, a missing folder and a full disk (a file size limit) fail with one
// line naming the file and the reason and exit code 1; an existing target stays as it
// was and no temporary is left.
TEST(CommandLineTest, WriteFailuresExitWith1AndKeepTheTarget) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing/figure.png");
  const QString existing = dir.filePath("figure.png");
  WriteContents(existing, "the picture of last week");

  const TRun full = RunProgram({"--export-csv", "/dev/full"});
  EXPECT_EQ(full.Code, 1);
  EXPECT_EQ(full.Err, "kelvane-simulator: cannot write '/dev/full': No space left on device\n");

  const TRun noFolder = RunProgram({"--export-png", missing});
  EXPECT_EQ(noFolder.Code, 1);
  EXPECT_EQ(Lines(noFolder.Err), 1);
  EXPECT_NE(noFolder.Err.find(missing.toStdString()), std::string::npos) << noFolder.Err;
  EXPECT_NE(noFolder.Err.find("No such file or directory"), std::string::npos) << noFolder.Err;

  const TRun diskFull = RunProgram(
      {"--export-png", existing, "--export-csv", dir.filePath("new.csv")}, WithoutDisplay(), [] {
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
      });
  EXPECT_EQ(diskFull.Code, 1);
  EXPECT_EQ(Lines(diskFull.Err), 2) << diskFull.Err;
  EXPECT_NE(diskFull.Err.find("File too large"), std::string::npos) << diskFull.Err;
  EXPECT_EQ(Contents(existing), "the picture of last week");
  EXPECT_EQ(Entries(dir.path()), QStringList{"figure.png"});
}

// Without a display the program says so in one line, with the way to run it under
// Xvfb, instead of Qt's abort: with no display named, and with one that cannot be
// opened.
TEST(CommandLineTest, NoDisplayIsOneClearLine) {
  for (const QStringList& extra : {QStringList{}, QStringList{"DISPLAY=:4711"}}) {
    SCOPED_TRACE(extra.join(' ').toStdString());
    for (const QStringList& arguments : {QStringList{}, QStringList{"--phase", "30"}}) {
      const TRun run = RunProgram(arguments, WithoutDisplay(extra));
      EXPECT_EQ(run.Code, 1);
      EXPECT_EQ(Lines(run.Err), 1) << run.Err;
      EXPECT_NE(run.Err.find("graphical session"), std::string::npos) << run.Err;
      EXPECT_NE(run.Err.find("xvfb-run -a kelvane-simulator"), std::string::npos) << run.Err;
    }
  }
}

}  // namespace
