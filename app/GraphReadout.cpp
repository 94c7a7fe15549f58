#include "app/GraphReadout.h"

#include <QEvent>
#include <QHelpEvent>
#include <QRect>
#include <QString>
#include <QToolTip>
#include <QWidget>

#include <string>

#include "analysis/Legend.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"

namespace {

class TGraphReadout : public QObject {
 public:
  TGraphReadout(QObject* parent, TGraphsFrame& frame) : QObject(parent), frame_(frame) {}

 protected:
  // A tooltip request that no graph image answered reaches the panel with the mouse's
  // position in the panel's coordinates.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
      return false;
    }
    const auto* help = static_cast<const QHelpEvent*>(event);
    const auto* panel = static_cast<const QWidget*>(watched);
    for (int i = 0; i < frame_.Graphs.Count(); ++i) {
      const TMyGraph& graph = *frame_.Graph(i);
      QWidget* image = graph.Image->Widget();
      if (image->parentWidget() != panel || !image->geometry().contains(help->pos())) {
        continue;
      }
      const QPoint at = image->mapFrom(panel, help->pos());
      const std::string text = GraphHoverText(graph, at.x());
      if (text.empty()) {
        QToolTip::hideText();
      } else {
        // Shown while the mouse stays on the column; the next column asks anew.
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), image,
                           QRect(at.x(), 0, 1, image->height()));
      }
      return true;
    }
    return false;
  }

 private:
  TGraphsFrame& frame_;
};

}  // namespace

void InstallGraphReadout(TGraphsFrame& frame) {
  QWidget* panel = frame.GraphsPanel->ClientWidget();
  panel->installEventFilter(new TGraphReadout(panel, frame));
}
