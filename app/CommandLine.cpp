/*
 * Turns the program's arguments into one TCommandLine and holds the texts of the usage and the
 * help. ParseCommandLine lets Qt's parser split the arguments, then checks the options in a fixed
 * order and stops at the first fault, which Fail wraps as a caError result. The order matters: the
 * phase is read before the circuit, and the phase, the circuit and the export files before the
 * lesson, because ReadCircuit and ReadScene look at what `line` already holds to refuse
 * combinations. Both return a message that is empty on success.
 */
#include "app/CommandLine.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <system_error>

#include "circuit/CircuitOptions.h"
#include "export/GraphsPicture.h"
#include "platform/NumText.h"
#include "simulation/Simulation.h"

namespace {

// A whole number with an optional sign and nothing else.
std::optional<int32_t> WholeNumber(const std::string& text) {
  // std::from_chars takes a minus but no plus, so a leading plus is skipped by hand. What follows
  // must not be a minus then, or "+-5" would read as -5.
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
  // All of the text must be used up: "60x" stops at the x and "12.5" at the point, so both give
  // nullopt. A number too large for int32_t sets r.ec and is refused as well, not cut down.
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
  // Qt reports an unknown option without its dashes, so the arguments are searched for the one
  // that gives this name once its dashes and any "=value" are cut off: "--frobnicate=3" is
  // compared as "frobnicate" and returned as "--frobnicate". The first match wins.
  for (const QString& argument : arguments) {
    QString option = argument.section('=', 0, 0);
    if (option.startsWith('-') && QString(option).remove(QRegularExpression("^-+")) == name) {
      return option.toStdString();
    }
  }
  return Dashed(name);
}

// The bytes the user gave as the value of the option `name` (its last one): a file's
// name as the file system has it. The parser's text loses the bytes that are not UTF-8
// (a name written in Latin-1), so the value is looked up among the arguments as given,
// "--name VALUE" or "--name=VALUE".
std::string GivenBytes(const std::vector<std::string>& arguments, std::string_view name,
                       const QString& value) {
  // Runs from the last argument to the first, since the parser's value() also gives the last of
  // repeated options. The test decrements the unsigned index after comparing it, so the loop ends
  // at 0 without wrapping into the body.
  for (size_t i = arguments.size(); i-- > 0;) {
    std::string_view option = arguments[i];
    // Counts the leading dashes, at most two: "--lesson" gives 2, "-lesson" 1 and a plain word 0.
    // The option's size bounds the case where find_first_not_of finds nothing but dashes and
    // returns npos.
    const size_t dashes = std::min({option.find_first_not_of('-'), option.size(), size_t{2}});
    if (dashes == 0) {
      continue;
    }
    option.remove_prefix(dashes);
    // The raw bytes go through the same conversion that built the parser's list, so a name with
    // bytes lost in it still compares equal to `value`, while the untouched bytes are what is
    // returned.
    if (option == name && i + 1 < arguments.size() &&
        QString::fromStdString(arguments[i + 1]) == value) {
      return arguments[i + 1];
    }
    // The form with an equals sign: for "lesson=a.json" and the name "lesson", character 6 is the
    // '=' and the value starts at 7. Without the test for '=', a longer option that merely begins
    // with the name would match.
    if (option.size() > name.size() && option.substr(0, name.size()) == name &&
        option[name.size()] == '=' &&
        QString::fromStdString(std::string(option.substr(name.size() + 1))) == value) {
      return std::string(option.substr(name.size() + 1));
    }
  }
  return value.toStdString();
}

// Starts from a fresh TCommandLine, so nothing read before the fault reaches the caller beside the
// error.
TCommandLine Fail(std::string message) {
  TCommandLine line;
  line.Action = TCommandAction::caError;
  line.Error = std::move(message);
  return line;
}

// Reads the four circuit options into `line.Circuit` and returns the message of the fault, or an
// empty one. On a fault `line` is left as it was.
std::string ReadCircuit(const QCommandLineParser& parser, const QCommandLineOption& supply,
                        const QCommandLineOption& load, const QCommandLineOption& correctPf,
                        const QCommandLineOption& correctC, TCommandLine& line) {
  if (line.Phase) {
    return "--phase and a circuit do not go together: the circuit sets the phase";
  }
  // Keeps an option that is absent (nullopt) apart from one given with an empty value (an empty
  // string), which parser.value() alone would not tell from each other.
  const auto text = [&parser](const QCommandLineOption& option) -> std::optional<std::string> {
    if (!parser.isSet(option)) {
      return std::nullopt;
    }
    return parser.value(option).toStdString();
  };
  // Filled by position, so the order here has to follow the order of the fields in
  // TCircuitOptionTexts.
  const TCircuitOptionTexts texts{text(supply), text(load), text(correctPf), text(correctC)};
  TCircuit circuit;
  std::string fault = ReadCircuitOptions(texts, circuit);
  if (fault.empty()) {
    line.Circuit = circuit;
  }
  return fault;
}

// The scene of --lesson FILE --scene N into `line`; returns the message of the first
// fault, or an empty one.
std::string ReadScene(const std::string& file, const std::string& number, TCommandLine& line) {
  // At most one of the two is set here, because ReadCircuit refuses a circuit beside --phase; the
  // message names the one that is.
  if (line.Phase || line.Circuit) {
    return std::string(line.Phase ? "--phase" : "a circuit") +
           " and --lesson do not go together: the scene sets the phase";
  }
  if (!line.Exports()) {
    return "--lesson and --scene make figures: give --export-csv, --export-png, --export-svg or "
           "--export-values";
  }
  // Settles only that the text is a number, before the file is opened. Whether the lesson has such
  // a scene can be told only after reading it, in CheckSceneNumber below.
  const std::optional<int32_t> scene = WholeNumber(number);
  if (!scene) {
    return "--scene '" + number + "': the scene is a whole number from 1";
  }
  const TLessonRead read = ReadLessonFile(file);
  if (!read.Lesson) {
    return read.Error;
  }
  // The file's name without its folders, for the messages and the heading. The bytes are decoded
  // as the file system's names are, since they need not be UTF-8.
  const std::string name =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(file))).fileName().toStdString();
  if (std::string fault = CheckSceneNumber(name, *read.Lesson, *scene); !fault.empty()) {
    return fault;
  }
  // Scenes count from 1 for the user and from 0 in the vector, so scene 2 is element 1. The number
  // has passed CheckSceneNumber by now. The scene keeps its name as written; only the heading
  // below gets the cleaned one.
  line.Scene = read.Lesson->Scenes.at(static_cast<size_t>(*scene) - 1);
  // The heading stays one line whatever the scene's name holds: line breaks and every
  // other control character (a tab, an escape, the line separators of Unicode) become
  // spaces.
  QString heading = QString::fromStdString(line.Scene->Name);
  for (QChar& c : heading) {
    if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
        c.category() == QChar::Separator_Paragraph) {
      c = u' ';
    }
  }
  const std::string shown = heading.toStdString();
  // For scene 2 named Motor in power-factor.json this gives: # lesson: power-factor.json, scene 2
  // "Motor", with the line break at its end included.
  line.SceneHeading =
      "# lesson: " + name + ", scene " + std::to_string(*scene) + " \"" + shown + "\"\n";
  return {};
}

}  // namespace

