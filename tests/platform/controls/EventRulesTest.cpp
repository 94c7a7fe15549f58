// When each control raises its event: on assignments by the program (only on a real
// change, and never for combo boxes and up-downs), on the user's actions, nested in
// the assignment that raised it, and where exceptions go.

#include <QAbstractItemView>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>

#include "ControlsFixture.h"
#include "platform/List.h"

namespace controls_test {
namespace {

// One control of each kind with an event, each event counted under the control's
// name; `thrower`, when set, runs inside every handler after the count.
struct Board {
  // Fills the parent with one control of each kind in a known state, then attaches the handlers.
  // The handlers capture this, so a Board must stay where it was built for as long as its controls
  // can raise events. The control pointers are plain and Board deletes none of them.
  explicit Board(TWinControl* parent)
      : edit(new TEdit(parent)),
        check(new TCheckBox(parent, "Show")),
        radio(new TRadioGroup(parent, "Mode", {"Stop", "Auto", "Normal"})),
        combo(new TComboBox(parent)),
        upDown(new TUpDown(parent)),
        track(new TTrackBar(parent)),
        panel(new TPanel(parent)) {
    edit->SetBounds(8, 8, 80, 21);
    check->SetBounds(8, 40, 80, 17);
    radio->SetBounds(100, 8, 90, 100);
    combo->SetBounds(8, 70, 80, 21);
    upDown->SetBounds(200, 8, 16, 21);
    track->SetBounds(8, 120, 150, 34);
    panel->SetBounds(200, 60, 32, 24);

    // The cases lean on these starting values: assigning "0" to the edit, 1 to the radio group or
    // 90 to the track bar is no change and must raise nothing.
    edit->SetText("0");
    radio->SetItemIndex(1);
    for (const char* item : {"a", "b", "c"}) {
      combo->AddItem(item);
    }
    combo->SetItemIndex(0);
    upDown->SetMin(-5);
    upDown->SetMax(5);
    track->SetRange(0, 180);
    // The page size sets what a page key does: from 90, one Page Up gives 108.
    track->SetPageSize(18);
    track->SetFrequency(18);
    track->SetPosition(90);
    panel->SetTabStop(true);

    // The handlers come after the starting values, so the set-up's own changes are not counted.
    edit->OnChange = [this](TObject*) { Note("edit"); };
    check->OnClick = [this](TObject*) { Note("check"); };
    radio->OnClick = [this](TObject*) { Note("radio"); };
    combo->OnChange = [this](TObject*) { Note("combo"); };
    upDown->OnClick = [this](TObject*, TUDBtnType) { Note("updown"); };
    track->OnChange = [this](TObject*) { Note("track"); };
    panel->OnClick = [this](TObject*) { Note("panel"); };
  }

  // The count goes up before the thrower runs, so an event whose handler throws is still counted.
  void Note(const std::string& name) {
    ++events[name];
    if (thrower) {
      thrower(name);
    }
  }
  // Sums the counts of all controls. Compared with the one expected count, it exposes an event
  // raised by a control the action did not aim at.
  int Total() const {
    int total = 0;
    for (const auto& [name, count] : events) {
      total += count;
    }
    return total;
  }

  // The index follows the order in which findChildren reports the buttons, which the tests take as
  // the item order: 0 is "Stop", 1 is "Auto" and 2 is "Normal".
  QRadioButton* RadioButton(int index) const {
    return radio->Widget()->findChildren<QRadioButton*>().at(index);
  }
  // Tells the two buttons apart by the arrow they show and gives null if none shows the one asked
  // for.
  QToolButton* Arrow(Qt::ArrowType arrow) const {
    for (auto* button : upDown->Widget()->findChildren<QToolButton*>()) {
      if (button->arrowType() == arrow) {
        return button;
      }
    }
    return nullptr;
  }

