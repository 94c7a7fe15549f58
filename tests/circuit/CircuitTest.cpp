// The circuit model without a window: the textbook circuits against their values, the
// bad inputs that change nothing, the reading of values with SI prefixes, and an update
// that allocates nothing.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "circuit/Circuit.h"
#include "circuit/CircuitText.h"
#include "platform/NumText.h"
#include "support/AllocationCounter.h"
#include "support/CaseName.h"

namespace {

using test_support::operator<<;

// The textbook example with changes.
TCircuit Example(const std::function<void(TCircuit&)>& change = {}) {
  // The expected texts below fix what this start must be: 230 V at 50 Hz on 40 ohms in series with
  // 95.5 mH. X_L is then 2 pi x 50 x 0.0955 = 30.0 ohms and |Z| is 50.0, a 3-4-5 triangle. A
  // change to ExampleCircuit moves almost every number in these tables.
  TCircuit circuit = ExampleCircuit();
  // The default argument is an empty std::function, and calling one throws std::bad_function_call,
  // so Example() with no change has to skip the call.
  if (change) {
    change(circuit);
  }
  return circuit;
}

std::string_view LineValue(const TResultLines& lines, std::string_view name) {
  // Each line is taken by reference because the returned view may point at characters held in the
  // line itself. The caller must keep `lines` alive while it uses the view. If a name stood twice,
  // the first would win.
  for (const TResultLine& line : lines) {
    if (line.Name == name) {
      return line.Value.View();
    }
  }
  // A misspelt or dropped line name gives this text, so the comparison fails and shows the reason
  // instead of matching an empty value.
  return "(no such line)";
}

// One circuit and the lines to check in it. Lines that are not listed are not compared, so a case
// names just the results it is about.
struct ReferenceCase {
  std::string name;
  TCircuit circuit;
  // Result lines and the texts they must show.
  std::vector<std::pair<std::string_view, std::string_view>> expected;
};

class ReferenceCircuitTest : public ::testing::TestWithParam<ReferenceCase> {};

// Every value as the program writes it, so that the three significant figures of the
// texts are the tolerance; the energy per cycle adds up to P T.
TEST_P(ReferenceCircuitTest, ResultsAsTheTextbookGivesThem) {
  const ReferenceCase& c = GetParam();
  TCircuitResults results;
  const TCircuitCheck check = SolveCircuit(c.circuit, results);
  // An ASSERT, since the results mean nothing after a refusal; the check's own message then says
  // why the circuit was refused.
  ASSERT_TRUE(check) << check.Message();
  TResultLines lines;
  lines.Fill(c.circuit, results);
  for (const auto& [name, text] : c.expected) {
    // The comparison is of text, so "846 W" accepts any power that rounds to it; here 4.6 A
    // squared x 40 ohms = 846.4 W. EXPECT lets the loop go on, so one run reports every line that
    // differs.
    EXPECT_EQ(LineValue(lines, name), text) << name;
  }
  // For the plain example the net energy is 846.4 W x 0.02 s = 16.9 J. The tolerance is taken from
  // the energy delivered and not from the net, because a pure inductance returns all it takes: its
  // net is 0 and would leave no tolerance at all.
  EXPECT_NEAR(results.EnergyDelivered - results.EnergyReturned,
              results.Supply.ActivePower * results.Period, 1e-9 * results.EnergyDelivered);
  // The energy returned is a size, not a signed flow: it is subtracted above, so a negative value
  // could still satisfy the balance and has to be caught here.
  EXPECT_GE(results.EnergyReturned, 0.0);
  // The supply's power is the load's with the capacitor's reactive power taken off.
  EXPECT_NEAR(results.Supply.ActivePower, results.Load.ActivePower,
              1e-9 * results.Load.ApparentPower);
}

constexpr std::string_view kMu = "\u00B5";

// The signs to keep: a lagging current has a negative phi and a positive Q, a leading one the
// reverse. phase_slider is phi to the whole degree, so -36.9 gives -37. In the first case I = 230
// / 50 = 4.60 A and Q = 4.6 squared x 30 = 635 var.
INSTANTIATE_TEST_SUITE_P(
    Textbook, ReferenceCircuitTest,
    ::testing::Values(ReferenceCase{"SeriesRL230V50Hz",
                                    Example(),
                                    {{"X_L", "30.0 \u03A9"},
                                     {"Z", "50.0 \u03A9"},
                                     {"Z_angle", "36.9 \u00B0"},
                                     {"phi", "-36.9 \u00B0"},
                                     {"I_rms", "4.60 A"},
                                     {"I_peak", "6.51 A"},
                                     {"V_peak", "325 V"},
                                     {"P", "846 W"},
                                     {"Q", "635 var"},
                                     {"S", "1058 VA"},
                                     {"PF", "0.800 lagging"},
                                     {"phase_slider", "-37 \u00B0"}}},
                      ReferenceCase{"SeriesRL230V60Hz",
                                    Example([](TCircuit& c) { c.Supply.Frequency = 60.0; }),
                                    {{"X_L", "36.0 \u03A9"},
                                     {"phi", "-42.0 \u00B0"},
                                     {"I_rms", "4.27 A"},
                                     {"P", "731 W"},
                                     {"PF", "0.743 lagging"}}},
                      ReferenceCase{"SeriesRC",
                                    Example([](TCircuit& c) {
                                      // The example's inductance must go first. 106.1 uF is 30.0
                                      // ohms at 50 Hz, the same as the coil, so with both in
                                      // series they would cancel and leave R alone instead of a
                                      // leading load.
                                      c.Load.Inductance.reset();
                                      c.Load.Capacitance = 106.1e-6;
                                    }),
                                    {{"X_C", "30.0 \u03A9"},
                                     {"phi", "36.9 \u00B0"},
                                     {"PF", "0.800 leading"},
                                     {"Q", "-635 var"},
                                     {"phase_slider", "37 \u00B0"}}},
                      ReferenceCase{"InductanceAlone",
                                    Example([](TCircuit& c) { c.Load.Resistance.reset(); }),
                                    {{"phi", "-90.0 \u00B0"},
                                     {"P", "0 W"},
                                     {"Q", "1763 var"},
                                     {"I_rms", "7.67 A"},
                                     {"PF", "0.000 lagging"},
                                     {"E_returned_per_cycle", "11.2 J"},
                                     {"E", "0 kWh"}}},
                      ReferenceCase{"SeriesRL120V60Hz",
                                    Example([](TCircuit& c) {
                                      // The expected values hold only while the second preset is
                                      // 120 V at 60 Hz. 79.6 mH is 30.0 ohms at 60 Hz, so |Z| is
                                      // 50 ohms again, I = 120 / 50 = 2.40 A, and phi is the same
                                      // as at 50 Hz.
                                      c.Supply = kSupplyPresets[1].Supply;
                                      c.Load.Inductance = 79.6e-3;
                                    }),
                                    {{"phi", "-36.9 \u00B0"}, {"I_rms", "2.40 A"}, {"P", "230 W"}}},
                      ReferenceCase{"CorrectedTo095",
                                    Example([](TCircuit& c) {
                                      // P stays at 846 W while Q may be only 846 x tan(acos 0.95)
                                      // = 278 var. The capacitor takes the other 357 var, which at
                                      // 230 V and 50 Hz needs 21.5 uF. The lines ending in _load
                                      // keep the values from before the correction.
                                      c.Correction = {TCorrectionKind::ckPowerFactor, 0.95};
                                    }),
                                    {{"C_correction", "21.5 \u00B5F"},
                                     {"I_C_rms", "1.55 A"},
                                     {"I_rms", "3.87 A"},
                                     {"I_load_rms", "4.60 A"},
                                     {"Q", "278 var"},
                                     {"Q_load", "635 var"},
                                     {"P", "846 W"},
                                     {"phi", "-18.2 \u00B0"},
                                     {"phi_load", "-36.9 \u00B0"},
                                     {"PF", "0.950 lagging"},
                                     {"PF_load", "0.800 lagging"},
                                     {"phase_slider", "-18 \u00B0"}}},
                      ReferenceCase{"CorrectedToUnity",
                                    Example([](TCircuit& c) {
                                      // At a target of 1 the capacitor takes all 635 var, hence
                                      // 38.2 uF, and the supply gives 846 / 230 = 3.68 A. What
                                      // rounding leaves over must not show as a sign or as
                                      // "lagging".
                                      c.Correction = {TCorrectionKind::ckPowerFactor, 1.0};
                                    }),
                                    {{"C_correction", "38.2 \u00B5F"},
                                     {"I_rms", "3.68 A"},
                                     {"phi", "0.0 \u00B0"},
                                     {"Q", "0 var"},
                                     {"PF", "1.000 unity"},
                                     {"phase_slider", "0 \u00B0"}}},
                      ReferenceCase{"GivenCapacitorOverCorrects",
                                    Example([](TCircuit& c) {
                                      // 60 uF takes 997 var where the load has only 635, so Q
                                      // turns to -362 var and the power factor to 846 / 921 =
                                      // 0.919 leading. A capacitor given by its value is accepted
                                      // even when it is too large; the note line tells the user.
                                      c.Correction = {TCorrectionKind::ckCapacitance, 60e-6};
                                    }),
                                    {{"C_correction", "60.0 \u00B5F"},
                                     {"PF", "0.919 leading"},
                                     {"phi", "23.2 \u00B0"},
                                     {"I_rms", "4.00 A"},
                                     {"note", "over-corrected: the current leads"}}},
                      ReferenceCase{"LeadingLoadNeedsNoCapacitor",
                                    Example([](TCircuit& c) {
                                      // The load's 0.800 is under the target of 0.95, but it
                                      // leads, and a capacitor would only make it lead more. The
                                      // solver accepts the circuit with 0 F and a note; it is not
                                      // a fault.
                                      c.Load.Inductance.reset();
                                      c.Load.Capacitance = 106.1e-6;
                                      c.Correction = {TCorrectionKind::ckPowerFactor, 0.95};
                                    }),
                                    {{"C_correction", "0 F"},
                                     {"PF", "0.800 leading"},
                                     {"note", "the load does not lag: no capacitor"}}},
                      ReferenceCase{"Energy",
                                    Example([](TCircuit& c) {
                                      // The duration is in seconds and the price is per kWh: 0.846
                                      // kW x 8 h = 6.77 kWh, and at 0.25 that costs 1.69.
                                      c.Usage = {8 * 3600.0, 0.25};
                                    }),
                                    {{"E_delivered_per_cycle", "17.5 J"},
                                     {"E_returned_per_cycle", "574 mJ"},
                                     {"E_net_per_cycle", "16.9 J"},
                                     {"duration", "8.00 h"},
                                     {"E", "6.77 kWh"},
                                     {"cost", "1.69"}}},
                      // A parallel load: R and L each across the supply, so the currents add at
                      // right angles: 5.75 A and 7.67 A make 9.58 A.
                      ReferenceCase{
                          "ParallelRL",
                          Example([](TCircuit& c) { c.Load.Kind = TLoadKind::lkParallel; }),
                          {{"I_rms", "9.58 A"},
                           {"P", "1323 W"},
                           {"Q", "1763 var"},
                           {"phi", "-53.1 \u00B0"},
                           {"Z", "24.0 \u03A9"}}}),
    test_support::CaseName());

// The ends of every range are inside it, and sums that cancel to within rounding are
// snapped to zero.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ReferenceCircuitTest,
    ::testing::Values(
        ReferenceCase{
            "HighestVoltageAndFrequency",
            Example([](TCircuit& c) {
              // The empty braces leave L and C out, so the frequency limit is tested without
              // changing the current: 100 kV / 40 ohms = 2500 A, and 2500 A x 100 kV = 250 MW.
              c.Supply = {kMaxVoltageRms, kMaxFrequency};
              c.Load = {TLoadKind::lkSeries, 40.0, {}, {}};
            }),
            {{"V_rms", "100 kV"}, {"f", "10.0 kHz"}, {"I_rms", "2500 A"}, {"P", "250 MW"}}},
        ReferenceCase{
            "LowestVoltageAndFrequency",
            Example([](TCircuit& c) {
              // The other end with the same resistor: 1 V / 40 ohms = 25.0 mA and 25.0 mW, which
              // also takes the texts down into the milli prefix.
              c.Supply = {kMinVoltageRms, kMinFrequency};
              c.Load = {TLoadKind::lkSeries, 40.0, {}, {}};
            }),
            {{"V_rms", "1.00 V"}, {"f", "100 mHz"}, {"I_rms", "25.0 mA"}, {"P", "25.0 mW"}}},
        ReferenceCase{"ShortestDuration",
                      Example([](TCircuit& c) {
                        // One minute is 1/60 = 0.0167 h, and 0.846 kW over it is 0.0141 kWh. The
                        // lowest price goes with it, so both lower ends have to be accepted.
                        c.Usage = {kMinDuration, kMinPricePerKWh};
                      }),
                      {{"duration", "0.0167 h"}, {"E", "0.0141 kWh"}}},
        ReferenceCase{"LongestDuration",
                      Example([](TCircuit& c) {
                        // A year of 8760 h at 0.8464 kW is 7414 kWh. The highest price must be
                        // accepted together with it.
                        c.Usage = {kMaxDuration, kMaxPricePerKWh};
                      }),
                      {{"duration", "8760 h"}, {"E", "7414 kWh"}}},
        ReferenceCase{"LowestTargetPowerFactorOfALaggingLoad",
                      Example([](TCircuit& c) {
                        // With 10 ohms against 30 the load's own power factor is 10 / 31.6 =
                        // 0.316, under the lowest target. With the example's 40 ohms it would be
                        // 0.800, and a target of 0.50 would be refused as below the load's own.
                        c.Load.Resistance = 10.0;
                        c.Correction = {TCorrectionKind::ckPowerFactor, kMinTargetPowerFactor};
                      }),
                      {{"PF_load", "0.316 lagging"}, {"PF", "0.500 lagging"}}},
        // L and C that cancel to within rounding leave R alone: Q is 0 and
        // the power factor unity, not a sliver of a var lagging or leading.
        ReferenceCase{
            "SeriesResonanceWithR",
            Example([](TCircuit& c) {
              // C is 1 / (w squared L) with w = 100 pi, the angular frequency at 50 Hz, so X_L and
              // X_C are both 31.4 ohms. Their difference in doubles need not be exactly 0, which
              // is why the snap to zero matters. P is then 230 squared / 40 = 1323 W.
              c.Load = {TLoadKind::lkSeries, 40.0, 0.1, 1.0 / (std::pow(100 * M_PI, 2) * 0.1)};
            }),
            {{"Q", "0 var"}, {"PF", "1.000 unity"}, {"phi", "0.0 \u00B0"}, {"P", "1323 W"}}},
        ReferenceCase{
            "ParallelResonanceWithR",
            Example([](TCircuit& c) {
              // In parallel it is the currents of L and C that cancel. R still has the whole
              // supply voltage across it, so the expected lines are the same as in series.
              c.Load = {TLoadKind::lkParallel, 40.0, 0.1, 1.0 / (std::pow(100 * M_PI, 2) * 0.1)};
            }),
            {{"Q", "0 var"}, {"PF", "1.000 unity"}, {"phi", "0.0 \u00B0"}, {"P", "1323 W"}}},
        // Without R the load's P works out as -0: its power factor is 0.000, never "-0.000".
        ReferenceCase{"ReactiveLoadsAloneWithACapacitor",
                      Example([](TCircuit& c) {
                        // The coil draws 7.32 A and the load's own capacitor 3.61 A, so the load
                        // lags. The correction takes only 0.72 A more, so the supply's current
                        // lags too, and both power factors must say so.
                        c.Load = {TLoadKind::lkParallel, {}, 0.1, 50e-6};
                        c.Correction = {TCorrectionKind::ckCapacitance, 10e-6};
                      }),
                      {{"P_load", "0 W"}, {"PF_load", "0.000 lagging"}, {"PF", "0.000 lagging"}}},
        ReferenceCase{"InductanceAloneWithACapacitor",
                      Example([](TCircuit& c) {
                        // Here the load is the coil alone, 7.32 A, and the 10 uF capacitor takes
                        // 0.72 A of it: still lagging, with no active power on either side.
                        c.Load = {TLoadKind::lkSeries, {}, 0.1, {}};
                        c.Correction = {TCorrectionKind::ckCapacitance, 10e-6};
                      }),
                      {{"PF_load", "0.000 lagging"}, {"PF", "0.000 lagging"}}}),
    test_support::CaseName());

