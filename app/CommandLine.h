#pragma once
// The program's command line. Without arguments the program opens its window as
// always; the options make figures and sample files for worksheets without a window:
//
//   kelvane-simulator [--phase DEG] [--export-csv FILE] [--export-png FILE]
//                     [--png-scale 1-4] [--annotate] [--export-svg FILE]
//                     [--export-values FILE] [--help] [--version]
//   kelvane-simulator --lesson FILE --scene N [export options]
//   kelvane-simulator [--supply VRMS,HZ] --load KIND:ELEMENTS
//                     [--correct-pf PF | --correct-c FARADS] [export options]
//
// With a circuit and no export option the program prints the circuit's results, one
// "name = value unit" a line; with an export option it writes the figures at the
// phase slider's whole degree of the circuit's phase.
//
// It is read before the application object exists, since an export chooses Qt's
// platform (offscreen) and a window needs a display.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "circuit/Circuit.h"
#include "lesson/Lesson.h"

enum class TCommandAction { caRun, caHelp, caVersion, caError };

struct TCommandLine {
  TCommandAction Action = TCommandAction::caRun;
  // The phase the window starts at or the exports are made at, -90 to 90 degrees.
  std::optional<int32_t> Phase;
  // The circuit of --supply, --load and --correct-*, checked: it solves.
  std::optional<TCircuit> Circuit;
  // The scene of --lesson and --scene, read and checked, and the heading line that names
  // the lesson and the scene.
  std::optional<TScene> Scene;
  std::string SceneHeading;
  std::string CsvFile;     // empty: no samples file
  std::string PngFile;     // empty: no picture
  std::string SvgFile;     // empty: no drawing
  std::string ValuesFile;  // empty: no table of the power analysis
  int32_t PngScale = 1;
  // The picture with its legend, time per division, phase and circuit around it.
  bool Annotate = false;
  // For Error: one line naming the argument at fault.
  std::string Error;

  bool Exports() const {
    return !CsvFile.empty() || !PngFile.empty() || !SvgFile.empty() || !ValuesFile.empty();
  }
};

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // a file could not be written; no display
inline constexpr int kExitBadArguments = 2;

// Reads the arguments after the program's name, as the system gives them (UTF-8; a
// lesson's file name may be in other bytes, which are kept).
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// "Usage: kelvane-simulator [--phase DEG] ..." on one line.
std::string UsageLine();
// What --help prints: the usage, each option, the exit codes and examples.
std::string HelpText();
