#include "analysis/ValuesTable.h"

#include <algorithm>

#include "platform/NumText.h"

double PowerRowValue(const TPowerValues& values, size_t row) {
  const std::array<double, kValueRowCount> numbers = {
      values.Phase,         values.ActivePower, values.ActivePowerPt, values.ReactivePower,
      values.ApparentPower, values.PowerFactor, values.VoltageRms,    values.CurrentRms};
  return row < kValueRowCount ? numbers[row] : 0.0;
}

std::string PowerRowText(const TPowerValues& values, size_t row) {
  if (row == kPowerFactorRow) {
    return PowerFactorText(values);
  }
  return row == 0 ? PhaseNumberText(values.Phase) : PowerNumberText(PowerRowValue(values, row));
}

TValuesTable PowerValuesTable(const TPowerValues& exact, const TPowerValues& measured,
                              bool circuitUnits, bool pointSeparator) {
  TValuesTable table;
  table.push_back({"Quantity", "Exact", "Measured"});
  const auto& names = circuitUnits ? kCircuitRowNames : kPerUnitRowNames;
  const char separator = DecimalSeparator();
  for (size_t row = 0; row < kValueRowCount; ++row) {
    std::array<std::string, 3> cells = {std::string(names[row]), PowerRowText(exact, row),
                                        PowerRowText(measured, row)};
    if (pointSeparator && separator != '.') {
      // The number texts hold no other character that could be the separator.
      std::replace(cells[1].begin(), cells[1].end(), separator, '.');
      std::replace(cells[2].begin(), cells[2].end(), separator, '.');
    }
    table.push_back(std::move(cells));
  }
  return table;
}

std::string TabSeparatedText(const TValuesTable& table) {
  std::string text;
  for (const auto& row : table) {
    text += row[0] + '\t' + row[1] + '\t' + row[2] + '\n';
  }
  return text;
}

namespace {

std::string CsvCell(const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    return cell;
  }
  std::string quoted = "\"";
  for (const char c : cell) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + '"';
}

}  // namespace

std::string CsvText(const TValuesTable& table) {
  std::string text;
  for (const auto& row : table) {
    text += CsvCell(row[0]) + ',' + CsvCell(row[1]) + ',' + CsvCell(row[2]) + "\n";
  }
  return text;
}
