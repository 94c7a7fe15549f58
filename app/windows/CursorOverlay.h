#pragma once
// The two measuring cursors drawn across every graph: a vertical line each with a
// handle "A" or "B", painted by a transparent widget laid over each graph's image, so
// that the graphs' bitmaps never hold them and moving a cursor only repaints. The mouse
// drags a cursor by its line.

#include <QColor>
#include <QObject>

#include <functional>

#include "analysis/Cursors.h"

class QEvent;
class QWidget;
class TGraphsFrame;
class TMyGraph;

class TCursorOverlay : public QObject {
 public:
  // `cursors` gives where the cursors stand; `moved` receives a cursor dragged to a new
  // time; `beforePaint` runs ahead of each overlay's paint. Overlays go on the frame's
  // graphs at once and on graphs made later, until the overlay is deleted.
  TCursorOverlay(TGraphsFrame& frame, std::function<const TCursorPair&()> cursors,
                 std::function<void(TCursorId, double)> moved, std::function<void()> beforePaint);
  ~TCursorOverlay() override;
  TCursorOverlay(const TCursorOverlay&) = delete;
  TCursorOverlay& operator=(const TCursorOverlay&) = delete;

  // Puts an overlay on every graph that has none.
  void Attach();
  // Asks every overlay to repaint where a cursor stood in `before` and where it stands
  // now: the strips of its line and handle, not the whole graph.
  void Repaint(const TCursorPair& before);
  // The graphs' time axis (that of the first graph, in its image's pixels).
  TTimeAxis Axis() const;
  // The colour of the cursors: orange, which no channel of the table draws in.
  static QColor Color();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TOverlayWidget;
  // The axis of a graph in its image's pixels (its plot may be in device pixels).
  TTimeAxis AxisOf(const TMyGraph& graph) const;
  void Paint(QWidget& overlay, const TMyGraph& graph);
  const TMyGraph* GraphOfImage(const QObject* image) const;
  bool MouseEvent(QWidget& image, QEvent& event);

  TGraphsFrame& frame_;
  std::function<const TCursorPair&()> cursors_;
  std::function<void(TCursorId, double)> moved_;
  std::function<void()> beforePaint_;
  int dragged_ = -1;
};
