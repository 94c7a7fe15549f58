// The program's start-up and end, run in-process: the real sequence from the
// application's initialisation to the end of the message loop.

#include <QAction>
#include <QTest>
#include <QTimer>

#include <string>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/AppTestSupport.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "platform/NumText.h"

namespace {

struct TSeenAtRun {
  bool mainWindowShown = false;
  std::string title;
  std::string caption;
  std::string readout;
  bool aboutCreatedHidden = false;
  bool mainFormIsMainWindow = false;
};

TEST(StartupTest, RunsTheMainWindowUntilFileExit) {
  Application().Initialize();
  TSeenAtRun seen;
  // Fires once the message loop runs: looks at the windows, then chooses File, Exit.
  QTimer::singleShot(0, [&seen] {
    if (KelvaneForm == nullptr || AboutBox == nullptr) return;
    seen.mainWindowShown = QTest::qWaitForWindowExposed(KelvaneForm->Widget());
    seen.title = Application().Title();
    seen.caption = KelvaneForm->Caption();
    seen.readout = KelvaneForm->PhaseLabel->Caption();
    seen.aboutCreatedHidden = !AboutBox->Widget()->isVisible();
    seen.mainFormIsMainWindow = Application().MainForm() == KelvaneForm;
    QAction* exit = apptest::MenuAction(*KelvaneForm, "&File", "E&xit");
    if (exit != nullptr) {
      exit->trigger();
    } else {
      KelvaneForm->Close();
    }
  });

  char name[] = "kelvane-simulator";
  char* argv[] = {name, nullptr};
  const int result = KelvaneMain(1, argv);
  // Start-up takes the user's decimal separator; the other tests expect '.'.
  SetDecimalSeparator('.');

  EXPECT_EQ(result, 0);
  EXPECT_TRUE(seen.mainWindowShown);
  EXPECT_EQ(seen.title, "Kelvane Simulator");
  EXPECT_EQ(seen.caption, "Kelvane Simulator");
  EXPECT_EQ(seen.readout, "0\u00BA");
  EXPECT_TRUE(seen.aboutCreatedHidden);
  EXPECT_TRUE(seen.mainFormIsMainWindow);
  // The application destroyed both windows at the end of the run.
  EXPECT_EQ(KelvaneForm, nullptr);
  EXPECT_EQ(AboutBox, nullptr);
}

}  // namespace
