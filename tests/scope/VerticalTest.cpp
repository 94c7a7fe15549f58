// The Vertical tab, driven as a user drives it: typing into the edits, clicking the
// up-down and the colour panel, choosing items from the lists. The recorder shows which
// handlers ran, nested in which order, and how often the graphs were redrawn.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "scope/support/FrameFixture.h"
#include "scope/support/UserActions.h"

using frame_test::ClickWidget;
using frame_test::FrameHost;
using frame_test::MakeStartedFrame;
using frame_test::PickItem;
using frame_test::PressKey;
using frame_test::TypeKeys;
using frame_test::TypeOver;

namespace {

// Names a table row in failure messages.
template <typename Row>
requires requires(const Row& row) {
  row.Name;
}
// gtest finds this printer by argument-dependent lookup, because the row structs live in the same
// unnamed namespace. The constraint keeps it from applying to types without a Name member.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.Name;
}

using Events = std::vector<std::string>;

// These strings are compared as text with what the frame passes to its Recorder, so each must
// match the recorded name letter for letter.
constexpr const char* ChannelChange = "VerticalChannelComboBoxChange";
constexpr const char* ScaleChange = "VerticalScaleComboBoxChange";
constexpr const char* DisplayClick = "VerticalDisplayChannelCheckBoxClick";
constexpr const char* PositionChange = "VerticalPositionEditChange";
constexpr const char* UpDownClick = "VerticalPositionUpDownClick";
constexpr const char* NameChange = "VerticalNameEditChange";
constexpr const char* ColorClick = "VerticalColorPanelClick";
// HandlerRecorder::Redraws counts this same literal, so the two spellings have to change together.
constexpr const char* Redraw = "RedrawGraphs";

// Scale items used below.
constexpr int ScaleOneVolt = 8;  // "1": limit 240, 0.1 V per step
constexpr int Scale500 = 16;     // "500": limit 48, 50 V per step

// gtest builds a new fixture for every test, so each one begins with its own started frame and an
// empty recorder. State set up in one test does not reach the next through the frame.
class VerticalTab : public testing::Test {
 protected:
  void TearDown() override {
    // The hook is static and outlives the test. One test's hook holds a reference to a local
    // variable, so it must be gone before another dialog runs. TearDown also runs after a failed
    // ASSERT.
    TColorDialog::SetExecuteHook(nullptr);
    // A message that reached the application's exception display fails the test here, even if all
    // its own expectations held.
    EXPECT_TRUE(host.Exceptions.Messages().empty());
  }

  // Returns the live list, not a snapshot: the next user action extends it and Clear empties it.
  const Events& Recorded() const { return host.Recorder.Events(); }

  // Types `text` over the position edit; the recorder then holds only what the last
  // key press caused.
  void TypePosition(const std::string& text) {
    // The text must have at least one character. All but the last should also stay within the
    // limit, or the edit is rewritten before the last key arrives. For "100" this types "10",
    // clears the recorder, then types "0", so the list shows just the step from 10 to 100.
    TypeOver(frame.VerticalPositionEdit, text.substr(0, text.size() - 1));
    host.Recorder.Clear();
    TypeKeys(frame.VerticalPositionEdit, text.substr(text.size() - 1));
  }

  // Must be declared before frame, which is bound to the object this host points to. Members are
  // initialised in order of declaration.
  FrameHost host = MakeStartedFrame();
  TGraphsFrame& frame = *host;
};

// The limits follow from the scale: one step is a tenth of 0.5 V, and 1200 steps of 0.05 V make 60
// V.
TEST_F(VerticalTab, StartShowsChannelZeroAtHalfAVoltPerDivision) {
  EXPECT_EQ(frame.VerticalChannelComboBox->ItemIndex(), 0);
  EXPECT_EQ(frame.VerticalScaleComboBox->ItemIndex(), 7);
  EXPECT_EQ(frame.VerticalVoltsPerDiv, 0.5);
  EXPECT_EQ(frame.VerticalPositionUpDown->Min(), -1200);
  EXPECT_EQ(frame.VerticalPositionUpDown->Max(), 1200);
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 0);
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), "0");
  EXPECT_EQ(frame.VerticalNameEdit->Text(), "v(t)");
  EXPECT_TRUE(frame.VerticalDisplayChannelCheckBox->Checked());
  EXPECT_EQ(frame.VerticalColorPanel->Color(), clBlue);
  EXPECT_EQ(frame.Channel(chVoltage)->VoltsPerDiv, 0.5f);
}

