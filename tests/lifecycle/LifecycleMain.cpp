// Starts and ends the program's windows many times in one process, as the program's
// main() does once: the real start-up shows the main window, the user opens the About
// box from the Help menu and closes it with OK, then chooses File, Exit. Every cycle
// must end with both windows gone. Run under the address sanitizer (or valgrind), a
// leak or an invalid access in any of these steps shows at the latest at exit.
//
// Exit code 0 when every cycle went as described; 1 otherwise, with the reason on
// stderr. The first argument, if any, is the number of cycles (20 by default).

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "platform/controls/Controls.h"

namespace {

constexpr int DefaultCycles = 20;

// The menu bar action "top" / "item" of a window, as the user reaches it.
QAction* MenuAction(const TForm& form, const QString& top, const QString& item) {
  auto* bar = form.Widget()->findChild<QMenuBar*>();
  if (bar == nullptr) {
    return nullptr;
  }
  for (QAction* topAction : bar->actions()) {
    if (topAction->text() != top || topAction->menu() == nullptr) {
      continue;
    }
    for (QAction* action : topAction->menu()->actions()) {
      if (action->text() == item) {
        return action;
      }
    }
  }
  return nullptr;
}

// What one cycle saw; empty when all went as the user expects.
struct TCycle {
  std::string fault;
  bool aboutShown = false;
  bool exitChosen = false;
};

// Runs once the message loop of the main window runs.
void ActAsUser(TCycle& cycle) {
  if (KelvaneForm == nullptr || AboutBox == nullptr) {
    cycle.fault = "the windows do not exist while the program runs";
    if (KelvaneForm != nullptr) {
      KelvaneForm->Close();
    }
    return;
  }
  if (!QTest::qWaitForWindowExposed(KelvaneForm->Widget())) {
    cycle.fault = "the main window was not shown";
  }
  QAction* about = MenuAction(*KelvaneForm, "&Help", "&About...");
  QAction* exit = MenuAction(*KelvaneForm, "&File", "E&xit");
  if (about == nullptr || exit == nullptr) {
    cycle.fault = "the menu lacks Help, About... or File, Exit";
    KelvaneForm->Close();
    return;
  }
  // The About box runs its own loop; OK is clicked from inside it.
  QTimer::singleShot(0, [&cycle] {
    if (AboutBox == nullptr || !AboutBox->Widget()->isVisible()) {
      return;
    }
    cycle.aboutShown = true;
    QTest::mouseClick(AboutBox->OK->Widget(), Qt::LeftButton);
  });
  about->trigger();
  if (!cycle.aboutShown) {
    cycle.fault = "the About box did not show";
  } else if (AboutBox->Widget()->isVisible()) {
    cycle.fault = "the About box stayed open after OK";
  }
  cycle.exitChosen = true;
  exit->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  int cycles = DefaultCycles;
  if (argc > 1) {
    cycles = std::atoi(argv[1]);
  }
  // The timers below need the application before the first start-up.
  Application().Initialize(argc, argv);
  for (int i = 0; i < cycles; ++i) {
    TCycle cycle;
    QTimer::singleShot(0, [&cycle] { ActAsUser(cycle); });
    // The cycle count is this program's argument, not the simulator's.
    const int result = KelvaneMain(1, argv);
    if (cycle.fault.empty() && result != 0) {
      cycle.fault = "the program ended with " + std::to_string(result);
    }
    if (cycle.fault.empty() && !cycle.exitChosen) {
      cycle.fault = "the program ended before File, Exit";
    }
    if (cycle.fault.empty() && (KelvaneForm != nullptr || AboutBox != nullptr)) {
      cycle.fault = "a window outlived the program's run";
    }
    if (!cycle.fault.empty()) {
      std::fprintf(stderr, "cycle %d: %s\n", i + 1, cycle.fault.c_str());
      return 1;
    }
  }
  std::printf("%d start-and-exit cycles, each with the About box: all windows closed\n", cycles);
  return 0;
}
