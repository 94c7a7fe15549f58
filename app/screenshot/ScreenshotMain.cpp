// Runs the program's real start-up and saves what the user sees: the main window after
// start-up as <dir>/screenshot.png, the About box, opened from the Help menu, as
// <dir>/about.png, the power analysis window at -60 degrees, opened from the View
// menu, as <dir>/analysis.png, the main window at that phase with Energy Shading and
// Trace Names on as <dir>/shading.png and in the colour-blind-safe colours as
// <dir>/colours.png, the circuit window with its example corrected to a power factor of
// 0.95 and the link on, as <dir>/circuit.png (and the whole screen with the two windows
// where they opened as <dir>/windows.png), and the cursors at -60 degrees, A snapped to
// v(t) and B to i(t): the main window and the Cursors window side by side as
// <dir>/cursors.png. Then leaves through File, Exit. Under X it also lists the titles
// of the program's windows as the window system has them.
//
// With a second directory it also saves the main window once for each tab of the
// graphs frame there, as tab-<caption>.png, before it opens the About box.
//
// With --presentation it saves only the whole screen at -60 degrees with View,
// Presentation on, the power analysis window open and View, Arrange Windows chosen, as
// <file>.
//
// Usage: kelvane-screenshot <dir> [tab dir]
//        kelvane-screenshot --presentation <file>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "app/windows/CursorsForm.h"
#include "scope/GraphFrameUnit.h"

namespace {

bool Save(QWidget* window, const QString& path) {
  QCoreApplication::processEvents();

  const bool saved = window->grab().save(path);
  const QRect frame = window->frameGeometry();
  std::printf("%s: window at %d,%d size %dx%d%s\n", qPrintable(path), frame.x(), frame.y(),
              frame.width(), frame.height(), saved ? "" : " (NOT SAVED)");
  return saved;
}

// A window that opened smaller than its contents, for want of room beside the main
// window, made large enough to show them whole.
QWidget* Whole(const TForm& form) {
  QWidget* window = form.Widget();
  if (form.Scrolls()) {
    window->resize(form.ClientRect().Width(), form.ClientRect().Height());
    QCoreApplication::processEvents();
  }
  return window;
}

// The window names as the X server holds them, which is what a window manager shows.
void PrintWindowTitles() {
  if (QGuiApplication::platformName() != "xcb") {
    return;
  }
  QProcess xwininfo;
  xwininfo.start("xwininfo", {"-root", "-tree"});
  if (!xwininfo.waitForFinished(5000)) {
    return;
  }
  const QStringList lines = QString::fromUtf8(xwininfo.readAllStandardOutput()).split('\n');
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith("0x") && trimmed.contains('"')) {
      std::printf("X window: %s\n", qPrintable(trimmed));
    }
  }
}

