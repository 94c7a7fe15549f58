#pragma once
// The figures and captions of a timebase: what a time per division gives at an
// acquisition period, as ComputeTimebase works it out, as the frame keeps it and as the
// Timebase tab shows it. One table for all three; ten divisions.

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "scope/GraphFrameUnit.h"

namespace frame_test {

struct TimebaseRow {
  const char* name;
  double AcquisitionPeriod;
  double TimePerDiv;
  const char* ItemText;  // the time-per-division item that picks it, or none
  double WindowTime;
  double DisplayPeriod;
  uint32_t SampleCount;
  int32_t Decimation;
  // The captions of the Timebase tab: intervals, rate, period and window.
  const char* Intervals;
  const char* Rate;
  const char* Period;
  const char* Window;

  friend std::ostream& operator<<(std::ostream& os, const TimebaseRow& row) {
    return os << row.name;
  }
};

// The simulation's period, 0.09765625 s, is exact in binary, and so are its windows.
// The display period is the acquisition period until the window holds 1000 acquisition
// periods, then a thousandth of the window: the products WindowTime * 0.001 as doubles.
inline constexpr double kSim = 0.09765625;
inline constexpr TimebaseRow kTimebaseTable[] = {
    // The ten items at the simulation's period.
    {"Item50ms", kSim, 0.05, "50 ms", 0.5, kSim, 6, 1, "5", "10.24 Sa/s", "( 0.0976563 s/pt)",
     "0.5 s"},
    {"Item0_1s", kSim, 0.1, "0.1 s", 1.0, kSim, 11, 1, "10", "10.24 Sa/s", "( 0.0976563 s/pt)",
     "1 s"},
    {"Item0_2s", kSim, 0.2, "0.2 s", 2.0, kSim, 21, 1, "20", "10.24 Sa/s", "( 0.0976563 s/pt)",
     "2 s"},
    {"Item0_5s", kSim, 0.5, "0.5 s", 5.0, kSim, 52, 1, "51", "10.24 Sa/s", "( 0.0976563 s/pt)",
     "5 s"},
    {"Item1s", kSim, 1.0, "1 s", 10.0, kSim, 103, 1, "102", "10.24 Sa/s", "( 0.0976563 s/pt)",
     "10 s"},
    // 204.8 periods round to 205 intervals.
    {"Item2s", kSim, 2.0, "2 s", 20.0, kSim, 206, 1, "205", "10.24 Sa/s", "( 0.0976563 s/pt)",
     "20 s"},
    // One pass of 513 samples fills the window exactly.
    {"Item5s", kSim, 5.0, "5 s", 50.0, kSim, 513, 1, "512", "10.24 Sa/s", "( 0.0976563 s/pt)",
     "50 s"},
    // 1024 periods: a thousandth of the window, and 0.1 / kSim + 0.5 truncates to 1, not 2.
    {"Item10s", kSim, 10.0, "10 s", 100.0, 100.0 * 0.001, 1001, 1, "1000", "10 Sa/s", "( 0.1 s/pt)",
     "100 s"},
    {"Item20s", kSim, 20.0, "20 s", 200.0, 200.0 * 0.001, 1001, 2, "1000", "5 Sa/s", "( 0.2 s/pt)",
     "200 s"},
    {"Item50s", kSim, 50.0, "50 s", 500.0, 500.0 * 0.001, 1001, 5, "1000", "2 Sa/s", "( 0.5 s/pt)",
     "500 s"},
    // The frame's construction: 0.5 s per division at 10 s.
    {"AtConstruction", 10.0, 0.5, nullptr, 5.0, 10.0, 2, 1, "1", "0.1 Sa/s", "( 10 s/pt)", "5 s"},
    {"JustBelow1000Periods", 5.0 / 999.0, 0.5, nullptr, 5.0, 5.0 / 999.0, 1000, 1, "999",
     "199.8 Sa/s", "( 0.00500501 s/pt)", "5 s"},
    // Exactly 1000 periods take the thousandth-of-the-window branch.
    {"Exactly1000Periods", 0.005, 0.5, nullptr, 5.0, 5.0 * 0.001, 1001, 1, "1000", "200 Sa/s",
     "( 0.005 s/pt)", "5 s"},
    {"FivePeriodsPerPoint", 0.001, 0.5, nullptr, 5.0, 0.005, 1001, 5, "1000", "200 Sa/s",
     "( 0.005 s/pt)", "5 s"},
    {"DecimationHalfRoundsUp", 0.002, 0.5, nullptr, 5.0, 0.005, 1001, 3, "1000", "200 Sa/s",
     "( 0.005 s/pt)", "5 s"},
};

// The row of that name.
constexpr const TimebaseRow& TimebaseRowNamed(std::string_view name) {
  for (const TimebaseRow& row : kTimebaseTable) {
    if (name == row.name) {
      return row;
    }
  }
  throw std::invalid_argument("no timebase row " + std::string(name));
}

// Checks that the frame keeps the row's figures and its Timebase tab shows the row's
// captions.
inline void ExpectFrameShows(const TGraphsFrame& frame, const TimebaseRow& row) {
  EXPECT_EQ(frame.AcquisitionPeriod, row.AcquisitionPeriod);
  EXPECT_EQ(frame.TimePerDiv, row.TimePerDiv);
  EXPECT_EQ(frame.WindowTime, row.WindowTime);
  EXPECT_EQ(frame.DisplayPeriod, row.DisplayPeriod);
  EXPECT_EQ(frame.SampleRate, 1.0 / row.DisplayPeriod);
  EXPECT_EQ(frame.SampleCount, row.SampleCount);
  EXPECT_EQ(frame.Decimation, row.Decimation);
  EXPECT_EQ(frame.NbSamplesLabel->Caption(), row.Intervals);
  EXPECT_EQ(frame.SampleRateLabel->Caption(), row.Rate);
  EXPECT_EQ(frame.SamplePeriodLabel->Caption(), row.Period);
  EXPECT_EQ(frame.TotalTimeLabel->Caption(), row.Window);
}

}  // namespace frame_test
