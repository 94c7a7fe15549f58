// View, Presentation on the real main window and the Power Analysis window: the phase
// readout, the numbers and the legend twice their size in black on white or white on
// black, the graphs' lines twice as wide in bitmaps of the same size, and, turned off,
// every pixel and text as in a window that never had it. View, Arrange Windows puts the
// open windows side by side.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/MainForm.h"
#include "app/Presentation.h"
#include "app/ShownMainWindow.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "app/windows/CursorsForm.h"
#include "app/windows/WindowArrangement.h"
#include "platform/controls/LiveText.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"
#include "signal/AnalogChannel.h"

namespace {

// What the two windows show: their pictures, sizes and texts, and the graphs' bitmaps.
struct Seen {
  QImage Main;
  QImage Analysis;
  std::vector<std::vector<uint32_t>> Bitmaps;
  std::vector<std::string> Texts;
};

// Each part the same, or which is not; different pictures are left in the test output.
void ExpectSame(const Seen& seen, const Seen& expected, const std::string& step) {
  EXPECT_EQ(seen.Texts, expected.Texts) << step;
  EXPECT_TRUE(seen.Bitmaps == expected.Bitmaps) << step << ": graph bitmaps differ";
  for (const auto& [image, was, name] :
       {std::tuple{&seen.Main, &expected.Main, "main"},
        std::tuple{&seen.Analysis, &expected.Analysis, "analysis"}}) {
    EXPECT_TRUE(*image == *was) << step << ": the " << name << " window's picture differs";
    if (*image != *was) {
      apptest::SavePicture(*image, "presentation-" + step + "-" + name);
      apptest::SavePicture(*was, "presentation-" + step + "-" + name + "-expected");
    }
  }
}

class PresentationTest : public apptest::ShownMainWindowTest {
 protected:
  void Choose(TMenuItem* item) const {
    item->Action()->trigger();
    QApplication::processEvents();
  }

  TAnalysisForm& Analysis() const { return *form_->Window<TAnalysisForm>(); }

  Seen Look() const {
    QApplication::processEvents();
    // The first picture of a window just shown may still differ from the later ones (the
    // track bar's tick marks); the second is the one that stays.
    form_->Widget()->grab();
    Analysis().Widget()->grab();
    Seen seen;
    seen.Main = form_->Widget()->grab().toImage();
    seen.Analysis = Analysis().Widget()->grab().toImage();
    for (int g = 0; g < Frame().Graphs.Count(); ++g) {
      const TBitmap& bitmap = Frame().Graph(g)->Image->Bitmap();
      seen.Bitmaps.emplace_back(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount());
    }
    seen.Texts.push_back(form_->PhaseLabel->Caption());
    for (size_t row = 0; row < vrCount; ++row) {
      seen.Texts.push_back(Analysis().ExactLabels[row]->Caption());
      seen.Texts.push_back(Analysis().MeasuredLabels[row]->Caption());
    }
    for (const TAnalysisForm::TLegendLine& line : Analysis().LegendLines) {
      seen.Texts.push_back(line.Text->Visible() ? line.Text->Caption() : "(hidden)");
    }
    return seen;
  }

