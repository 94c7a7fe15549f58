#include "app/windows/WindowArrangement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/controls/Controls.h"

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

void ArrangeWindows(TForm& mainForm, const std::vector<TForm*>& others) {
  QWidget* main = mainForm.Widget();
  const QScreen* screen = main->screen();
  if (screen == nullptr) {
    return;
  }
  std::vector<QSize> sizes;
  sizes.reserve(others.size());
  for (const TForm* window : others) {
    // A window opened smaller, its contents scrolling, asks for its contents' size.
    const QWidget* widget = window->Widget();
    QSize size = widget->frameGeometry().size();
    if (window->Scrolls()) {
      const TRect contents = window->ClientRect();
      size = QSize(contents.Width(), contents.Height()) + (size - widget->size());
    }
    sizes.push_back(size);
  }
  // The frames hold the window's decorations: the part of the frame outside the window
  // is kept from each window's present frame.
  const QSize decoration = main->frameGeometry().size() - main->size();
  const QSize minimum = main->minimumSize() + decoration;
  const std::vector<QRect> frames = ArrangeSideBySide(screen->availableGeometry(), minimum, sizes);
  const auto inner = [](const QWidget* widget, const QRect& frame) {
    const QSize border = widget->frameGeometry().size() - widget->size();
    return (frame.size() - border)
        .expandedTo(widget->minimumSize())
        .boundedTo(widget->maximumSize());
  };
  main->resize(inner(main, frames[0]));
  main->move(frames[0].topLeft());
  for (size_t i = 0; i < others.size(); ++i) {
    // A window given less room than it needs keeps its contents whole, scrolling.
    QWidget* widget = others[i]->Widget();
    const QSize size = inner(widget, frames[i + 1]);
    others[i]->LimitSize(size.width(), size.height());
    widget->resize(size);
    widget->move(frames[i + 1].topLeft());
  }
}
