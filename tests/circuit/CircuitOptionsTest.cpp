// The circuit's command-line options without a window: each refusal is one line that
// names the option and the text the user gave, and the true reason, also for values that
// overflow the arithmetic; a good set of options gives the circuit that solves.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "circuit/Circuit.h"
#include "circuit/CircuitOptions.h"
#include "support/CaseName.h"

namespace {

using test_support::operator<<;

struct OptionsCase {
  std::string name;
  TCircuitOptionTexts texts;
  // The whole line, or empty when the options make a circuit.
  std::string message;
};

class CircuitOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(CircuitOptionsTest, RefusedWithTheOptionTextAndReasonOrSolved) {
  const OptionsCase& c = GetParam();
  TCircuit circuit;
  circuit.Supply.VoltageRms = 1.5;  // a mark: a refusal leaves the circuit as it was
  const std::string message = ReadCircuitOptions(c.texts, circuit);
  EXPECT_EQ(message, c.message);
  EXPECT_EQ(message.find('\n'), std::string::npos);
  if (c.message.empty()) {
    TCircuitResults results;
    EXPECT_TRUE(SolveCircuit(circuit, results));
  } else {
    EXPECT_EQ(circuit.Supply.VoltageRms, 1.5);
  }
}

// The options of a circuit: only those given.
TCircuitOptionTexts Texts(std::optional<std::string> supply, std::optional<std::string> load,
                          std::optional<std::string> correctPf = std::nullopt,
                          std::optional<std::string> correctC = std::nullopt) {
  return {std::move(supply), std::move(load), std::move(correctPf), std::move(correctC)};
}

INSTANTIATE_TEST_SUITE_P(
    Table, CircuitOptionsTest,
    ::testing::Values(
        OptionsCase{"Motor", Texts("230,50", "series:R=40,L=95.5m", "0.95"), ""},
        OptionsCase{"LoadAlone", Texts(std::nullopt, "parallel:R=40,L=79.6m"), ""},
        // V^2 / R overflows: the load at fault, not a capacitor that was never given.
        OptionsCase{"PowerOverflows", Texts("100k,10k", "series:R=1e-300"),
                    "--load 'series:R=1e-300': the load's impedance is too small for the supply: "
                    "its power is too large to count"},
        OptionsCase{"ParallelEnergyOverflows", Texts(std::nullopt, "parallel:R=1e-300"),
                    "--load 'parallel:R=1e-300': the load's power, its energy or their cost is "
                    "too large to count"},
        // An overflowing reactance in series is an open circuit, not L and C cancelling.
        OptionsCase{"HugeInductanceInSeries", Texts(std::nullopt, "series:R=40,L=1e308"),
                    "--load 'series:R=40,L=1e308': X_L is too large to count (L too large): in "
                    "series an open circuit, the load takes no current"},
        OptionsCase{"TinyCapacitorInSeries", Texts(std::nullopt, "series:R=40,C=1e-305p"),
                    "--load 'series:R=40,C=1e-305p': X_C is too large to count (C too small): in "
                    "series an open circuit, the load takes no current"},
        OptionsCase{"HugeSeriesImpedance", Texts(std::nullopt, "series:R=1.5e308,L=4e305"),
                    "--load 'series:R=1.5e308,L=4e305': the load's impedance is too large to "
                    "count: the load takes no current"},
        // A branch of no impedance in parallel is a short circuit, not an open one.
        OptionsCase{"TinyParallelResistance", Texts(std::nullopt, "parallel:R=1e-305p,L=1"),
                    "--load 'parallel:R=1e-305p,L=1': R is too small to count: in parallel a "
                    "short circuit across the supply"},
        OptionsCase{"TinyParallelInductance", Texts(std::nullopt, "parallel:R=40,L=1e-305p"),
                    "--load 'parallel:R=40,L=1e-305p': X_L is too small to count (L too small): "
                    "in parallel a short circuit across the supply"},
        OptionsCase{"HugeParallelCapacitor", Texts(std::nullopt, "parallel:R=40,C=1e306"),
                    "--load 'parallel:R=40,C=1e306': X_C is too small to count (C too large): in "
                    "parallel a short circuit across the supply"},
        OptionsCase{"HugeParallelInductanceAlone", Texts(std::nullopt, "parallel:L=1e308"),
                    "--load 'parallel:L=1e308': every element of the load is too large to "
                    "count: in parallel an open circuit, the load takes no current"},
        OptionsCase{"HugeCorrectionCapacitor",
                    Texts(std::nullopt, "series:R=40,L=95.5m", std::nullopt, "1e306"),
                    "--correct-c '1e306': the correction capacitor's reactive power is too "
                    "large to count"},
        OptionsCase{"SupplyVoltage", Texts("0.5,50", "series:R=40"),
                    "--supply '0.5,50': the supply voltage must be from 1 V to 100 kV rms"},
        OptionsCase{"Resonance", Texts(std::nullopt, "series:L=100m,C=101.32118364233778u"),
                    "--load 'series:L=100m,C=101.32118364233778u': the load's impedance is zero "
                    "(L and C cancel): a short circuit across the supply"},
        // Empty elements are refused wherever they stand.
        OptionsCase{"TrailingComma", Texts(std::nullopt, "series:R=40,"),
                    "--load 'series:R=40,': an element is empty: give R=, L= and C= with values "
                    "between single commas"},
        OptionsCase{"LeadingComma", Texts(std::nullopt, "series:,R=40"),
                    "--load 'series:,R=40': an element is empty: give R=, L= and C= with values "
                    "between single commas"},
        OptionsCase{"DoubleComma", Texts(std::nullopt, "series:R=40,,L=1"),
                    "--load 'series:R=40,,L=1': an element is empty: give R=, L= and C= with "
                    "values between single commas"},
        OptionsCase{"LineBreakInTheText", Texts(std::nullopt, "series:R=4\n0"),
                    "--load 'series:R=4?0': R is not a number with an optional prefix (p n u m "
                    "k M)"},
        OptionsCase{"NoElements", Texts(std::nullopt, "series:"),
                    "--load 'series:': the load needs at least one of R, L and C"},
        OptionsCase{"ElementNotANumber", Texts(std::nullopt, "series:R=4O"),
                    "--load 'series:R=4O': R is not a number with an optional prefix (p n u m k "
                    "M)"},
        OptionsCase{"TargetNotANumber", Texts(std::nullopt, "series:R=40", "high"),
                    "--correct-pf 'high': not a number with an optional prefix (p n u m k M)"},
        OptionsCase{"BothCorrections", Texts(std::nullopt, "series:R=40", "0.9", "60u"),
                    "--correct-pf and --correct-c do not go together: give the capacitor or the "
                    "target"},
        OptionsCase{"NoLoad", Texts("230,50", std::nullopt),
                    "a circuit needs --load, e.g. --load series:R=40,L=95.5m"}),
    test_support::CaseName());

}  // namespace
