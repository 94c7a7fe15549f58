// The measuring cursors on the real main window: the View menu item that turns them on
// and off with the Cursors window, the cursors drawn over every graph and never into
// its bitmap, the keys and the mouse that move them, and the phase read off two snapped
// cursors as the slider moves.

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/Cursors.h"
#include "app/AppTestSupport.h"
#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "app/windows/CursorOverlay.h"
#include "app/windows/CursorsForm.h"
#include "platform/Canvas.h"
#include "platform/controls/LiveText.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

using frame_test::ClickWidget;
using frame_test::PickItem;

class CursorsWindowTest : public apptest::ShownMainWindowTest {
 protected:
  QAction* Item() const { return form_->ViewItem<TCursorsForm>()->Action(); }
  TCursorsForm& Window() const { return *form_->Window<TCursorsForm>(); }

  void Open() {
    Item()->trigger();
    ASSERT_NE(form_->Window<TCursorsForm>(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window().Widget()));
  }

  static TColor CursorColor() {
    const QColor c = TCursorOverlay::Color();
    return RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
               static_cast<uint8_t>(c.blue()));
  }

  // The column where cursor `id` stands on graph `g`.
  int ColumnOf(TCursorId id, int g = 0) const {
    const TMyGraph& graph = *Frame().Graph(g);
    const TTimeAxis axis = TimeAxisOf(graph.PlotRect, Frame().TimePerDiv, graph.HDivs);
    return static_cast<int>(
        std::floor(ColumnOfTime(axis, Window().Cursors()[static_cast<size_t>(id)].Time)));
  }

  // How many pixels of column x of the graph as the screen shows it are in the cursors'
  // colour.
  static int CursorPixels(const QImage& image, int x) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      count += apptest::PixelAt(image, x, y) == CursorColor();
    return count;
  }

  // A key pressed in the Cursors window, made the active window first as a click on it
  // makes it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A combo box's popup leaves no active window on the offscreen platform.
    QApplication::setActiveWindow(Window().Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window().Widget()));
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) focus = Window().Widget();
    ASSERT_EQ(focus->window(), Window().Widget());
    QTest::keyClick(focus, key, modifiers);
  }
};

TEST_F(CursorsWindowTest, ViewMenuTurnsTheCursorsOnAndOff) {
  EXPECT_EQ(apptest::MenuAction(*form_, "&View", "C&ursors"), Item());
  EXPECT_TRUE(Item()->isCheckable());
  EXPECT_FALSE(Item()->isChecked());
  EXPECT_EQ(Item()->shortcut(), QKeySequence("Ctrl+Shift+U"));
  // The key is no other item's.
  std::set<QKeySequence> keys;
  for (QAction* top : form_->Widget()->findChild<QMenuBar*>()->actions()) {
    for (QAction* action : top->menu()->actions()) {
      if (action->shortcut().isEmpty()) continue;
      EXPECT_TRUE(keys.insert(action->shortcut()).second) << action->text().toStdString();
    }
  }
  EXPECT_EQ(form_->Window<TCursorsForm>(), nullptr);
  EXPECT_FALSE(apptest::Contains(apptest::Grab(*Frame().Graph(0)), CursorColor()));

  std::vector<std::vector<uint32_t>> before;
  for (int g = 0; g < Frame().Graphs.Count(); ++g) {
    const TBitmap& bitmap = Frame().Graph(g)->Image->Bitmap();
    before.emplace_back(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount());
  }
  // The key turns them on, as the item does.
  form_->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
  QTest::keyClick(form_->Widget(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(form_->Window<TCursorsForm>(), nullptr);
  QWidget* window = Window().Widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_TRUE(Item()->isChecked());
  // The window has the keyboard, so the arrows do not reach the track bar.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->window(), window);
  EXPECT_EQ(window->windowTitle().toStdString(), "Cursors");
  EXPECT_FALSE(window->isModal());
  // Both cursors cross every graph on the screen, and no bitmap holds them.
  for (int g = 0; g < Frame().Graphs.Count(); ++g) {
    SCOPED_TRACE(g);
    const QImage shown = apptest::Grab(*Frame().Graph(g));
    EXPECT_GT(CursorPixels(shown, ColumnOf(cuA, g)), shown.height() * 3 / 4);
    EXPECT_GT(CursorPixels(shown, ColumnOf(cuB, g)), shown.height() * 3 / 4);
    const TBitmap& bitmap = Frame().Graph(g)->Image->Bitmap();
    EXPECT_TRUE(std::equal(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount(),
                           before[static_cast<size_t>(g)].begin()));
    EXPECT_EQ(
        std::count(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount(), BitmapPixel(CursorColor())),
        0);
  }
  // A new graph count makes new graphs, which get the cursors too.
  PickItem(Frame().NbGraphsComboBox, 4);
  QApplication::processEvents();
  ASSERT_EQ(Frame().Graphs.Count(), 5);
  for (int g = 0; g < Frame().Graphs.Count(); ++g) {
    EXPECT_GT(CursorPixels(apptest::Grab(*Frame().Graph(g)), ColumnOf(cuA, g)), 0) << g;
  }

  Press(Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Item()->isChecked());
  EXPECT_EQ(Window().Overlay, nullptr);
  for (int g = 0; g < Frame().Graphs.Count(); ++g) {
    EXPECT_FALSE(apptest::Contains(apptest::Grab(*Frame().Graph(g)), CursorColor())) << g;
  }
  // The item toggles: on, then off by the item itself; the cursors stay where they were.
  const double a = Window().Cursors()[cuA].Time;
  Item()->trigger();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Window().Cursors()[cuA].Time, a);
  Item()->trigger();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Item()->isChecked());
}

