/*
 * Draws the two time cursors in transparent widgets laid over the graphs' images, and lets the
 * mouse drag them. The times are kept elsewhere: cursors_ reads them and moved_ reports where a
 * drag wants one. Attach gives an image its widget and event filter; eventFilter runs it again for
 * new graphs, keeps the widgets at the images' size and hands mouse events to MouseEvent. After a
 * change of the times, Repaint needs the pair from before it, to refresh both the old and the new
 * places.
 */
#include "app/windows/CursorOverlay.h"

#include <QEvent>
#include <QFont>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <utility>

#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"

namespace {

// How far from its line, in pixels, a press still takes a cursor.
constexpr double kGrabDistance = 4.0;
constexpr int kHandleWidth = 12;
constexpr int kHandleHeight = 14;
constexpr int kHandleGap = 2;
constexpr int kHandleFontPixels = 11;
constexpr const char* kHandleNames[] = {"A", "B"};

}  // namespace

// The transparent widget over one graph's image; it paints only the cursors, so the
// image's own paint shows through everywhere else.
class TOverlayWidget : public QWidget {
 public:
  TOverlayWidget(QWidget* image, TCursorOverlay& owner) : QWidget(image), owner_(owner) {
    // Lets the mouse events reach the image below, where the event filter waits for them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(image->rect());
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    // Looked up at each paint rather than stored, as the frame's list of graphs can change; an
    // image no longer in it gets no cursors.
    if (const TMyGraph* graph = owner_.GraphOfImage(parentWidget())) {
      owner_.Paint(*this, *graph);
    }
  }

 private:
  TCursorOverlay& owner_;
};

TCursorOverlay::TCursorOverlay(TGraphsFrame& frame, std::function<const TCursorPair&()> cursors,
                               std::function<void(TCursorId, double)> moved,
                               std::function<void()> beforePaint)
    : frame_(frame),
      cursors_(std::move(cursors)),
      moved_(std::move(moved)),
      beforePaint_(std::move(beforePaint)) {
  // Graphs made later (a new graph count) come as children of the panel; they are
  // covered once they are in the frame's list, after the handler that makes them.
  frame_.GraphsPanel->ClientWidget()->installEventFilter(this);
  Attach();
}

// The widgets hold a reference to this object, so they must go with it, while the frame and its
// images still exist. Where an image has no such widget, the delete gets null and does nothing.
TCursorOverlay::~TCursorOverlay() {
  for (int i = 0; i < frame_.Graphs.Count(); ++i) {
    QWidget* image = frame_.Graph(i)->Image->Widget();
    image->removeEventFilter(this);
    delete image->findChild<TOverlayWidget*>(QString(), Qt::FindDirectChildrenOnly);
  }
}

void TCursorOverlay::Attach() {
  for (int i = 0; i < frame_.Graphs.Count(); ++i) {
    QWidget* image = frame_.Graph(i)->Image->Widget();
    // An image that has its widget already is skipped, so Attach can run any number of times
    // without adding a second one.
    if (image->findChild<TOverlayWidget*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
      continue;
    }
    image->installEventFilter(this);
    auto* overlay = new TOverlayWidget(image, *this);
    // Qt keeps a child added to a visible parent hidden until it is shown.
    overlay->show();
  }
}

void TCursorOverlay::Repaint(const TCursorPair& before) {
  const TCursorPair& now = cursors_();
  for (int i = 0; i < frame_.Graphs.Count(); ++i) {
    const TMyGraph& graph = *frame_.Graph(i);
    QWidget* image = graph.Image->Widget();
    auto* overlay = image->findChild<TOverlayWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (overlay == nullptr) {
      continue;
    }
    const TTimeAxis axis = AxisOf(graph);
    // The handle stands on either side of the line; the strip covers both.
    constexpr int kReach = kHandleGap + kHandleWidth;
    for (int c = 0; c < cuCount; ++c) {
      const auto cursor = static_cast<size_t>(c);
      // A drag moves one cursor at a time; the one that stayed needs no repaint.
      if (before[cursor].Time == now[cursor].Time) {
        continue;
      }
      for (const double t : {before[cursor].Time, now[cursor].Time}) {
        const double column = std::floor(ColumnOfTime(axis, t));
        // Checked as a double before the cast, since a time far outside the graph can give a
        // column that no int holds. With a reach of 14, a cursor at column 100 refreshes columns
        // 86 to 114.
        if (column > -kReach && column < overlay->width() + kReach) {
          const int x = static_cast<int>(column);
          overlay->update(x - kReach, 0, 2 * kReach + 1, overlay->height());
        }
      }
    }
  }
}

QColor TCursorOverlay::Color() {
  return {230, 110, 0};
}

// Gives the axis in the widget's own pixels, which painting and mouse positions use, while the
// graph's are device pixels. At a ratio of 2, a left edge of 120 becomes 60 and 200 pixels per
// second become 100. A ratio of zero or less is not divided by.
TTimeAxis TCursorOverlay::AxisOf(const TMyGraph& graph) const {
  TTimeAxis axis = TimeAxisOf(graph.PlotRect, frame_.TimePerDiv, graph.HDivs);
  const double ratio = graph.PixelRatio;
  if (ratio != 1.0 && ratio > 0.0) {
    axis.Left = static_cast<int32_t>(std::lround(axis.Left / ratio));
    axis.PixelsPerSecond = static_cast<float>(axis.PixelsPerSecond / ratio);
  }
  return axis;
}

