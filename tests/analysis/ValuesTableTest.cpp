// The power analysis as a table for other programs: its rows and columns with names and
// units, as tab-separated text and as CSV, with '.' in files whatever the separator.

#include <gtest/gtest.h>

#include <string>

#include "analysis/PowerAnalysis.h"
#include "analysis/ValuesTable.h"
#include "platform/NumText.h"

namespace {

TEST(ValuesTableTest, RowsCarryNamesUnitsAndBothColumns) {
  TPowerValues measured = ExactPowerValues(-60);
  measured.ActivePower = 0.4996;
  const TValuesTable table = PowerValuesTable(ExactPowerValues(-60), measured, false, false);
  ASSERT_EQ(table.size(), kValueRowCount + 1);
  EXPECT_EQ(TabSeparatedText(table),
            "Quantity\tExact\tMeasured\n"
            "Phase \u03C6 (\u00B0)\t-60.0\t-60.0\n"
            "Active power P (pu)\t0.500\t0.500\n"
            "P as the mean of P_t (pu)\t0.500\t0.500\n"
            "Reactive power Q (pu)\t0.866\t0.866\n"
            "Apparent power S (pu)\t1.000\t1.000\n"
            "Power factor\t0.500 lagging\t0.500 lagging\n"
            "Voltage Vrms (of the peak)\t0.707\t0.707\n"
            "Current Irms (of the peak)\t0.707\t0.707\n");
  const TValuesTable circuit = PowerValuesTable(ExactPowerValues(60), measured, true, false);
  EXPECT_EQ(circuit[2][0], "Active power P (W)");
  EXPECT_EQ(circuit[4][0], "Reactive power Q (var)");
  EXPECT_EQ(circuit[6][1], "0.500 leading");
}

// The clipboard follows the user's separator; a file always has '.', and CSV quotes a
// cell with a comma or a quote.
TEST(ValuesTableTest, FilesUseAPointAndCsvQuotes) {
  const char saved = DecimalSeparator();
  SetDecimalSeparator(',');
  const TPowerValues values = ExactPowerValues(30);
  const TValuesTable local = PowerValuesTable(values, values, false, false);
  const TValuesTable file = PowerValuesTable(values, values, false, true);
  SetDecimalSeparator(saved);
  EXPECT_EQ(local[1][1], "30,0");
  EXPECT_EQ(local[2][2], "0,866");
  EXPECT_EQ(file[1][1], "30.0");
  EXPECT_EQ(file[6][2], "0.866 leading");
  const std::string csv = CsvText(file);
  EXPECT_EQ(csv.substr(0, csv.find('\n', csv.find('\n') + 1) + 1),
            "Quantity,Exact,Measured\nPhase \u03C6 (\u00B0),30.0,30.0\n");
  EXPECT_EQ(CsvText({{"a,b", "say \"x\"", "c"}}), "\"a,b\",\"say \"\"x\"\"\",c\n");
}

}  // namespace
