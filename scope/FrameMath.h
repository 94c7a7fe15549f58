#pragma once
// The arithmetic of the graphs frame that needs no window: the figures of a timebase
// and the rows of the stacked graphs.

#include <cstdint>
#include <vector>

#include "platform/Types.h"

// What a time per division gives at an acquisition period.
struct TTimebase {
  double WindowTime = 0.0;     // seconds across the horizontal divisions
  double DisplayPeriod = 0.0;  // seconds between displayed samples
  double SampleRate = 0.0;     // displayed samples per second
  uint32_t SampleCount = 0;    // samples in the window, both ends counted
  int32_t Decimation = 1;      // acquired samples per displayed sample
};

// A window shows at most 1000 intervals: a window of fewer acquisition periods shows
// every acquired sample, a longer one a sample every thousandth of the window.
TTimebase ComputeTimebase(double secondsPerDiv, int32_t hDivs, double acquisitionPeriod);

// Gap in pixels between two stacked graphs.
inline constexpr int32_t kGraphGap = 8;

// The rectangles of `count` graphs stacked top to bottom inside a panel's client
// rectangle and border: all of one height with kGraphGap pixels between neighbours; the
// rows the division leaves over stay empty below the last graph. A panel too small for
// the gaps gives graphs of no height (and no width) rather than negative sizes. No
// rectangles for a count below 1.
std::vector<TRect> GraphRows(const TRect& client, int32_t border, int32_t count);