  TEdit* edit;
  TCheckBox* check;
  TRadioGroup* radio;
  TComboBox* combo;
  TUpDown* upDown;
  TTrackBar* track;
  TPanel* panel;
  std::map<std::string, int> events;
  // Receives the name of the control whose event is running. Empty by default, so a plain Board
  // just counts.
  std::function<void(const std::string&)> thrower;
};

struct EventCase {
  const char* name;
  // Whether the action goes through simulated input. It decides where a handler's exception must
  // end up: at the application's display, or with the caller.
  bool byUser;
  std::function<void(Board&)> act;
  // The key under which Note counts the event, and the start of the message in the test with
  // throwing handlers.
  const char* control;
  // How many events the action raises, and for user actions also how many exceptions must be
  // displayed.
  int events;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.name;
}

// Opens the list and confirms the current row with Return, so the user picks the item that is
// already selected. That still counts as one event, unlike Choose with the same index, which
// raises none.
void PickCurrentFromPopup(Board& b) {
  auto* box = static_cast<QComboBox*>(b.combo->Widget());
  box->showPopup();
  QAbstractItemView* view = box->view();
  // The key must not be sent before the popup is on the screen. A failure here leaves this helper
  // alone, and the event count in the calling test then fails as well.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  QTest::keyClick(view, Qt::Key_Return);
}

// Each case acts on a fresh Board. The names and counts serve both parameterised tests below, so a
// new row is run once with counting handlers and once with throwing ones.
const EventCase kEventCases[] = {
    {"EditAssignDifferentText", false, [](Board& b) { b.edit->SetText("1"); }, "edit", 1},
    {"EditAssignSameText", false, [](Board& b) { b.edit->SetText("0"); }, "edit", 0},
    {"EditTypedTwoKeys", true, [](Board& b) { QTest::keyClicks(b.edit->Widget(), "12"); }, "edit",
     2},
    {"EditDisabledTyped", true,
     [](Board& b) {
       b.edit->SetEnabled(false);
       QTest::keyClicks(b.edit->Widget(), "12");
     },
     "edit", 0},
    {"EditReadOnlyTyped", true,
     [](Board& b) {
       b.edit->SetReadOnly(true);
       QTest::keyClicks(b.edit->Widget(), "12");
     },
     "edit", 0},
    {"CheckAssignChange", false, [](Board& b) { b.check->SetChecked(true); }, "check", 1},
    {"CheckAssignSame", false, [](Board& b) { b.check->SetChecked(false); }, "check", 0},
    {"CheckUserClick", true, [](Board& b) { QTest::mouseClick(b.check->Widget(), Qt::LeftButton); },
     "check", 1},
    {"CheckUserSpace", true, [](Board& b) { QTest::keyClick(b.check->Widget(), Qt::Key_Space); },
     "check", 1},
    {"RadioAssignOther", false, [](Board& b) { b.radio->SetItemIndex(2); }, "radio", 1},
    {"RadioAssignSame", false, [](Board& b) { b.radio->SetItemIndex(1); }, "radio", 0},
    {"RadioUserOther", true, [](Board& b) { QTest::mouseClick(b.RadioButton(0), Qt::LeftButton); },
     "radio", 1},
    {"RadioUserSame", true, [](Board& b) { QTest::mouseClick(b.RadioButton(1), Qt::LeftButton); },
     "radio", 0},
    {"RadioUserArrowKey", true,
     [](Board& b) {
       // Focus goes to the selected button first, so the Down key moves on from "Auto" to "Normal"
       // and makes a real change.
       b.RadioButton(1)->setFocus();
       QTest::keyClick(b.RadioButton(1), Qt::Key_Down);
     },
     "radio", 1},
    {"ComboAssignIndex", false, [](Board& b) { b.combo->SetItemIndex(2); }, "combo", 0},
    {"ComboChangeItems", false,
     [](Board& b) {
       // Item 0 is the selected one, so this replaces the selected text, appends an item and then
       // drops the selection with the list. None of it may raise OnChange.
       b.combo->SetItem(0, "z");
       b.combo->AddItem("d");
       b.combo->ClearItems();
     },
     "combo", 0},
    {"ComboUserArrowKey", true, [](Board& b) { QTest::keyClick(b.combo->Widget(), Qt::Key_Down); },
     "combo", 1},
    {"ComboUserPicksSelectedItem", true, PickCurrentFromPopup, "combo", 1},
    // A choice made for the user, as a lesson's recall makes it.
    {"ComboChooseOther", false, [](Board& b) { b.combo->Choose(2); }, "combo", 1},
    {"ComboChooseSame", false, [](Board& b) { b.combo->Choose(0); }, "combo", 0},
    {"UpDownAssignments", false,
     [](Board& b) {
       // Setting the maximum to 2 afterwards leaves the position 3 outside the range, so a limit
       // that moves the position is covered too.
       b.upDown->SetPosition(3);
       b.upDown->SetMax(2);
       b.upDown->SetMin(-1);
     },
     "updown", 0},
    {"UpDownClickByCode", false, [](Board& b) { b.upDown->Click(TUDBtnType::btPrev); }, "updown",
     1},
    {"UpDownUserUpArrow", true,
     [](Board& b) { QTest::mouseClick(b.Arrow(Qt::UpArrow), Qt::LeftButton); }, "updown", 1},
    {"TrackAssignChange", false, [](Board& b) { b.track->SetPosition(0); }, "track", 1},
    {"TrackAssignSame", false, [](Board& b) { b.track->SetPosition(90); }, "track", 0},
    {"TrackAssignRange", false, [](Board& b) { b.track->SetRange(0, 50); }, "track", 0},
    {"TrackUserRightKey", true, [](Board& b) { QTest::keyClick(b.track->Widget(), Qt::Key_Right); },
     "track", 1},
    {"TrackUserPageKey", true, [](Board& b) { QTest::keyClick(b.track->Widget(), Qt::Key_PageUp); },
     "track", 1},
    {"PanelUserClick", true, [](Board& b) { QTest::mouseClick(b.panel->Widget(), Qt::LeftButton); },
     "panel", 1},
    {"PanelUserSpace", true, [](Board& b) { QTest::keyClick(b.panel->Widget(), Qt::Key_Space); },
     "panel", 1},
};

// The track bar's second event comes from the user alone, after the first: a window
// that follows the user's hand tells it from the program's moves.
TEST_F(ControlsTest, TrackBarUserChangeFollowsTheUsersMovesAlone) {
  ShowForm();
  Board board(form.get());
  std::string order;
  // These replace Board's counting handlers. Both write to one string, so it shows the order of
  // the two events and not just their number.
  board.track->OnChange = [&order](TObject*) { order += "change "; };
  board.track->OnUserChange = [&order](TObject*) { order += "user "; };
  board.track->SetPosition(10);
  EXPECT_EQ(order, "change ");
  order.clear();
  QTest::keyClick(board.track->Widget(), Qt::Key_Right);
  EXPECT_EQ(order, "change user ");
}

// ControlsTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class EventRuleTest : public ControlsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventRuleTest, RaisesExactlyTheExpectedEvents) {
  ShowForm();
  Board board(form.get());
  GetParam().act(board);
  // Looking up a control that raised nothing inserts a zero, which leaves the total below
  // unchanged.
  EXPECT_EQ(board.events[GetParam().control], GetParam().events);
  EXPECT_EQ(board.Total(), GetParam().events) << "events of other controls";
}

// The same actions with throwing handlers: a user's action hands the exception to
// the application's display and returns normally; an assignment passes it on.
TEST_P(EventRuleTest, ExceptionsGoToTheDisplayOnlyFromUserActions) {
  ShowForm();
  Board board(form.get());
  // Set after the Board is built. The text names the control, so "edit failed" on the display
  // proves which handler threw.
  board.thrower = [](const std::string& name) { throw std::runtime_error(name + " failed"); };
  const EventCase& c = GetParam();
  // Actions that raise nothing belong here even when the program makes them, as there is nothing
  // to throw and the expected list is empty. For the two typed keys the list holds "edit failed"
  // twice: the first exception must not keep the second key from arriving.
  if (c.byUser || c.events == 0) {
    c.act(board);
    EXPECT_EQ(shownErrors, std::vector<std::string>(static_cast<size_t>(c.events),
                                                    std::string(c.control) + " failed"));
  } else {
    // An assignment runs the handler inside itself, so the exception comes out of act and nothing
    // may reach the display.
    EXPECT_THROW(c.act(board), std::runtime_error);
    EXPECT_TRUE(shownErrors.empty());
  }
}

// GoogleTest builds the test names from these strings, so each name in the table must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, EventRuleTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- What the user's actions do to the values -----------------------------------

TEST_F(ControlsTest, UserActionsMoveTheValues) {
  ShowForm();
  Board board(form.get());
  // The track bar starts at 90 with a page of 18, so Page Up gives 108 and Left then takes one
  // step back to 107.
  QTest::keyClick(board.track->Widget(), Qt::Key_PageUp);
  EXPECT_EQ(board.track->Position(), 108);
  QTest::keyClick(board.track->Widget(), Qt::Key_Left);
  EXPECT_EQ(board.track->Position(), 107);

  board.RadioButton(1)->setFocus();
  QTest::keyClick(board.RadioButton(1), Qt::Key_Down);
  EXPECT_EQ(board.radio->ItemIndex(), 2);
  QTest::mouseClick(board.RadioButton(0), Qt::LeftButton);
  EXPECT_EQ(board.radio->ItemIndex(), 0);

  QTest::keyClick(board.combo->Widget(), Qt::Key_Down);
  EXPECT_EQ(board.combo->ItemIndex(), 1);

  QTest::keyClicks(board.edit->Widget(), "5");
  // The edit held "0" and the key lands after it, hence "05".
  EXPECT_EQ(board.edit->Text(), "05");
  QTest::mouseClick(board.check->Widget(), Qt::LeftButton);
  EXPECT_TRUE(board.check->Checked());
}

// --- Nesting --------------------------------------------------------------------

TEST_F(ControlsTest, EventRaisedByAnAssignmentRunsInsideIt) {
  ShowForm();
  auto* edit = new TEdit(form.get());
  auto* check = new TCheckBox(form.get());
  std::vector<std::string> record;
  // The handler flips the box instead of setting it to true, so both the assignment and the typed
  // key cause a real change. A fixed value would raise no OnClick the second time.
  edit->OnChange = [&](TObject*) {
    record.push_back("edit-begin");
    check->SetChecked(!check->Checked());
    record.push_back("edit-end");
  };
  check->OnClick = [&](TObject*) { record.push_back("check"); };
  // "check" between the two edit marks shows that the inner event ran before SetChecked returned
  // and was not queued for later.
  const std::vector<std::string> nested{"edit-begin", "check", "edit-end"};

  edit->SetText("x");
  EXPECT_EQ(record, nested) << "assigned by the program";
  record.clear();
  QTest::keyClick(edit->Widget(), Qt::Key_A);
  EXPECT_EQ(record, nested) << "typed by the user";
}

TEST_F(ControlsTest, HandlerThatRewritesItsOwnEditRunsAgainInside) {
  // The shape of a number edit that limits what was typed: the outer run writes the
  // limit, the inner run sees it, then the outer run finishes.
  ShowForm();
  auto* edit = new TEdit(form.get());
  std::vector<std::string> record;
  edit->OnChange = [&](TObject*) {
    // The text is kept from the start of the run, so the outer run ends with "end 100" although
    // the edit holds "60" by then.
    const std::string text = edit->Text();
    record.push_back("begin " + text);
    // The inner run sees 60, which is not above the limit, so it assigns nothing and the nesting
    // stops at two levels.
    if (std::stoi(text) > 60) {
      edit->SetText("60");
    }
    record.push_back("end " + text);
  };
  // The keys give the texts "1", "10" and "100" in turn, and the last alone passes the limit and
  // starts an inner run.
  QTest::keyClicks(edit->Widget(), "100");
  EXPECT_EQ(record, (std::vector<std::string>{"begin 1", "end 1", "begin 10", "end 10", "begin 100",
                                              "begin 60", "end 60", "end 100"}));
  EXPECT_EQ(edit->Text(), "60");
}

TEST_F(ControlsTest, ExceptionOfANestedEventLeavesTheOuterHandlerAndIsShownOnce) {
  ShowForm();
  auto* edit = new TEdit(form.get());
  auto* check = new TCheckBox(form.get());
  std::vector<std::string> record;
  // SetChecked passes the exception on, so "edit-end" is not recorded when the inner handler
  // throws.
  edit->OnChange = [&](TObject*) {
    record.push_back("edit-begin");
    check->SetChecked(true);
    record.push_back("edit-end");
  };
  check->OnClick = [](TObject*) { throw std::runtime_error("bad state"); };

  QTest::keyClick(edit->Widget(), Qt::Key_A);
  EXPECT_EQ(record, std::vector<std::string>{"edit-begin"});
  EXPECT_EQ(shownErrors, std::vector<std::string>{"bad state"});

  // The box has to go back to unchecked so that the edit handler's SetChecked(true) is a change
  // again. The failing handler is taken off meanwhile, as the reset would raise it too.
  const TNotifyEvent failing = check->OnClick;
  check->OnClick = nullptr;
  check->SetChecked(false);
  check->OnClick = failing;
  record.clear();
  // The same nesting begun by an assignment: the exception passes through both levels to the
  // caller, and the display still holds just the message from the typed key.
  EXPECT_THROW(edit->SetText("b"), std::runtime_error);
  EXPECT_EQ(record, std::vector<std::string>{"edit-begin"});
  EXPECT_EQ(shownErrors.size(), 1U);
}

// --- Up-down ranges ---------------------------------------------------------------

struct UpDownCase {
  const char* name;
  int min;
  int max;
  int position;
  int increment;
  Qt::ArrowType arrow;
  // The position as read inside OnClick, not merely after the click.
  int expected;
};

// A step that would leave the range stops at its end: 9 + 5 gives 10, and 1 - 5 gives 0. In the
// last row the plain int sum of INT32_MAX - 1 and INT32_MAX would overflow, yet the position must
// end at INT32_MAX.
const UpDownCase kUpDownCases[] = {
    {"UpInsideRange", -5, 5, 0, 1, Qt::UpArrow, 1},
    {"DownInsideRange", -5, 5, 0, 1, Qt::DownArrow, -1},
    {"UpAtMaximumStays", -5, 5, 5, 1, Qt::UpArrow, 5},
    {"DownAtMinimumStays", -5, 5, -5, 1, Qt::DownArrow, -5},
    {"StepBeyondMaximumStopsThere", 0, 10, 9, 5, Qt::UpArrow, 10},
    {"StepBeyondMinimumStopsThere", 0, 10, 1, 5, Qt::DownArrow, 0},
    {"HugeStepAtTheIntRange", INT32_MIN, INT32_MAX, INT32_MAX - 1, INT32_MAX, Qt::UpArrow,
     INT32_MAX},
};

void PrintTo(const UpDownCase& c, std::ostream* os) {
  *os << c.name;
}

class UpDownClickTest : public ControlsTest, public ::testing::WithParamInterface<UpDownCase> {};

TEST_P(UpDownClickTest, ArrowStepsWithinTheRangeThenRaisesOnClick) {
  ShowForm();
  Board board(form.get());
  const UpDownCase& c = GetParam();
  // The range comes before the position because SetPosition limits to the range in force. With
  // Board's -5 to 5 still set, a position of 9 would become 5.
  board.upDown->SetMin(c.min);
  board.upDown->SetMax(c.max);
  board.upDown->SetPosition(c.position);
  board.upDown->SetIncrement(c.increment);
  std::vector<std::pair<int, TUDBtnType>> clicks;
  // Replaces Board's handler and notes the position at the moment of the event, which proves that
  // the step is made before OnClick is raised.
  board.upDown->OnClick = [&](TObject*, TUDBtnType button) {
    clicks.emplace_back(board.upDown->Position(), button);
  };
  QTest::mouseClick(board.Arrow(c.arrow), Qt::LeftButton);
  const TUDBtnType button = c.arrow == Qt::UpArrow ? TUDBtnType::btNext : TUDBtnType::btPrev;
  // Exactly one click is expected, also where the position was already at the end of the range and
  // did not move.
  EXPECT_EQ(clicks, (std::vector<std::pair<int, TUDBtnType>>{{c.expected, button}}));
}

INSTANTIATE_TEST_SUITE_P(Controls, UpDownClickTest, ::testing::ValuesIn(kUpDownCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ControlsTest, UpDownKeepsItsPositionInsideTheRange) {
  // A local control on the fixture's form: it is destroyed at the end of the test body, before
  // TearDown destroys the form.
  TUpDown upDown(form.get());
  upDown.SetMin(-100);
  upDown.SetMax(100);
  upDown.SetPosition(250);
  EXPECT_EQ(upDown.Position(), 100);
  upDown.SetPosition(-250);
  EXPECT_EQ(upDown.Position(), -100);
  upDown.SetMin(-40);
  EXPECT_EQ(upDown.Position(), -40) << "a new minimum pulls the position in";

  // A trigger source changing scale: the position is set before the range, so it
  // is limited by the range still in force, then kept when the range widens.
  upDown.SetPosition(2000);
  // 2000 was cut to 100 when it was assigned. Widening the range to 1200 does not bring the lost
  // value back, so the position stays at 100.
  upDown.SetMax(1200);
  upDown.SetMin(-1200);
  EXPECT_EQ(upDown.Position(), 100);
  // 10 fits both the old range and the narrower one from -48 to 48, so it passes through the
  // change untouched.
  upDown.SetPosition(10);
  upDown.SetMax(48);
  upDown.SetMin(-48);
  EXPECT_EQ(upDown.Position(), 10);
}

// --- Combo box and radio group by the program ------------------------------------

TEST_F(ControlsTest, ComboBoxItemsByProgram) {
  TComboBox combo(form.get());
  combo.AddItem("v(t)");
  combo.AddItem("i(t)");
  EXPECT_EQ(combo.ItemIndex(), -1) << "appending selects nothing";
  combo.SetItemIndex(1);
  // Replacing the text of the selected item must keep it selected.
  combo.SetItem(1, "current");
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(combo.Item(1), "current");
  // With two items, index 7 clears the selection without an exception. Reading or replacing an
  // item outside the list throws EListError instead.
  combo.SetItemIndex(7);
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_THROW(combo.Item(2), EListError);
  EXPECT_THROW(combo.SetItem(-1, "x"), EListError);
  combo.ClearItems();
  EXPECT_EQ(combo.ItemCount(), 0);
  EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(ControlsTest, RadioGroupIndexAndEnabling) {
  TRadioGroup radio(form.get(), "Mode", {"Stop", "Auto"});
  EXPECT_EQ(radio.ItemIndex(), -1);
  EXPECT_EQ(radio.ItemCount(), 2);
  radio.SetItemIndex(1);
  // The button pointers are fetched once and used through the rest of the test, so the group has
  // to keep the same buttons.
  const auto buttons = radio.Widget()->findChildren<QRadioButton*>();
  EXPECT_TRUE(buttons.at(1)->isChecked());
  // An index of -1 must also clear the mark on the button itself, not just the stored index.
  radio.SetItemIndex(-1);
  EXPECT_FALSE(buttons.at(1)->isChecked());
  radio.SetEnabled(false);
  EXPECT_FALSE(radio.Enabled());
  // The buttons are checked one by one because disabling the group has to reach each of them.
  for (auto* button : buttons) {
    EXPECT_FALSE(button->isEnabled());
  }
}

}  // namespace
}  // namespace controls_test