  // Pixels of the graph's bitmap in the colour of channel `index`'s trace.
  int64_t TracePixels(int graph, int index) const {
    const TBitmap& bitmap = Frame().Graph(graph)->Image->Bitmap();
    const uint32_t pixel = BitmapPixel(Frame().Channel(index)->Color);
    return std::count(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount(), pixel);
  }
};

// On: twice the readout's and the numbers' font, white on black in the title panel,
// black on white in the analysis window, which grows; the graphs at twice the pixel
// ratio in bitmaps of the same size, their v(t) trace over more pixels. Off: the
// windows, texts and bitmaps as before, and the same again after a legend change made
// while it was on.
TEST_F(PresentationTest, OnEnlargesAndOffRestoresEveryPixel) {
  form_->SetPhase(-60);
  Choose(form_->ViewItem<TAnalysisForm>());
  ASSERT_NE(form_->Window<TAnalysisForm>(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Analysis().Widget()));
  const Seen before = Look();
  const int readoutHeight = form_->PhaseLabel->Font().Height;
  const int numberHeight = Analysis().ExactLabels[vrActive]->Font().Height;
  const QSize analysisSize = Analysis().Widget()->size();
  const TBitmap& bitmap = Frame().Graph(0)->Image->Bitmap();
  const QSize bitmapSize(bitmap.Width(), bitmap.Height());
  const int64_t tracePixels = TracePixels(0, 0);

  QAction* item = apptest::MenuAction(*form_, "&View", "Pre&sentation");
  ASSERT_EQ(item, form_->ViewPresentation->Action());
  Choose(form_->ViewPresentation);
  ASSERT_TRUE(form_->ViewPresentation->Checked());
  EXPECT_EQ(form_->PhaseLabel->Font().Height, kPresentationScale * readoutHeight);
  EXPECT_EQ(form_->PhaseLabel->Font().Color, clWhite);
  EXPECT_EQ(form_->PhaseTrackBarLabel->Font().Color, clWhite);
  EXPECT_EQ(form_->TitlePanel->Color(), clBlack);
  // The readout stays whole inside the title panel, which grew for it.
  EXPECT_LE(form_->PhaseLabel->Top() + form_->PhaseLabel->Height(), form_->TitlePanel->Height());
  EXPECT_EQ(Analysis().ExactLabels[vrActive]->Font().Height, kPresentationScale * numberHeight);
  EXPECT_EQ(Analysis().MeasuredLabels[vrPowerFactor]->Font().Height,
            kPresentationScale * numberHeight);
  EXPECT_EQ(Analysis().LegendLines[1].Text->Font().Height, kPresentationScale * numberHeight);
  EXPECT_EQ(Analysis().ExactLabels[vrActive]->Font().Color, clBlack);
  EXPECT_EQ(Analysis().ClientWidget()->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_GT(Analysis().Widget()->height(), analysisSize.height());
  // Drawn at twice the screen's ratio; the ratio others read, which maps the plot to
  // the image (the cursors, the exports), stays the screen's.
  for (int g = 0; g < Frame().Graphs.Count(); ++g) {
    const TMyGraph& graph = *Frame().Graph(g);
    EXPECT_EQ(graph.LineScale, kPresentationScale) << "graph " << g;
    EXPECT_EQ(graph.PixelRatio, graph.Image->PixelRatio()) << "graph " << g;
  }
  EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), bitmapSize);
  EXPECT_GT(TracePixels(0, 0), tracePixels * 3 / 2);

  Choose(form_->ViewPresentation);
  EXPECT_FALSE(form_->ViewPresentation->Checked());
  EXPECT_EQ(Analysis().Widget()->size(), analysisSize);
  ExpectSame(Look(), before, "off");

  // A legend changed while it is on comes back as a window that never had it shows it.
  frame_test::PickItem(Frame().NbGraphsComboBox, 1);
  const Seen twoGraphs = Look();
  frame_test::PickItem(Frame().NbGraphsComboBox, 2);
  Choose(form_->ViewPresentation);
  frame_test::PickItem(Frame().NbGraphsComboBox, 1);
  EXPECT_GT(TracePixels(0, 0), tracePixels * 3 / 2);
  Choose(form_->ViewPresentation);
  ExpectSame(Look(), twoGraphs, "off-after-legend-change");
}

