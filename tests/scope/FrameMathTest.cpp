// The frame's arithmetic without a window: the figures of a timebase and the rows of
// the stacked graphs, from the tables that the frame's own tests share.

#include <gtest/gtest.h>

#include "scope/FrameMath.h"
#include "scope/support/LayoutTable.h"
#include "scope/support/TimebaseTable.h"
#include "support/CaseName.h"

namespace {

using frame_test::LayoutRow;
using frame_test::TimebaseRow;

class ComputeTimebaseTest : public ::testing::TestWithParam<TimebaseRow> {};

TEST_P(ComputeTimebaseTest, WindowPeriodCountAndDecimation) {
  const TimebaseRow& c = GetParam();
  const TTimebase t = ComputeTimebase(c.TimePerDiv, 10, c.AcquisitionPeriod);
  // The doubles are compared exactly, so the table must hold the very values the arithmetic
  // yields, not rounded ones.
  EXPECT_EQ(t.WindowTime, c.WindowTime);
  EXPECT_EQ(t.DisplayPeriod, c.DisplayPeriod);
  EXPECT_EQ(t.SampleRate, 1.0 / c.DisplayPeriod);
  EXPECT_EQ(t.SampleCount, c.SampleCount);
  EXPECT_EQ(t.Decimation, c.Decimation);
}

INSTANTIATE_TEST_SUITE_P(Table, ComputeTimebaseTest,
                         ::testing::ValuesIn(frame_test::kTimebaseTable), test_support::CaseName());

TEST(ComputeTimebase, UsesTheGivenDivisionCount) {
  // Four divisions of 1 s make a 4 s window. At 0.5 s per sample that is 8 intervals, and 9
  // samples because both ends count.
  const TTimebase t = ComputeTimebase(1.0, 4, 0.5);
  EXPECT_EQ(t.WindowTime, 4.0);
  EXPECT_EQ(t.SampleCount, 9u);
}

class GraphRowsTest : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(GraphRowsTest, StackedWithGapsAndLeftoverRowsBelow) {
  const LayoutRow& c = GetParam();
  // Comparing whole vectors checks the number of rows and their order as well as each rectangle,
  // so a missing or extra row fails too.
  EXPECT_EQ(GraphRows(TRect{0, 0, c.Width, c.Height}, c.Border, c.Count), c.Rows);
}

INSTANTIATE_TEST_SUITE_P(Table, GraphRowsTest, ::testing::ValuesIn(frame_test::kLayoutTable),
                         test_support::CaseName());

}  // namespace