struct TypedPosition {
  const char* Name;
  const char* Text;
  float Position;
  // The edit's text afterwards. It equals Text unless the value was limited, as when "100" becomes
  // "60".
  const char* Shown;
  // The position in up-down steps: 12.5 V / 0.05 V = 250. Half a step, 0.025 V, rounds away from
  // zero to 1, and -0.025 V to -1.
  int UpDown;
  // Names are recorded as handlers start. Beyond the limit, writing "60" into the edit starts the
  // position handler again inside the first run, hence two changes followed by two redraws.
  Events LastKey;
};

// At "0.5" one step is 0.05 V and the up-down reaches +-1200 steps, +-60 V.
const TypedPosition TypedPositions[] = {
    {"Inside", "12.5", 12.5f, "12.5", 250, {PositionChange, Redraw}},
    {"HalfStepAwayFromZero", "0.025", 0.025f, "0.025", 1, {PositionChange, Redraw}},
    {"NegativeHalfStep", "-0.025", -0.025f, "-0.025", -1, {PositionChange, Redraw}},
    {"AtTheLimit", "60", 60.0f, "60", 1200, {PositionChange, Redraw}},
    {"BeyondTheTop", "100", 60.0f, "60", 1200, {PositionChange, PositionChange, Redraw, Redraw}},
    {"BeyondTheBottom",
     "-100",
     -60.0f,
     "-60",
     -1200,
     {PositionChange, PositionChange, Redraw, Redraw}},
    {"Exponent", "5e1", 50.0f, "5e1", 1000, {PositionChange, Redraw}},
};

class VerticalTypedPosition : public VerticalTab,
                              public testing::WithParamInterface<TypedPosition> {};

TEST_P(VerticalTypedPosition, IsTakenAndLimited) {
  const TypedPosition& c = GetParam();
  TypePosition(c.Text);
  EXPECT_EQ(Recorded(), c.LastKey);
  EXPECT_EQ(frame.Channel(chVoltage)->Position, c.Position);
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), c.Shown);
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), c.UpDown);
  // Typing goes to the selected channel, so a channel that is not selected must stay at zero.
  EXPECT_EQ(frame.Channel(chCurrent)->Position, 0.0f);
}

// The row's Name becomes part of the test's name, so names must be unique within the table and use
// characters gtest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Vertical, VerticalTypedPosition, testing::ValuesIn(TypedPositions),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(VerticalTab, HugeNumbersEndAtTheLimit) {
  // Typed in an order whose every step but the last is no number: "e300", then "1"
  // in front.
  for (const auto& [sign, limit, steps] :
       {std::tuple{"", 60.0f, 1200}, std::tuple{"-", -60.0f, -1200}}) {
    SCOPED_TRACE(sign);
    TypeOver(frame.VerticalPositionEdit, std::string(sign) + "e300");
    PressKey(frame.VerticalPositionEdit, Qt::Key_Home);
    // Home puts the caret before the minus sign. One step to the right makes the "1" land after
    // it, giving "-1e300" and not "1-e300".
    if (*sign) {
      PressKey(frame.VerticalPositionEdit, Qt::Key_Right);
    }
    host.Recorder.Clear();
    TypeKeys(frame.VerticalPositionEdit, "1");
    EXPECT_EQ(Recorded(), (Events{PositionChange, PositionChange, Redraw, Redraw}));
    // 1e300 fits a double but lies far beyond the range of a float, and the channel must still end
    // exactly at the limit.
    EXPECT_EQ(frame.Channel(chVoltage)->Position, limit);
    EXPECT_EQ(frame.VerticalPositionUpDown->Position(), steps);
  }
}

struct BadText {
  const char* Name;
  const char* TypedFirst;  // typed over the edit
  // Typing "1e400" from left to right would pass through "1", a valid number that would change the
  // position. Typing "e400" first and adding the "1" in front avoids that.
  const char* AtHome;      // then typed at the start, if any
  const char* Result;
};

// Each step of the typing leaves no number in the edit.
const BadText BadTexts[] = {
    {"Letters", "abc", "", "abc"},
    {"Empty", "", "", ""},
    {"LoneMinus", "-", "", "-"},
    {"LonePlus", "+", "", "+"},
    {"NotANumber", "nan", "", "nan"},
    {"Infinity", "inf", "", "inf"},
    {"BeyondDouble", "e400", "1", "1e400"},
    {"CommaSeparator", ",5", "1", "1,5"},
    {"DanglingExponent", "e", "1", "1e"},
};