// The window keeps the keyboard: the arrows move the active cursor by a pixel column,
// with Shift by a division, A and B choose the cursor; the track bar stays, and the
// graphs are repainted, not redrawn.
TEST_F(CursorsWindowTest, KeysMoveTheActiveCursor) {
  Open();
  std::vector<std::string> events;
  Frame().Recorder = [&events](std::string_view event) { events.emplace_back(event); };
  const int position = form_->PhaseTrackBar->Position();
  const TMyGraph& graph = *Frame().Graph(0);
  const double column = ColumnTime(TimeAxisOf(graph.PlotRect, Frame().TimePerDiv, graph.HDivs));
  const double a = Window().Cursors()[cuA].Time;
  const double b = Window().Cursors()[cuB].Time;
  const int x = ColumnOf(cuA);
  ASSERT_EQ(Window().Active(), cuA);

  Press(Qt::Key_Right);
  EXPECT_NEAR(Window().Cursors()[cuA].Time, a + column, 1e-9);
  EXPECT_EQ(ColumnOf(cuA), x + 1);
  const QImage shown = apptest::Grab(graph);
  EXPECT_GT(CursorPixels(shown, x + 1), shown.height() * 3 / 4);
  EXPECT_LT(CursorPixels(shown, x), shown.height() / 4);
  Press(Qt::Key_Left);
  Press(Qt::Key_Left);
  EXPECT_NEAR(Window().Cursors()[cuA].Time, a - column, 1e-9);
  Press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_NEAR(Window().Cursors()[cuA].Time, a - column + Frame().TimePerDiv, 1e-9);
  EXPECT_EQ(Window().Cursors()[cuB].Time, b);

  Press(Qt::Key_B);
  EXPECT_EQ(Window().Active(), cuB);
  EXPECT_EQ(Window().ActiveRadioGroup->ItemIndex(), 1);
  Press(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_NEAR(Window().Cursors()[cuB].Time, b - Frame().TimePerDiv, 1e-9);
  Press(Qt::Key_A);
  EXPECT_EQ(Window().Active(), cuA);
  // The cursors stop at the ends of the time axis.
  for (int i = 0; i < 12; ++i) Press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Window().Cursors()[cuA].Time, Frame().WindowTime);

  QApplication::processEvents();
  EXPECT_EQ(form_->PhaseTrackBar->Position(), position);
  EXPECT_TRUE(events.empty()) << events.front();
  Frame().Recorder = nullptr;
}

TEST_F(CursorsWindowTest, MouseDragsACursorByItsLine) {
  Open();
  const TMyGraph& graph = *Frame().Graph(1);
  QWidget* image = graph.Image->Widget();
  const int x = ColumnOf(cuB, 1);
  const int y = image->height() / 2;
  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(x + 2, y));
  QTest::mouseMove(image, QPoint(x + 40, y));
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(x + 60, y));
  EXPECT_EQ(ColumnOf(cuB, 1), x + 60);
  EXPECT_EQ(Window().Active(), cuB);
  EXPECT_EQ(Window().Cursors()[cuB].Snapped, kNotSnapped);
  // A press away from both lines takes neither.
  const double a = Window().Cursors()[cuA].Time;
  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(ColumnOf(cuA, 1) - 30, y));
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(ColumnOf(cuA, 1) - 50, y));
  EXPECT_EQ(Window().Cursors()[cuA].Time, a);
}

