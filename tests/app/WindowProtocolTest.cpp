// The protocol of the additional windows: a window whose kind is in the main window's
// list, and nowhere else, gets its View item, Predict, Presentation, Arrange Windows,
// Escape and its part of a lesson scene, all from the list.

#include <QAction>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/LessonScene.h"
#include "app/MainForm.h"
#include "app/PredictMenu.h"
#include "app/windows/AdditionalWindow.h"
#include "lesson/Lesson.h"

namespace {

// A window that records what the protocol asked of it. Its part of a scene is the
// scene's "cursors", which no other window of this test's list writes.
class TProbeWindow : public TAdditionalWindow {
 public:
  explicit TProbeWindow(TWindowSession& session) : TAdditionalWindow(session, "Probe") {
    Text = new TLabel(this, "probe");
    LayOut(1);
  }
  static bool OpenIn(const TScene& scene) { return scene.Cursors.value_or(false); }
  void CaptureScene(TScene& scene) const override { scene.Cursors = true; }
  void RecallScene(const TScene& /*scene*/) override { ++Recalls; }
  void SetWithheld(bool withheld) override { Withheld = withheld; }
  void PhaseChanged() override { ++PhaseChanges; }

  TLabel* Text = nullptr;
  bool Withheld = false;
  int LaidOutAt = 0;
  int Recalls = 0;
  int PhaseChanges = 0;

 private:
  void LayOut(int scale) override {
    LaidOutAt = scale;
    Text->SetFont(FormFont(12 * scale));
    Text->SetBounds(8, 8, 100 * scale, 20 * scale);
    SetClientSize(120 * scale, 40 * scale);
  }
};

class WindowProtocolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application().Initialize(); }

  void SetUp() override {
    form_ = std::make_unique<TKelvaneForm>(
        TWindowKinds{WindowKind<TProbeWindow>("Pro&be", "Ctrl+Shift+Y")});
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
  }
  void TearDown() override { form_.reset(); }

  TProbeWindow* Probe() const { return form_->Window<TProbeWindow>(); }
  QAction* Item() const { return form_->ViewItem<TProbeWindow>()->Action(); }

  std::unique_ptr<TKelvaneForm> form_;
};

TEST_F(WindowProtocolTest, TheListGivesARegisteredWindowTheWholeProtocol) {
  // Its View item, first in the View menu, with its key.
  ASSERT_EQ(apptest::MenuAction(*form_, "&View", "Pro&be"), Item());
  EXPECT_EQ(form_->View->Items(0), form_->ViewItem<TProbeWindow>());
  EXPECT_TRUE(Item()->isCheckable());
  EXPECT_EQ(Item()->shortcut(), QKeySequence("Ctrl+Shift+Y"));
  EXPECT_EQ(Probe(), nullptr);

  // Predict on before the window is made: it is made withheld.
  form_->Predict->SetOn(true);
  Item()->trigger();
  ASSERT_NE(Probe(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Probe()->Widget()));
  EXPECT_TRUE(Probe()->IsOpen());
  EXPECT_TRUE(Item()->isChecked());
  EXPECT_TRUE(Probe()->Withheld);
  form_->Predict->Reveal();
  EXPECT_FALSE(Probe()->Withheld);

  // The phase's moves reach it.
  const int changes = Probe()->PhaseChanges;
  form_->SetPhase(-30);
  EXPECT_EQ(Probe()->PhaseChanges, changes + 1);

  // Presentation lays it out at the scale, and off at 1, with nothing kept to restore.
  form_->SetPresentation(true);
  EXPECT_EQ(Probe()->Scale(), kPresentationScale);
  EXPECT_EQ(Probe()->LaidOutAt, kPresentationScale);
  EXPECT_EQ(Probe()->ClientRect().Width(), 120 * kPresentationScale);
  form_->SetPresentation(false);
  EXPECT_EQ(Probe()->LaidOutAt, 1);
  EXPECT_EQ(Probe()->ClientRect().Width(), 120);

  // Arrange Windows puts it beside the main window, the two apart.
  ASSERT_EQ(form_->Windows->OpenWindows().size(), 1U);
  form_->ViewArrangeWindows->Click();
  EXPECT_FALSE(form_->Widget()->frameGeometry().intersects(Probe()->Widget()->frameGeometry()));

  // Its part of a scene: captured while open, and a recall opens it and sets it.
  EXPECT_TRUE(CaptureScene(*form_, "Open").Cursors.value_or(false));
  const TScene withProbe = CaptureScene(*form_, "Open");

  // Escape closes it and clears its item.
  QTest::keyClick(Probe()->Widget(), Qt::Key_Escape);
  EXPECT_FALSE(Probe()->IsOpen());
  EXPECT_FALSE(Item()->isChecked());
  EXPECT_FALSE(CaptureScene(*form_, "Closed").Cursors.has_value());

  RecallScene(*form_, withProbe);
  EXPECT_TRUE(Probe()->IsOpen());
  EXPECT_TRUE(Item()->isChecked());
  EXPECT_EQ(Probe()->Recalls, 1);
  RecallScene(*form_, StartupScene("Start"));
  EXPECT_FALSE(Probe()->IsOpen());
  EXPECT_EQ(Probe()->Recalls, 1);
}

// A window made while Presentation is on opens at the scale.
TEST_F(WindowProtocolTest, AWindowMadeInPresentationOpensAtTheScale) {
  form_->SetPresentation(true);
  Item()->trigger();
  ASSERT_NE(Probe(), nullptr);
  EXPECT_EQ(Probe()->LaidOutAt, kPresentationScale);
  form_->Windows->CloseAll();
  EXPECT_FALSE(Probe()->IsOpen());
  EXPECT_FALSE(Item()->isChecked());
}

}  // namespace
