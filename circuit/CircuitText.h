#pragma once
// The circuit's values as texts: numbers with an SI prefix and at least three
// significant figures ("30.0 Ω", "95.5 mH", "21.5 µF", "1058 VA"), the phase with one
// decimal, the power factor with its sense, and the lines that list a circuit's
// results as "name = value unit". Every text uses '.' as the decimal separator,
// whatever the locale, and is written into fixed storage: no text allocates.
//
// Also the reading of values typed with an SI prefix ("95.5m", "60u", "106.1µ").

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "circuit/Circuit.h"
#include "platform/FixedText.h"

// A short text in fixed storage (UTF-8).
using TValueText = TFixedText<64>;

inline constexpr std::string_view kMicroSign = "\u00B5";
inline constexpr std::string_view kOhmSign = "\u03A9";
inline constexpr std::string_view kDegreeSign = "\u00B0";

// The value with three significant figures and the SI prefix that leaves 1 to 999 in
// front of it, then a space and the unit: "30.0 Ω", "6.51 A", "21.5 µF", "-635 var".
// From 1000 to 9999 the whole number stands without a prefix, as the textbooks write
// powers ("1058 VA"); 0 is "0 W"; a value that is not finite is "-".
TValueText SiText(double value, std::string_view unit);

// Degrees with one decimal and no "-0.0": "-36.9°".
TValueText PhaseText(double degrees);

// "0.800 lagging", "1.000 unity", "0.919 leading".
TValueText PowerFactorText(const TPowerFlow& flow);

// Three significant figures without a prefix, for counts of kWh and money: "6.77",
// "0.0141", "1058"; below 1e-6 and from 1e16 up with an exponent: "6.77e-40",
// "1.00e+308".
TValueText SignificantText(double value);

// One line of a circuit's results: a name without spaces and the value with its unit.
struct TResultLine {
  std::string_view Name;
  TValueText Value;
};

// The results of a solved circuit, one line per value, in the order a reader works them
// out: the supply, the load's reactances and impedance, the load's current and power,
// the capacitor and the supply's values when there is one, the phase slider's whole
// degree, the energy. Voltages and currents say rms or peak in their names.
class TResultLines {
 public:
  static constexpr size_t kCapacity = 48;
  void Fill(const TCircuit& circuit, const TCircuitResults& results);
  size_t Count() const { return count_; }
  const TResultLine& operator[](size_t index) const { return lines_[index]; }
  const TResultLine* begin() const { return lines_.data(); }
  const TResultLine* end() const { return lines_.data() + count_; }

 private:
  TValueText& Add(std::string_view name);
  std::array<TResultLine, kCapacity> lines_{};
  size_t count_ = 0;
};

// What a result line's name stands for, in words for a window's row: "X_L" is
// "Reactance X_L", "I_rms" "Supply current I (rms)". The name itself when unknown.
std::string_view ResultCaption(std::string_view name);

// A result line's value as speech reads it: the unit and its prefix in words after the
// number ("21.5 µF" is "21.5 microfarads", "-36.9 °" "-36.9 degrees", "1058 VA"
// "1058 volt-amperes"); a value without a unit of the results as it is ("0.800 lagging").
std::string SpokenValue(std::string_view value);

// The circuit in one line, for the heading of an exported file: "230 V rms, 50.0 Hz;
// series load R = 40.0 Ω, L = 95.5 mH; correction to power factor 0.95".
std::string CircuitDescription(const TCircuit& circuit);

// What 1 on the graphs stands for: "1 on the graphs = 325 V peak, 6.51 A peak".
TValueText GraphScaleText(const TCircuit& circuit, const TCircuitResults& results);

// Reads a number with an optional SI prefix after it (p n u µ m k M): "95.5m" is 0.0955,
// "60u" and "60µ" 6e-5, "40" 40. Raises EConvertError for any other text, for a value
// that is not finite, and for a prefix before nothing but a sign.
double ReadSiValue(std::string_view text);