// What a student does: the slider to -60, A snapped to v(t), B to i(t), read "lags by
// 60"; the slider moves and the snapped cursors stay on their crossings.
TEST_F(CursorsWindowTest, SnappedCursorsReadThePhase) {
  Open();
  form_->SetPhase(-60);
  PickItem(Window().SnapChannelComboBox, chVoltage);
  ClickWidget(Window().SnapAButton);
  PickItem(Window().SnapChannelComboBox, chCurrent);
  ClickWidget(Window().SnapBButton);
  ASSERT_EQ(Window().Cursors()[cuA].Snapped, chVoltage);
  ASSERT_EQ(Window().Cursors()[cuB].Snapped, chCurrent);
  const auto text = [this](int row, int column) {
    return Window().Values[static_cast<size_t>(row)][static_cast<size_t>(column)]->Caption();
  };
  EXPECT_EQ(Window().PhaseText->Caption(), "current lags by 60.0\u00B0");
  EXPECT_EQ(text(TCursorsForm::kTimeRow, TCursorsForm::coA), "18.750");
  EXPECT_EQ(text(TCursorsForm::kTimeRow, TCursorsForm::coB), "22.917");
  EXPECT_EQ(text(TCursorsForm::kTimeRow, TCursorsForm::coDelta), "4.167");
  EXPECT_EQ(text(TCursorsForm::kDegreesRow, TCursorsForm::coDelta), "60.0");
  EXPECT_EQ(Window().RowLabels[TCursorsForm::kFirstChannelRow]->Caption(), "v(t) (of the peak)");
  EXPECT_EQ(text(TCursorsForm::kFirstChannelRow, TCursorsForm::coA), "0.000");
  EXPECT_EQ(text(TCursorsForm::kFirstChannelRow + 1, TCursorsForm::coA), "-0.866");
  EXPECT_EQ(text(TCursorsForm::kFirstChannelRow + 1, TCursorsForm::coB), "0.000");

  struct Step {
    int phase;
    const char* reading;
    const char* timeB;
  };
  for (const Step& s : {Step{60, "current leads by 60.0\u00B0", "14.583"},
                        Step{0, "current in phase with the voltage", "18.750"},
                        Step{-1, "current lags by 1.0\u00B0", "18.819"},
                        Step{-90, "current lags by 90.0\u00B0", "25.000"}}) {
    SCOPED_TRACE(s.phase);
    form_->SetPhase(s.phase);
    EXPECT_EQ(Window().PhaseText->Caption(), s.reading);
    EXPECT_EQ(text(TCursorsForm::kTimeRow, TCursorsForm::coA), "18.750");
    EXPECT_EQ(text(TCursorsForm::kTimeRow, TCursorsForm::coB), s.timeB);
  }
  // Moved by hand, B is free and the phase is no longer read.
  Press(Qt::Key_B);
  Press(Qt::Key_Right);
  EXPECT_EQ(Window().Cursors()[cuB].Snapped, kNotSnapped);
  EXPECT_EQ(Window().PhaseText->Caption().find("current"), std::string::npos);
}

// A hidden channel leaves the readout; the rows follow the channels' names.
TEST_F(CursorsWindowTest, ReadoutShowsTheShownChannels) {
  Open();
  const auto visibleRows = [this] {
    int rows = 0;
    for (int row = TCursorsForm::kFirstChannelRow; row < TCursorsForm::kRowCount; ++row) {
      rows += Window().RowLabels[static_cast<size_t>(row)]->Visible() ? 1 : 0;
    }
    return rows;
  };
  EXPECT_EQ(visibleRows(), kChannelCount);
  PickItem(Frame().VerticalChannelComboBox, chPower);
  ClickWidget(Frame().VerticalDisplayChannelCheckBox);
  ASSERT_FALSE(Frame().Channel(chPower)->Display);
  form_->SetPhase(-30);
  EXPECT_EQ(visibleRows(), kChannelCount - 1);
  EXPECT_EQ(Window().RowLabels[TCursorsForm::kFirstChannelRow + 2]->Caption(), "P (pu)");
  // A shorter time per division brings the cursors inside the graphs once they are
  // painted, with the readout.
  PickItem(Frame().TimebaseTimePerDivComboBox, 3);
  ASSERT_EQ(Frame().TimePerDiv, 0.5);
  EXPECT_TRUE(
      QTest::qWaitFor([this] { return Window().Cursors()[cuA].Time == Frame().WindowTime; }));
  EXPECT_EQ(Window().Cursors()[cuB].Time, Frame().WindowTime);
  EXPECT_EQ(Window().Values[TCursorsForm::kTimeRow][TCursorsForm::coA]->Caption(), "5.000");
}

// Turning the cursors on and then off changes nothing of what the main window draws
// and does: the graph bitmaps, the readout and the handler events of a sweep are those
// of a window that never had them; with the cursors on, the bitmaps are the same too.
TEST_F(CursorsWindowTest, MainWindowIsTheSameWithTheCursorsOnAndOff) {
  const apptest::Observed never = apptest::Sweep(*form_);
  Open();
  const apptest::Observed on = apptest::Sweep(*form_);
  Item()->trigger();
  ASSERT_FALSE(Window().Visible());
  const apptest::Observed off = apptest::Sweep(*form_);
  for (const apptest::Observed* seen : {&on, &off}) {
    EXPECT_EQ(seen->Events, never.Events);
    EXPECT_EQ(seen->Readouts, never.Readouts);
    ASSERT_EQ(seen->Bitmaps.size(), never.Bitmaps.size());
    for (size_t i = 0; i < never.Bitmaps.size(); ++i) {
      EXPECT_TRUE(seen->Bitmaps[i] == never.Bitmaps[i]) << "bitmap " << i;
    }
  }
  EXPECT_GT(std::count(never.Events.begin(), never.Events.end(), "RedrawGraphs"), 20);
}

}  // namespace
