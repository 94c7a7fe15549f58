// The keyboard on the main window: the up-downs of Position and Level in the tab order
// with the Up and Down keys, Ctrl+Tab and Ctrl+Shift+Tab on the frame's tabs, and the
// menu's shortcut keys, all pressed through the real widgets.

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/AppTestSupport.h"
#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "scope/GraphFrameUnit.h"

namespace {

class KeyboardTest : public apptest::ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    form_->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
  }

  // Gives `from` the focus and presses Tab: where the focus goes.
  static QWidget* TabFrom(TControl* from) {
    from->Widget()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget();
  }
};

// The form's tab order inside the vertical panel ends with the colour panel and then
// the up-down; inside the level panel with the check box and then the up-down. Up and
// Down on the up-down step as its buttons do and write the edit.
TEST_F(KeyboardTest, UpDownsTakeTheFocusAndTheArrowKeys) {
  TGraphsFrame& frame = Frame();
  frame.GraphPageControl->SetActivePage(frame.VerticalTabSheet);
  ASSERT_EQ(TabFrom(frame.VerticalColorPanel), frame.VerticalPositionUpDown->Widget());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  const std::string up = frame.VerticalPositionEdit->Text();
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 2);
  EXPECT_NE(up, "0");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 1);

  // The level panel is usable in Stop.
  frame.GraphPageControl->SetActivePage(frame.TriggerTabSheet);
  frame.TriggerModeRadioGroup->SetItemIndex(0);
  ASSERT_EQ(TabFrom(frame.TriggerShowCheckBox), frame.TriggerLevelUpDown->Widget());
  const int before = frame.TriggerLevelUpDown->Position();
  const std::string text = frame.TriggerLevelEdit->Text();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(frame.TriggerLevelUpDown->Position(), before - 1);
  EXPECT_NE(frame.TriggerLevelEdit->Text(), text);
}

// Ctrl+Tab and Ctrl+Shift+Tab move to the next and the previous tab, round the row,
// from a control inside the page control.
TEST_F(KeyboardTest, CtrlTabSwitchesTheFramesTabs) {
  TPageControl* pages = Frame().GraphPageControl;
  ASSERT_EQ(pages->ActivePage(), Frame().VerticalTabSheet);
  Frame().VerticalNameEdit->Widget()->setFocus(Qt::TabFocusReason);
  struct StepCase {
    Qt::KeyboardModifiers modifiers;
    TTabSheet* TGraphsFrame::*expected;
  };
  const StepCase steps[] = {
      {Qt::ControlModifier, &TGraphsFrame::TimebaseTabSheet},
      {Qt::ControlModifier, &TGraphsFrame::TriggerTabSheet},
      {Qt::ControlModifier, &TGraphsFrame::GraphTabSheet},
      {Qt::ControlModifier, &TGraphsFrame::ValuesTabSheet},
      {Qt::ControlModifier | Qt::ShiftModifier, &TGraphsFrame::GraphTabSheet},
      {Qt::ControlModifier | Qt::ShiftModifier, &TGraphsFrame::TriggerTabSheet},
  };
  int step = 0;
  for (const StepCase& s : steps) {
    SCOPED_TRACE("step " + std::to_string(step++));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Tab, s.modifiers);
    QApplication::processEvents();
    EXPECT_EQ(pages->ActivePage(), Frame().*s.expected);
    EXPECT_TRUE((Frame().*s.expected)->Widget()->isVisible());
  }
}

// Ctrl+Tab leaves a page from every kind of control on it, a combo box (whose list
// would otherwise take the key) among them.
TEST_F(KeyboardTest, CtrlTabLeavesFromEveryKindOfControl) {
  TGraphsFrame& frame = Frame();
  for (TControl* control : std::initializer_list<TControl*>{
           frame.VerticalChannelComboBox, frame.VerticalScaleComboBox, frame.VerticalNameEdit,
           frame.VerticalDisplayChannelCheckBox, frame.VerticalPositionUpDown}) {
    SCOPED_TRACE(control->AccessibleName());
    frame.GraphPageControl->SetActivePage(frame.VerticalTabSheet);
    control->Widget()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control->Widget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(frame.GraphPageControl->ActivePage(), frame.TimebaseTabSheet);
  }
}

// Ctrl+Q and F1 show beside "E&xit" and "&About...", whose texts stay, and choose them.
TEST_F(KeyboardTest, MenuShortcutsChooseTheirItems) {
  QAction* exit = apptest::MenuAction(*form_, "&File", "E&xit");
  QAction* about = apptest::MenuAction(*form_, "&Help", "&About...");
  ASSERT_NE(exit, nullptr);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(about->shortcut(), QKeySequence(Qt::Key_F1));

  bool aboutShown = false;
  QTimer::singleShot(0, [&] {
    aboutShown = QTest::qWaitFor([&] { return about_->Widget()->isVisible(); }, 3000);
    about_->Close();
  });
  QTest::keyClick(form_->Widget(), Qt::Key_F1);
  EXPECT_TRUE(aboutShown);
  EXPECT_FALSE(about_->Widget()->isVisible());
  EXPECT_TRUE(form_->Widget()->isVisible());

  form_->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
  QTest::keyClick(form_->Widget(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form_->Widget()->isVisible());
}

// Within each menu, and along the menu bar, no two items share the letter after '&':
// with two, Alt and the letter would choose neither at once, and a keyboard user would
// reach the second only by stepping through the first. No two items anywhere share a
// key, which would choose neither.
TEST_F(KeyboardTest, EachMenusItemsHaveTheirOwnLettersAndKeys) {
  std::map<std::string, std::string> keys;
  const std::function<void(const TMenuItem&, const std::string&)> check =
      [&check, &keys](const TMenuItem& menu, const std::string& path) {
        std::map<char, std::string> taken;
        for (int i = 0; i < menu.Count(); ++i) {
          const TMenuItem& item = *menu.Items(i);
          const std::string& caption = item.Caption();
          const size_t amp = caption.find('&');
          if (caption != "-" && amp != std::string::npos && amp + 1 < caption.size()) {
            const auto letter = static_cast<char>(std::tolower(caption[amp + 1]));
            const auto [at, fresh] = taken.emplace(letter, caption);
            EXPECT_TRUE(fresh) << path << ": \"" << caption << "\" and \"" << at->second
                               << "\" share '" << letter << "'";
          }
          if (!item.ShortCut().empty()) {
            const auto [at, fresh] = keys.emplace(item.ShortCut(), caption);
            EXPECT_TRUE(fresh) << "\"" << caption << "\" and \"" << at->second << "\" share "
                               << item.ShortCut();
          }
          if (item.Count() > 0) check(item, path + " > " + caption);
        }
      };
  check(*form_->MainMenu, "menu bar");
}

// Ctrl+Shift+P turns Presentation on and off from the main window.
TEST_F(KeyboardTest, PresentationHasItsKey) {
  QTest::keyClick(form_->Widget(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(form_->ViewPresentation->Checked());
  EXPECT_EQ(Frame().LineScale(), 2.0);
  QTest::keyClick(form_->Widget(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(form_->ViewPresentation->Checked());
  EXPECT_EQ(Frame().LineScale(), 1.0);
}

}  // namespace
