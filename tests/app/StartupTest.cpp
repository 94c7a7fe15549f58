// The program's start-up and end, run in-process: the real sequence from the
// application's initialisation to the end of the message loop.

#include <QAction>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/AppTestSupport.h"
#include "app/GraphsImage.h"
#include "app/MainForm.h"
#include "app/SafeSave.h"
#include "app/Startup.h"
#include "platform/NumText.h"
#include "scope/GraphFrameUnit.h"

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

namespace {

// What a start leaves: the frame's handlers and redraws during the start, the readout,
// and the graphs' bitmaps as one picture.
struct TStartSeen {
  std::vector<std::string> Events;
  std::string Readout;
  QImage Graphs;
};

void Record(TKelvaneForm& form, TStartSeen& seen) {
  form.AnalogGraphsFrame->Recorder = [&seen](std::string_view event) {
    seen.Events.emplace_back(event);
  };
}

void Look(TKelvaneForm& form, TStartSeen& seen) {
  seen.Readout = form.PhaseLabel->Caption();
  seen.Graphs = GraphsImage(*form.AnalogGraphsFrame, 1);
  form.AnalogGraphsFrame->Recorder = nullptr;
}

// The start as the program made it before it read a command line: the window made and
// shown, then optionally the track bar moved by the user.
TStartSeen PlainStart(int position) {
  TStartSeen seen;
  Application().Initialize();
  TKelvaneForm form;
  Record(form, seen);
  form.Show();
  form.PhaseTrackBar->SetPosition(position);
  Look(form, seen);
  return seen;
}

TStartSeen StartWith(std::vector<std::string> arguments) {
  TStartSeen seen;
  SetStartupObserver([&seen](TKelvaneForm& form) { Record(form, seen); });
  QTimer::singleShot(0, [&seen] {
    if (KelvaneForm != nullptr) {
      Look(*KelvaneForm, seen);
      KelvaneForm->Close();
    }
  });
  std::vector<char*> argv;
  std::string name = "kelvane-simulator";
  argv.push_back(name.data());
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  EXPECT_EQ(KelvaneMain(static_cast<int>(argv.size()) - 1, argv.data()), 0);
  SetStartupObserver({});
  SetDecimalSeparator('.');
  return seen;
}

// Without arguments, or with the start-up phase itself, the start runs the same
// handlers and draws the same pixels as before the command line existed; --phase 60
// runs the same handlers once, at 60 degrees, and draws what moving the track bar
// there draws.
TEST(StartupTest, CommandLinePhaseStartsTheWindowThere) {
  const TStartSeen plain = PlainStart(90);
  ASSERT_FALSE(plain.Events.empty());
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--phase", "0"}}) {
    const TStartSeen seen = StartWith(arguments);
    EXPECT_EQ(seen.Events, plain.Events);
    EXPECT_EQ(seen.Readout, "0\u00BA");
    EXPECT_EQ(seen.Graphs, plain.Graphs);
  }

  const TStartSeen moved = PlainStart(150);
  const TStartSeen at60 = StartWith({"--phase", "60"});
  EXPECT_EQ(at60.Events, plain.Events);
  EXPECT_EQ(at60.Readout, "60\u00BA");
  EXPECT_EQ(at60.Graphs, moved.Graphs);
  EXPECT_NE(at60.Graphs, plain.Graphs);
}

}  // namespace
