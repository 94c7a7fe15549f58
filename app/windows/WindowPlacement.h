#pragma once
// Where the program's additional windows open: beside the main window, leaving its
// phase track bar uncovered wherever the screen allows, since those windows follow the
// track bar's moves.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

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

// The frame for a window whose frame is `size`: at its full size beside the main window
// where PlaceBeside finds a place that leaves `keepFree` uncovered. Otherwise smaller,
// in the largest strip of the screen left, right, above or below `keepFree` (its side
// facing `keepFree`, a strip beside it level with its top where the strip allows), when
// that strip holds at least `smallest`; of the strips, the one where the window shows
// the most outside the `others` (the other windows open beside the main window). Where
// none does, full size where PlaceBeside puts it.
QRect PlaceWindow(const QRect& main, const QRect& area, QSize size, const QRect& keepFree,
                  QSize smallest, const std::vector<QRect>& others = {});

// The controls of the main window that an additional window should leave uncovered.
using TKeepFree = std::vector<const TControl*>;

// Opens `window` beside `main` (PlaceWindow on the main window's screen), leaving the
// rectangle around the `keepFree` controls uncovered and, where it can, the program's
// other open windows; where it must be smaller there, its contents scroll
// (TForm::LimitSize). A window shown before keeps the place and
// size the user left it at, for as long as it stays on a screen.
void MoveBeside(TForm& window, const TForm& main, const TKeepFree& keepFree);