// A circuit that must be refused, with the fault code and a part of the message. The message is
// searched for and not compared whole, so the wording around that part may change.
struct BadCase {
  std::string name;
  TCircuit circuit;
  TCircuitFault fault;
  std::string_view message;
};

class BadCircuitTest : public ::testing::TestWithParam<BadCase> {};

// A clear message, and the model keeps the circuit and results it had, bit for bit.
TEST_P(BadCircuitTest, SaysWhatIsWrongAndChangesNothing) {
  const BadCase& c = GetParam();
  TCircuitModel model;
  // The model first needs a good state that can be told from a fresh one. The corrected example
  // gives it a capacitance other than 0, so a refused Set that cleared or overwrote the results
  // would show.
  ASSERT_TRUE(model.Set(Example([](TCircuit& e) {
    e.Correction = {TCorrectionKind::ckPowerFactor, 0.95};
  })));
  // A copy on purpose: a reference would follow the model, and the comparison below would then
  // compare the results with themselves.
  const TCircuitResults before = model.Results();
  const double wasCapacitance = model.Results().CorrectionCapacitance;

  const TCircuitCheck check = model.Set(c.circuit);
  EXPECT_FALSE(check);
  EXPECT_EQ(check.Fault, c.fault);
  EXPECT_NE(check.Message().find(c.message), std::string_view::npos) << check.Message();
  // Comparing the bytes is stricter than comparing values: 0 turned into -0 counts as a change. It
  // also covers fields added to the results later, as long as the struct holds plain values and no
  // pointers to storage of its own.
  EXPECT_EQ(std::memcmp(&before, &model.Results(), sizeof before), 0);
  EXPECT_EQ(model.Circuit().Correction.Kind, TCorrectionKind::ckPowerFactor);
  EXPECT_EQ(model.Results().CorrectionCapacitance, wasCapacitance);
}

