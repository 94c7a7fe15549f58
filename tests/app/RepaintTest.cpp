// What a move of the phase repaints: the graph images, the track bar and the phase
// readout, each once, and of the panel behind the last two only the part under them.
// Paint events are counted by an event filter on the application.

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"

namespace {

class PaintRecorder : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (auto* widget = qobject_cast<QWidget*>(watched)) {
        Painted[widget] += static_cast<QPaintEvent*>(event)->region();
        ++Count[widget];
      }
    }
    return false;
  }

  std::map<QWidget*, QRegion> Painted;
  std::map<QWidget*, int> Count;
};

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
  }
}

class RepaintTest : public apptest::ShownMainWindowTest {};

TEST_F(RepaintTest, AMoveRepaintsTheGraphsTheTrackBarAndTheReadoutOnly) {
  QWidget* bar = form_->PhaseTrackBar->Widget();
  QWidget* readout = form_->PhaseLabel->Widget();
  std::set<QWidget*> expected = {bar, readout};
  for (int i = 0; i < Frame().Graphs.Count(); ++i) {
    expected.insert(Frame().Graph(i)->Image->Widget());
  }
  ASSERT_EQ(expected.size(), 5u);
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_PageUp}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    Settle();
    const std::string before = form_->PhaseLabel->Caption();
    PaintRecorder recorder;
    qApp->installEventFilter(&recorder);
    QTest::keyClick(bar, key);
    Settle();
    qApp->removeEventFilter(&recorder);
    ASSERT_NE(form_->PhaseLabel->Caption(), before) << "the key moved the phase";
    for (QWidget* widget : expected) {
      EXPECT_EQ(recorder.Count[widget], 1) << widget->metaObject()->className();
    }
    for (const auto& [widget, region] : recorder.Painted) {
      if (expected.count(widget) != 0) {
        continue;
      }
      // Qt paints the background of a widget that does not cover itself from its
      // ancestors: only there, and only the part under the track bar and the readout.
      EXPECT_TRUE(widget->isAncestorOf(bar) && widget->isAncestorOf(readout))
          << widget->metaObject()->className() << " painted";
      const QRegion under = QRegion(QRect(bar->mapTo(widget, QPoint(0, 0)), bar->size())) +
                            QRegion(QRect(readout->mapTo(widget, QPoint(0, 0)), readout->size()));
      EXPECT_TRUE((region - under).isEmpty())
          << widget->metaObject()->className() << " painted beyond the track bar and readout";
    }
  }
}

}  // namespace
