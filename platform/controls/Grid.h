#pragma once
// Rows and columns of a window's layout: a table whose columns have their left edges
// and widths and whose rows have one height, the way a table of numbers or results is
// laid out. A window computes its grids from its state and a scale and places its
// controls in their cells, so that the same function lays it out at any scale.

#include <vector>

#include "platform/Types.h"

class TControl;

class TGrid {
 public:
  struct TColumn {
    int Left = 0;
    int Width = 0;
  };
  // Row r starts at top + r * rowHeight.
  TGrid(std::vector<TColumn> columns, int top, int rowHeight);

  // The cell of row `row` in column `column`, `height` high: level with the row's top,
  // or centred on the row's `lineHeight` (the height of the row's tallest text).
  TRect Cell(int row, int column, int height) const;
  TRect CentredCell(int row, int column, int height, int lineHeight) const;
  // Places `control` in a cell (Cell, CentredCell).
  void Place(TControl* control, int row, int column, int height) const;
  void PlaceCentred(TControl* control, int row, int column, int height, int lineHeight) const;

  // The top of row `row`, and the bottom of `rows` rows.
  int RowTop(int row) const { return top_ + row * rowHeight_; }
  int Bottom(int rows) const { return RowTop(rows); }
  const TColumn& Column(int column) const;

 private:
  std::vector<TColumn> columns_;
  int top_ = 0;
  int rowHeight_ = 0;
};
