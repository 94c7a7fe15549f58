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
    {"TooLowForTheGaps",
     30,
     20,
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
    {"TenRowsEightGraphs",
     300,
     10,
     1,
     8,
     {{1, 1, 299, 1},
      {1, 9, 299, 9},
      {1, 17, 299, 17},
      {1, 25, 299, 25},
      {1, 33, 299, 33},
      {1, 41, 299, 41},
      {1, 49, 299, 49},
      {1, 57, 299, 57}}},
    {"NoRowsOneGraph", 300, 0, 1, 1, {{1, 1, 299, 1}}},
    {"TwoRowsOneGraph", 300, 2, 1, 1, {{1, 1, 299, 1}}},
    {"TooNarrowForTheBorder", 1, 40, 1, 1, {{1, 1, 1, 39}}},
    // (200 - 16 - 2) / 3 = 60, no width inside the border.
    {"OneColumn", 1, 200, 1, 3, {{1, 1, 1, 61}, {1, 69, 1, 129}, {1, 137, 1, 197}}},
    {"NothingAtAll",
     0,
     0,
     1,
     8,
     {{1, 1, 1, 1},
      {1, 9, 1, 9},
      {1, 17, 1, 17},
      {1, 25, 1, 25},
      {1, 33, 1, 33},
      {1, 41, 1, 41},
      {1, 49, 1, 49},
      {1, 57, 1, 57}}},
    {"NoGraphs", 516, 346, 1, 0, {}},
};

}  // namespace frame_test
