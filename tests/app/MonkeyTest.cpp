// A seeded random run of user actions over the real main window: every control of every
// tab (combo box picks by list and by keyboard, typing and deleting in the edits,
// up-down clicks up to and past their ends, check boxes, trigger modes, colour choices),
// the phase track bar, the About box, the tabs and window sizes from the smallest the
// window allows to 2000 x 1500. After every action the rules that the program keeps
// must hold, and no exception may have reached the application's error display.
//
// KELVANE_MONKEY_SEED chooses the sequence, KELVANE_MONKEY_ACTIONS its length and
// KELVANE_MONKEY_LARGEST ("3840x2160") the largest window; QT_SCALE_FACTOR runs it on a
// screen of that pixel ratio. A failure names the seed and the action's number: the same
// seed with that number + 1 actions replays the run up to the failure.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageLogContext>
#include <QRadioButton>
#include <QSize>
#include <QString>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/AppTestSupport.h"
#include "app/MainForm.h"
#include "app/MonkeyRun.h"
#include "app/ProgramRules.h"
#include "app/QuietPopups.h"
#include "platform/CodePage.h"
#include "platform/NumText.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"

namespace {

using apptest::EnvNumber;
using apptest::TDice;

using frame_test::PickItem;
using frame_test::PressKey;
using frame_test::WidgetOf;

constexpr uint64_t DefaultSeed = 20261215;
// About 25 s in a Debug build on two cores (65 s with the sanitizers); README,
// "Reliability checks", tells how to run long sequences.
constexpr uint64_t DefaultActions = 10000;

// The largest window size that the actions choose; KELVANE_MONKEY_LARGEST ("3840x2160")
// takes it further for long runs.
constexpr int LargestWidth = 2000;
constexpr int LargestHeight = 1500;
// Texts that number edits must survive: signs alone, words, numbers beyond double and
// float, the 32-bit limits, separators of other locales, characters outside code page
// 1252 and the limits of the scales.
const std::vector<std::string> OddTexts = {
    "",
    "-",
    "+",
    ".",
    "-.",
    "e",
    "E5",
    "1e",
    "1e+",
    "--1",
    "+-1",
    "1..2",
    "1.2.3",
    "nan",
    "NaN",
    "-nan",
    "inf",
    "-inf",
    "INF",
    "infinity",
    "1e400",
    "-1e400",
    "1e-400",
    "-1e-400",
    "1e308",
    "-1e308",
    "1.7976931348623157e308",
    "1.8e308",
    "4.9e-324",
    "1e-45",
    "3.4028235e38",
    "3.5e38",
    "-3.5e38",
    "0",
    "-0",
    "+0",
    "0.0",
    "0x10",
    "1,5",
    " 1",
    "1 ",
    " ",
    "12abc",
    "abc",
    "2147483647",
    "2147483648",
    "-2147483649",
    "4294967296",
    "9223372036854775808",
    "1e10",
    "-1e10",
    "0.0500000007450581",
    "0.05",
    "60",
    "60.0000001",
    "-60",
    "2400",
    "-2400",
    "2400.0001",
    "0.12",
    "0.1200001",
    "\u20AC",
    "\u00BA",
    "\u03A9",
    "\U0001F600",
    "\u00FF",
    "\u65E5\u672C",
};

// Characters of typed garbage, one code point each.
const std::vector<std::string> GarbageCharacters = {
    "0",      "1",          "5", "9",  "-", "+",      ".",      ",",
    "e",      "E",          " ", "a",  "x", "\u00E9", "\u20AC", "\u00BA",
    "\u03A9", "\U0001F600", "'", "\"", "%", "\\",     "\u00A0", "\u2212"};

// The phase track bar's keys; Up and Right move towards +90 degrees.
const std::vector<Qt::Key> TrackBarKeys = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                           Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                           Qt::Key_Home, Qt::Key_End};

