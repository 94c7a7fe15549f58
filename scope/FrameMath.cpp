/*
 * Derives sampling figures from a time per division and divides a panel's height among stacked
 * graphs, using only the arguments passed in.
 */
#include "scope/FrameMath.h"

#include <algorithm>

TTimebase ComputeTimebase(double secondsPerDiv, int32_t hDivs, double acquisitionPeriod) {
  TTimebase t;
  t.WindowTime = hDivs * secondsPerDiv;
  if (t.WindowTime / acquisitionPeriod < 1000.0) {
    t.DisplayPeriod = acquisitionPeriod;
  } else {
    // A 50 s window at a 0.01 s period spans 5000 intervals, so it shows 1001 samples 0.05 s
    // apart, with Decimation 5.
    t.DisplayPeriod = t.WindowTime * 0.001;
  }
  t.SampleRate = 1.0 / t.DisplayPeriod;
  const double intervals = t.WindowTime / t.DisplayPeriod;
  t.SampleCount = static_cast<uint32_t>(RoundToInt(intervals)) + 1u;
  t.Decimation = TruncToInt(t.DisplayPeriod / acquisitionPeriod + 0.5);
  return t;
}

std::vector<TRect> GraphRows(const TRect& client, int32_t border, int32_t count) {
  std::vector<TRect> rows;
  if (count < 1) {
    return rows;
  }
  // Height 600, border 2 and three graphs give (600 - 16 - 4) / 3 = 193, with tops at 2, 203 and
  // 404.
  const int32_t h = std::max((client.Height() - kGraphGap * (count - 1) - 2 * border) / count, 0);
  const int32_t width = std::max(client.Right - border - border, 0);
  rows.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t top = border + i * (h + kGraphGap);
    rows.push_back(TRect{border, top, border + width, top + h});
  }
  return rows;
}
