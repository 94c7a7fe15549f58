// libFuzzer target for the circuit's value texts and the command line's circuit options:
// the input is up to four texts separated by NUL bytes, those of --supply, --load,
// --correct-pf and --correct-c, an empty one not given. The options are either refused
// with one message line that names an option, or make a circuit that solves and whose
// every result line is a number that reads back, then its unit. Each text read as a
// value with an SI prefix is refused or finite, and its SiText reads back to it within
// its three significant figures. A sanitizer report is a failure as well.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "circuit/Circuit.h"
#include "circuit/CircuitOptions.h"
#include "circuit/CircuitText.h"
#include "platform/NumText.h"

namespace {

void Require(bool holds) {
  if (!holds) {
    std::abort();
  }
}

// "-", or a number that reads back whole and is finite.
bool ReadsBack(std::string_view number, double& value) {
  if (number == "-") {
    return true;
  }
  const std::from_chars_result r =
      std::from_chars(number.data(), number.data() + number.size(), value);
  return r.ec == std::errc() && r.ptr == number.data() + number.size() && std::isfinite(value);
}

void CheckValueText(const std::string& text) {
  double value = 0.0;
  try {
    value = ReadSiValue(text);
  } catch (const EConvertError&) {
    return;
  }
  Require(std::isfinite(value));
  const TValueText written = SiText(value, "F");
  const std::string_view view = written.View();
  Require(view.ends_with("F"));
  const size_t space = view.find(' ');
  Require(space != std::string_view::npos);
  double read = 0.0;
  Require(ReadsBack(view.substr(0, space), read));
  // The prefix between the number and the unit; giga is written but not read.
  const std::string_view prefix = view.substr(space + 1, view.size() - space - 2);
  if (std::fabs(value) < 1e-300 || prefix == "G") {
    return;
  }
  const double back = ReadSiValue(std::string(view.substr(0, space)) + std::string(prefix));
  Require(std::fabs(back - value) <= 0.006 * std::fabs(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> fields;
  size_t from = 0;
  while (fields.size() < 4) {
    const size_t nul = input.find('\0', from);
    fields.emplace_back(input.substr(from, nul == std::string_view::npos ? nul : nul - from));
    if (nul == std::string_view::npos) {
      break;
    }
    from = nul + 1;
  }
  fields.resize(4);
  TCircuitOptionTexts texts;
  std::optional<std::string>* slots[] = {&texts.Supply, &texts.Load, &texts.CorrectPf,
                                         &texts.CorrectC};
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i].empty()) {
      *slots[i] = fields[i];
      CheckValueText(fields[i]);
    }
  }
  if (!texts.Any()) {
    return 0;
  }

  TCircuit circuit;
  const std::string message = ReadCircuitOptions(texts, circuit);
  if (!message.empty()) {
    Require(message.find('\n') == std::string::npos && message.find('\r') == std::string::npos);
    Require(message.starts_with("--") || message.starts_with("a circuit needs --load"));
    return 0;
  }
  TCircuitResults results;
  Require(static_cast<bool>(SolveCircuit(circuit, results)));
  TResultLines lines;
  lines.Fill(circuit, results);
  for (const TResultLine& line : lines) {
    if (line.Name == "note") {
      continue;
    }
    const std::string_view value = line.Value.View();
    double read = 0.0;
    Require(ReadsBack(value.substr(0, value.find(' ')), read));
  }
  Require(!CircuitDescription(circuit).empty());
  return 0;
}