// The whole main window shows every pixel as before once Presentation was on and off,
// with the other windows open and the keyboard on the phase track bar, reached with Tab:
// the style draws the track bar's tick marks in its focus colour then, so the keyboard
// must come back where it was, with the way it came.
TEST_F(PresentationTest, OffRestoresTheWholeMainWindowWithItsFocus) {
  for (TMenuItem* item : {form_->ViewItem<TAnalysisForm>(), form_->ViewItem<TCircuitForm>(),
                          form_->ViewItem<TCursorsForm>()}) {
    Choose(item);
  }
  QWidget* main = form_->Widget();
  QApplication::setActiveWindow(main);
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  QWidget* trackBar = form_->PhaseTrackBar->Widget();
  for (int i = 0; i < 40 && QApplication::focusWidget() != trackBar; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), trackBar);
  QApplication::processEvents();
  main->grab();
  const QImage before = main->grab().toImage();

  Choose(form_->ViewPresentation);
  Choose(form_->ViewPresentation);
  EXPECT_EQ(QApplication::focusWidget(), trackBar);
  EXPECT_TRUE(main->testAttribute(Qt::WA_KeyboardFocusChange));
  const QImage after = main->grab().toImage();
  EXPECT_TRUE(after == before) << "the main window's picture differs";
  if (after != before) {
    apptest::SavePicture(after, "presentation-whole-main");
    apptest::SavePicture(before, "presentation-whole-main-expected");
  }
}

// A sweep of the phase and of the graph count after Presentation was on and off sees
// every bitmap, readout and handler event (the redraws among them) that the same sweep
// saw before it was ever turned on; while it is on, every bitmap of the sweep differs.
TEST_F(PresentationTest, AfterOffASweepSeesWhatItSawBefore) {
  const apptest::Observed untouched = apptest::Sweep(*form_);
  Choose(form_->ViewPresentation);
  const apptest::Observed on = apptest::Sweep(*form_);
  ASSERT_EQ(on.Bitmaps.size(), untouched.Bitmaps.size());
  for (size_t i = 0; i < on.Bitmaps.size(); ++i) {
    EXPECT_NE(on.Bitmaps[i], untouched.Bitmaps[i]) << "bitmap " << i << " as without it";
  }
  EXPECT_EQ(on.Readouts, untouched.Readouts);
  Choose(form_->ViewPresentation);
  const apptest::Observed off = apptest::Sweep(*form_);
  EXPECT_TRUE(off.Bitmaps == untouched.Bitmaps);
  EXPECT_EQ(off.Readouts, untouched.Readouts);
  EXPECT_EQ(off.Events, untouched.Events);
}

// A window opened while Presentation is on opens enlarged; closed and opened again after
// it is off, it opens as it always did.
TEST_F(PresentationTest, AnalysisOpenedWhileOnFollowsIt) {
  Choose(form_->ViewPresentation);
  Choose(form_->ViewItem<TAnalysisForm>());
  ASSERT_NE(form_->Window<TAnalysisForm>(), nullptr);
  EXPECT_TRUE(Analysis().Presentation());
  const int enlarged = Analysis().ExactLabels[vrPhase]->Font().Height;
  Choose(form_->ViewItem<TAnalysisForm>());
  Choose(form_->ViewPresentation);
  Choose(form_->ViewItem<TAnalysisForm>());
  EXPECT_FALSE(Analysis().Presentation());
  EXPECT_EQ(Analysis().ExactLabels[vrPhase]->Font().Height * kPresentationScale, enlarged);
}