class VerticalBadText : public VerticalTab, public testing::WithParamInterface<BadText> {};

TEST_P(VerticalBadText, ChangesNothingAndStaysAsTyped) {
  const BadText& c = GetParam();
  TypeOver(frame.VerticalPositionEdit, "2");
  // The later checks mean something only if the edit really applied 2 V first, which is 40 steps
  // of 0.05 V.
  ASSERT_EQ(frame.Channel(chVoltage)->Position, 2.0f);
  host.Recorder.Clear();

  TypeOver(frame.VerticalPositionEdit, c.TypedFirst);
  PressKey(frame.VerticalPositionEdit, Qt::Key_Home);
  TypeKeys(frame.VerticalPositionEdit, c.AtHome);

  EXPECT_EQ(frame.VerticalPositionEdit->Text(), c.Result);
  EXPECT_EQ(frame.Channel(chVoltage)->Position, 2.0f);
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 40);
  EXPECT_EQ(host.Recorder.Redraws(), 0);
  // The number of changes depends on how many keys the row types, so the test requires that every
  // recorded event is a position change and that there is at least one.
  EXPECT_EQ(host.Recorder.Count(PositionChange), static_cast<int>(host.Recorder.Events().size()));
  EXPECT_GE(host.Recorder.Count(PositionChange), 1);
}

INSTANTIATE_TEST_SUITE_P(Vertical, VerticalBadText, testing::ValuesIn(BadTexts),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(VerticalTab, APastedHundredThousandCharacterTextChangesNothing) {
  TypeOver(frame.VerticalPositionEdit, "2");
  host.Recorder.Clear();
  const std::string digits(100000, '7');
  QGuiApplication::clipboard()->setText(QString::fromStdString(digits));
  // Selecting everything first makes the paste replace the "2" in a single change of the text, so
  // one PositionChange is expected.
  PressKey(frame.VerticalPositionEdit, Qt::Key_A, Qt::ControlModifier);
  PressKey(frame.VerticalPositionEdit, Qt::Key_V, Qt::ControlModifier);

  const std::string shown = frame.VerticalPositionEdit->Text();
  ASSERT_FALSE(shown.empty());
  // The edit may keep fewer characters than were pasted, so any non-empty beginning of the digits
  // is accepted.
  EXPECT_EQ(shown, digits.substr(0, shown.size()));
  EXPECT_EQ(Recorded(), Events{PositionChange});
  EXPECT_EQ(frame.Channel(chVoltage)->Position, 2.0f);
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 40);
}

TEST_F(VerticalTab, CompletingTheTextAppliesIt) {
  const struct {
    const char* Start;
    const char* Rest;
    float Position;
    // Steps of 0.05 V: -2 V is -40, 3 V is 60, and "1e1" is 10 V or 200 steps.
    int UpDown;
  } cases[] = {{"-", "2", -2.0f, -40}, {"", "3", 3.0f, 60}, {"1e", "1", 10.0f, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Start) + c.Rest);
    TypeOver(frame.VerticalPositionEdit, c.Start);
    PressKey(frame.VerticalPositionEdit, Qt::Key_End);
    // Typing "1e" passes through "1" and applies it, so the recorder is cleared here to leave only
    // what the completing key causes.
    host.Recorder.Clear();
    TypeKeys(frame.VerticalPositionEdit, c.Rest);
    EXPECT_EQ(Recorded(), (Events{PositionChange, Redraw}));
    EXPECT_EQ(frame.Channel(chVoltage)->Position, c.Position);
    EXPECT_EQ(frame.VerticalPositionUpDown->Position(), c.UpDown);
    EXPECT_EQ(frame.VerticalPositionEdit->Text(), std::string(c.Start) + c.Rest);
  }
}

TEST_F(VerticalTab, OneClickUpShowsTheNearestFloat) {
  host.Recorder.Clear();
  frame.VerticalPositionUpDown->Click(TUDBtnType::btNext);
  // The click handler writes the new text to the edit, which starts the position handler inside
  // it. The graphs are still redrawn just once.
  EXPECT_EQ(Recorded(), (Events{UpDownClick, PositionChange, Redraw}));
  EXPECT_EQ(frame.Channel(chVoltage)->Position, 0.05f);
  // The channel stores a float. 0.05 has no exact float, and the nearest one printed with 15
  // significant digits gives this text.
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), "0.0500000007450581");
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 1);
}

