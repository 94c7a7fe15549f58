#include "circuit/Circuit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <system_error>

#include "circuit/CircuitText.h"
#include "platform/Angles.h"
#include "platform/FixedText.h"

namespace {

using TComplex = std::complex<double>;

constexpr double kJoulesPerKWh = 3.6e6;
// Sums of terms that cancel to within rounding count as zero: a reactive power this
// small against S is unity, an impedance this small against its elements' a short.
constexpr double kCancelled = 1e-12;
constexpr double kUnityShare = 1e-9;

// The text of a check, built in fixed storage.
using TMessage = TFixedText<160>;

// Appends `value` with `decimals` decimals, '.' as the separator; a value whose digits
// do not fit, with an exponent.
TMessage& AppendFixed(TMessage& message, double value, int decimals) {
  char buffer[40];
  std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) {
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 2);
  }
  return message << (r.ec == std::errc()
                         ? std::string_view(buffer, static_cast<size_t>(r.ptr - buffer))
                         : std::string_view("-"));
}

TCircuitCheck Fault(TCircuitFault fault, std::string_view message) {
  return {fault, message};
}

bool Positive(double value) {
  return std::isfinite(value) && value > 0.0;
}

// The flow of power into an impedance whose complex power (V I*) is `power`, at the
// supply's rms voltage.
TPowerFlow FlowOf(TComplex power, double voltageRms) {
  TPowerFlow flow;
  flow.ActivePower = power.real();
  flow.ApparentPower = std::abs(power);
  // What is left of Q after terms that cancel is rounding: the flow is then unity.
  flow.ReactivePower =
      std::fabs(power.imag()) <= kUnityShare * flow.ApparentPower ? 0.0 : power.imag();
  flow.CurrentRms = flow.ApparentPower / voltageRms;
  // I = S* / V with V real: the current's angle is minus that of S.
  flow.Phase = -std::atan2(flow.ReactivePower, flow.ActivePower) * kDegreesPerRadian + 0.0;
  flow.PowerFactor =
      flow.ApparentPower > 0.0 ? std::fabs(flow.ActivePower) / flow.ApparentPower : 0.0;
  flow.Sense = flow.ReactivePower > 0.0   ? TPowerFactorSense::psLagging
               : flow.ReactivePower < 0.0 ? TPowerFactorSense::psLeading
                                          : TPowerFactorSense::psUnity;
  return flow;
}

TCircuitCheck CheckInputs(const TCircuit& circuit) {
  const TSupply& supply = circuit.Supply;
  if (!(supply.VoltageRms >= kMinVoltageRms && supply.VoltageRms <= kMaxVoltageRms)) {
    return Fault(TCircuitFault::cfVoltage, "the supply voltage must be from 1 V to 100 kV rms");
  }
  if (!(supply.Frequency >= kMinFrequency && supply.Frequency <= kMaxFrequency)) {
    return Fault(TCircuitFault::cfFrequency, "the frequency must be from 0.1 Hz to 10 kHz");
  }
  const TLoad& load = circuit.Load;
  if (!load.Resistance && !load.Inductance && !load.Capacitance) {
    return Fault(TCircuitFault::cfNoElement, "the load needs at least one of R, L and C");
  }
  const struct {
    const std::optional<double>& value;
    std::string_view name;
  } elements[] = {{load.Resistance, "R"}, {load.Inductance, "L"}, {load.Capacitance, "C"}};
  for (const auto& element : elements) {
    if (element.value && !Positive(*element.value)) {
      TMessage message;
      message << element.name << " must be a number above 0 (leave it out for none)";
      return Fault(TCircuitFault::cfElementValue, message.View());
    }
  }
  const TCorrection& correction = circuit.Correction;
  if (correction.Kind == TCorrectionKind::ckCapacitance && !Positive(correction.Value)) {
    return Fault(TCircuitFault::cfCapacitance,
                 "the correction capacitor must be a number of farads above 0");
  }
  if (correction.Kind == TCorrectionKind::ckPowerFactor &&
      !(correction.Value >= kMinTargetPowerFactor && correction.Value <= kMaxTargetPowerFactor)) {
    return Fault(TCircuitFault::cfTargetRange, "the target power factor must be from 0.50 to 1.00");
  }
  if (!(circuit.Usage.Duration >= kMinDuration && circuit.Usage.Duration <= kMaxDuration)) {
    return Fault(TCircuitFault::cfDuration, "the duration must be from 1 minute to 1 year");
  }
  if (const double price = circuit.Usage.PricePerKWh;
      !(price == 0.0 || (price >= kMinPricePerKWh && price <= kMaxPricePerKWh))) {
    return Fault(TCircuitFault::cfPrice, "the price per kWh must be 0 or from 0.0001 to 1000000");
  }
  return {};
}

}  // namespace

