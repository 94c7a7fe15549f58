#include "app/WindowArrangement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

std::vector<QRect> ArrangeSideBySide(const QRect& area, QSize mainMinimum,
                                     const std::vector<QSize>& others) {
  std::vector<QRect> frames;
  frames.reserve(others.size() + 1);
  if (others.empty()) {
    frames.push_back(area);
    return frames;
  }
  // The column: the widest of the others, limited so that the main window keeps more
  // than half the width and at least its minimum where the area allows.
  int widest = 0;
  for (const QSize& size : others) {
    widest = std::max(widest, size.width());
  }
  const int shared = std::max(0, area.width() - kArrangeGap);
  const int mostForColumn = std::min((shared - 1) / 2, std::max(0, shared - mainMinimum.width()));
  const int column = std::clamp(widest, 0, std::max(0, mostForColumn));
  const int mainWidth = area.width() - kArrangeGap - column;
  frames.emplace_back(area.left(), area.top(), mainWidth, area.height());

  // The heights asked for, shrunk in proportion where they do not fit one under another.
  const int gaps = kArrangeGap * static_cast<int>(others.size() - 1);
  const int room = std::max(0, area.height() - gaps);
  int64_t asked = 0;
  for (const QSize& size : others) {
    asked += std::max(0, size.height());
  }
  const int left = area.left() + mainWidth + kArrangeGap;
  int top = area.top();
  for (const QSize& size : others) {
    const int64_t height = std::max(0, size.height());
    const int shown =
        asked <= room ? static_cast<int>(height) : static_cast<int>(height * room / asked);
    frames.emplace_back(left, top, column, shown);
    top += shown + kArrangeGap;
  }
  return frames;
}