TEST_F(VerticalTab, TenClicksUpShowHalfAVolt) {
  const std::vector<std::string> texts = {"0.0500000007450581", "0.100000001490116"};
  for (int i = 0; i < 10; ++i) {
    frame.VerticalPositionUpDown->Click(TUDBtnType::btNext);
    if (i < 2) {
      EXPECT_EQ(frame.VerticalPositionEdit->Text(), texts[static_cast<size_t>(i)]);
    }
  }
  // The position comes from the step count, 10 x 0.05 V, and not from repeated adding, so rounding
  // errors do not pile up and the text is a plain "0.5".
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), "0.5");
  EXPECT_EQ(frame.Channel(chVoltage)->Position, 0.5f);
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 10);
  EXPECT_EQ(host.Recorder.Redraws(), 10);

  for (int i = 0; i < 10; ++i) {
    frame.VerticalPositionUpDown->Click(TUDBtnType::btPrev);
  }
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), "0");
  EXPECT_EQ(frame.Channel(chVoltage)->Position, 0.0f);
}

TEST_F(VerticalTab, At500VoltsOneStepIs50Volts) {
  host.Recorder.Clear();
  PickItem(frame.VerticalScaleComboBox, Scale500);
  EXPECT_EQ(Recorded(), (Events{ScaleChange, Redraw}));
  EXPECT_EQ(frame.VerticalVoltsPerDiv, 500.0);
  EXPECT_EQ(frame.Channel(chVoltage)->ScaleIndex, Scale500);
  EXPECT_EQ(frame.Channel(chVoltage)->VoltsPerDiv, 500.0f);
  EXPECT_EQ(frame.VerticalPositionUpDown->Max(), 48);
  EXPECT_EQ(frame.VerticalPositionUpDown->Min(), -48);

  // Multiples of 50 are exact as floats, so these texts carry no trailing digits as the 0.05 V
  // steps do.
  for (const char* expected : {"50", "100", "150"}) {
    frame.VerticalPositionUpDown->Click(TUDBtnType::btNext);
    EXPECT_EQ(frame.VerticalPositionEdit->Text(), expected);
  }
  EXPECT_EQ(frame.Channel(chVoltage)->Position, 150.0f);
  // The reachable range is +-2400 V.
  TypePosition("3000");
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), "2400");
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 48);
}

// At 1 V per division the up-down reaches 240 x 0.1 V = 24 V. The scale change limits the up-down
// but runs no position handler, so the channel and the edit stay at 60 V.
TEST_F(VerticalTab, ScaleChangeKeepsAPositionBeyondTheNewRange) {
  TypeOver(frame.VerticalPositionEdit, "60");
  host.Recorder.Clear();
  PickItem(frame.VerticalScaleComboBox, ScaleOneVolt);
  EXPECT_EQ(Recorded(), (Events{ScaleChange, Redraw}));
  EXPECT_EQ(frame.Channel(chVoltage)->Position, 60.0f);
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), "60");
  EXPECT_EQ(frame.VerticalPositionUpDown->Max(), 240);
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 240);

  // The next click takes the up-down's position: 239 steps of 0.1 V.
  frame.VerticalPositionUpDown->Click(TUDBtnType::btPrev);
  EXPECT_EQ(frame.Channel(chVoltage)->Position, 23.9f);
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), "23.8999996185303");
}

TEST_F(VerticalTab, SelectingAChannelBeyondItsRangeLimitsItsPosition) {
  PickItem(frame.VerticalChannelComboBox, 1);
  TypeOver(frame.VerticalPositionEdit, "60");
  PickItem(frame.VerticalScaleComboBox, ScaleOneVolt);
  ASSERT_EQ(frame.Channel(chCurrent)->Position, 60.0f);
  // Leaving the channel puts "0" into the edit. Coming back then changes the text to "60", which
  // starts the position handler that applies the limit.
  PickItem(frame.VerticalChannelComboBox, 0);

  host.Recorder.Clear();
  PickItem(frame.VerticalChannelComboBox, 1);
  // The scale handler runs before the position handler, so 60 V is measured against this channel's
  // own limit of 24 V.
  EXPECT_EQ(Recorded(), (Events{ChannelChange, NameChange, ScaleChange, Redraw, PositionChange,
                                PositionChange, Redraw, Redraw}));
  EXPECT_EQ(frame.Channel(chCurrent)->Position, 24.0f);
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), "24");
  EXPECT_EQ(frame.VerticalScaleComboBox->ItemIndex(), ScaleOneVolt);
}