// Each case starts from the good example, so the fault comes from the change shown. The range
// cases stand just outside limits that the Boundaries table accepts, such as 100001 V against 100
// kV; move a limit and both tables need the change.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCircuitTest,
    ::testing::Values(
        BadCase{"NegativeResistance", Example([](TCircuit& c) { c.Load.Resistance = -40.0; }),
                TCircuitFault::cfElementValue, "R must be a number above 0"},
        BadCase{"NotANumberInductance", Example([](TCircuit& c) { c.Load.Inductance = NAN; }),
                TCircuitFault::cfElementValue, "L must be a number above 0"},
        BadCase{"ZeroCapacitance", Example([](TCircuit& c) { c.Load.Capacitance = 0.0; }),
                TCircuitFault::cfElementValue, "C must be a number above 0"},
        BadCase{"NoElement", Example([](TCircuit& c) {
                  // A fresh TLoad drops the example's R and L together. The kind is then set to
                  // parallel, so the missing elements have to be noticed for that kind of load.
                  c.Load = TLoad();
                  c.Load.Kind = TLoadKind::lkParallel;
                }),
                TCircuitFault::cfNoElement, "at least one of R, L and C"},
        BadCase{"VoltageBelowRange", Example([](TCircuit& c) { c.Supply.VoltageRms = 0.5; }),
                TCircuitFault::cfVoltage, "from 1 V to 100 kV"},
        BadCase{"VoltageAboveRange", Example([](TCircuit& c) { c.Supply.VoltageRms = 100001; }),
                TCircuitFault::cfVoltage, "from 1 V to 100 kV"},
        BadCase{"FrequencyBelowRange", Example([](TCircuit& c) { c.Supply.Frequency = 0.09; }),
                TCircuitFault::cfFrequency, "from 0.1 Hz to 10 kHz"},
        BadCase{"FrequencyAboveRange", Example([](TCircuit& c) { c.Supply.Frequency = 10001; }),
                TCircuitFault::cfFrequency, "from 0.1 Hz to 10 kHz"},
        // 0.1 H and 101.32 uF resonate at 50 Hz to within rounding.
        BadCase{"SeriesResonanceShortCircuit", Example([](TCircuit& c) {
                  // Without R nothing is left in series once X_L and X_C cancel, so the impedance
                  // is 0. It has to be recognised within rounding; otherwise a tiny remainder
                  // would pass as a load with an enormous current.
                  c.Load = {TLoadKind::lkSeries, {}, 0.1, 1.0 / (std::pow(100 * M_PI, 2) * 0.1)};
                }),
                TCircuitFault::cfShortCircuit, "a short circuit across the supply"},
        BadCase{"ParallelResonanceOpenCircuit", Example([](TCircuit& c) {
                  // The same L and C in parallel do the opposite: their currents cancel, the
                  // supply gives none, and the fault is an open circuit.
                  c.Load = {TLoadKind::lkParallel, {}, 0.1, 1.0 / (std::pow(100 * M_PI, 2) * 0.1)};
                }),
                TCircuitFault::cfOpenCircuit, "an open circuit"},
        BadCase{"TargetBelowTheLoadsOwn", Example([](TCircuit& c) {
                  // 0.7 is inside the allowed range, so this reaches the comparison with the
                  // load's own 0.800. Reaching 0.7 would take more lagging current, which a
                  // capacitor cannot add.
                  c.Correction = {TCorrectionKind::ckPowerFactor, 0.7};
                }),
                TCircuitFault::cfTargetBelowLoad,
                "the target power factor 0.70 is below the load's own 0.800 lagging"},
        BadCase{"TargetBelowRange", Example([](TCircuit& c) {
                  // 0.49 is below the load's 0.800 as well, so the case also fixes the order of
                  // the checks: the range fault is reported before the comparison with the load.
                  c.Correction = {TCorrectionKind::ckPowerFactor, 0.49};
                }),
                TCircuitFault::cfTargetRange, "from 0.50 to 1.00"},
        BadCase{"TargetAboveRange", Example([](TCircuit& c) {
                  c.Correction = {TCorrectionKind::ckPowerFactor, 1.01};
                }),
                TCircuitFault::cfTargetRange, "from 0.50 to 1.00"},
        BadCase{"TargetForAPureInductance", Example([](TCircuit& c) {
                  // With no R there is no active power, so the power factor stays 0 whatever the
                  // capacitor, and no value of it reaches 0.95.
                  c.Load.Resistance.reset();
                  c.Correction = {TCorrectionKind::ckPowerFactor, 0.95};
                }),
                TCircuitFault::cfNoActivePower, "takes no active power"},
        BadCase{"NegativeCapacitor", Example([](TCircuit& c) {
                  c.Correction = {TCorrectionKind::ckCapacitance, -1e-6};
                }),
                TCircuitFault::cfCapacitance, "above 0"},
        // 1763 var of the coil taken whole by the capacitor: nothing left to deliver.
        BadCase{"CapacitorCancelsAPureInductance", Example([](TCircuit& c) {
                  // 1 / (w squared L) is 106.1 uF, which draws exactly the coil's 7.67 A in the
                  // opposite phase. The load alone is valid, so the fault must come from the
                  // supply's side after the correction.
                  c.Load.Resistance.reset();
                  c.Correction = {TCorrectionKind::ckCapacitance,
                                  1.0 / (std::pow(100 * M_PI, 2) * 95.5e-3)};
                }),
                TCircuitFault::cfNoSupplyCurrent, "the supply delivers none"},
        BadCase{"DurationBelowAMinute", Example([](TCircuit& c) { c.Usage.Duration = 59.0; }),
                TCircuitFault::cfDuration, "from 1 minute to 1 year"},
        BadCase{"DurationAboveAYear", Example([](TCircuit& c) { c.Usage.Duration = 4e7; }),
                TCircuitFault::cfDuration, "from 1 minute to 1 year"},
        BadCase{"NegativePrice", Example([](TCircuit& c) { c.Usage.PricePerKWh = -0.1; }),
                TCircuitFault::cfPrice, "0 or from 0.0001 to 1000000"},
        // Values whose arithmetic overflows: the true reason, not a cancelling L and C.
        BadCase{"PowerOverflows", Example([](TCircuit& c) {
                  // V squared / R = 1e10 / 1e-300 = 1e310, past the largest double of about
                  // 1.8e308.
                  c.Supply = {kMaxVoltageRms, kMaxFrequency};
                  c.Load = {TLoadKind::lkSeries, 1e-300, {}, {}};
                }),
                TCircuitFault::cfPowerOutOfRange, "its power is too large to count"},
        BadCase{"CostOverflows", Example([](TCircuit& c) {
                  c.Supply = {kMaxVoltageRms, kMaxFrequency};
                  // Here the power, 1e305 W, still fits in a double. A year of it is about 8.8e305
                  // kWh, and at a price of 1000000 the cost passes 1e311, so checking the power
                  // alone would let this through.
                  c.Load = {TLoadKind::lkSeries, 1e-295, {}, {}};
                  c.Usage = {kMaxDuration, kMaxPricePerKWh};
                }),
                TCircuitFault::cfPowerOutOfRange, "their cost is too large to count"},
        BadCase{"HugeInductanceInSeries", Example([](TCircuit& c) { c.Load.Inductance = 1e308; }),
                TCircuitFault::cfOpenCircuit, "X_L is too large to count (L too large)"},
        BadCase{"TinyResistanceInParallel", Example([](TCircuit& c) {
                  // 1e-320 is a subnormal double: above 0, so it passes the element check, but 1 /
                  // R overflows. The reason given must be R and not the coil beside it.
                  c.Load = {TLoadKind::lkParallel, 1e-320, 0.1, {}};
                }),
                TCircuitFault::cfShortCircuit, "R is too small to count"},
        BadCase{"PriceBelowRange", Example([](TCircuit& c) { c.Usage.PricePerKWh = 0.99e-4; }),
                TCircuitFault::cfPrice, "0 or from 0.0001 to 1000000"},
        BadCase{"PriceFarBelowRange", Example([](TCircuit& c) { c.Usage.PricePerKWh = 1e-40; }),
                TCircuitFault::cfPrice, "0 or from 0.0001 to 1000000"},
        BadCase{"PriceAboveRange", Example([](TCircuit& c) { c.Usage.PricePerKWh = 1000001; }),
                TCircuitFault::cfPrice, "0 or from 0.0001 to 1000000"},
        BadCase{"PriceNotANumber", Example([](TCircuit& c) { c.Usage.PricePerKWh = NAN; }),
                TCircuitFault::cfPrice, "0 or from 0.0001 to 1000000"}),
    test_support::CaseName());

