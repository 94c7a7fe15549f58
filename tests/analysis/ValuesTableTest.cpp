// The power analysis's table for other programs: tab-separated with the locale's decimal
// separator for the clipboard, CSV with '.' whatever the locale for files.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis/PowerAnalysis.h"
#include "analysis/ValuesTable.h"
#include "platform/NumText.h"

namespace {

// Checks the text of the power values table by building it from computed or withheld values and
// searching the resulting string for whole rows. The decimal separator is shared state that
// outlives a test, so a test that changes it relies on the fixture to put it back. The captions
// that pair a quantity with its unit are checked separately.
class ValuesTableTest : public ::testing::Test {
 protected:
  // Runs after a failed test too, so a comma set by one test can't leak into the next.
  void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(ValuesTableTest, TabsKeepTheLocalesSeparatorAndCsvWritesPoints) {
  SetDecimalSeparator(',');
  const TPowerValues exact = ExactPowerValues(-60);
  TPowerValues measured = exact;
  // Differs from the exact 0.5 (cos 60°) but rounds to the same three decimals, 0.500.
  measured.ActivePower = 0.4996;
  const std::string tabs =
      ValuesTable(exact, measured, TValueUnits::vuPerUnit, TTableStyle::tsTabs);
  // The inner find gives the first newline and the outer one the second, so the substring is the
  // header plus the first row.
  EXPECT_EQ(tabs.substr(0, tabs.find('\n', tabs.find('\n') + 1) + 1),
            "Quantity\tUnit\tExact\tMeasured\n"
            "Phase \u03C6\t\u00B0\t-60,0\t-60,0\n");
  EXPECT_NE(tabs.find("\nActive power P\tpu\t0,500\t0,500\n"), std::string::npos) << tabs;
  // The power factor has no unit, so its empty cell leaves two tabs in a row.
  EXPECT_NE(tabs.find("\nPower factor\t\t0,500 lagging\t0,500 lagging\n"), std::string::npos);
  EXPECT_NE(tabs.find("\nVoltage Vrms\tof the peak\t0,707\t0,707\n"), std::string::npos);

  const std::string csv = ValuesTable(exact, measured, TValueUnits::vuCircuit, TTableStyle::tsCsv);
  // The comma separator is still in force here, so points in the numbers show that CSV ignores it.
  EXPECT_NE(csv.find("\nActive power P,W,0.500,0.500\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nReactive power Q,var,0.866,0.866\n"), std::string::npos);
  EXPECT_EQ(csv.find(';'), std::string::npos);
  // A header and a line per row, each of four cells.
  int lines = 0;
  for (size_t at = csv.find('\n'); at != std::string::npos; at = csv.find('\n', at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 1 + vrCount);
  // Four cells need three commas a line; a decimal comma would raise the count.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), ','), 3 * (1 + vrCount));
}

// Withheld, the table keeps its names and units and has "?" for every number.
TEST_F(ValuesTableTest, AWithheldTableHasNoNumbers) {
  const std::string tabs = WithheldValuesTable(TValueUnits::vuPerUnit, TTableStyle::tsTabs);
  EXPECT_EQ(tabs.substr(0, tabs.find('\n', tabs.find('\n') + 1) + 1),
            "Quantity\tUnit\tExact\tMeasured\n"
            "Phase \u03C6\t\u00B0\t?\t?\n");
  EXPECT_NE(tabs.find("\nPower factor\t\t?\t?\n"), std::string::npos) << tabs;
  const std::string csv = WithheldValuesTable(TValueUnits::vuCircuit, TTableStyle::tsCsv);
  EXPECT_NE(csv.find("\nActive power P,W,?,?\n"), std::string::npos) << csv;
  // One for the exact and one for the measured cell of each row.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '?'), 2 * vrCount);
  EXPECT_EQ(std::count_if(csv.begin(), csv.end(), [](char c) { return c >= '0' && c <= '9'; }), 0);
}

TEST_F(ValuesTableTest, CaptionsNameTheUnitWhereThereIsOne) {
  EXPECT_EQ(ValueRowCaption(vrActive, TValueUnits::vuPerUnit), "Active power P (pu)");
  EXPECT_EQ(ValueRowCaption(vrReactive, TValueUnits::vuCircuit), "Reactive power Q (var)");
  EXPECT_EQ(ValueRowCaption(vrCurrent, TValueUnits::vuPerUnit), "Current Irms (of the peak)");
  // Without a unit the caption has no empty parentheses.
  EXPECT_EQ(ValueRowCaption(vrPowerFactor, TValueUnits::vuCircuit), "Power factor");
  EXPECT_EQ(ValueRowCaption(vrPhase, TValueUnits::vuCircuit), "Phase \u03C6 (\u00B0)");
}

}  // namespace
