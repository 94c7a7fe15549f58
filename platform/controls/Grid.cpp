/*
 * Turns row and column numbers into pixel rectangles and sets controls to them. The horizontal
 * extent comes from the column and the top from the row, and the placing methods hand the finished
 * rectangle to SetBounds. Nothing changes a grid after it is built.
 */
#include "platform/controls/Grid.h"

#include <utility>

#include "platform/controls/Control.h"

TGrid::TGrid(std::vector<TColumn> columns, int top, int rowHeight)
    : columns_(std::move(columns)), top_(top), rowHeight_(rowHeight) {}

const TGrid::TColumn& TGrid::Column(int column) const {
  // An index out of range, negative ones included, throws std::out_of_range.
  return columns_.at(static_cast<size_t>(column));
}

TRect TGrid::Cell(int row, int column, int height) const {
  const TColumn& c = Column(column);
  const int top = RowTop(row);
  return {c.Left, top, c.Left + c.Width, top + height};
}

TRect TGrid::CentredCell(int row, int column, int height, int lineHeight) const {
  TRect cell = Cell(row, column, height);
  // Negative for a control taller than the text: 21 on a line of 13 gives -4, so it starts 4 above
  // the row's top.
  const int offset = (lineHeight - height) / 2;
  cell.Top += offset;
  cell.Bottom += offset;
  return cell;
}

void TGrid::Place(TControl* control, int row, int column, int height) const {
  const TRect cell = Cell(row, column, height);
  control->SetBounds(cell.Left, cell.Top, cell.Width(), cell.Height());
}

void TGrid::PlaceCentred(TControl* control, int row, int column, int height, int lineHeight) const {
  const TRect cell = CentredCell(row, column, height, lineHeight);
  control->SetBounds(cell.Left, cell.Top, cell.Width(), cell.Height());
}