TTimeAxis TCursorOverlay::Axis() const {
  return frame_.Graphs.Count() > 0 ? AxisOf(*frame_.Graph(0)) : TTimeAxis{};
}

const TMyGraph* TCursorOverlay::GraphOfImage(const QObject* image) const {
  for (int i = 0; i < frame_.Graphs.Count(); ++i) {
    if (frame_.Graph(i)->Image->Widget() == image) {
      return frame_.Graph(i);
    }
  }
  return nullptr;
}

void TCursorOverlay::Paint(QWidget& overlay, const TMyGraph& graph) {
  // Runs before the axis and the cursors are read, so that what it changes is in this paint
  // already.
  if (beforePaint_) {
    beforePaint_();
  }
  const TTimeAxis axis = AxisOf(graph);
  const TCursorPair& cursors = cursors_();
  QPainter painter(&overlay);
  // A pen of width 0 is one pixel wide in Qt, whatever the scaling.
  painter.setPen(QPen(Color(), 0));
  QFont font = painter.font();
  font.setPixelSize(kHandleFontPixels);
  font.setBold(true);
  painter.setFont(font);
  for (int c = 0; c < cuCount; ++c) {
    const double column = std::floor(ColumnOfTime(axis, cursors[static_cast<size_t>(c)].Time));
    // Written as a negation so that a column that is not a number is skipped too, before the cast
    // to int.
    if (!(column >= 0.0 && column < overlay.width())) {
      continue;
    }
    const int x = static_cast<int>(column);
    painter.drawLine(x, 0, x, overlay.height() - 1);
    // The handle stands right of the line, or left of it at the right edge.
    int left = x + kHandleGap;
    // In a widget 300 wide with the line at 290, the handle would end at 304, so it starts at 277
    // instead and covers 277 to 288. One free column is left beside the line, as on the right
    // side.
    if (left + kHandleWidth > overlay.width()) {
      left = x - kHandleGap - kHandleWidth + 1;
    }
    const QRect handle(left, 1, kHandleWidth, kHandleHeight);
    painter.fillRect(handle, Color());
    painter.setPen(Qt::white);
    painter.drawText(handle, Qt::AlignCenter, kHandleNames[c]);
    painter.setPen(QPen(Color(), 0));
  }
}

// Returns true to keep the event from the image, which is so only while a cursor is held. The cast
// relies on eventFilter passing nothing but mouse events. dragged_ is the held cursor's index, or
// negative for none.
bool TCursorOverlay::MouseEvent(QWidget& image, QEvent& event) {
  const TMyGraph* graph = GraphOfImage(&image);
  if (graph == nullptr) {
    return false;
  }
  const auto& mouse = static_cast<const QMouseEvent&>(event);
  const TTimeAxis axis = AxisOf(*graph);
  const double x = mouse.position().x();
  switch (event.type()) {
    case QEvent::MouseButtonPress: {
      if (mouse.button() != Qt::LeftButton) {
        return false;
      }
      const TCursorPair& cursors = cursors_();
      double best = kGrabDistance + 1.0;
      for (int c = 0; c < cuCount; ++c) {
        const double column = std::floor(ColumnOfTime(axis, cursors[static_cast<size_t>(c)].Time));
        const double distance = std::abs(column - x);
        // The nearer cursor wins, and A on a tie: with A at 100 and B at 104, a press at 102 takes
        // A and one at 103 takes B.
        if (distance <= kGrabDistance && distance < best) {
          best = distance;
          dragged_ = c;
        }
      }
      if (dragged_ < 0) {
        return false;
      }
      image.setCursor(Qt::SplitHCursor);
      return true;
    }
    case QEvent::MouseMove:
      if (dragged_ < 0) {
        return false;
      }
      // During a drag Qt sends moves from outside the image too, and x is not limited here, so the
      // time reported can lie beyond the graph.
      moved_(static_cast<TCursorId>(dragged_), TimeOfColumn(axis, x));
      return true;
    case QEvent::MouseButtonRelease:
      if (dragged_ < 0 || mouse.button() != Qt::LeftButton) {
        return false;
      }
      // Reports the last position before the cursor is let go, as dragged_ still has to name it.
      moved_(static_cast<TCursorId>(dragged_), TimeOfColumn(axis, x));
      dragged_ = -1;
      image.unsetCursor();
      return true;
    default:
      return false;
  }
}

bool TCursorOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_.GraphsPanel->ClientWidget()) {
    if (event->type() == QEvent::ChildAdded) {
      // Qt sends ChildAdded while the child may still be under construction, so Attach waits for
      // the event loop. With `this` as context, the call is dropped if the object is destroyed
      // first.
      QMetaObject::invokeMethod(
          this, [this] { Attach(); }, Qt::QueuedConnection);
    }
    return false;
  }
  if (!watched->isWidgetType()) {
    return false;
  }
  auto& image = *static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::Resize:
      if (auto* overlay = image.findChild<TOverlayWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // No layout manages the widget, so it has to be given the image's new size here.
        overlay->setGeometry(image.rect());
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      return MouseEvent(image, *event);
    default:
      return false;
  }
}