// The keys with which a closed combo box changes its selection.
const std::vector<Qt::Key> ComboBoxKeys = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                           Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};

std::string KeyName(Qt::Key key) {
  switch (key) {
    case Qt::Key_Left:
      return "Left";
    case Qt::Key_Right:
      return "Right";
    case Qt::Key_Up:
      return "Up";
    case Qt::Key_Down:
      return "Down";
    case Qt::Key_PageUp:
      return "PageUp";
    case Qt::Key_PageDown:
      return "PageDown";
    case Qt::Key_Home:
      return "Home";
    case Qt::Key_End:
      return "End";
    default:
      return std::to_string(static_cast<int>(key));
  }
}

std::string WithSeparator(std::string text) {
  for (char& c : text) {
    if (c == '.') {
      c = DecimalSeparator();
    }
  }
  return text;
}

std::string Digits(TDice& dice, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) {
    digits += static_cast<char>('0' + dice.Below(10));
  }
  return digits;
}

std::string RandomNumberText(TDice& dice) {
  const std::string sign = dice.Percent(40) ? "-" : (dice.Percent(10) ? "+" : "");
  switch (dice.Below(4)) {
    case 0:
      return sign + std::to_string(dice.Between(0, 5000));
    case 1:
      return sign + std::to_string(dice.Between(0, 3000)) + "." + Digits(dice, dice.Between(1, 17));
    case 2:
      return sign + Digits(dice, 1) + "." + Digits(dice, dice.Between(0, 6)) + "e" +
             std::to_string(dice.Between(-400, 400));
    default:
      return sign + "0." + Digits(dice, dice.Between(1, 25));
  }
}

// The texts at, just inside and just beyond the ends of an up-down's reachable range.
std::string LimitText(TDice& dice, const TUpDown& upDown, double step) {
  const double end = (dice.Percent(50) ? upDown.Max() : upDown.Min()) * step;
  switch (dice.Below(4)) {
    case 0:
      return FloatToStr(end);
    case 1:
      return FloatToStr(static_cast<double>(static_cast<float>(end)));
    case 2:
      return FloatToStr(std::nextafter(end, end < 0 ? -1e300 : 1e300));
    default:
      return FloatToStr(end * (1.0 + 1e-7 * dice.Between(-10, 10)));
  }
}

std::string LongText(TDice& dice) {
  const int length = dice.Between(100, 3000);
  switch (dice.Below(3)) {
    case 0:
      return std::string(static_cast<size_t>(length), '9');
    case 1:
      return "0." + std::string(static_cast<size_t>(length), '0') + "1";
    default: {
      std::string text;
      for (int i = 0; i < length; ++i) {
        text += dice.Of(GarbageCharacters);
      }
      return text;
    }
  }
}