// Three significant figures, but whole numbers keep four digits up to 9999. The prefix must suit
// the rounded value: 9999.4 stays "9999 W", while 9999.6 rounds to 10000 and becomes "10.0 kW".
// Below pico there is no prefix, so 3e-15 takes an exponent, and NaN is written "-".
TEST(CircuitTextTest, SiPrefixesAndSignificantFigures) {
  const struct {
    double value;
    std::string_view unit;
    std::string_view text;
  } cases[] = {
      {95.5e-3, "H", "95.5 mH"},
      {21.47e-6, "F", "21.5 \u00B5F"},
      {4.7e-9, "F", "4.70 nF"},
      {0.0155, "\u03A9", "15.5 m\u03A9"},
      {12000.0, "\u03A9", "12.0 k\u03A9"},
      {9999.4, "W", "9999 W"},
      {9999.6, "W", "10.0 kW"},
      {999.6, "V", "1000 V"},
      {0.9996, "A", "1.00 A"},
      {-634.8, "var", "-635 var"},
      {1.5e6, "VA", "1.50 MVA"},
      {0.0, "W", "0 W"},
      {3e-15, "F", "3.00e-15 F"},
      {NAN, "A", "-"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SiText(c.value, c.unit).View(), c.text) << c.value;
  }
  // '.' whatever the separator of the number texts.
  SetDecimalSeparator(',');
  // The separator is shared by the whole program, so it is put back right after these two checks.
  // They are EXPECTs and not ASSERTs, because a failing ASSERT would leave the test with ',' still
  // set for the tests that follow.
  EXPECT_EQ(SiText(4.6, "A").View(), "4.60 A");
  EXPECT_EQ(PhaseText(-36.87).View(), "-36.9");
  SetDecimalSeparator('.');
  // A value that rounds to zero loses its minus sign, so a phase of -0.04 does not read as "-0.0".
  EXPECT_EQ(PhaseText(-0.04).View(), "0.0");
  EXPECT_EQ(PhaseText(89.96).View(), "90.0");
  EXPECT_EQ(SignificantText(0.014105).View(), "0.0141");
  EXPECT_EQ(SignificantText(7413.0).View(), "7413");
}

