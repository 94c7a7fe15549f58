#pragma once
// The View menu's Arrange Windows: the main window and the open additional windows side
// by side on the screen, none over another, so that all of them read at once.

#include <QRect>
#include <QSize>

#include <vector>

class TForm;

// The frames for the main window and `others` (their present frame sizes, in order) on
// the screen's free area `area`: the main window at the area's left, its whole height;
// the others in one column against the right edge, one under another, each as wide as
// the column and as high as it asks for or, where their heights do not fit, shrunk in
// proportion. The column is the widest of the others, but no wider than leaves the main
// window at least `mainMinimum`'s width and the larger part of the area's width, so
// that it keeps the most room. Frames are `kArrangeGap` apart and never overlap. No
// others: the main window takes the whole area. The result has 1 + others.size()
// frames, the main window's first.
std::vector<QRect> ArrangeSideBySide(const QRect& area, QSize mainMinimum,
                                     const std::vector<QSize>& others);

// Pixels between the arranged frames.
inline constexpr int kArrangeGap = 8;

// Arrange Windows: the main window and the `others` (the open additional windows) side
// by side on the main window's screen (ArrangeSideBySide). A window given less room
// than its contents need keeps them whole, scrolling.
void ArrangeWindows(TForm& mainForm, const std::vector<TForm*>& others);