// Faults of the syntax come first, then --help and --version, then the values and how the options
// combine. So "--help --phase 999" shows the help, while "--help --frobnicate" is an error.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  QCommandLineParser parser;
  // "-phase 60" reads as "--phase 60", not as the letters p, h, a, s, e.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"v", "version"});
  // The third argument names the value, and a name that is not empty is what makes Qt expect one.
  // Options declared without it, such as --annotate, are plain switches.
  const QCommandLineOption phase("phase", {}, "DEG");
  const QCommandLineOption csv("export-csv", {}, "FILE");
  const QCommandLineOption png("export-png", {}, "FILE");
  const QCommandLineOption scale("png-scale", {}, "N");
  const QCommandLineOption svg("export-svg", {}, "FILE");
  const QCommandLineOption annotate("annotate");
  const QCommandLineOption values("export-values", {}, "FILE");
  const QCommandLineOption supply("supply", {}, "VRMS,HZ");
  const QCommandLineOption load("load", {}, "KIND:ELEMENTS");
  const QCommandLineOption correctPf("correct-pf", {}, "PF");
  const QCommandLineOption correctC("correct-c", {}, "FARADS");
  const QCommandLineOption lesson("lesson", {}, "FILE");
  const QCommandLineOption scene("scene", {}, "N");
  parser.addOptions({help, version, phase, csv, png, scale, svg, annotate, values, supply, load,
                     correctPf, correctC, lesson, scene});

  // Qt takes the first entry of the list for the program's name and skips it. `arguments` starts
  // after that name, so one is put in front; otherwise the first real argument would be lost.
  QStringList list{"kelvane-simulator"};
  for (const std::string& argument : arguments) {
    list << QString::fromStdString(argument);
  }
  // parse() reports a fault through its result, whereas QCommandLineParser::process() would print
  // a message and end the program itself.
  if (!parser.parse(list)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      return Fail("unknown option '" + AsWritten(unknown.first(), list) + "'");
    }
    // A missing value: Qt names the option ("Missing value after '--phase'.").
    QString message = parser.errorText();
    // Fits Qt's sentence to the style of the other messages: "Missing value after '--phase'."
    // becomes "missing value after '--phase'".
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
  // value() would quietly take the last of several phases, so a repeated --phase is refused. The
  // other options with a value do go by their last one.
  if (parser.values(phase).size() > 1) {
    return Fail("--phase is given more than once: give one phase");
  }
  if (parser.isSet(phase)) {
    const std::string text = parser.value(phase).toStdString();
    const std::optional<int32_t> degrees = WholeNumber(text);
    // Text that is no whole number, such as "abc", leaves `degrees` empty and is caught before it
    // is dereferenced.
    if (!degrees || *degrees < kMinPhase || *degrees > kMaxPhase) {
      return Fail("--phase '" + text +
                  "': the phase must be a whole number of degrees from -90 to 90");
    }
    line.Phase = degrees;
  }
  // Pairs each export option with the field of `line` it fills, so that all four get the same
  // checks. A new export to a file needs its pair here and its field in TCommandLine::Exports().
  for (const auto& [option, file] :
       {std::pair{&csv, &line.CsvFile}, std::pair{&png, &line.PngFile},
        std::pair{&svg, &line.SvgFile}, std::pair{&values, &line.ValuesFile}}) {
    if (parser.isSet(*option)) {
      *file = parser.value(*option).toStdString();
      // An empty field means "no such export" in TCommandLine, so "--export-csv=" would otherwise
      // pass as if the option had not been given.
      if (file->empty()) {
        return Fail(Dashed(option->names().first()) + ": the file name is empty");
      }
    }
  }
  if (parser.isSet(scale)) {
    if (!parser.isSet(png)) {
      return Fail("--png-scale goes with --export-png: it sets the picture's scale");
    }
    const std::string text = parser.value(scale).toStdString();
    const std::optional<int32_t> factor = WholeNumber(text);
    // The message takes the upper limit from kMaxPictureScale, but the usage and the help write it
    // out as 4, so a change of the limit has to be carried there by hand.
    if (!factor || *factor < 1 || *factor > kMaxPictureScale) {
      return Fail("--png-scale '" + text + "': the scale must be a whole number from 1 to " +
                  std::to_string(kMaxPictureScale));
    }
    line.PngScale = *factor;
  }
  if (parser.isSet(annotate)) {
    if (!parser.isSet(png)) {
      return Fail("--annotate goes with --export-png: it adds the legend to the picture");
    }
    line.Annotate = true;
  }
  // Any one of the four is enough to ask for a circuit; whether those given make a complete one is
  // left to ReadCircuitOptions.
  if (parser.isSet(supply) || parser.isSet(load) || parser.isSet(correctPf) ||
      parser.isSet(correctC)) {
    if (std::string fault = ReadCircuit(parser, supply, load, correctPf, correctC, line);
        !fault.empty()) {
      return Fail(std::move(fault));
    }
  }
  // True when exactly one of the two is given; the message then asks for the other.
  if (parser.isSet(lesson) != parser.isSet(scene)) {
    return Fail(parser.isSet(lesson) ? "--lesson needs --scene N, the scene's number from 1"
                                     : "--scene needs --lesson FILE");
  }
  if (parser.isSet(lesson)) {
    // The file goes by its bytes as given, because parser.value() may have lost some of them and
    // the file would then not be found.
    if (std::string fault = ReadScene(GivenBytes(arguments, "lesson", parser.value(lesson)),
                                      parser.value(scene).toStdString(), line);
        !fault.empty()) {
      return Fail(std::move(fault));
    }
  }
  // Action is still caRun here, its default; whether that means a window, an export or a printed
  // circuit follows from the other fields.
  return line;
}