TEST_F(VerticalTab, SameDisplayAndPositionRunOnlyTheRenameAndTheScale) {
  // A selection other than the first item makes it visible that the rename resets the list but not
  // the frame's GraphChannel.
  PickItem(frame.GraphChannelComboBox, 3);
  ASSERT_EQ(frame.GraphChannel, frame.Channel(chAverage));
  host.Recorder.Clear();

  PickItem(frame.VerticalChannelComboBox, 1);
  // Both channels are displayed at position 0. The check box and the position edit already hold
  // the right values, so their handlers do not start.
  EXPECT_EQ(Recorded(), (Events{ChannelChange, NameChange, ScaleChange, Redraw}));
  EXPECT_EQ(frame.VerticalNameEdit->Text(), "i(t)");
  EXPECT_EQ(frame.VerticalColorPanel->Color(), clRed);
  // The rename leaves the Graph tab's list on its first item and its channel as it was.
  EXPECT_EQ(frame.GraphChannelComboBox->ItemIndex(), 0);
  EXPECT_EQ(frame.GraphChannel, frame.Channel(chAverage));
  EXPECT_EQ(frame.Channel(chCurrent)->Name, "i(t)");
}

TEST_F(VerticalTab, AHiddenChannelRunsTheCheckBoxOnSelection) {
  PickItem(frame.VerticalChannelComboBox, 1);
  host.Recorder.Clear();
  PressKey(frame.VerticalDisplayChannelCheckBox, Qt::Key_Space);
  EXPECT_EQ(Recorded(), (Events{DisplayClick, Redraw}));
  EXPECT_FALSE(frame.Channel(chCurrent)->Display);

  host.Recorder.Clear();
  PickItem(frame.VerticalChannelComboBox, 0);
  // The check box goes from off to on, so its handler runs and redraws before the name and the
  // scale are handled.
  EXPECT_EQ(Recorded(),
            (Events{ChannelChange, DisplayClick, Redraw, NameChange, ScaleChange, Redraw}));
  EXPECT_TRUE(frame.VerticalDisplayChannelCheckBox->Checked());
  EXPECT_TRUE(frame.Channel(chVoltage)->Display);
  // The click caused by the selection must act on the newly selected channel and leave the hidden
  // one hidden.
  EXPECT_FALSE(frame.Channel(chCurrent)->Display);
}

TEST_F(VerticalTab, ADifferentPositionRunsThePositionHandlerLast) {
  PickItem(frame.VerticalChannelComboBox, 1);
  TypeOver(frame.VerticalPositionEdit, "5");
  host.Recorder.Clear();
  PickItem(frame.VerticalChannelComboBox, 0);
  EXPECT_EQ(Recorded(),
            (Events{ChannelChange, NameChange, ScaleChange, Redraw, PositionChange, Redraw}));
  EXPECT_EQ(frame.VerticalPositionEdit->Text(), "0");
  EXPECT_EQ(frame.VerticalPositionUpDown->Position(), 0);
  // The "0" written during the switch belongs to channel 0, so the channel just left keeps its 5
  // V.
  EXPECT_EQ(frame.Channel(chCurrent)->Position, 5.0f);
}

struct Rename {
  const char* Name;
  const char* Typed;   // UTF-8
  // One byte per character: the euro sign, three bytes in UTF-8, becomes 0x80. A character the
  // code page lacks is stored as "?".
  const char* Stored;  // the channel's name, code page 1252
  // The stored name converted back, so a character lost in storing shows as "?" in the label and
  // the lists too.
  const char* Shown;   // UTF-8
};

const Rename Renames[] = {
    {"Plain", "x", "x", "x"},
    {"Accented", "\xC3\xA9", "\xE9", "\xC3\xA9"},
    {"Euro", "\xE2\x82\xAC", "\x80", "\xE2\x82\xAC"},
    {"NotInTheCodePage", "\xCE\xA9", "?", "?"},
    {"Empty", "", "", ""},
};

class VerticalRename : public VerticalTab, public testing::WithParamInterface<Rename> {};

