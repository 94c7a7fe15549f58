#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <charconv>
#include <system_error>

namespace {

constexpr int32_t kMinPhase = -90;
constexpr int32_t kMaxPhase = 90;

// A whole number with an optional sign and nothing else.
std::optional<int32_t> WholeNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') {
      return std::nullopt;
    }
  }
  int32_t value = 0;
  const std::from_chars_result r = std::from_chars(first, last, value);
  if (r.ec != std::errc() || r.ptr != last || first == last) {
    return std::nullopt;
  }
  return value;
}

// An option as the user wrote it: "-h" for one letter, "--name" otherwise.
std::string Dashed(const QString& name) {
  return (name.size() == 1 ? "-" : "--") + name.toStdString();
}

// The unknown option as the user wrote it ("-platform", "--frobnicate").
std::string AsWritten(const QString& name, const QStringList& arguments) {
  for (const QString& argument : arguments) {
    QString option = argument.section('=', 0, 0);
    if (option.startsWith('-') && QString(option).remove(QRegularExpression("^-+")) == name) {
      return option.toStdString();
    }
  }
  return Dashed(name);
}

TCommandLine Fail(std::string message) {
  TCommandLine line;
  line.Action = TCommandAction::caError;
  line.Error = std::move(message);
  return line;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  QCommandLineParser parser;
  // "-phase 60" reads as "--phase 60", not as the letters p, h, a, s, e.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"v", "version"});
  const QCommandLineOption phase("phase", {}, "DEG");
  const QCommandLineOption csv("export-csv", {}, "FILE");
  const QCommandLineOption png("export-png", {}, "FILE");
  const QCommandLineOption scale("png-scale", {}, "N");
  parser.addOptions({help, version, phase, csv, png, scale});

  QStringList list{"kelvane-simulator"};
  for (const std::string& argument : arguments) {
    list << QString::fromStdString(argument);
  }
  if (!parser.parse(list)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      return Fail("unknown option '" + AsWritten(unknown.first(), list) + "'");
    }
    // A missing value: Qt names the option ("Missing value after '--phase'.").
    QString message = parser.errorText();
    if (message.endsWith('.')) {
      message.chop(1);
    }
    if (!message.isEmpty()) {
      message[0] = message[0].toLower();
    }
    return Fail(message.toStdString());
  }
  if (!parser.positionalArguments().isEmpty()) {
    return Fail("unexpected argument '" + parser.positionalArguments().first().toStdString() + "'");
  }

  TCommandLine line;
  if (parser.isSet(help)) {
    line.Action = TCommandAction::caHelp;
    return line;
  }
  if (parser.isSet(version)) {
    line.Action = TCommandAction::caVersion;
    return line;
  }
  if (parser.isSet(phase)) {
    const std::string text = parser.value(phase).toStdString();
    const std::optional<int32_t> degrees = WholeNumber(text);
    if (!degrees || *degrees < kMinPhase || *degrees > kMaxPhase) {
      return Fail("--phase '" + text +
                  "': the phase must be a whole number of degrees from -90 to 90");
    }
    line.Phase = degrees;
  }
  for (const auto& [option, file] :
       {std::pair{&csv, &line.CsvFile}, std::pair{&png, &line.PngFile}}) {
    if (parser.isSet(*option)) {
      *file = parser.value(*option).toStdString();
      if (file->empty()) {
        return Fail(Dashed(option->names().first()) + ": the file name is empty");
      }
    }
  }
  if (parser.isSet(scale)) {
    const std::string text = parser.value(scale).toStdString();
    const std::optional<int32_t> factor = WholeNumber(text);
    if (!factor || (*factor != 1 && *factor != 2)) {
      return Fail("--png-scale '" + text + "': the scale must be 1 or 2");
    }
    line.PngScale = *factor;
  }
  return line;
}

std::string UsageLine() {
  return "Usage: kelvane-simulator [--phase DEG] [--export-csv FILE] [--export-png FILE] "
         "[--png-scale 1|2] [--help] [--version]";
}

std::string HelpText() {
  // Laid out as help2man reads it for the manual page: the paragraphs before "Options:"
  // make the description, "Exit status:" a subsection of the options, "Examples:" a
  // section of its own with each command followed by what it does, indented as the
  // options' descriptions are.
  return UsageLine() +
         "\n"
         "\n"
         "Simulates the power in a single-phase AC circuit and shows it on an\n"
         "oscilloscope-style frame. Without options it opens its window.\n"
         "\n"
         "With --export-csv or --export-png the program computes the graphs as the window\n"
         "shows them right after start at the given phase, writes the files and exits\n"
         "without opening a window; it needs no display.\n"
         "\n"
         "Options:\n"
         "  --phase DEG         phase difference between voltage and current, a whole\n"
         "                      number of degrees from -90 to 90 (default 0)\n"
         "  --export-csv FILE   write the samples of the seven signals as CSV and exit\n"
         "  --export-png FILE   write the three graphs as a PNG picture and exit\n"
         "  --png-scale N       1 (default) or 2: each pixel of the picture doubled, for print\n"
         "  -h, --help          show this text and exit\n"
         "  -v, --version       show the program's name and version and exit\n"
         "\n"
         "Exit status:\n"
         "  0                   done\n"
         "  1                   a file could not be written, or no display\n"
         "  2                   a bad argument\n"
         "\n"
         "Examples:\n"
         "  kelvane-simulator --phase 60 --export-png phase-60.png --png-scale 2\n"
         "                      a figure for a worksheet: the three graphs at a phase\n"
         "                      of 60 degrees, at print size\n"
         "  kelvane-simulator --phase -30 --export-csv phase-30.csv\n"
         "                      the samples of the seven signals at -30 degrees, for a\n"
         "                      spreadsheet\n";
}