// The presentation picture: the screen as a projector shows it.
bool SavePresentation(const QString& path) {
  QWidget* main = KelvaneForm->Widget();
  bool ok = QTest::qWaitForWindowExposed(main);
  KelvaneForm->SetPhase(-60);
  KelvaneForm->ViewPresentation->Action()->trigger();
  KelvaneForm->ViewItem<TAnalysisForm>()->Action()->trigger();
  if (KelvaneForm->Window<TAnalysisForm>() == nullptr) {
    return false;
  }
  ok = QTest::qWaitForWindowExposed(KelvaneForm->Window<TAnalysisForm>()->Widget()) && ok;
  KelvaneForm->ViewArrangeWindows->Action()->trigger();
  QCoreApplication::processEvents();
  QTest::qWait(200);
  QScreen* screen = main->screen();
  if (screen == nullptr) {
    return false;
  }
  const bool saved = screen->grabWindow(0).save(path);
  for (QWidget* window : {main, KelvaneForm->Window<TAnalysisForm>()->Widget()}) {
    const QRect frame = window->frameGeometry();
    std::printf("%s: window at %d,%d size %dx%d\n", qPrintable(window->windowTitle()), frame.x(),
                frame.y(), frame.width(), frame.height());
  }
  std::printf("%s%s\n", qPrintable(path), saved ? "" : " (NOT SAVED)");
  return ok && saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--presentation") {
    const QString path = QString::fromLocal8Bit(argv[2]);
    Application().Initialize(argc, argv);
    bool ok = true;
    QTimer::singleShot(0, [&] {
      ok = KelvaneForm != nullptr && SavePresentation(path);
      if (KelvaneForm != nullptr) {
        KelvaneForm->FileExit->Action()->trigger();
      }
    });
    const int result = KelvaneMain(1, argv);
    return ok ? result : 1;
  }
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("docs");
  const QString tabDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  Application().Initialize(argc, argv);
  bool ok = true;

  QTimer::singleShot(0, [&] {
    if (KelvaneForm == nullptr || AboutBox == nullptr) {
      ok = false;
      return;
    }
    QWidget* main = KelvaneForm->Widget();
    ok = QTest::qWaitForWindowExposed(main) && Save(main, dir + "/screenshot.png") && ok;
    if (!tabDir.isEmpty()) {
      TPageControl* pages = KelvaneForm->AnalogGraphsFrame->GraphPageControl;
      TTabSheet* first = pages->ActivePage();
      for (int i = 0; i < pages->PageCount(); ++i) {
        pages->SetActivePage(pages->Pages(i));
        ok = Save(main, QString("%1/tab-%2.png").arg(tabDir).arg(i)) && ok;
      }
      pages->SetActivePage(first);
    }
    if (const QScreen* screen = main->screen()) {
      const QRect s = screen->geometry();
      std::printf("screen %dx%d; main window %s the screen\n", s.width(), s.height(),
                  s.contains(main->frameGeometry()) ? "fits" : "DOES NOT FIT");
    }

    // Runs inside the About box's modal loop.
    QTimer::singleShot(0, [&] {
      QWidget* about = AboutBox->Widget();
      ok = QTest::qWaitForWindowExposed(about) && Save(about, dir + "/about.png") && ok;
      PrintWindowTitles();
      QTest::mouseClick(AboutBox->OK->Widget(), Qt::LeftButton);
    });
    // The menu's own entries, as the user chooses them.
    KelvaneForm->HelpAbout->Action()->trigger();
    // The power analysis window at a lagging phase of -60 degrees.
    KelvaneForm->PhaseTrackBar->SetPosition(30);
    KelvaneForm->ViewItem<TAnalysisForm>()->Action()->trigger();
    if (KelvaneForm->Window<TAnalysisForm>() != nullptr) {
      QWidget* analysis = KelvaneForm->Window<TAnalysisForm>()->Widget();
      ok = QTest::qWaitForWindowExposed(analysis) &&
           Save(Whole(*KelvaneForm->Window<TAnalysisForm>()), dir + "/analysis.png") && ok;
    }
    // The graphs at the same phase with the energy shaded and the traces named, then
    // both off again.
    KelvaneForm->ViewEnergyShading->Action()->trigger();
    KelvaneForm->ViewTraceNames->Action()->trigger();
    KelvaneForm->Widget()->raise();
    ok = Save(main, dir + "/shading.png") && ok;
    KelvaneForm->ViewEnergyShading->Action()->trigger();
    KelvaneForm->ViewTraceNames->Action()->trigger();
    // The same graphs in the colour-blind-safe colours, then in the program's own again.
    KelvaneForm->ViewColourBlindSafe->Action()->trigger();
    ok = Save(main, dir + "/colours.png") && ok;
    KelvaneForm->ViewColourBlindSafe->Action()->trigger();
    KelvaneForm->ViewItem<TCircuitForm>()->Action()->trigger();
    if (TCircuitForm* circuit = KelvaneForm->Window<TCircuitForm>(); circuit != nullptr) {
      circuit->CorrectionComboBox->SetItemIndex(2);
      circuit->UpdateCircuit();
      circuit->SetLink(true);
      ok = QTest::qWaitForWindowExposed(circuit->Widget()) && ok;
      if (QScreen* screen = main->screen(); screen != nullptr && ok) {
        // Where the windows opened: the whole screen before they are made whole.
        const bool saved = screen->grabWindow(0).save(dir + "/windows.png");
        std::printf("%s%s\n", qPrintable(dir + "/windows.png"), saved ? "" : " (NOT SAVED)");
        ok = saved && ok;
      }
      ok = Save(Whole(*circuit), dir + "/circuit.png") && ok;
    }
    // The cursors reading the phase off the graphs: the main window with the cursors
    // over its graphs and the Cursors window, side by side in one picture, since on
    // this small screen the window opens over the main one.
    if (KelvaneForm->Window<TCircuitForm>() != nullptr) {
      KelvaneForm->Window<TCircuitForm>()->Close();
    }
    if (KelvaneForm->Window<TAnalysisForm>() != nullptr) {
      KelvaneForm->Window<TAnalysisForm>()->Close();
    }
    KelvaneForm->SetPhase(-60);
    KelvaneForm->ViewItem<TCursorsForm>()->Action()->trigger();
    if (TCursorsForm* cursors = KelvaneForm->Window<TCursorsForm>(); cursors != nullptr) {
      cursors->SnapChannelComboBox->SetItemIndex(0);
      cursors->Snap(cuA);
      cursors->SnapChannelComboBox->SetItemIndex(1);
      cursors->Snap(cuB);
      ok = QTest::qWaitForWindowExposed(cursors->Widget()) && ok;
      QCoreApplication::processEvents();
      const QPixmap left = main->grab();
      const QPixmap right = Whole(*cursors)->grab();
      constexpr int kGap = 8;
      QPixmap both(left.width() + kGap + right.width(), std::max(left.height(), right.height()));
      both.fill(Qt::white);
      QPainter painter(&both);
      painter.drawPixmap(0, 0, left);
      painter.drawPixmap(left.width() + kGap, 0, right);
      painter.end();
      const bool saved = both.save(dir + "/cursors.png");
      std::printf("%s: %dx%d%s\n", qPrintable(dir + "/cursors.png"), both.width(), both.height(),
                  saved ? "" : " (NOT SAVED)");
      ok = saved && ok;
    }
    KelvaneForm->FileExit->Action()->trigger();
  });

  // The folder is this program's argument, not the simulator's.
  const int result = KelvaneMain(1, argv);
  return ok ? result : 1;
}
