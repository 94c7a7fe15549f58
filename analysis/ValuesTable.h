#pragma once
// The power analysis's numbers as a table for other programs: a row per quantity with
// its name and unit, an Exact and a Measured column. The Power Analysis window copies it
// to the clipboard as tab-separated text; the command line writes it as CSV.

#include <array>
#include <cstddef>
#include <string>

#include "analysis/PowerAnalysis.h"

// The rows, in the window's order.
enum TValueRow : size_t {
  vrPhase,
  vrActive,
  vrActivePt,
  vrReactive,
  vrApparent,
  vrPowerFactor,
  vrVoltage,
  vrCurrent,
  vrCount
};

// Which units the values are in: per unit of Vrms Irms with the rms values as fractions
// of the peak (the graphs' own), or a circuit's V, A, W, var and VA.
enum class TValueUnits { vuPerUnit, vuCircuit };

// "Active power P"; "Phase \u03C6".
std::string ValueRowName(TValueRow row);
// "pu", "W", "\u00B0", "of the peak"; empty for the power factor.
std::string ValueRowUnit(TValueRow row, TValueUnits units);
// The unit as speech reads it after a number: "per unit", "degrees", "watts".
std::string ValueRowSpokenUnit(TValueRow row, TValueUnits units);
// The row's caption in the window: "Active power P (pu)", "Power factor".
std::string ValueRowCaption(TValueRow row, TValueUnits units);
// The row's number as the window shows it: one decimal for the phase, "0.500 lagging"
// for the power factor, three decimals otherwise, with the locale's separator.
std::string ValueRowText(TValueRow row, const TPowerValues& values);

// How a table is written: tab-separated with the locale's decimal separator, for a
// spreadsheet of the same locale; or CSV with '.' and ',' whatever the locale.
enum class TTableStyle { tsTabs, tsCsv };

// A header line "Quantity, Unit, Exact, Measured", then a line per row; every line ends
// in "\n".
std::string ValuesTable(const TPowerValues& exact, const TPowerValues& measured, TValueUnits units,
                        TTableStyle style);
// What a value withheld until the class has predicted it shows, and what a screen
// reader says for it after its row and column.
inline constexpr std::string_view kWithheldText = "?";
inline constexpr std::string_view kWithheldSpoken = "hidden until revealed";

// The same table with "?" in place of every number, for numbers withheld until the class
// has predicted them: names and units stay.
std::string WithheldValuesTable(TValueUnits units, TTableStyle style);