// HelpText begins with this same line, so an option added here shows in both places.
std::string UsageLine() {
  return "Usage: kelvane-simulator [--phase DEG | --supply VRMS,HZ --load KIND:ELEMENTS "
         "[--correct-pf PF | --correct-c FARADS] | --lesson FILE --scene N] [--export-csv FILE] "
         "[--export-png FILE] [--png-scale 1-4] [--annotate] [--export-svg FILE] "
         "[--export-values FILE] [--help] [--version]";
}

// The ranges and defaults in the text are written out by hand and have to be kept in step with the
// checks in ParseCommandLine.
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
         "With --export-csv, --export-png or --export-svg the program computes the graphs\n"
         "as the window shows them right after start at the given phase, writes the files\n"
         "and exits without opening a window; it needs no display.\n"
         "\n"
         "Options:\n"
         "  --phase DEG         phase difference between voltage and current, a whole\n"
         "                      number of degrees from -90 to 90 (default 0)\n"
         "  --export-csv FILE   write the samples of the seven signals as CSV and exit\n"
         "  --export-png FILE   write the three graphs as a PNG picture and exit\n"
         "  --png-scale N       with --export-png: 1 (default) to 4, the picture drawn at\n"
         "                      N times its size, with lines and text N times as thick,\n"
         "                      for print; tagged 96 x N dots per inch, so it prints at\n"
         "                      the same size\n"
         "  --annotate          with --export-png: the picture with a legend below it\n"
         "                      (each shown channel's colour, name and scale per\n"
         "                      division), the time per division, the phase and the\n"
         "                      circuit\n"
         "  --export-svg FILE   write the graphs with the same legend as an SVG drawing\n"
         "                      (lines and text that stay sharp at any zoom) and exit\n"
         "  --export-values FILE  write the Power Analysis window's table (phase, P, Q, S,\n"
         "                      power factor, Vrms, Irms; exact and measured) as CSV\n"
         "                      and exit; in the circuit's units with a circuit\n"
         "  --supply VRMS,HZ    a circuit's supply: rms voltage (1 to 100k) and frequency\n"
         "                      (0.1 to 10k), e.g. 230,50 (the default with --load)\n"
         "  --load KIND:ELEMENTS  the load, KIND series or parallel, ELEMENTS a comma list\n"
         "                      of R=, L=, C= in ohm, H and F with an optional prefix\n"
         "                      p n u m k M, e.g. series:R=40,L=95.5m\n"
         "  --correct-pf PF     a capacitor across the load that raises a lagging power\n"
         "                      factor to PF, 0.50 to 1.00\n"
         "  --correct-c FARADS  a given capacitor across the load, e.g. 60u\n"
         "  --lesson FILE       a lesson file (JSON) whose scene the exports show\n"
         "  --scene N           the lesson's scene, numbered from 1\n"
         "  -h, --help          show this text and exit\n"
         "  -v, --version       show the program's name and version and exit\n"
         "\n"
         "Exit status:\n"
         "  0                   done\n"
         "  1                   a file could not be written, or no display\n"
         "  2                   a bad argument\n"
         "\n"
         "With a circuit (--load, and --supply, --correct-pf or --correct-c) and no export\n"
         "option it prints the circuit's results, one 'name = value unit' a line, and\n"
         "exits; with an export option the graphs stand at the phase slider's whole\n"
         "degree of the circuit's phase. --phase and a circuit do not go together.\n"
         "\n"
         "Examples:\n"
         "  kelvane-simulator --phase 60 --export-png phase-60.png --png-scale 2\n"
         "                      a figure for a worksheet: the three graphs at a phase\n"
         "                      of 60 degrees, at print size\n"
         "  kelvane-simulator --phase -60 --annotate --png-scale 2 --export-png fig.png\n"
         "                      a figure for a lab report: the graphs at -60 degrees\n"
         "                      with their legend and the phase, at print size\n"
         "  kelvane-simulator --phase -60 --export-svg fig.svg\n"
         "                      the same figure as a drawing for a document\n"
         "  kelvane-simulator --phase -30 --export-csv phase-30.csv\n"
         "                      the samples of the seven signals at -30 degrees, for a\n"
         "                      spreadsheet\n"
         "  kelvane-simulator --supply 230,50 --load series:R=40,L=95.5m --correct-pf 0.95\n"
         "                      a motor of 40 ohm and 95.5 mH on 230 V, 50 Hz, corrected\n"
         "                      to a power factor of 0.95\n"
         "  kelvane-simulator --lesson power-factor.json --scene 2 --export-png motor.png\n"
         "                      the graphs of a lesson's second scene, set up as the\n"
         "                      lesson says\n";
}
