// Windows, menus, modal dialogs, the message loop, the colour dialog and hints.

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <stdexcept>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

TEST_F(ControlsTest, WindowTitleIsTheCaptionExactly) {
  Application().SetTitle("Quenby Interface V1.0");
  // The caption is set between two different application titles, so neither the earlier nor the
  // later title may show up in the window's own.
  form->SetCaption("Kelvane Simulator");
  Application().SetTitle("Kelvane Simulator");
  ShowForm();
  EXPECT_EQ(form->Caption(), "Kelvane Simulator");
  EXPECT_EQ(form->Widget()->windowTitle(), "Kelvane Simulator");
  // Qt creates the native window handle when the window is shown, so this has to follow ShowForm.
  ASSERT_NE(form->Widget()->windowHandle(), nullptr);
  EXPECT_EQ(form->Widget()->windowHandle()->title(), "Kelvane Simulator");
  EXPECT_EQ(Application().Title(), "Kelvane Simulator");
}

// Two menus with one item each, whose choices are counted. The handlers capture this, so the
// object must stay in place while the form can still raise them.
struct MenuForm {
  explicit MenuForm(TForm& form) {
    TMenuItem* file = form.Menu().Add("&File");
    exit = file->Add("E&xit", [this](TObject*) { ++exits; });
    TMenuItem* help = form.Menu().Add("&Help");
    about = help->Add("&About...", [this](TObject*) { ++abouts; });
    // Called after the items are added, to build the window's menu bar from them.
    form.AttachMenu();
  }
  TMenuItem* exit;
  TMenuItem* about;
  int exits = 0;
  int abouts = 0;
};

TEST_F(ControlsTest, MenuBarLiesOutsideTheClientArea) {
  form->SetClientSize(776, 674);
  MenuForm menu(*form);
  auto* bar = form->Widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_GT(bar->height(), 0);
  EXPECT_EQ(RectText(form->ClientRect()), RectText({0, 0, 776, 674}));
  // The menu bar adds to the window's height and takes nothing from the client area: a bar 22 high
  // would make the form 696 high, with the client widget starting at 22.
  EXPECT_EQ(form->Height(), 674 + bar->height());
  EXPECT_EQ(form->ClientWidget()->y(), bar->height());
  ASSERT_NE(menu.exit->Action(), nullptr);
  EXPECT_EQ(menu.exit->Action()->text(), "E&xit");
}