// What the user's key press inserts: one key event carrying the text, as a keyboard
// (one character) or an input method (a longer text) sends it.
void SendText(QWidget* widget, const QString& text) {
  QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

// One key press per character (a character outside the basic plane is one press).
void TypeCharacters(QLineEdit* line, const std::string& utf8) {
  const QString text = QString::fromStdString(utf8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    SendText(line, text.mid(i, length));
    i += length - 1;
  }
}

class MonkeyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application().Initialize(); }

  void SetUp() override {
    apptest::BeginQuietPopups();
    Application().SetExceptionHook(
        [this](const std::string& message) { rules_.shownErrors.push_back(message); });
    TColorDialog::SetExecuteHook([this](TColor initial) -> std::optional<TColor> {
      dialogOpenedOn_ = initial;
      return dialogAnswer_;
    });
    Application().SetTitle("Quenby Interface V1.0");
    form_ = std::make_unique<TKelvaneForm>();
    about_ = std::make_unique<TAboutBox>();
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
    Frame().Recorder = [this](std::string_view event) { rules_.ran.emplace(event); };
  }

  void TearDown() override {
    if (form_) {
      Frame().Recorder = nullptr;
    }
    about_.reset();
    form_.reset();
    TColorDialog::SetExecuteHook(nullptr);
    Application().SetExceptionHook(nullptr);
    apptest::EndQuietPopups();
  }

  TGraphsFrame& Frame() const { return *form_->AnalogGraphsFrame; }
  bool Ran(std::string_view handler) const { return rules_.Ran(handler); }
  // The user's action must have reached the control's handler.
  void ExpectHandlerRan(const std::string& handler) {
    if (!Ran(handler)) {
      actionFaults_.push_back(handler + " did not run");
    }
  }

  // --- Actions: each returns what it did, for the report of a failed check. ---

  std::string PickComboItem(TDice& dice, const char* name, TComboBox* box) {
    touched_ = name;
    const int count = box->ItemCount();
    if (count == 0) {
      return std::string("no items in ") + name;
    }
    if (name == std::string_view("DstGraphComboBox")) {
      NoteGraphTabMove();
    }
    if (dice.Percent(70)) {
      const int index = dice.Below(count);
      PickItem(box, index);
      ExpectHandlerRan(std::string(name) + "Change");
      return std::string("pick item ") + std::to_string(index) + " of " + name;
    }
    const Qt::Key key = dice.Of(ComboBoxKeys);
    PressKey(box, key);
    return std::string("key ") + KeyName(key) + " on " + name;
  }

  std::string TypeInto(TDice& dice, const char* name, TEdit* edit, const TUpDown* upDown,
                       double step) {
    touched_ = name;
    QLineEdit* line = WidgetOf<QLineEdit>(edit);
    const std::string before = edit->Text();
    std::string text;
    const int kind = dice.Below(100);
    if (kind < 30) {
      text = dice.Of(OddTexts);
    } else if (kind < 60) {
      text = WithSeparator(RandomNumberText(dice));
    } else if (kind < 75 && upDown != nullptr) {
      text = LimitText(dice, *upDown, step);
    } else if (kind < 85) {
      for (int i = dice.Between(1, 8); i > 0; --i) {
        text += dice.Of(GarbageCharacters);
      }
    } else if (kind < 90) {
      text = LongText(dice);
    } else {
      text = std::to_string(dice.Between(-99, 99));
    }

    std::ostringstream what;
    switch (dice.Below(6)) {
      case 0:
      case 1:
        // Select all and type over it, a key press per character (long texts come in
        // one piece, as an input method would insert them).
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.size() > 40) {
          SendText(line, QString::fromStdString(text));
        } else if (text.empty()) {
          PressKey(edit, Qt::Key_Backspace);
        } else {
          TypeCharacters(line, text);
        }
        what << "type over " << name << ": \"" << text.substr(0, 60) << "\"";
        break;
      case 2:
        PressKey(edit, Qt::Key_End);
        if (text.size() > 40) {
          SendText(line, QString::fromStdString(text));
        } else {
          TypeCharacters(line, text);
        }
        what << "append to " << name << ": \"" << text.substr(0, 60) << "\"";
        break;
      case 3: {
        const int presses = dice.Between(1, 4);
        PressKey(edit, Qt::Key_End);
        for (int i = 0; i < presses; ++i) {
          PressKey(edit, Qt::Key_Backspace);
        }
        what << presses << " x Backspace in " << name;
        break;
      }
      case 4:
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        PressKey(edit, Qt::Key_Backspace);
        what << "clear " << name;
        break;
      default:
        PressKey(edit, Qt::Key_Home);
        PressKey(edit, Qt::Key_Delete);
        what << "Delete at the start of " << name;
        break;
    }
    if (edit->Text() != before) {
      if (edit->Widget()->isEnabled()) {
        ExpectHandlerRan(std::string(name) + "Change");
      } else {
        actionFaults_.push_back(std::string("the greyed ") + name + " took typing");
      }
    }
    return what.str() + " -> \"" + edit->Text().substr(0, 60) + "\"";
  }

  // Clicks as the user does: only an up-down that can be used reacts.
  std::string ClickUpDown(TDice& dice, const char* name, TUpDown* upDown, TEdit* edit) {
    touched_ = name;
    if (!upDown->Widget()->isEnabled()) {
      return std::string(name) + " is greyed";
    }
    const TUDBtnType button = dice.Percent(50) ? TUDBtnType::btNext : TUDBtnType::btPrev;
    int clicks = dice.Between(1, 3);
    std::string what;
    if (dice.Percent(30)) {
      // To the end first: a number far beyond the range puts the up-down at its end.
      PressKey(edit, Qt::Key_A, Qt::ControlModifier);
      TypeCharacters(WidgetOf<QLineEdit>(edit), button == TUDBtnType::btNext ? "1e9" : "-1e9");
      clicks = dice.Between(1, 2);
      what = "to the end, then ";
    }
    for (int i = 0; i < clicks; ++i) {
      upDown->Click(button);
    }
    ExpectHandlerRan(std::string(name) + "Click");
    return what + std::to_string(clicks) + " x " + (button == TUDBtnType::btNext ? "up" : "down") +
           " on " + name + " -> " + std::to_string(upDown->Position());
  }

  std::string ClickCheckBox(const char* name, TCheckBox* box) {
    touched_ = name;
    const bool before = box->Checked();
    const bool usable = box->Widget()->isEnabled();
    QWidget* widget = box->Widget();
    // On the box itself, which is part of the clickable area whatever the font.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(7, widget->height() / 2));
    if (usable && box->Checked() == before) {
      actionFaults_.push_back(std::string("a click did not toggle ") + name);
    }
    if (usable) {
      ExpectHandlerRan(std::string(name) + "Click");
    }
    return std::string("click ") + name + " -> " + (box->Checked() ? "checked" : "unchecked");
  }

  std::string ChooseTriggerMode(TDice& dice) {
    touched_ = "TriggerModeRadioGroup";
    TRadioGroup* group = Frame().TriggerModeRadioGroup;
    const int index = dice.Below(group->ItemCount());
    const bool changes = index != group->ItemIndex();
    if (dice.Percent(25)) {
      group->SetItemIndex(index);
      if (changes) {
        ExpectHandlerRan("TriggerModeRadioGroupClick");
      }
      return "set trigger mode " + std::to_string(index);
    }
    const QList<QRadioButton*> buttons = group->Widget()->findChildren<QRadioButton*>();
    const std::vector<std::string> items = {"Stop", "Auto", "Normal", "Single", "Roll", "Update"};
    for (QRadioButton* button : buttons) {
      if (button->text().toStdString() != items[static_cast<size_t>(index)]) {
        continue;
      }
      QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(7, button->height() / 2));
      if (group->ItemIndex() != index) {
        actionFaults_.push_back("a click on \"" + items[static_cast<size_t>(index)] +
                                "\" left the radio group on " + std::to_string(group->ItemIndex()));
      }
      if (changes) {
        ExpectHandlerRan("TriggerModeRadioGroupClick");
      }
      return "click trigger mode \"" + items[static_cast<size_t>(index)] + "\"";
    }
    actionFaults_.push_back("no radio button \"" + items[static_cast<size_t>(index)] + "\"");
    return "trigger mode button missing";
  }

  std::string ChooseColor(TDice& dice) {
    touched_ = "VerticalColorPanel";
    TGraphsFrame& frame = Frame();
    const TAnalogChannel* channel = frame.Channel(frame.VerticalChannelComboBox->ItemIndex());
    const TColor before = channel->Color;
    const TColor panelBefore = frame.VerticalColorPanel->Color();
    if (dice.Percent(30)) {
      dialogAnswer_ = std::nullopt;
    } else {
      dialogAnswer_ = static_cast<TColor>(dice.Below(0x1000000));
    }
    dialogOpenedOn_.reset();
    QTest::mouseClick(frame.VerticalColorPanel->Widget(), Qt::LeftButton);
    ExpectHandlerRan("VerticalColorPanelClick");
    if (dialogOpenedOn_ != panelBefore) {
      actionFaults_.push_back("the colour dialog did not open on the panel's colour");
    }
    if (dialogAnswer_) {
      if (channel->Color != *dialogAnswer_ || frame.VerticalColorPanel->Color() != *dialogAnswer_) {
        actionFaults_.push_back("the chosen colour did not reach the channel and the panel");
      }
    } else if (channel->Color != before || frame.VerticalColorPanel->Color() != panelBefore) {
      actionFaults_.push_back("a cancelled colour dialog changed the colour");
    }
    std::ostringstream what;
    what << "colour dialog: ";
    if (dialogAnswer_) {
      what << "0x" << std::hex << *dialogAnswer_;
    } else {
      what << "cancel";
    }
    return what.str();
  }

  std::string MoveTrackBar(TDice& dice) {
    touched_ = "PhaseTrackBar";
    const Qt::Key key = dice.Of(TrackBarKeys);
    QTest::keyClick(form_->PhaseTrackBar->Widget(), key);
    return std::string("key ") + KeyName(key) + " on the phase track bar -> " +
           std::to_string(form_->PhaseTrackBar->Position());
  }

  std::string ResizeWindow(TDice& dice) {
    touched_ = "window";
    QWidget* window = form_->Widget();
    const QSize smallest = window->minimumSize();
    int width = 0;
    int height = 0;
    switch (dice.Below(5)) {
      case 0:
        width = smallest.width();
        height = smallest.height();
        break;
      case 1:
        // Below the smallest size: the window stops at it.
        width = dice.Between(1, smallest.width());
        height = dice.Between(1, smallest.height());
        break;
      case 2:
        width = largest_.width();
        height = largest_.height();
        break;
      default:
        width = dice.Between(smallest.width(), std::max(smallest.width(), largest_.width()));
        height = dice.Between(smallest.height(), std::max(smallest.height(), largest_.height()));
        break;
    }
    const QSize panelBefore = Frame().GraphsPanel->Widget()->size();
    window->resize(width, height);
    QApplication::processEvents();
    if (Frame().GraphsPanel->Widget()->size() != panelBefore) {
      ExpectHandlerRan("GraphsPanelResize");
    }
    if (window->width() < smallest.width() || window->height() < smallest.height()) {
      actionFaults_.push_back("the window is smaller than its minimum size");
    }
    return "resize the window to " + std::to_string(width) + " x " + std::to_string(height) +
           " -> " + std::to_string(window->width()) + " x " + std::to_string(window->height());
  }

  std::string ChooseTab(TDice& dice) {
    touched_ = "tab";
    auto* bar = Frame().GraphPageControl->Widget()->findChild<QTabBar*>();
    const int index = dice.Below(bar->count());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    if (Frame().GraphPageControl->ActivePage() != Frame().GraphPageControl->Pages(index)) {
      actionFaults_.push_back("a click on tab " + std::to_string(index) + " did not show it");
    }
    return "tab " + std::to_string(index);
  }

  std::string ShowAboutBox() {
    touched_ = "About box";
    // The About box is modal: its OK button is clicked once its own loop runs.
    QTimer::singleShot(0, [] {
      if (AboutBox != nullptr && AboutBox->Widget()->isVisible()) {
        QTest::mouseClick(AboutBox->OK->Widget(), Qt::LeftButton);
      }
    });
    apptest::MenuAction(*form_, "&Help", "&About...")->trigger();
    if (AboutBox->Widget()->isVisible()) {
      actionFaults_.push_back("the About box stayed open after OK");
    }
    return "Help, About..., OK";
  }

  // A move on the Graph tab takes the channel that its combo box shows; after a rename
  // that box shows the first channel while the tab's channel stays the one chosen
  // before, and then the move shifts the shown channel's entry instead. The channel
  // lists follow the graph indices again after the next change of the graph count.
  void NoteGraphTabMove() {
    TGraphsFrame& frame = Frame();
    const int shown = frame.GraphChannelComboBox->ItemIndex();
    if (shown < 0 || frame.Channel(shown) != frame.GraphChannel) {
      rules_.listsFollowGraphIndex = false;
    }
  }

  std::string RandomAction(TDice& dice) {
    TGraphsFrame& f = Frame();
    const double verticalStep = 0.1 * f.VerticalVoltsPerDiv;
    const double triggerStep = 0.1 * f.TriggerVoltsPerDiv;
    struct TWeighted {
      int weight;  // in thousandths
      std::function<std::string()> act;
    };
    const auto pick = [this, &dice](const char* name, TComboBox* box) {
      return [this, &dice, name, box] { return PickComboItem(dice, name, box); };
    };
    const std::vector<TWeighted> actions = {
        {40, pick("VerticalChannelComboBox", f.VerticalChannelComboBox)},
        {40, pick("VerticalScaleComboBox", f.VerticalScaleComboBox)},
        {30, pick("TimebaseTimePerDivComboBox", f.TimebaseTimePerDivComboBox)},
        {35, pick("TriggerChannelComboBox", f.TriggerChannelComboBox)},
        {20, pick("TriggerSlopeComboBox", f.TriggerSlopeComboBox)},
        {30, pick("NbGraphsComboBox", f.NbGraphsComboBox)},
        {20, pick("GridStyleComboBox", f.GridStyleComboBox)},
        {35, pick("GraphChannelComboBox", f.GraphChannelComboBox)},
        {40, pick("DstGraphComboBox", f.DstGraphComboBox)},
        {110,
         [&] {
           return TypeInto(dice, "VerticalPositionEdit", f.VerticalPositionEdit,
                           f.VerticalPositionUpDown, verticalStep);
         }},
        {70,
         [&] {
           return TypeInto(dice, "TriggerLevelEdit", f.TriggerLevelEdit, f.TriggerLevelUpDown,
                           triggerStep);
         }},
        {60, [&] { return TypeInto(dice, "VerticalNameEdit", f.VerticalNameEdit, nullptr, 0.0); }},
        {5, [&] { return TypeInto(dice, "SamplePeriodEdit", f.SamplePeriodEdit, nullptr, 0.0); }},
        {65,
         [&] {
           return ClickUpDown(dice, "VerticalPositionUpDown", f.VerticalPositionUpDown,
                              f.VerticalPositionEdit);
         }},
        {50,
         [&] {
           return ClickUpDown(dice, "TriggerLevelUpDown", f.TriggerLevelUpDown, f.TriggerLevelEdit);
         }},
        {30,
         [&] {
           return ClickCheckBox("VerticalDisplayChannelCheckBox", f.VerticalDisplayChannelCheckBox);
         }},
        {20, [&] { return ClickCheckBox("TriggerShowCheckBox", f.TriggerShowCheckBox); }},
        {70, [&] { return ChooseTriggerMode(dice); }},
        {30, [&] { return ChooseColor(dice); }},
        {80, [&] { return MoveTrackBar(dice); }},
        {40, [&] { return ResizeWindow(dice); }},
        {75, [&] { return ChooseTab(dice); }},
        {5, [&] { return ShowAboutBox(); }},
    };
    int roll = dice.Below(1000);
    for (const TWeighted& action : actions) {
      if (roll < action.weight) {
        return action.act();
      }
      roll -= action.weight;
    }
    return actions.back().act();
  }

  // --- The rules checked after every action ---

  // --- Settings: what the user set stays as set until the user changes it ---

  struct TChannelSeen {
    TColor color = 0;
    bool display = false;
    std::string name;
    int32_t scale = 0;
    float position = 0.0f;
    int32_t graphIndex = 0;
  };

  struct TSettingsSeen {
    std::vector<TChannelSeen> channels;
    int verticalChannel = -1;
    const TAnalogChannel* graphChannel = nullptr;
    double triggerLevel = 0.0;
    int slope = -1;
    int triggerSource = -1;
    int modeItem = -1;
    bool showLevel = false;
    int timeItem = -1;
    int graphCountItem = -1;
    int gridItem = -1;
    int phase = 0;
  };

  TSettingsSeen Settings() const {
    const TGraphsFrame& f = Frame();
    TSettingsSeen seen;
    for (int i = 0; i < f.Channels.Count(); ++i) {
      const TAnalogChannel* c = f.Channel(i);
      seen.channels.push_back(
          {c->Color, c->Display, c->Name, c->ScaleIndex, c->Position, c->GraphIndex});
    }
    seen.verticalChannel = f.VerticalChannelComboBox->ItemIndex();
    seen.graphChannel = f.GraphChannel;
    seen.triggerLevel = f.TriggerLevel;
    seen.slope = f.TriggerSlopeComboBox->ItemIndex();
    seen.triggerSource = f.TriggerChannelComboBox->ItemIndex();
    seen.modeItem = f.TriggerModeRadioGroup->ItemIndex();
    seen.showLevel = f.TriggerShowCheckBox->Checked();
    seen.timeItem = f.TimebaseTimePerDivComboBox->ItemIndex();
    seen.graphCountItem = f.NbGraphsComboBox->ItemIndex();
    seen.gridItem = f.GridStyleComboBox->ItemIndex();
    seen.phase = form_->PhaseTrackBar->Position();
    return seen;
  }

  // The settings that changed although the action did not touch them.
  std::vector<std::string> LostSettings(const TSettingsSeen& before) const {
    std::vector<std::string> lost;
    const TSettingsSeen after = Settings();
    const auto check = [&lost, this](bool changed, std::initializer_list<std::string_view> by,
                                     const std::string& setting) {
      if (!changed) {
        return;
      }
      for (std::string_view control : by) {
        if (touched_ == control) {
          return;
        }
      }
      lost.push_back(setting + " changed by an action on " + touched_);
    };
    const TGraphsFrame& f = Frame();
    const size_t count = std::min(before.channels.size(), after.channels.size());
    for (size_t i = 0; i < count; ++i) {
      const TChannelSeen& was = before.channels[i];
      const TChannelSeen& is = after.channels[i];
      const std::string which = "channel " + std::to_string(i) + ": ";
      // Settings of the Vertical tab change for the channel it shows only.
      const bool shown = static_cast<int>(i) == after.verticalChannel;
      check(was.color != is.color, {shown ? "VerticalColorPanel" : ""}, which + "colour");
      check(was.display != is.display, {shown ? "VerticalDisplayChannelCheckBox" : ""},
            which + "display");
      check(was.name != is.name, {shown ? "VerticalNameEdit" : ""},
            which + "name \"" + was.name.substr(0, 40) + "\"");
      check(was.scale != is.scale, {shown ? "VerticalScaleComboBox" : ""}, which + "scale");
      // Showing a channel limits its position to the range of its scale.
      check(was.position != is.position,
            {shown ? "VerticalPositionEdit" : "", shown ? "VerticalPositionUpDown" : "",
             shown ? "VerticalChannelComboBox" : ""},
            which + "position " + FloatToStr(was.position) + " -> " + FloatToStr(is.position));
      const bool moved = f.Channel(static_cast<int>(i)) == after.graphChannel;
      check(was.graphIndex != is.graphIndex, {moved ? "DstGraphComboBox" : ""}, which + "graph");
    }
    check(before.verticalChannel != after.verticalChannel, {"VerticalChannelComboBox"},
          "the Vertical tab's channel");
    // A new graph count takes the Graph tab's channel from its combo box again, which a
    // rename leaves on the first channel.
    const int graphItem = f.GraphChannelComboBox->ItemIndex();
    const bool takenFromBox = graphItem >= 0 && f.Channel(graphItem) == after.graphChannel;
    check(before.graphChannel != after.graphChannel,
          {"GraphChannelComboBox", takenFromBox ? "NbGraphsComboBox" : ""},
          "the Graph tab's channel");
    check(before.triggerLevel != after.triggerLevel, {"TriggerLevelEdit", "TriggerLevelUpDown"},
          "the trigger level");
    check(before.slope != after.slope, {"TriggerSlopeComboBox"}, "the slope");
    check(before.triggerSource != after.triggerSource, {"TriggerChannelComboBox"},
          "the trigger source");
    // A completed single acquisition switches to Stop when the graphs are laid out anew.
    const bool singleDone = before.modeItem == tmSingle && after.modeItem == tmStop;
    check(
        before.modeItem != after.modeItem,
        {"TriggerModeRadioGroup", singleDone ? "window" : "", singleDone ? "NbGraphsComboBox" : ""},
        "the trigger mode");
    check(before.showLevel != after.showLevel, {"TriggerShowCheckBox"}, "\"Show\"");
    check(before.timeItem != after.timeItem, {"TimebaseTimePerDivComboBox"}, "the timebase");
    check(before.graphCountItem != after.graphCountItem, {"NbGraphsComboBox"}, "the graph count");
    check(before.gridItem != after.gridItem, {"GridStyleComboBox"}, "the grid style");
    check(before.phase != after.phase, {"PhaseTrackBar"}, "the phase");
    return lost;
  }

  std::unique_ptr<TKelvaneForm> form_;
  std::unique_ptr<TAboutBox> about_;
  apptest::TRuleState rules_;
  QSize largest_ = apptest::LargestSize({LargestWidth, LargestHeight});
  std::vector<std::string> actionFaults_;
  std::optional<TColor> dialogAnswer_;
  std::optional<TColor> dialogOpenedOn_;
  // The control that the running action works on.
  std::string touched_;
};

