#include "app/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>

#include "platform/controls/Controls.h"

namespace {

// Between the main window and the one beside it, or under the track bar.
constexpr int kWindowGap = 8;

// `from` pulled inside [low, high - length], or to `low` where the length does not fit.
int Inside(int from, int low, int high, int length) {
  return std::clamp(from, low, std::max(low, high - length));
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

void MoveBeside(TForm& window, const TForm& main, const TControl* keepFree) {
  const QRect frame = main.Widget()->frameGeometry();
  const QScreen* screen = main.Widget()->screen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : frame;
  QRect free;
  if (keepFree != nullptr) {
    const QWidget* widget = keepFree->Widget();
    free = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  }
  window.Widget()->move(PlaceBeside(frame, area, window.Widget()->frameGeometry().size(), free));
}
