#pragma once
// The circuit's command-line options as the user typed them, read into a circuit and
// solved: --supply VRMS,HZ, --load KIND:ELEMENTS, --correct-pf PF and --correct-c
// FARADS. A fault is one line that names the option, the text given and what is wrong:
// "--load 'series:R=40,L=x': L is not a number with an optional prefix (p n u m k M)".
//
// The load's elements are a comma list without empty elements: "series:R=40," and
// "series:,R=40" are refused alike.

#include <optional>
#include <string>

#include "circuit/Circuit.h"

// The texts of the options; an option not given is empty.
struct TCircuitOptionTexts {
  std::optional<std::string> Supply;
  std::optional<std::string> Load;
  std::optional<std::string> CorrectPf;
  std::optional<std::string> CorrectC;

  bool Any() const { return Supply || Load || CorrectPf || CorrectC; }
};

// Reads and solves the circuit of the options (230 V, 50 Hz without --supply). Returns
// an empty text and sets `circuit` when it solves; otherwise the line of the first
// fault, and `circuit` is left as it was.
std::string ReadCircuitOptions(const TCircuitOptionTexts& texts, TCircuit& circuit);
