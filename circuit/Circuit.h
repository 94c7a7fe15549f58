#pragma once
// A circuit behind the phase: a sinusoidal supply with its rms voltage and frequency,
// a load of R, L and C in series or in parallel, and an optional capacitor in parallel
// with the whole load that corrects its power factor. Solved in the steady state with
// complex phasors; the supply voltage is the reference, on the real axis.
//
// Signs follow the phase slider: phi is the supply current's phase against the
// voltage, negative when the current lags; Q is positive when the current lags.
//
// Solving allocates nothing: the circuit and its results are plain values.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class TLoadKind { lkSeries, lkParallel };

struct TSupply {
  double VoltageRms = 230.0;  // V
  double Frequency = 50.0;    // Hz

  bool operator==(const TSupply&) const = default;
};

struct TSupplyPreset {
  std::string_view Name;
  TSupply Supply;
};
inline constexpr std::array<TSupplyPreset, 2> kSupplyPresets = {{
    {"230 V, 50 Hz", {230.0, 50.0}},
    {"120 V, 60 Hz", {120.0, 60.0}},
}};

// An absent element: in series a short circuit (no voltage across it), in parallel an
// open one (no current through it).
struct TLoad {
  TLoadKind Kind = TLoadKind::lkSeries;
  std::optional<double> Resistance;   // ohm
  std::optional<double> Inductance;   // H
  std::optional<double> Capacitance;  // F

  bool operator==(const TLoad&) const = default;
};

enum class TCorrectionKind { ckNone, ckCapacitance, ckPowerFactor };

// A capacitor across the supply, in parallel with the whole load: given in farads, or
// solved for a target power factor of a lagging load.
struct TCorrection {
  TCorrectionKind Kind = TCorrectionKind::ckNone;
  double Value = 0.0;  // F for ckCapacitance, the target power factor for ckPowerFactor

  bool operator==(const TCorrection&) const = default;
};

// The span and price that the energy is counted over.
struct TUsage {
  double Duration = 8.0 * 3600.0;  // s
  double PricePerKWh = 0.0;

  bool operator==(const TUsage&) const = default;
};

struct TCircuit {
  TSupply Supply;
  TLoad Load;
  TCorrection Correction;
  TUsage Usage;

  bool operator==(const TCircuit&) const = default;
};

// Limits of the inputs.
inline constexpr double kMinVoltageRms = 1.0;
inline constexpr double kMaxVoltageRms = 100e3;
inline constexpr double kMinFrequency = 0.1;
inline constexpr double kMaxFrequency = 10e3;
inline constexpr double kMinTargetPowerFactor = 0.5;
inline constexpr double kMaxTargetPowerFactor = 1.0;
inline constexpr double kMinDuration = 60.0;                 // 1 minute
inline constexpr double kMaxDuration = 365.0 * 24 * 3600.0;  // 1 year
// A price per kWh is 0 (no cost) or within these, in any currency.
inline constexpr double kMinPricePerKWh = 1e-4;
inline constexpr double kMaxPricePerKWh = 1e6;

// Whether a current lags or leads its voltage, or neither: of a part of the circuit, and
// of the power analysis's values (analysis/PowerAnalysis.h).
enum class TPowerFactorSense { psUnity, psLagging, psLeading };

// The power taken from the supply by a part of the circuit.
struct TPowerFlow {
  double CurrentRms = 0.0;     // A
  double Phase = 0.0;          // degrees, the current against the voltage
  double ActivePower = 0.0;    // W
  double ReactivePower = 0.0;  // var, positive when lagging
  double ApparentPower = 0.0;  // VA
  double PowerFactor = 0.0;    // |P| / S
  TPowerFactorSense Sense = TPowerFactorSense::psUnity;
};

// What the correction came to beside its capacitor.
enum class TCorrectionNote {
  cnNone,
  cnNotNeeded,     // a target was given for a load that does not lag
  cnOverCorrected  // the capacitor makes the supply current lead
};