// Values whose fixed digits would not fit are written with an exponent, never as the
// bytes of a buffer that was not written.
TEST(CircuitTextTest, ExtremeValuesAreWrittenWithAnExponent) {
  // The pairs mark where the form changes: 1e15 and 1e-6 still have fixed digits, 1.234e16 and
  // 9.87e-7 an exponent. 4.9e-324 is read as the smallest subnormal double, about 4.94e-324, hence
  // the digits expected.
  const struct {
    TValueText text;
    std::string_view expected;
  } cases[] = {
      {SignificantText(1e308), "1.00e+308"},
      {SignificantText(-1.5e40), "-1.50e+40"},
      {SignificantText(6.77e-40), "6.77e-40"},
      {SignificantText(4.9e-324), "4.94e-324"},
      {SignificantText(1e15), "1000000000000000"},
      {SignificantText(1.234e16), "1.23e+16"},
      {SignificantText(1e-6), "0.00000100"},
      {SignificantText(9.87e-7), "9.87e-07"},
      {SiText(1e308, "W"), "1.00e+308 W"},
      {SiText(-2e-300, "J"), "-2.00e-300 J"},
      {PhaseText(1e308), "1.00e+308"},
      {PhaseText(-1e40), "-1.00e+40"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text.View(), c.expected);
  }
}