TEST_P(VerticalRename, RenamesEverywhereAndKeepsTheTriggerSelection) {
  const Rename& c = GetParam();
  PickItem(frame.TriggerChannelComboBox, 4);
  PickItem(frame.VerticalChannelComboBox, 2);
  host.Recorder.Clear();

  TypeOver(frame.VerticalNameEdit, c.Typed);
  // Each row types at most one character over the old name, so the text changes once. A longer
  // name would record more changes.
  EXPECT_EQ(Recorded(), Events{NameChange});
  EXPECT_EQ(frame.Channel(chPower)->Name, c.Stored);
  EXPECT_EQ(frame.Channel(chPower)->NameLabel->Caption(), c.Shown);
  for (const TComboBox* box :
       {frame.VerticalChannelComboBox, frame.TriggerChannelComboBox, frame.GraphChannelComboBox}) {
    EXPECT_EQ(box->Item(2), c.Shown);
  }
  EXPECT_EQ(frame.VerticalChannelComboBox->ItemIndex(), 2);
  // The rename changes item 2 in all three lists. The trigger list must keep item 4 selected,
  // while the Graph tab's list falls back to its first item.
  EXPECT_EQ(frame.TriggerChannelComboBox->ItemIndex(), 4);
  EXPECT_EQ(frame.GraphChannelComboBox->ItemIndex(), 0);
  EXPECT_EQ(frame.TriggerChannel, frame.Channel(chActivePart));
  EXPECT_EQ(frame.Channel(chAverage)->Name, "P");
}

INSTANTIATE_TEST_SUITE_P(Vertical, VerticalRename, testing::ValuesIn(Renames),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(VerticalTab, CancelledColourDialogChangesNothing) {
  std::optional<TColor> offered;
  TColorDialog::SetExecuteHook([&offered](TColor initial) -> std::optional<TColor> {
    offered = initial;
    // An empty optional stands for a cancelled dialog.
    return std::nullopt;
  });
  PickItem(frame.VerticalChannelComboBox, 2);
  host.Recorder.Clear();
  ClickWidget(frame.VerticalColorPanel);

  EXPECT_EQ(Recorded(), Events{ColorClick});
  // An empty optional differs from any colour, so this also proves that the dialog was opened, and
  // with the channel's current colour.
  EXPECT_EQ(offered, clFuchsia);
  EXPECT_EQ(frame.Channel(chPower)->Color, clFuchsia);
  EXPECT_EQ(frame.VerticalColorPanel->Color(), clFuchsia);
  EXPECT_EQ(frame.Channel(chPower)->ValueLabel->Font().Color, clFuchsia);
}

TEST_F(VerticalTab, ChosenColourGoesToChannelPanelAndValueLabel) {
  TColorDialog::SetExecuteHook([](TColor) -> std::optional<TColor> { return clLime; });
  PickItem(frame.VerticalChannelComboBox, 2);
  // Read before the click, because the name label must keep its colour while the value label takes
  // the new one.
  const TColor nameColor = frame.Channel(chPower)->NameLabel->Font().Color;
  host.Recorder.Clear();
  ClickWidget(frame.VerticalColorPanel);

  EXPECT_EQ(Recorded(), (Events{ColorClick, Redraw}));
  EXPECT_EQ(frame.Channel(chPower)->Color, clLime);
  EXPECT_EQ(frame.VerticalColorPanel->Color(), clLime);
  EXPECT_EQ(frame.Channel(chPower)->ValueLabel->Font().Color, clLime);
  EXPECT_EQ(frame.Channel(chPower)->NameLabel->Font().Color, nameColor);
  EXPECT_EQ(frame.Channel(chAverage)->Color, clGreen);
}

TEST_F(VerticalTab, DisplayOffAndOnRedrawEachTime) {
  host.Recorder.Clear();
  PressKey(frame.VerticalDisplayChannelCheckBox, Qt::Key_Space);
  EXPECT_FALSE(frame.Channel(chVoltage)->Display);
  PressKey(frame.VerticalDisplayChannelCheckBox, Qt::Key_Space);
  EXPECT_TRUE(frame.Channel(chVoltage)->Display);
  // The recorder is not cleared between the two key presses, so the list shows one redraw for each
  // toggle, in order.
  EXPECT_EQ(Recorded(), (Events{DisplayClick, Redraw, DisplayClick, Redraw}));
}

}  // namespace
