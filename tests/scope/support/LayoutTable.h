#pragma once
// The rows of stacked graphs: the rectangles that GraphRows works out for a panel's
// client area, border and graph count, and where the frame's LayoutGraphs puts its
// graphs' images. One table for both.

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/Types.h"

namespace frame_test {

struct LayoutRow {
  const char* name;
  int32_t Width;  // of the panel's client area
  int32_t Height;
  int32_t Border;
  int32_t Count;
  std::vector<TRect> Rows;

  friend std::ostream& operator<<(std::ostream& os, const LayoutRow& row) { return os << row.name; }
};

// Eight graphs of no height inside a border of one pixel, from column 1 to `right`,
// 8 pixels apart: rows 1, 9, .. 57.
inline std::vector<TRect> EightFlatRows(int32_t right) {
  std::vector<TRect> rows;
  for (int32_t top = 1; top <= 57; top += 8) {
    rows.push_back({1, top, right, top});
  }
  return rows;
}

// Graphs of one height h = (height - 8 per gap - 2 borders) / count, 8 pixels apart;
// the rows the division leaves over stay empty below the last graph. Panels too small
// for the gaps (or for the border) give empty graphs, still 8 pixels apart, never
// negative sizes.
inline const LayoutRow kLayoutTable[] = {
    // h = (346 - 16 - 2) / 3 = 109; rows 345 and 346 stay empty.
    {"ThreeIn346", 516, 346, 1, 3, {{1, 1, 515, 110}, {1, 118, 515, 227}, {1, 235, 515, 344}}},
    {"ThreeIn500x346", 500, 346, 1, 3, {{1, 1, 499, 110}, {1, 118, 499, 227}, {1, 235, 499, 344}}},
    {"OneFillsThePanel", 516, 346, 1, 1, {{1, 1, 515, 345}}},
    {"NoBorder", 100, 50, 0, 2, {{0, 0, 100, 21}, {0, 29, 100, 50}}},
    // (20 - 56 - 2) / 8 is negative: graphs of no height, still 8 pixels apart.
    {"TooLowForTheGaps", 30, 20, 1, 8, EightFlatRows(29)},
    {"TenRowsEightGraphs", 300, 10, 1, 8, EightFlatRows(299)},
    {"NoRowsOneGraph", 300, 0, 1, 1, {{1, 1, 299, 1}}},
    {"TwoRowsOneGraph", 300, 2, 1, 1, {{1, 1, 299, 1}}},
    {"TooNarrowForTheBorder", 1, 40, 1, 1, {{1, 1, 1, 39}}},
    // (200 - 16 - 2) / 3 = 60, no width inside the border.
    {"OneColumn", 1, 200, 1, 3, {{1, 1, 1, 61}, {1, 69, 1, 129}, {1, 137, 1, 197}}},
    {"NothingAtAll", 0, 0, 1, 8, EightFlatRows(1)},
    {"NoGraphs", 516, 346, 1, 0, {}},
};

}  // namespace frame_test