TEST_F(MonkeyTest, RandomUserActionsKeepTheRules) {
  const uint64_t seed = EnvNumber("KELVANE_MONKEY_SEED", DefaultSeed);
  const uint64_t actions = EnvNumber("KELVANE_MONKEY_ACTIONS", DefaultActions);
  std::cout << "monkey: seed " << seed << ", " << actions << " actions, windows up to "
            << largest_.width() << " x " << largest_.height() << ", pixel ratio "
            << form_->Widget()->devicePixelRatioF() << "\n";
  TDice dice(seed);
  apptest::TRecentActions recent;
  const auto start = std::chrono::steady_clock::now();

  ASSERT_TRUE(apptest::BrokenRules(*form_, rules_).empty()) << "the rules do not hold at start";
  for (uint64_t i = 0; i < actions; ++i) {
    rules_.ran.clear();
    actionFaults_.clear();
    std::string what;
    touched_.clear();
    const TSettingsSeen before = Settings();
    try {
      what = RandomAction(dice);
      QApplication::processEvents();
    } catch (const std::exception& e) {
      actionFaults_.push_back(std::string("an exception reached the user's action: ") + e.what());
    }
    if (Ran("NbGraphsComboBoxChange")) {
      rules_.listsFollowGraphIndex = true;
    }
    recent.Add(i, what);

    std::vector<std::string> broken = apptest::BrokenRules(*form_, rules_);
    const std::vector<std::string> lost = LostSettings(before);
    broken.insert(broken.end(), lost.begin(), lost.end());
    broken.insert(broken.end(), actionFaults_.begin(), actionFaults_.end());
    if (!broken.empty()) {
      FAIL() << apptest::BrokenRulesReport(seed, i, what, broken, recent);
    }
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "monkey: " << actions << " actions in " << seconds << " s\n";
}

}  // namespace
