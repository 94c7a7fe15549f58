#include "app/windows/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/controls/Controls.h"

namespace {

// Between the main window and the one beside it, or under the track bar.
constexpr int kWindowGap = 8;
// The least that a window made smaller still shows of its contents.
constexpr QSize kSmallestWindow(200, 160);

// `from` pulled inside [low, high - length], or to `low` where the length does not fit.
int Inside(int from, int low, int high, int length) {
  return std::clamp(from, low, std::max(low, high - length));
}

int64_t Area(const QRect& rect) {
  return rect.isEmpty() ? 0 : static_cast<int64_t>(rect.width()) * rect.height();
}

}  // namespace

QPoint PlaceBeside(const QRect& main, const QRect& area, QSize size, const QRect& keepFree) {
  const int areaRight = area.right() + 1;
  const int levelY = Inside(main.top(), area.top(), area.bottom() + 1, size.height());
  const QPoint farRight(Inside(main.right() + 1 + kWindowGap, area.left(), areaRight, size.width()),
                        levelY);
  // In order of preference where they cover as much of the main window. Without a
  // control to keep free, "under" it is level with the main window too.
  const int underY = keepFree.isEmpty() ? levelY : keepFree.bottom() + 1 + kWindowGap;
  const QPoint places[] = {
      {main.right() + 1 + kWindowGap, levelY},
      {main.left() - kWindowGap - size.width(), levelY},
      farRight,
      {area.left(), levelY},
      {Inside(main.left(), area.left(), areaRight, size.width()), underY},
  };
  const auto covered = [&](QPoint at) {
    const QRect over = QRect(at, size) & main;
    return static_cast<int64_t>(over.width()) * over.height();
  };
  const QPoint* best = nullptr;
  for (const QPoint& at : places) {
    const QRect window(at, size);
    if (area.contains(window) && !window.intersects(keepFree) &&
        (best == nullptr || covered(at) < covered(*best))) {
      best = &at;
    }
  }
  return best != nullptr ? *best : farRight;
}

QRect PlaceWindow(const QRect& main, const QRect& area, QSize size, const QRect& keepFree,
                  QSize smallest, const std::vector<QRect>& others) {
  const QPoint beside = PlaceBeside(main, area, size, keepFree);
  if (keepFree.isEmpty() || !QRect(beside, size).intersects(keepFree)) {
    return {beside, size};
  }
  // The strips of the screen around what stays free, each with the corner the window
  // takes in it: the side towards the main window; in a strip beside it, level with the
  // top of what stays free, so that the main window's menu bar stays uncovered too.
  const int left = area.left();
  const int top = area.top();
  const int right = area.right() + 1;
  const int bottom = area.bottom() + 1;
  const int freeLeft = keepFree.left() - kWindowGap;
  const int freeRight = keepFree.right() + 1 + kWindowGap;
  const int freeTop = keepFree.top() - kWindowGap;
  const int freeBottom = keepFree.bottom() + 1 + kWindowGap;
  const QRect strips[] = {
      QRect(QPoint(left, top), QPoint(freeLeft - 1, bottom - 1)),
      QRect(QPoint(freeRight, top), QPoint(right - 1, bottom - 1)),
      QRect(QPoint(left, top), QPoint(right - 1, freeTop - 1)),
      QRect(QPoint(left, freeBottom), QPoint(right - 1, bottom - 1)),
  };
  QRect best;
  int64_t bestArea = 0;
  for (size_t side = 0; side < std::size(strips); ++side) {
    const QRect strip = strips[side] & area;
    const QSize shown = size.boundedTo(strip.size());
    if (strip.isEmpty() || shown.width() < smallest.width() || shown.height() < smallest.height()) {
      continue;
    }
    const int x = side == 0   ? strip.right() + 1 - shown.width()
                  : side == 1 ? strip.left()
                              : Inside(main.left(), strip.left(), strip.right() + 1, shown.width());
    const int y = side >= 2
                      ? (side == 2 ? strip.bottom() + 1 - shown.height() : strip.top())
                      : Inside(keepFree.top(), strip.top(), strip.bottom() + 1, shown.height());
    const QRect place(QPoint(x, y), shown);
    int64_t shownArea = Area(place);
    for (const QRect& other : others) {
      shownArea -= Area(place & other);
    }
    if (best.isEmpty() || shownArea > bestArea) {
      best = place;
      bestArea = shownArea;
    }
  }
  return !best.isEmpty() ? best : QRect(beside, size);
}

void MoveBeside(TForm& window, const TForm& main, const TKeepFree& keepFree) {
  QWidget& widget = *window.Widget();
  const QScreen* screen = main.Widget()->screen();
  if (window.ShownBefore() && screen != nullptr &&
      screen->availableGeometry().intersects(widget.frameGeometry())) {
    return;
  }
  const QRect frame = main.Widget()->frameGeometry();
  const QRect area = screen != nullptr ? screen->availableGeometry() : frame;
  QRect free;
  for (const TControl* control : keepFree) {
    const QWidget* kept = control->Widget();
    free |= QRect(kept->mapToGlobal(QPoint(0, 0)), kept->size());
  }
  const QSize border = widget.frameGeometry().size() - widget.size();
  std::vector<QRect> others;
  for (const QWidget* top : QApplication::topLevelWidgets()) {
    if (top != &widget && top != main.Widget() && top->isVisible() && top->isWindow() &&
        top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip) {
      others.push_back(top->frameGeometry());
    }
  }
  const QRect place = PlaceWindow(frame, area, widget.frameGeometry().size(), free,
                                  kSmallestWindow + border, others);
  widget.move(place.topLeft());
  window.LimitSize(place.width() - border.width(), place.height() - border.height());
}
