/*
 * Turns a set of power values into captions, units and number texts, and joins them into a
 * tab-separated or CSV table. One constant array, indexed by the row enum, supplies the names and
 * units, while a switch picks the field and the formatter for each number. Both public tables run
 * through the same template and differ only in the callback that supplies the number cells, so
 * header, names and units stay identical whether the numbers are shown or withheld.
 */
#include "analysis/ValuesTable.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/NumText.h"

namespace {

struct TRowName {
  const char* Name;
  const char* PerUnit;
  const char* Circuit;
  const char* SpokenPerUnit;
  const char* SpokenCircuit;
};

// Indexed by TValueRow, so the entries must keep the enum's order. The row functions read it with
// at(), which throws std::out_of_range for vrCount.
constexpr std::array<TRowName, vrCount> kRows = {{
    {"Phase \u03C6", "\u00B0", "\u00B0", "degrees", "degrees"},
    {"Active power P", "pu", "W", "per unit", "watts"},
    {"P as the mean of P_t", "pu", "W", "per unit", "watts"},
    {"Reactive power Q", "pu", "var", "per unit", "var"},
    {"Apparent power S", "pu", "VA", "per unit", "volt-amperes"},
    {"Power factor", "", "", "", ""},
    {"Voltage Vrms", "of the peak", "V", "of the peak", "volts"},
    {"Current Irms", "of the peak", "A", "of the peak", "amperes"},
}};

// A number text of this program has no grouping, so its one decimal separator is the
// only character that differs from the text with '.'.
std::string WithPoint(std::string text) {
  std::replace(text.begin(), text.end(), DecimalSeparator(), '.');
  return text;
}

}  // namespace

std::string ValueRowName(TValueRow row) {
  return kRows.at(row).Name;
}

// The choice of units changes the label only: 0.5 prints as "0.500" under "pu" or "W" alike, so
// the caller passes values already scaled to match.
std::string ValueRowUnit(TValueRow row, TValueUnits units) {
  const TRowName& names = kRows.at(row);
  return units == TValueUnits::vuCircuit ? names.Circuit : names.PerUnit;
}

std::string ValueRowSpokenUnit(TValueRow row, TValueUnits units) {
  const TRowName& names = kRows.at(row);
  return units == TValueUnits::vuCircuit ? names.SpokenCircuit : names.SpokenPerUnit;
}

std::string ValueRowCaption(TValueRow row, TValueUnits units) {
  const std::string unit = ValueRowUnit(row, units);
  return unit.empty() ? ValueRowName(row) : ValueRowName(row) + " (" + unit + ")";
}

std::string ValueRowText(TValueRow row, const TPowerValues& values) {
  switch (row) {
    case vrPhase:
      return PhaseNumberText(values.Phase);
    case vrActive:
      return PowerNumberText(values.ActivePower);
    case vrActivePt:
      return PowerNumberText(values.ActivePowerPt);
    case vrReactive:
      return PowerNumberText(values.ReactivePower);
    case vrApparent:
      return PowerNumberText(values.ApparentPower);
    case vrPowerFactor:
      return PowerFactorText(values);
    case vrVoltage:
      return PowerNumberText(values.VoltageRms);
    case vrCurrent:
      return PowerNumberText(values.CurrentRms);
    // Not a row: it yields an empty text here, where the name and unit lookups would throw.
    case vrCount:
      break;
  }
  return {};
}

namespace {

// The table with each number cell from `numbers(row, exact)`, exact false for the
// Measured column.
template <typename TNumbers>
std::string Table(TValueUnits units, TTableStyle style, TNumbers numbers) {
  const bool csv = style == TTableStyle::tsCsv;
  const char separator = csv ? ',' : '\t';
  const auto line = [separator](std::initializer_list<std::string> cells) {
    std::string text;
    for (const std::string& cell : cells) {
      // Emptiness marks the first cell, which therefore must not be empty itself. A later empty
      // cell keeps its separator: the power factor's missing unit gives "Power factor,,0.500
      // lagging,0.500 lagging".
      if (!text.empty()) {
        text += separator;
      }
      text += cell;
    }
    return text + '\n';
  };
  // No name, unit or number holds a comma, a quote or a line break, so no CSV cell
  // needs quotes.
  std::string table = line({"Quantity", "Unit", "Exact", "Measured"});
  for (size_t i = 0; i < vrCount; ++i) {
    const auto row = static_cast<TValueRow>(i);
    std::string exactText = numbers(row, true);
    std::string measuredText = numbers(row, false);
    // Must precede the joining: a decimal comma left in "0,500" would split the cell in two.
    if (csv) {
      exactText = WithPoint(std::move(exactText));
      measuredText = WithPoint(std::move(measuredText));
    }
    table += line({ValueRowName(row), ValueRowUnit(row, units), exactText, measuredText});
  }
  return table;
}

}  // namespace

std::string ValuesTable(const TPowerValues& exact, const TPowerValues& measured, TValueUnits units,
                        TTableStyle style) {
  return Table(units, style, [&](TValueRow row, bool isExact) {
    return ValueRowText(row, isExact ? exact : measured);
  });
}

std::string WithheldValuesTable(TValueUnits units, TTableStyle style) {
  return Table(units, style,
               [](TValueRow /*row*/, bool /*isExact*/) { return std::string(kWithheldText); });
}
