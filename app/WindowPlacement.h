#pragma once
// Where the program's additional windows open: beside the main window, leaving its
// phase track bar uncovered wherever the screen allows, since those windows follow the
// track bar's moves.

#include <QPoint>
#include <QRect>
#include <QSize>

class TControl;
class TForm;

// The top left corner for a window whose frame is `size`, opened beside the main
// window's frame `main` on the screen's free area `area`, leaving `keepFree` (in the
// same coordinates; empty for nothing) uncovered. Of the places wholly on the screen
// that leave `keepFree` free, the one that covers the least of the main window: right
// of it, left of it, against the screen's right or left edge (each level with its top),
// or under `keepFree`; the first of these on a tie. Where there is none, right of the
// main window pulled inside the screen.
QPoint PlaceBeside(const QRect& main, const QRect& area, QSize size, const QRect& keepFree);

// Moves `window` to that place beside `main`, keeping `keepFree` (may be null) uncovered.
void MoveBeside(TForm& window, const TForm& main, const TControl* keepFree);
