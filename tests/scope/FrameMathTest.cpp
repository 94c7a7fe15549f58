// The frame's arithmetic without a window: the figures of a timebase and the rows of
// the stacked graphs.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scope/FrameMath.h"
#include "support/CaseName.h"

namespace {

using test_support::CaseName;
using test_support::operator<<;

struct TimebaseCase {
  const char* name;
  double secondsPerDiv;
  double acquisitionPeriod;
  double windowTime;
  double displayPeriod;
  uint32_t sampleCount;
  int32_t decimation;
};

class ComputeTimebaseTest : public ::testing::TestWithParam<TimebaseCase> {};

TEST_P(ComputeTimebaseTest, WindowPeriodCountAndDecimation) {
  const TimebaseCase& c = GetParam();
  const TTimebase t = ComputeTimebase(c.secondsPerDiv, 10, c.acquisitionPeriod);
  EXPECT_EQ(t.WindowTime, c.windowTime);
  EXPECT_EQ(t.DisplayPeriod, c.displayPeriod);
  EXPECT_EQ(t.SampleRate, 1.0 / c.displayPeriod);
  EXPECT_EQ(t.SampleCount, c.sampleCount);
  EXPECT_EQ(t.Decimation, c.decimation);
}

// The simulation's period 0.09765625 s is exact in binary, so are its windows; the
// display periods of the long windows are the products WindowTime * 0.001 as doubles.
constexpr double Sim = 0.09765625;
INSTANTIATE_TEST_SUITE_P(
    Items, ComputeTimebaseTest,
    ::testing::Values(TimebaseCase{"Item50ms", 0.05, Sim, 0.5, Sim, 6, 1},
                      TimebaseCase{"Item0_5s", 0.5, Sim, 5.0, Sim, 52, 1},
                      // 204.8 periods round to 205 intervals.
                      TimebaseCase{"Item2s", 2.0, Sim, 20.0, Sim, 206, 1},
                      // One pass of 513 samples fills the window exactly.
                      TimebaseCase{"Item5s", 5.0, Sim, 50.0, Sim, 513, 1},
                      // 1024 periods: a thousandth of the window, and 0.1 / Sim + 0.5
                      // truncates to 1, not 2.
                      TimebaseCase{"Item10s", 10.0, Sim, 100.0, 100.0 * 0.001, 1001, 1},
                      TimebaseCase{"Item20s", 20.0, Sim, 200.0, 200.0 * 0.001, 1001, 2},
                      TimebaseCase{"Item50s", 50.0, Sim, 500.0, 500.0 * 0.001, 1001, 5},
                      // The frame's construction: 0.5 s per division at 10 s.
                      TimebaseCase{"Construction", 0.5, 10.0, 5.0, 10.0, 2, 1},
                      // Exactly 1000 periods take the thousandth-of-the-window branch.
                      TimebaseCase{"ExactlyThousand", 0.5, 0.005, 5.0, 5.0 * 0.001, 1001, 1}),
    CaseName());

TEST(ComputeTimebase, UsesTheGivenDivisionCount) {
  const TTimebase t = ComputeTimebase(1.0, 4, 0.5);
  EXPECT_EQ(t.WindowTime, 4.0);
  EXPECT_EQ(t.SampleCount, 9u);
}

struct RowsCase {
  const char* name;
  TRect client;
  int32_t border;
  int32_t count;
  std::vector<TRect> rows;
};

class GraphRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(GraphRowsTest, StackedWithGapsAndLeftoverRowsBelow) {
  const RowsCase& c = GetParam();
  EXPECT_EQ(GraphRows(c.client, c.border, c.count), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, GraphRowsTest,
    ::testing::Values(
        // h = (346 - 16 - 2) / 3 = 109; rows 345 and 346 stay empty.
        RowsCase{"ThreeIn346",
                 {0, 0, 516, 346},
                 1,
                 3,
                 {{1, 1, 515, 110}, {1, 118, 515, 227}, {1, 235, 515, 344}}},
        RowsCase{"OneFillsThePanel", {0, 0, 516, 346}, 1, 1, {{1, 1, 515, 345}}},
        RowsCase{"NoBorder", {0, 0, 100, 50}, 0, 2, {{0, 0, 100, 21}, {0, 29, 100, 50}}},
        // (20 - 56 - 2) / 8 is negative: graphs of no height, still 8 pixels apart.
        RowsCase{"TooLowForTheGaps",
                 {0, 0, 30, 20},
                 1,
                 8,
                 {{1, 1, 29, 1},
                  {1, 9, 29, 9},
                  {1, 17, 29, 17},
                  {1, 25, 29, 25},
                  {1, 33, 29, 33},
                  {1, 41, 29, 41},
                  {1, 49, 29, 49},
                  {1, 57, 29, 57}}},
        RowsCase{"TooNarrowForTheBorder", {0, 0, 1, 40}, 1, 1, {{1, 1, 1, 39}}},
        RowsCase{"NoGraphs", {0, 0, 516, 346}, 1, 0, {}}),
    CaseName());

}  // namespace