// The circuit window's numbers twice their size, every one inside the results and
// clear of the pictures; off, the window as before, also after the number of result
// lines changed while it was on.
TEST_F(PresentationTest, CircuitNumbersEnlargedAndBackAsBefore) {
  form_->ViewItem<TCircuitForm>()->Click();
  ASSERT_NE(form_->Window<TCircuitForm>(), nullptr);
  TCircuitForm& circuit = *form_->Window<TCircuitForm>();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(circuit.Widget()));
  const auto look = [&circuit] {
    QApplication::processEvents();
    circuit.Widget()->grab();
    return circuit.Widget()->grab().toImage();
  };
  const auto correct = [&circuit](int index) {
    circuit.CorrectionComboBox->SetItemIndex(index);
    circuit.UpdateCircuit();
  };
  correct(0);
  const QImage uncorrected = look();
  correct(2);
  const QImage corrected = look();
  const QSize size = circuit.Widget()->size();
  const int numberHeight = circuit.ResultValues[0]->Font().Height;

  Choose(form_->ViewPresentation);
  EXPECT_TRUE(circuit.Presentation());
  EXPECT_GT(circuit.Widget()->width(), size.width());
  EXPECT_EQ(circuit.ClientWidget()->palette().color(QPalette::Window), QColor(Qt::white));
  const QRect results = circuit.ResultsGroupBox->Widget()->geometry();
  int shown = 0;
  for (TLiveText* value : circuit.ResultValues) {
    if (!value->Visible()) continue;
    ++shown;
    EXPECT_EQ(value->Font().Height, kPresentationScale * numberHeight);
    const QRect at = value->Widget()->geometry().translated(results.topLeft());
    EXPECT_TRUE(QRect(QPoint(0, 0), results.size()).translated(results.topLeft()).contains(at))
        << value->Caption();
  }
  EXPECT_GT(shown, 20);
  for (TGroupBox* picture :
       {circuit.ImpedanceGroupBox, circuit.PowerGroupBox, circuit.CorrectedGroupBox}) {
    EXPECT_FALSE(picture->Widget()->geometry().intersects(results));
  }
  Choose(form_->ViewPresentation);
  EXPECT_EQ(circuit.Widget()->size(), size);
  EXPECT_TRUE(look() == corrected) << "not as before Presentation";

  Choose(form_->ViewPresentation);
  correct(0);
  Choose(form_->ViewPresentation);
  EXPECT_TRUE(look() == uncorrected) << "not as before Presentation after the lines changed";
}

// Arrange Windows: the main window and the open windows side by side on the screen,
// none over another, the main window the largest; nothing moves before it is chosen.
TEST_F(PresentationTest, ArrangeWindowsPutsTheOpenWindowsSideBySide) {
  Choose(form_->ViewItem<TAnalysisForm>());
  Choose(form_->ViewItem<TCursorsForm>());
  ASSERT_NE(form_->Window<TAnalysisForm>(), nullptr);
  ASSERT_NE(form_->Window<TCursorsForm>(), nullptr);
  QWidget* main = form_->Widget();
  const QRect mainBefore = main->frameGeometry();
  Choose(form_->ViewPresentation);
  EXPECT_EQ(main->frameGeometry().topLeft(), mainBefore.topLeft());

  const QRect screen = main->screen()->availableGeometry();
  if (screen.width() <= main->minimumWidth() + kArrangeGap ||
      screen.height() < main->minimumHeight()) {
    GTEST_SKIP() << "the screen holds no more than the main window at its smallest";
  }
  QAction* item = apptest::MenuAction(*form_, "&View", "Arrange &Windows");
  ASSERT_EQ(item, form_->ViewArrangeWindows->Action());
  const TRect contents = Analysis().ClientRect();
  Choose(form_->ViewArrangeWindows);
  // A window given less room than its contents scrolls them, whole.
  EXPECT_EQ(Analysis().ClientRect().Width(), contents.Width());
  EXPECT_EQ(Analysis().ClientRect().Height(), contents.Height());
  EXPECT_EQ(Analysis().Scrolls(), Analysis().Widget()->width() < contents.Width() ||
                                      Analysis().Widget()->height() < contents.Height());
  const QRect& area = screen;
  const std::vector<QWidget*> windows = {main, Analysis().Widget(),
                                         form_->Window<TCursorsForm>()->Widget()};
  for (size_t i = 0; i < windows.size(); ++i) {
    const QRect frame = windows[i]->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "window " << i;
    for (size_t j = i + 1; j < windows.size(); ++j) {
      EXPECT_FALSE(frame.intersects(windows[j]->frameGeometry())) << i << " and " << j;
    }
    if (i > 0) {
      const QSize size = frame.size();
      EXPECT_GT(main->frameGeometry().width() * main->frameGeometry().height(),
                size.width() * size.height())
          << "window " << i;
    }
  }
}

}  // namespace
