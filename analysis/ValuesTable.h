#pragma once
// The power analysis's numbers as a table for other programs: a heading row (the
// quantity, "Exact", "Measured") and a row per quantity with its name and unit, the
// texts the Power Analysis window shows. As tab-separated text for the clipboard and as
// CSV for a file.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/PowerAnalysis.h"

// The rows, in the order of TPowerValues' fields.
inline constexpr size_t kValueRowCount = 8;
inline constexpr size_t kPowerFactorRow = 5;

// The rows' names with their units: per unit of Vrms Irms and fractions of the peak, as
// the graphs' amplitudes of 1 give them, or a circuit's V, A, W, var and VA.
inline constexpr std::array<std::string_view, kValueRowCount> kPerUnitRowNames = {
    "Phase \u03C6 (\u00B0)",      "Active power P (pu)",        "P as the mean of P_t (pu)",
    "Reactive power Q (pu)",      "Apparent power S (pu)",      "Power factor",
    "Voltage Vrms (of the peak)", "Current Irms (of the peak)",
};
inline constexpr std::array<std::string_view, kValueRowCount> kCircuitRowNames = {
    "Phase \u03C6 (\u00B0)",  "Active power P (W)",    "P as the mean of P_t (W)",
    "Reactive power Q (var)", "Apparent power S (VA)", "Power factor",
    "Voltage Vrms (V)",       "Current Irms (A)",
};

// The value of row `row`: the phase with one decimal, the power factor with its kind
// ("0.500 lagging"), the others with three decimals; the locale's separator.
double PowerRowValue(const TPowerValues& values, size_t row);
std::string PowerRowText(const TPowerValues& values, size_t row);

// Rows of cells, the heading first: "Quantity", "Exact", "Measured".
using TValuesTable = std::vector<std::array<std::string, 3>>;

// `pointSeparator`: the numbers with '.' whatever the locale, as files are written.
TValuesTable PowerValuesTable(const TPowerValues& exact, const TPowerValues& measured,
                              bool circuitUnits, bool pointSeparator);

// The cells of a row separated by tabs, a line per row ending in "\n".
std::string TabSeparatedText(const TValuesTable& table);
// The same as CSV: cells separated by commas, quoted as RFC 4180 quotes them when they
// hold a comma, a quote or a line break; a line per row ending in "\n", as the samples
// file has them.
std::string CsvText(const TValuesTable& table);