// There are no expected texts here: the values are too extreme to be of use to a reader, and the
// test asks only that each line is well formed.
struct ExtremeCase {
  std::string name;
  TCircuit circuit;
};

class ExtremeCircuitTest : public ::testing::TestWithParam<ExtremeCase> {};

// At the ends of every range each result line's value is a number (or "-") that reads
// back, then its unit: nothing of a buffer that was not written.
TEST_P(ExtremeCircuitTest, EveryLineIsANumberThatReadsBack) {
  const ExtremeCase& c = GetParam();
  TCircuitResults results;
  const TCircuitCheck check = SolveCircuit(c.circuit, results);
  ASSERT_TRUE(check) << check.Message();
  TResultLines lines;
  lines.Fill(c.circuit, results);
  for (const TResultLine& line : lines) {
    // The note is a sentence, so it has no number to read back.
    if (line.Name == "note") {
      continue;
    }
    const std::string_view value = line.Value.View();
    // The number ends at the first space. A value without a unit, such as the cost, has no space;
    // find then gives npos and substr takes the whole text.
    const std::string_view number = value.substr(0, value.find(' '));
    if (number == "-") {
      continue;
    }
    double read = 0.0;
    // from_chars ignores the locale, expects '.', and reads exponents. The end pointer has to
    // reach the end of the number, or "12x" would pass as 12. It also accepts "inf" and "nan",
    // which is why the value must be finite too.
    const std::from_chars_result r =
        std::from_chars(number.data(), number.data() + number.size(), read);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == number.data() + number.size() &&
                std::isfinite(read))
        << line.Name << " = " << value;
    // This runs over the whole value, unit included, since the parse above sees only the part
    // before the space.
    for (const char ch : value) {
      EXPECT_NE(ch, '\0') << line.Name << " = " << value;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeCircuitTest,
    ::testing::Values(ExtremeCase{"HugeSeriesResistance", Example([](TCircuit& c) {
                                    // 1e308 squared overflows, so this is solved only if |Z| is
                                    // found without a plain sum of squares. The current is then
                                    // about 2.3e-306 A.
                                    c.Load = {TLoadKind::lkSeries, 1e308, {}, {}};
                                  })},
                      ExtremeCase{"HugeResistanceAtTheLowestPrice", Example([](TCircuit& c) {
                                    c.Load = {TLoadKind::lkSeries, 1e300, {}, {}};
                                    c.Usage.PricePerKWh = kMinPricePerKWh;
                                  })},
                      ExtremeCase{"TinyResistanceAtTheHighestPrice", Example([](TCircuit& c) {
                                    // The companion of CostOverflows, with R larger by a factor of
                                    // 1e5: 1e300 W for a year at the highest price costs about
                                    // 8.8e306, which still fits in a double.
                                    c.Supply = {kMaxVoltageRms, kMaxFrequency};
                                    c.Load = {TLoadKind::lkSeries, 1e-290, {}, {}};
                                    c.Usage = {kMaxDuration, kMaxPricePerKWh};
                                  })},
                      ExtremeCase{"TinyCapacitanceAlone", Example([](TCircuit& c) {
                                    // At 0.1 Hz this capacitor is about 1.6e300 ohms, large but
                                    // finite, so the circuit is solved with a tiny leading current
                                    // and not refused as open.
                                    c.Supply = {kMinVoltageRms, kMinFrequency};
                                    c.Load = {TLoadKind::lkSeries, {}, {}, 1e-300};
                                    c.Usage = {kMinDuration, kMinPricePerKWh};
                                  })},
                      ExtremeCase{"HugeCorrectionCapacitor", Example([](TCircuit& c) {
                                    // 1 MF takes about 1.7e13 var against the load's 635, so the
                                    // supply's power factor is close to 0 and leading. It is
                                    // absurd but countable, and therefore accepted.
                                    c.Correction = {TCorrectionKind::ckCapacitance, 1e6};
                                    c.Usage.PricePerKWh = kMaxPricePerKWh;
                                  })}),
    test_support::CaseName());

// Speech reads the unit and its prefix in words; a text without a unit of the results
// stays as it is.
TEST(CircuitTextTest, SpokenValuesNameTheirUnitsInWords) {
  // A prefix is read only in front of a unit the results use: "95.5 mH" becomes millihenries,
  // while "3.2 mm" stays as it is although it starts like one. "var" is left as written, and a
  // sentence with spaces in it passes through whole.
  const struct {
    std::string_view text;
    std::string_view spoken;
  } cases[] = {
      {"21.5 \u00B5F", "21.5 microfarads"},
      {"95.5 mH", "95.5 millihenries"},
      {"15.5 m\u03A9", "15.5 milliohms"},
      {"-36.9 \u00B0", "-36.9 degrees"},
      {"1058 VA", "1058 volt-amperes"},
      {"1.50 MVA", "1.50 megavolt-amperes"},
      {"-635 var", "-635 var"},
      {"4.70 nF", "4.70 nanofarads"},
      {"50.0 Hz", "50.0 hertz"},
      {"6.77 kWh", "6.77 kilowatt-hours"},
      {"8 h", "8 hours"},
      {"0 W", "0 watts"},
      {"0.800 lagging", "0.800 lagging"},
      {"the load does not lag: no capacitor", "the load does not lag: no capacitor"},
      {"3.2 mm", "3.2 mm"},
      {"-", "-"},
      {"1.69", "1.69"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpokenValue(c.text), c.spoken) << c.text;
  }
}

TEST(CircuitTextTest, ReadsValuesWithAPrefix) {
  const struct {
    std::string_view text;
    double value;
  } good[] = {{"40", 40.0},     {"95.5m", 95.5e-3}, {"60u", 60e-6}, {"106.1\u00B5", 106.1e-6},
              {"4.7n", 4.7e-9}, {"10p", 10e-12},    {"2.2k", 2200}, {"1M", 1e6},
              {"1e-3", 1e-3},   {"-5", -5.0}};
  // EXPECT_DOUBLE_EQ allows a few units in the last place, because scaling 95.5 by a prefix need
  // not round to the same double as the literal 95.5e-3. Both "u" and the micro sign mean 1e-6.
  for (const auto& c : good) {
    EXPECT_DOUBLE_EQ(ReadSiValue(c.text), c.value) << c.text;
  }
  // The whole text must be one number and at most one prefix: spaces at either end, a unit as in
  // "60uF", a second prefix letter and a decimal comma are all refused. So are "inf", "nan" and
  // 1e999, which would bring a value that is not finite into the solver.
  for (const std::string_view bad :
       {"", "m", "abc", "40 ", " 40", "40mm", "40x", "inf", "nan", "1e999", "4,7", "+-3", "60uF"}) {
    EXPECT_THROW(ReadSiValue(bad), EConvertError) << bad;
  }
}

// Solving, keeping the state and writing every text of the results take no allocation.
TEST(CircuitModelTest, AnUpdateAllocatesNothing) {
  TCircuitModel model;
  TResultLines lines;
  TCircuit circuit = Example([](TCircuit& c) {
    // The correction and the price make the counted updates go through the capacitor and the cost
    // as well, not just the plain load.
    c.Correction = {TCorrectionKind::ckPowerFactor, 0.95};
    c.Usage.PricePerKWh = 0.3;
  });
  // Everything inside the lambda is counted, including the Example call for the refused circuit at
  // its end. That call stays free of allocations because its lambda captures nothing and fits
  // inside std::function; a large capture there could fail the test through no fault of the model.
  const long allocations = alloc_count::CountAllocations([&] {
    for (int i = 0; i < 50; ++i) {
      // R runs from 10 to 59 ohms, so each pass is a new circuit to solve. At 50 Hz the load's
      // power factor reaches at most 59 / 66.2 = 0.891, which stays below the 0.95 target, so no
      // update is refused for that.
      circuit.Load.Resistance = 10.0 + i;
      const bool good = static_cast<bool>(model.Set(circuit));
      lines.Fill(model.Circuit(), model.Results());
      circuit.Supply.Frequency = good ? 50.0 : 60.0;
    }
    (void)model.Set(Example([](TCircuit& c) { c.Load.Resistance = -1.0; }));
  });
  EXPECT_EQ(allocations, 0);
  // Without this, a Fill that wrote nothing would also pass as free of allocations.
  EXPECT_GT(lines.Count(), 20u);
}

}  // namespace
