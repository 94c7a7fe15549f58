/*
 * Turns the option texts into a circuit that is known to solve, or into one line of fault.
 * ReadCircuitOptions first checks which options go together, then has the supply, the load and the
 * correction read into a local circuit, stopping at the first fault. The readers judge only the
 * form of the text; ranges and electrical faults are left to SolveCircuit, and SourceOf traces its
 * fault back to an option. The caller's circuit is assigned last, so a failure on the way leaves
 * it alone.
 */
#include "circuit/CircuitOptions.h"

#include <string_view>

#include "circuit/CircuitText.h"
#include "platform/NumText.h"

namespace {

// "--load 'series:R=40,L=x': <reason>", with each control character of the user's text
// (a line break, say) shown as '?', so that the message stays one line.
std::string Fault(std::string_view option, const std::string& text, std::string_view reason) {
  std::string message = std::string(option) + " '" + text + "': " + std::string(reason);
  // Runs over the finished message because the reason may quote the user's text too. Without the
  // cast, bytes of UTF-8 letters would be negative where char is signed, and would turn into '?'.
  for (char& c : message) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
      c = '?';
    }
  }
  return message;
}

constexpr std::string_view kNotANumber = "not a number with an optional prefix (p n u m k M)";

// Each reader returns the message of its fault, or an empty one. A value that is no
// number raises EConvertError, caught here.
std::string ReadSupply(const std::string& text, TSupply& supply) {
  const size_t comma = text.find(',');
  const std::string_view reason = "give the rms voltage and the frequency as VRMS,HZ, e.g. 230,50";
  // Exactly one comma passes: "230" and "230,50,1" are both refused.
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
    return Fault("--supply", text, reason);
  }
  try {
    supply.VoltageRms = ReadSiValue(std::string_view(text).substr(0, comma));
    supply.Frequency = ReadSiValue(std::string_view(text).substr(comma + 1));
  } catch (const EConvertError&) {
    return Fault("--supply", text, reason);
  }
  return {};
}

std::string ReadLoad(const std::string& text, TLoad& load) {
  const size_t colon = text.find(':');
  const std::string_view kind = std::string_view(text).substr(0, colon);
  // Without a colon, `kind` is the whole text, so a bare "series" would match; the test for the
  // colon refuses it.
  if (colon == std::string::npos || (kind != "series" && kind != "parallel")) {
    return Fault("--load", text,
                 "give the kind, series or parallel, then a colon and the elements, e.g. "
                 "series:R=40,L=95.5m");
  }
  // Empties all three elements, which the test for repeats below relies on.
  load = TLoad();
  load.Kind = kind == "series" ? TLoadKind::lkSeries : TLoadKind::lkParallel;
  // No elements at all is the solver's fault to name ("needs at least one of R, L and C").
  std::string_view rest = std::string_view(text).substr(colon + 1);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view element = rest.substr(0, comma);
    if (element.empty()) {
      return Fault("--load", text,
                   "an element is empty: give R=, L= and C= with values between single commas");
    }
    std::optional<double>* slot = nullptr;
    // The length is tested first, as a lone "R" has no second character. Letters match in upper
    // case only, so "r=40" finds no slot.
    if (element.size() >= 2 && element[1] == '=') {
      slot = element[0] == 'R'   ? &load.Resistance
             : element[0] == 'L' ? &load.Inductance
             : element[0] == 'C' ? &load.Capacitance
                                 : nullptr;
    }
    if (slot == nullptr) {
      return Fault("--load", text,
                   "'" + std::string(element) + "' is not R=, L= or C= with a value");
    }
    // A filled slot marks a letter already seen: "R=40,R=50" is refused instead of the last value
    // winning.
    if (*slot) {
      return Fault("--load", text, std::string(1, element[0]) + " is given twice");
    }
    try {
      *slot = ReadSiValue(element.substr(2));
    } catch (const EConvertError&) {
      return Fault("--load", text, std::string(1, element[0]) + " is " + std::string(kNotANumber));
    }
    if (comma == std::string_view::npos) {
      break;
    }
    rest = rest.substr(comma + 1);
    // After "R=40," nothing is left, which the loop's condition would take for a normal end, so
    // the trailing comma is caught here.
    if (rest.empty()) {
      return Fault("--load", text,
                   "an element is empty: give R=, L= and C= with values between single commas");
    }
  }
  return {};
}

// The option whose text a fault of the solved circuit concerns, among those given; the
// load, which is always given, for the faults of the load and of the power it takes.
const std::optional<std::string>& SourceOf(TCircuitFault fault, const TCircuitOptionTexts& texts,
                                           std::string_view& option) {
  // A case picks its option only when that was given, because the caller dereferences the text
  // returned. The rest fall through to the load.
  switch (fault) {
    case TCircuitFault::cfVoltage:
    case TCircuitFault::cfFrequency:
      if (texts.Supply) {
        option = "--supply";
        return texts.Supply;
      }
      break;
    case TCircuitFault::cfCapacitance:
    case TCircuitFault::cfNoSupplyCurrent:
      if (texts.CorrectC) {
        option = "--correct-c";
        return texts.CorrectC;
      }
      break;
    case TCircuitFault::cfTargetRange:
    case TCircuitFault::cfTargetBelowLoad:
    case TCircuitFault::cfNoActivePower:
      if (texts.CorrectPf) {
        option = "--correct-pf";
        return texts.CorrectPf;
      }
      break;
    default:
      break;
  }
  option = "--load";
  return texts.Load;
}

}  // namespace

std::string ReadCircuitOptions(const TCircuitOptionTexts& texts, TCircuit& circuit) {
  // Refused up front, since the loop below would let the capacitor overwrite the target.
  if (texts.CorrectPf && texts.CorrectC) {
    return "--correct-pf and --correct-c do not go together: give the capacitor or the target";
  }
  if (!texts.Load) {
    return "a circuit needs --load, e.g. --load series:R=40,L=95.5m";
  }
  TCircuit read;
  read.Supply = kSupplyPresets[0].Supply;
  if (texts.Supply) {
    if (std::string fault = ReadSupply(*texts.Supply, read.Supply); !fault.empty()) {
      return fault;
    }
  }
  if (std::string fault = ReadLoad(*texts.Load, read.Load); !fault.empty()) {
    return fault;
  }
  const struct {
    const std::optional<std::string>& text;
    TCorrectionKind kind;
    std::string_view option;
  } corrections[] = {{texts.CorrectPf, TCorrectionKind::ckPowerFactor, "--correct-pf"},
                     {texts.CorrectC, TCorrectionKind::ckCapacitance, "--correct-c"}};
  for (const auto& correction : corrections) {
    if (correction.text) {
      try {
        // Any number is accepted here: a target of 0.3 is read, then refused by SolveCircuit as
        // out of range.
        read.Correction = {correction.kind, ReadSiValue(*correction.text)};
      } catch (const EConvertError&) {
        return Fault(correction.option, *correction.text, kNotANumber);
      }
    }
  }
  // Solved only as a check; the results are dropped.
  TCircuitResults results;
  if (const TCircuitCheck check = SolveCircuit(read, results); !check) {
    std::string_view option;
    // The test for --load at the top ensures that `source` holds a text even when SourceOf falls
    // back to the load.
    const std::optional<std::string>& source = SourceOf(check.Fault, texts, option);
    return Fault(option, *source, check.Message());
  }
  circuit = read;
  return {};
}