TCircuitCheck::TCircuitCheck(TCircuitFault fault, std::string_view message) : Fault(fault) {
  length_ = std::min(message.size(), text_.size());
  std::memcpy(text_.data(), message.data(), length_);
}

int32_t SliderPhase(const TCircuitResults& results) {
  return static_cast<int32_t>(std::lround(results.Supply.Phase));
}

TCircuitCheck SolveCircuit(const TCircuit& circuit, TCircuitResults& results) {
  if (TCircuitCheck check = CheckInputs(circuit); !check) {
    return check;
  }
  const double v = circuit.Supply.VoltageRms;
  const double w = 2.0 * std::numbers::pi * circuit.Supply.Frequency;
  const TLoad& load = circuit.Load;
  const double xl = load.Inductance ? w * *load.Inductance : 0.0;
  const double xc = load.Capacitance ? 1.0 / (w * *load.Capacitance) : 0.0;

  // Series: the impedances add, an absent element adds none. Parallel: the admittances
  // add, an absent element admits none. Reactances of L and C that cancel (resonance)
  // leave a short in series and an open circuit in parallel. A reactance too large to
  // count (a huge L, a tiny C) is an open circuit in series; a branch whose impedance
  // is too small to count (a tiny R or L, a huge C) a short circuit in parallel. The
  // scales of the sums are taken term by term, so that they never overflow.
  TComplex z;
  if (load.Kind == TLoadKind::lkSeries) {
    const double r = load.Resistance.value_or(0.0);
    if (std::isinf(xl) || std::isinf(xc)) {
      TMessage message;
      message << (std::isinf(xl) ? "X_L is too large to count (L too large)"
                                 : "X_C is too large to count (C too small)")
              << ": in series an open circuit, the load takes no current";
      return Fault(TCircuitFault::cfOpenCircuit, message.View());
    }
    const TComplex sum = r + TComplex(0.0, xl - xc);
    if (!std::isfinite(std::abs(sum))) {
      return Fault(TCircuitFault::cfOpenCircuit,
                   "the load's impedance is too large to count: the load takes no current");
    }
    if (std::abs(sum) <= kCancelled * r + kCancelled * xl + kCancelled * xc) {
      return Fault(TCircuitFault::cfShortCircuit,
                   "the load's impedance is zero (L and C cancel): a short circuit across the "
                   "supply");
    }
    z = sum;
  } else {
    const double g = load.Resistance ? 1.0 / *load.Resistance : 0.0;
    const double bl = load.Inductance ? 1.0 / xl : 0.0;
    const double bc = load.Capacitance ? 1.0 / xc : 0.0;
    if (std::isinf(g) || std::isinf(bl) || std::isinf(bc)) {
      TMessage message;
      message << (std::isinf(g)    ? "R is too small to count"
                  : std::isinf(bl) ? "X_L is too small to count (L too small)"
                                   : "X_C is too small to count (C too large)")
              << ": in parallel a short circuit across the supply";
      return Fault(TCircuitFault::cfShortCircuit, message.View());
    }
    const TComplex y(g, bc - bl);
    if (g == 0.0 && bl == 0.0 && bc == 0.0) {
      return Fault(TCircuitFault::cfOpenCircuit,
                   "every element of the load is too large to count: in parallel an open "
                   "circuit, the load takes no current");
    }
    if (std::abs(y) <= kCancelled * g + kCancelled * bl + kCancelled * bc) {
      return Fault(TCircuitFault::cfOpenCircuit,
                   "the load takes no current (L and C cancel in parallel): an open circuit");
    }
    z = 1.0 / y;
  }
  if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
    return Fault(TCircuitFault::cfOpenCircuit,
                 "the load's impedance is too large to count: the load takes no current");
  }

  // V I* with V real and I = V / Z: V^2 / Z*.
  const TComplex loadPower = v * v / std::conj(z);
  if (!std::isfinite(std::abs(loadPower))) {
    return Fault(TCircuitFault::cfPowerOutOfRange,
                 "the load's impedance is too small for the supply: its power is too large to "
                 "count");
  }
  const TPowerFlow loadFlow = FlowOf(loadPower, v);

  double c = 0.0;
  TCorrectionNote note = TCorrectionNote::cnNone;
  const TCorrection& correction = circuit.Correction;
  if (correction.Kind == TCorrectionKind::ckCapacitance) {
    c = correction.Value;
  } else if (correction.Kind == TCorrectionKind::ckPowerFactor) {
    if (loadFlow.Sense != TPowerFactorSense::psLagging) {
      note = TCorrectionNote::cnNotNeeded;
    } else if (loadFlow.ActivePower <= 0.0) {
      return Fault(TCircuitFault::cfNoActivePower,
                   "the load has no resistance and takes no active power: no capacitor "
                   "raises its power factor");
    } else if (correction.Value < loadFlow.PowerFactor) {
      TMessage message;
      message << "the target power factor ";
      AppendFixed(message, correction.Value, 2) << " is below the load's own ";
      AppendFixed(message, loadFlow.PowerFactor, 3) << " lagging: a capacitor only raises it";
      return Fault(TCircuitFault::cfTargetBelowLoad, message.View());
    } else {
      // The capacitor takes the reactive power that the target leaves over:
      // Qc = P (tan phi1 - tan phi2) = w C V^2.
      const double target = correction.Value;
      const double remaining = loadFlow.ActivePower * std::sqrt(1.0 - target * target) / target;
      c = (loadFlow.ReactivePower - remaining) / (w * v * v);
    }
  }
  const TComplex capacitorPower(0.0, -w * c * v * v);
  if (!std::isfinite(capacitorPower.imag())) {
    return Fault(TCircuitFault::cfCapacitance,
                 "the correction capacitor's reactive power is too large to count");
  }
  const TPowerFlow supplyFlow = FlowOf(loadPower + capacitorPower, v);
  if (!(supplyFlow.CurrentRms > kCancelled * (loadFlow.CurrentRms + w * c * v))) {
    return Fault(TCircuitFault::cfNoSupplyCurrent,
                 "the capacitor cancels the load's current: the supply delivers none");
  }
  if (c > 0.0 && supplyFlow.Sense == TPowerFactorSense::psLeading) {
    note = TCorrectionNote::cnOverCorrected;
  }

  // p(t) = V I (cos phi + cos(2 w t + phi)) with V, I rms. Over one cycle the second
  // term turns twice; within each turn p is positive while cos(theta) > -cos phi, that
  // is for |theta| < pi - |phi|. Integrating over those stretches gives the area below
  // zero per cycle, 2 V I (sin|phi| - |phi| cos phi) / w; the area above is that plus
  // P T.
  const double period = 1.0 / circuit.Supply.Frequency;
  const double phi = std::fabs(supplyFlow.Phase) / kDegreesPerRadian;
  const double s = supplyFlow.ApparentPower;
  const double returned = std::max(0.0, 2.0 * s * (std::sin(phi) - phi * std::cos(phi)) / w);
  const double delivered = returned + supplyFlow.ActivePower * period;
  const double kWh = supplyFlow.ActivePower * circuit.Usage.Duration / kJoulesPerKWh;
  const double cost = kWh * circuit.Usage.PricePerKWh;
  if (!std::isfinite(supplyFlow.ApparentPower) || !std::isfinite(delivered) ||
      !std::isfinite(kWh) || !std::isfinite(cost)) {
    return Fault(TCircuitFault::cfPowerOutOfRange,
                 "the load's power, its energy or their cost is too large to count");
  }

  results.AngularFrequency = w;
  results.Period = period;
  results.InductiveReactance = xl;
  results.CapacitiveReactance = xc;
  results.ImpedanceMagnitude = std::abs(z);
  results.ImpedanceAngle = std::arg(z) * kDegreesPerRadian;
  results.Resistance = z.real();
  results.Reactance = z.imag();
  results.Load = loadFlow;
  results.Supply = supplyFlow;
  results.CorrectionCapacitance = c;
  results.CapacitorCurrentRms = w * c * v;
  results.Note = note;

  results.EnergyReturned = returned;
  results.EnergyDelivered = delivered;
  results.EnergyKWh = kWh;
  results.Cost = cost;
  return {};
}

TCircuitModel::TCircuitModel() : circuit_(ExampleCircuit()) {
  SolveCircuit(circuit_, results_);
}

TCircuitCheck TCircuitModel::Set(const TCircuit& circuit) {
  TCircuitCheck check = SolveCircuit(circuit, results_);
  if (check) {
    circuit_ = circuit;
  }
  return check;
}

TCircuit ExampleCircuit() {
  const TExampleCircuitTexts& texts = kExampleCircuitTexts;
  TCircuit circuit;
  circuit.Supply = {.VoltageRms = ReadSiValue(texts.VoltageRms),
                    .Frequency = ReadSiValue(texts.Frequency)};
  circuit.Load.Resistance = ReadSiValue(texts.Resistance);
  circuit.Load.Inductance = ReadSiValue(texts.Inductance);
  circuit.Usage = {.Duration = ReadSiValue(texts.DurationHours) * 3600.0,
                   .PricePerKWh = ReadSiValue(texts.PricePerKWh)};
  return circuit;
}