// A disabled item's key does nothing and the item shows grey; enabled again, it works.
// A hidden item leaves the menu; both stay set when the menu is built again.
TEST_F(ControlsTest, DisabledAndHiddenMenuItems) {
  MenuForm menu(*form);
  menu.exit->SetShortCut("Ctrl+Q");
  menu.exit->SetEnabled(false);
  menu.about->SetVisible(false);
  // Builds the menu a second time after the states were set, which is what shows that they survive
  // a rebuild. The actions are asked for afterwards, not kept from before.
  form->AttachMenu();
  ShowForm();
  EXPECT_FALSE(menu.exit->Action()->isEnabled());
  EXPECT_FALSE(menu.about->Action()->isVisible());
  QTest::keyClick(form->Widget(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(menu.exits, 0);
  menu.exit->SetEnabled(true);
  // The same key as above, so the enabled state alone makes the difference.
  QTest::keyClick(form->Widget(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(menu.exits, 1);
}

// Escape closes a window that asks for it, wherever its focus stands, as its close box.
TEST_F(ControlsTest, EscapeClosesAWindowThatAsksForIt) {
  auto* edit = new TEdit(form.get());
  int closes = 0;
  form->OnClose = [&closes](TObject*) { ++closes; };
  ShowForm();
  // The key goes to the focused edit, not to the form, so closing depends on Escape getting from
  // the control to its window.
  edit->Widget()->setFocus();
  QTest::keyClick(edit->Widget(), Qt::Key_Escape);
  EXPECT_EQ(closes, 0) << "a window that is not a dialog keeps Escape by default";
  form->SetClosesOnEscape(true);
  QTest::keyClick(edit->Widget(), Qt::Key_Escape);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form->Visible());
}

TEST_F(ControlsTest, AcceleratorKeysChooseAMenuItem) {
  MenuForm menu(*form);
  ShowForm();
  // The letter after the ampersand is the accelerator: F in "&File" opens the menu with Alt, and X
  // in "E&xit" then chooses the item in the open popup without it.
  QTest::keyClick(form->Widget(), Qt::Key_F, Qt::AltModifier);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr) << "Alt+F opens the File menu";
  EXPECT_EQ(popup->title(), "&File");
  QTest::keyClick(popup, Qt::Key_X);
  EXPECT_EQ(menu.exits, 1);
  EXPECT_EQ(menu.abouts, 0);
}

TEST_F(ControlsTest, MenuChoiceShowsItsExceptionAndClickByCodePassesItOn) {
  MenuForm menu(*form);
  menu.about->OnClick = [](TObject*) { throw std::runtime_error("no about box"); };
  // Triggering the Qt action is the route of a user's choice, so the exception ends at the
  // display. Click on the menu item is the program's route and throws to its caller.
  menu.about->Action()->trigger();
  EXPECT_EQ(shownErrors, std::vector<std::string>{"no about box"});
  EXPECT_THROW(menu.about->Click(), std::runtime_error);
  menu.exit->Click();
  EXPECT_EQ(menu.exits, 1);
}

// An About box: a fixed dialog with an OK button.
struct AboutBox {
  // The button takes the form as its parent, so the form must be built first. Members are built in
  // the order of their declaration, which is why form stands before ok.
  AboutBox() : form(true), ok(new TBitBtn(&form)) {
    form.SetCaption("About");
    form.SetClientSize(411, 174);
    ok->SetBounds(168, 144, 75, 25);
    ok->SetKindOk();
  }
  TForm form;
  TBitBtn* ok;
};

TEST_F(ControlsTest, DialogHasAFixedSize) {
  AboutBox about;
  const QWidget* window = about.form.Widget();
  // Equal minimum and maximum sizes are what keep the window from being resized.
  EXPECT_EQ(window->minimumSize(), QSize(411, 174));
  EXPECT_EQ(window->maximumSize(), QSize(411, 174));
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(ControlsTest, OkButtonEndsTheModalShowingWithOk) {
  ShowForm();
  AboutBox about;
  int clicks = 0;
  about.ok->OnClick = [&](TObject*) {
    ++clicks;
    // The handler already sees mrOk, so OnClick can read the result the button is about to give.
    EXPECT_EQ(about.form.ModalResult(), TModalResult::mrOk) << "set before OnClick";
  };
  bool wasModal = false;
  // ShowModal does not return until the dialog ends, so the click is queued beforehand and runs in
  // the dialog's own message loop. Whether the dialog is modal has to be noted there too, as it no
  // longer is once ShowModal returns.
  QTimer::singleShot(0, [&] {
    wasModal = QApplication::activeModalWidget() == about.form.Widget();
    QTest::mouseClick(about.ok->Widget(), Qt::LeftButton);
  });
  EXPECT_EQ(about.form.ShowModal(), TModalResult::mrOk);
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(about.form.Visible());
  EXPECT_EQ(static_cast<QPushButton*>(about.ok->Widget())->text(), "OK");
}

TEST_F(ControlsTest, CloseBoxEndsTheModalShowingWithCancel) {
  AboutBox about;
  int shows = 0;
  int closes = 0;
  about.form.OnShow = [&](TObject*) {
    ++shows;
    EXPECT_FALSE(about.form.Widget()->isVisible()) << "OnShow comes before the window";
  };
  about.form.OnClose = [&](TObject*) { ++closes; };
  // Showing the same dialog twice proves that the first result does not linger: each showing has
  // to wait for its own close and raise OnShow and OnClose once more.
  for (int showing = 1; showing <= 2; ++showing) {
    QTimer::singleShot(0, [&] { about.form.Widget()->close(); });
    EXPECT_EQ(about.form.ShowModal(), TModalResult::mrCancel);
    EXPECT_EQ(shows, showing);
    EXPECT_EQ(closes, showing);
  }
}

TEST_F(ControlsTest, RunShowsTheMainFormAndEndsWhenItCloses) {
  MenuForm menu(*form);
  menu.exit->OnClick = [this](TObject*) { form->Close(); };
  // Starts as true, so the check at the end also fails if OnShow is not raised at all.
  bool visibleInOnShow = true;
  form->OnShow = [&](TObject*) { visibleInOnShow = form->Widget()->isVisible(); };
  Application().SetMainForm(form.get());
  // Queued before Run, because Run keeps control until the main form closes. The menu choice then
  // closes the form, which ends the loop with 0.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(form->Visible());
    menu.exit->Action()->trigger();
  });
  EXPECT_EQ(Application().Run(), 0);
  EXPECT_FALSE(visibleInOnShow);
  EXPECT_FALSE(form->Visible());
  // Destroyed here to see the application drop its pointer. TearDown's own reset then finds
  // nothing left to destroy.
  form.reset();
  EXPECT_EQ(Application().MainForm(), nullptr) << "a destroyed main form is forgotten";
}

TEST_F(ControlsTest, CenterOnScreenUsesThePrimaryScreensFreeArea) {
  AboutBox about;
  about.form.CenterOnScreen();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // 411 and 174 are the dialog's size. The halves are whole-number divisions: a free width of 1920
  // starting at 0 gives x = 754.
  EXPECT_EQ(about.form.Widget()->x(), area.x() + (area.width() - 411) / 2);
  EXPECT_EQ(about.form.Widget()->y(), area.y() + (area.height() - 174) / 2);
}

// A window made smaller than its client area shows that area whole inside a scroll
// area: the controls keep their places and a later client size goes to the area.
TEST_F(ControlsTest, LimitSizeScrollsTheClientAreaItNoLongerHolds) {
  auto* button = new TBitBtn(form.get());
  // The button ends at 390 by 290, inside the client area of 400 by 300 but well outside the later
  // window of 200 by 150.
  button->SetBounds(350, 260, 40, 30);
  int resizes = 0;
  form->OnResize = [&](TObject*) { ++resizes; };
  form->LimitSize(500, 400);
  EXPECT_FALSE(form->Scrolls()) << "a window that fits is left as it is";
  EXPECT_EQ(form->ClientRect().Width(), 400);

  form->LimitSize(200, 150);
  ShowForm();
  EXPECT_TRUE(form->Scrolls());
  EXPECT_EQ(form->Width(), 200);
  EXPECT_EQ(form->Height(), 150);
  EXPECT_EQ(form->ClientRect().Width(), 400);
  EXPECT_EQ(form->ClientRect().Height(), 300);
  EXPECT_EQ(resizes, 0) << "the client area kept its size";
  EXPECT_EQ(button->Widget()->mapTo(form->ClientWidget(), QPoint(0, 0)), QPoint(350, 260));
  // The button lies beyond the window until the area scrolls to it.
  auto* scroller = qobject_cast<QScrollArea*>(form->ClientWidget()->parentWidget()->parentWidget());
  // A QScrollArea puts its widget inside a viewport, so the area is the client widget's second
  // parent up. The cast gives null if the window is not built that way.
  ASSERT_NE(scroller, nullptr);
  EXPECT_GT(scroller->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
  scroller->ensureWidgetVisible(button->Widget());
  const QPoint shown = button->Widget()->mapTo(form->Widget(), QPoint(0, 0));
  // After scrolling, the whole 40 by 30 button must lie inside the small window.
  EXPECT_TRUE(form->Widget()->rect().contains(QRect(shown, QSize(40, 30))));

  // With the scroll area in place the new size goes to the client area, which raises OnResize
  // once, while the window keeps its limited width.
  form->SetClientSize(450, 320);
  EXPECT_EQ(form->ClientRect().Width(), 450);
  EXPECT_EQ(form->ClientRect().Height(), 320);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(form->Width(), 200) << "the window stays small";
}

TEST_F(ControlsTest, ColorDialogTakesTheHooksAnswer) {
  // An empty optional stands for a cancelled dialog. The hook reads this variable by reference, so
  // resetting it later changes the answer without setting a new hook.
  std::optional<TColor> answer = clFuchsia;
  TColor offered = 0;
  TColorDialog::SetExecuteHook([&](TColor initial) {
    offered = initial;
    return answer;
  });
  TColorDialog dialog;
  dialog.Color = clBlue;
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(offered, clBlue);
  EXPECT_EQ(dialog.Color, clFuchsia);
  answer.reset();
  EXPECT_FALSE(dialog.Execute());
  // The second showing is offered the colour chosen in the first, so Execute starts from the
  // current Color.
  EXPECT_EQ(offered, clFuchsia);
  EXPECT_EQ(dialog.Color, clFuchsia) << "a cancel keeps the colour";
  // The hook refers to local variables, so it has to be removed before they go out of scope.
  TColorDialog::SetExecuteHook({});
}

TEST_F(ControlsTest, OnlyHintsSwitchedOnShow) {
  auto* combo = new TComboBox(form.get());
  // Without the second argument the hint is stored but not passed to Qt as a tooltip. Passing true
  // switches it on.
  combo->SetHint("The horizontal scale in s/div");
  EXPECT_EQ(combo->Hint(), "The horizontal scale in s/div");
  EXPECT_FALSE(combo->ShowHint());
  EXPECT_TRUE(combo->Widget()->toolTip().isEmpty());
  combo->SetHint("Changes the grid style", true);
  EXPECT_EQ(combo->Widget()->toolTip(), "Changes the grid style");
}

TEST_F(ControlsTest, DispatchHandsEveryExceptionToTheDisplay) {
  std::vector<std::string> messages;
  Application().SetExceptionHook([&](const std::string& m) { messages.push_back(m); });
  Application().HandleException(std::runtime_error("List index out of bounds (3)"));
  // An int carries no message, so the display gets the fixed text instead. Dispatch must return
  // normally, or the test would end here with the exception.
  Application().Dispatch([] { throw 42; });
  EXPECT_EQ(messages, (std::vector<std::string>{"List index out of bounds (3)", "Unknown error"}));
}

}  // namespace
}  // namespace controls_test