struct TCircuitResults {
  double AngularFrequency = 0.0;  // rad/s
  double Period = 0.0;            // s
  // The reactances of the load's L and C; 0 when the element is absent.
  double InductiveReactance = 0.0;  // ohm
  double CapacitiveReactance = 0.0;
  double ImpedanceMagnitude = 0.0;     // the load's |Z|, ohm
  double ImpedanceAngle = 0.0;         // its angle, degrees, positive when inductive
  double Resistance = 0.0;             // the real part of the load's Z, ohm
  double Reactance = 0.0;              // its imaginary part, ohm
  TPowerFlow Load;                     // the load alone (the uncorrected values)
  TPowerFlow Supply;                   // the supply: the load with the capacitor
  double CorrectionCapacitance = 0.0;  // F, 0 without a capacitor
  double CapacitorCurrentRms = 0.0;    // A
  TCorrectionNote Note = TCorrectionNote::cnNone;
  // The areas of p(t) = v(t) i(t) of the supply above and below zero over one cycle;
  // their difference is P T.
  double EnergyDelivered = 0.0;  // J per cycle
  double EnergyReturned = 0.0;   // J per cycle
  double EnergyKWh = 0.0;        // P over the usage's duration
  double Cost = 0.0;             // EnergyKWh times the price
};

inline constexpr double kSqrt2 = 1.4142135623730951;
constexpr double PeakOf(double rms) {
  return rms * kSqrt2;
}

// The phase slider's whole degree nearest the supply current's phase, halves away from
// zero.
int32_t SliderPhase(const TCircuitResults& results);

enum class TCircuitFault {
  cfNone,
  cfVoltage,
  cfFrequency,
  cfElementValue,
  cfNoElement,
  cfShortCircuit,
  cfOpenCircuit,
  cfCapacitance,
  cfTargetRange,
  cfTargetBelowLoad,
  cfNoActivePower,
  cfNoSupplyCurrent,
  cfPowerOutOfRange,
  cfDuration,
  cfPrice,
};

// What a check found: no fault, or the fault with one line that says what is wrong in
// the user's terms, held in the value itself.
class TCircuitCheck {
 public:
  TCircuitCheck() = default;
  TCircuitCheck(TCircuitFault fault, std::string_view message);
  explicit operator bool() const { return Fault == TCircuitFault::cfNone; }
  std::string_view Message() const { return {text_.data(), length_}; }

  TCircuitFault Fault = TCircuitFault::cfNone;

 private:
  std::array<char, 160> text_{};
  size_t length_ = 0;
};

// Checks the circuit and, when it holds, writes its results. On a fault `results` is
// left as it was.
TCircuitCheck SolveCircuit(const TCircuit& circuit, TCircuitResults& results);

// A circuit with its last good state: a bad circuit changes nothing.
class TCircuitModel {
 public:
  TCircuitModel();
  // Takes the circuit when it holds; otherwise keeps the last one and its results.
  TCircuitCheck Set(const TCircuit& circuit);
  const TCircuit& Circuit() const { return circuit_; }
  const TCircuitResults& Results() const { return results_; }

 private:
  TCircuit circuit_;
  TCircuitResults results_;
};

// The textbook example as the Circuit window's inputs first show it: 230 V, 50 Hz,
// R = 40 ohm and L = 95.5 mH in series (power factor 0.800 lagging), counted over 8
// hours at 0.25 per kWh. The capacitance and the correction's value stand ready for
// when the user ticks C or chooses a correction (the capacitor that corrects the motor
// to 0.950); the example has neither.
struct TExampleCircuitTexts {
  std::string_view VoltageRms = "230";
  std::string_view Frequency = "50";
  std::string_view Resistance = "40";
  std::string_view Inductance = "95.5m";
  std::string_view Capacitance = "106.1u";
  std::string_view Correction = "0.95";
  std::string_view DurationHours = "8";
  std::string_view PricePerKWh = "0.25";
};
inline constexpr TExampleCircuitTexts kExampleCircuitTexts;

// The circuit of kExampleCircuitTexts: R and L in series, no capacitor, no correction.
TCircuit ExampleCircuit();
