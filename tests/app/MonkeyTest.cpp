// A seeded random run of user actions over the real main window: every control of every
// tab (combo box picks by list and by keyboard, typing and deleting in the edits,
// up-down clicks up to and past their ends, check boxes, trigger modes, colour choices),
// the phase track bar, the About box, the tabs and window sizes from the smallest the
// window allows to 2000 x 1500. After every action the rules that the program keeps
// must hold, and no exception may have reached the application's error display.
//
// KELVANE_MONKEY_SEED chooses the sequence and KELVANE_MONKEY_ACTIONS its length. A
// failure names the seed and the action's number: the same seed with that number + 1
// actions replays the run up to the failure.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageLogContext>
#include <QRadioButton>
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
#include "platform/CodePage.h"
#include "platform/NumText.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"

namespace {

using frame_test::PickItem;
using frame_test::PressKey;
using frame_test::WidgetOf;

constexpr uint64_t DefaultSeed = 20261215;
// About 25 s in a Debug build on two cores (65 s with the sanitizers); README,
// "Reliability checks", tells how to run long sequences.
constexpr uint64_t DefaultActions = 10000;

constexpr int ChannelCount = 7;
constexpr int ChannelCapacity = 513;
constexpr int LargestWidth = 2000;
constexpr int LargestHeight = 1500;
// Actions listed when a check fails.
constexpr size_t RecentActions = 30;

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') {
    return fallback;
  }
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return *end == '\0' ? value : fallback;
}

// Choices that depend on the seed alone: the engine's output is fixed by the standard,
// which the library's distributions are not.
class TDice {
 public:
  explicit TDice(uint64_t seed) : engine_(seed) {}
  // 0 .. n - 1.
  int Below(int n) { return static_cast<int>(engine_() % static_cast<uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Percent(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Of(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  std::mt19937_64 engine_;
};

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

// The offscreen platform warns at every opened combo box list that it cannot raise the
// list or grab the keyboard; the warnings say nothing about the program.
QtMessageHandler previousMessageHandler = nullptr;

void QuietPopupWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("does not support raise()")) ||
      message.contains(QStringLiteral("does not support grabbing the keyboard"))) {
    return;
  }
  if (previousMessageHandler != nullptr) {
    previousMessageHandler(type, context, message);
  }
}

// Every digit of a double, for reports.
std::string Exact(double value) {
  std::ostringstream text;
  text.precision(17);
  text << value;
  return text.str();
}

bool ParsesAsNumber(const std::string& text, double* value) {
  try {
    *value = StrToFloat(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

class MonkeyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application().Initialize(); }

  void SetUp() override {
    previousMessageHandler = qInstallMessageHandler(QuietPopupWarnings);
    Application().SetExceptionHook(
        [this](const std::string& message) { shownErrors_.push_back(message); });
    TColorDialog::SetExecuteHook([this](TColor initial) -> std::optional<TColor> {
      dialogOpenedOn_ = initial;
      return dialogAnswer_;
    });
    Application().SetTitle("Quenby Interface V1.0");
    form_ = std::make_unique<TKelvaneForm>();
    about_ = std::make_unique<TAboutBox>();
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
    Frame().Recorder = [this](std::string_view event) { ran_.emplace(event); };
  }

  void TearDown() override {
    if (form_) {
      Frame().Recorder = nullptr;
    }
    about_.reset();
    form_.reset();
    TColorDialog::SetExecuteHook(nullptr);
    Application().SetExceptionHook(nullptr);
    qInstallMessageHandler(previousMessageHandler);
  }

  TGraphsFrame& Frame() const { return *form_->AnalogGraphsFrame; }
  bool Ran(std::string_view handler) const { return ran_.count(handler) != 0; }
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
        width = LargestWidth;
        height = LargestHeight;
        break;
      default:
        width = dice.Between(smallest.width(), LargestWidth);
        height = dice.Between(smallest.height(), LargestHeight);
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
      listsFollowGraphIndex_ = false;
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

  std::vector<std::string> BrokenRules() const {
    std::vector<std::string> broken;
    const auto expect = [&broken](bool holds, const std::string& rule) {
      if (!holds) {
        broken.push_back(rule);
      }
    };
    const TGraphsFrame& f = Frame();

    for (const std::string& message : shownErrors_) {
      broken.push_back("an exception escaped a handler: " + message);
    }

    // Channels.
    expect(f.Channels.Count() == ChannelCount, "seven channels");
    if (f.Channels.Count() != ChannelCount) {
      return broken;
    }
    std::set<const TAnalogChannel*> channels;
    for (int i = 0; i < ChannelCount; ++i) {
      const TAnalogChannel* c = f.Channel(i);
      channels.insert(c);
      const std::string which = "channel " + std::to_string(i) + ": ";
      expect(c->Capacity == ChannelCapacity, which + "Capacity 513");
      expect(0 <= c->Stored && c->Stored <= c->Length &&
                 static_cast<uint32_t>(c->Length) <= c->Capacity,
             which + "0 <= Stored <= Length <= Capacity (Stored " + std::to_string(c->Stored) +
                 ", Length " + std::to_string(c->Length) + ")");
      expect(c->Decimation >= 1, which + "Decimation >= 1");
      expect(c->Decimation == f.Decimation, which + "the frame's decimation");
      expect(c->GraphIndex >= 0 && c->GraphIndex < 8, which + "GraphIndex in 0 .. 7");
      expect(c->ScaleIndex >= 0 && c->ScaleIndex < static_cast<int>(VoltsPerDivTable.size()),
             which + "ScaleIndex in the table");
      const std::string shown = AnsiToUtf8(c->Name);
      for (const TComboBox* box :
           {f.VerticalChannelComboBox, f.TriggerChannelComboBox, f.GraphChannelComboBox}) {
        expect(box->ItemCount() == ChannelCount && box->Item(i) == shown,
               which + "its name in the three channel combo boxes");
      }
      expect(c->NameLabel != nullptr && c->NameLabel->Caption() == shown,
             which + "its name on the Values tab");
      expect(c->ValueLabel != nullptr && c->ValueLabel->Caption() == "0",
             which + "the value label shows 0");
      expect(c->ValueLabel != nullptr && c->ValueLabel->Font().Color == c->Color,
             which + "the value label in the channel's colour");
    }
    const auto live = [&channels](const TAnalogChannel* c) { return channels.count(c) != 0; };

    // Graphs.
    const int count = f.Graphs.Count();
    expect(count >= 1 && count <= 8, "1 to 8 graphs");
    expect(count == f.NbGraphsComboBox->ItemIndex() + 1,
           "graph count (" + std::to_string(count) + ") = selected item of NbGraphsComboBox + 1 (" +
               std::to_string(f.NbGraphsComboBox->ItemIndex() + 1) + ")");
    if (count < 1) {
      return broken;
    }
    expect(f.FirstGraph == f.Graph(0), "FirstGraph is Graph(0)");
    expect(f.DstGraphComboBox->ItemCount() == count, "DstGraphComboBox offers every graph");
    std::set<const TMyGraph*> graphs;
    std::set<const TImage*> images;
    const TRect plot = f.Graph(0)->PlotRect;
    for (int g = 0; g < count; ++g) {
      const TMyGraph* graph = f.Graph(g);
      graphs.insert(graph);
      images.insert(graph->Image);
      const std::string which = "graph " + std::to_string(g) + ": ";
      const TImage* image = graph->Image;
      expect(
          image->Bitmap().Width() == image->Width() && image->Bitmap().Height() == image->Height(),
          which + "the bitmap has the image's size");
      expect(graph->PlotRect == TRect{0, 0, image->Width(), image->Height()},
             which + "PlotRect is the image's client area");
      expect(graph->PlotRect == plot, which + "all graphs have one size");
      expect(graph->CurrentChannel == nullptr || live(graph->CurrentChannel),
             which + "its scratch channel is live");
      for (int k = 0; k < graph->Channels.Count(); ++k) {
        expect(live(graph->Channel(k)), which + "lists live channels only");
      }
    }
    const auto liveGraph = [&graphs](const TMyGraph* g) { return graphs.count(g) != 0; };
    for (int i = 0; i < ChannelCount; ++i) {
      const TAnalogChannel* c = f.Channel(i);
      expect(c->PlotRect == plot,
             "channel " + std::to_string(i) + " is fitted to the graphs' plot rectangle");
      if (!listsFollowGraphIndex_) {
        continue;
      }
      const int home = std::min(c->GraphIndex, count - 1);
      for (int g = 0; g < count; ++g) {
        int entries = 0;
        for (int k = 0; k < f.Graph(g)->Channels.Count(); ++k) {
          entries += f.Graph(g)->Channel(k) == c ? 1 : 0;
        }
        expect(entries == (g == home ? 1 : 0), "channel " + std::to_string(i) +
                                                   " stands once on graph " + std::to_string(home) +
                                                   " only (" + std::to_string(entries) +
                                                   " entries on graph " + std::to_string(g) + ")");
      }
    }

    // Pointers that must not dangle.
    expect(f.CurrentGraph == nullptr || liveGraph(f.CurrentGraph), "CurrentGraph is live");
    expect(f.CurrentChannel == nullptr || live(f.CurrentChannel), "CurrentChannel is live");
    expect(live(f.GraphChannel), "GraphChannel is live");
    expect(live(f.TriggerChannel), "TriggerChannel is live");

    // Trigger.
    const TTrigger& t = *f.Trigger;
    expect(t.Source == nullptr || live(t.Source), "the trigger's source is live");
    expect(t.Source == f.TriggerChannel, "the trigger's source is TriggerChannel");
    if (t.Source != nullptr) {
      expect(images.count(f.TriggerImage) != 0, "TriggerImage is the image of a live graph");
      expect(t.Min <= t.Max, "the trigger's Min <= Max");
      const auto n = static_cast<uint32_t>(t.Source->Length);
      expect(t.PrevIndex < n && t.StopIndex < n, "PrevIndex and StopIndex below Length");
    }
    expect(f.TriggerChannelIndex == f.TriggerChannelComboBox->ItemIndex() &&
               f.TriggerChannelIndex >= 0 && f.TriggerChannel == f.Channel(f.TriggerChannelIndex),
           "the trigger source is the channel selected in TriggerChannelComboBox");
    expect(t.Slope == static_cast<uint32_t>(f.TriggerSlopeComboBox->ItemIndex()),
           "the slope is the selected one");
    const std::set<uint32_t> modes = {tmStop, tmAuto, tmNormal, tmSingle, tmRoll, tmAutoRoll};
    expect(modes.count(t.Mode) != 0, "Mode in {0, 1, 2, 3, 4, 6}, is " + std::to_string(t.Mode));
    expect(t.SavedMode <= tmNormal, "SavedMode in {0, 1, 2}");
    expect(t.Mode != tmAutoRoll || t.SavedMode == tmAuto || t.SavedMode == tmNormal,
           "SavedMode 1 or 2 in auto-roll");
    const int item = f.TriggerModeRadioGroup->ItemIndex();
    const bool roll = f.TimePerDiv >= AutoRollThreshold;
    const std::vector<uint32_t> chosen = {tmStop, tmAuto, tmNormal, tmSingle, tmRoll, tmStop};
    uint32_t expected = item >= 0 && item < 6 ? chosen[static_cast<size_t>(item)] : 99;
    if (roll && (expected == tmAuto || expected == tmNormal)) {
      expected = tmAutoRoll;
    }
    expect(t.Mode == expected, "Mode " + std::to_string(t.Mode) + " follows the radio item " +
                                   std::to_string(item) + " and the timebase");
    const bool usable = t.Mode == tmStop || t.Mode == tmNormal || t.Mode == tmSingle;
    expect(f.TriggerLevelPanel->Enabled() == usable && f.TriggerLevelEdit->Enabled() == usable &&
               f.TriggerLevelUpDown->Enabled() == usable,
           "the level panel is usable in Stop, Normal and Single only");
    expect(t.ShowMarker == (usable && f.TriggerShowCheckBox->Checked()),
           "the arrows show while the level panel is usable and \"Show\" is checked");
    expect(f.AutoRollLabel->Caption() == (t.Mode == tmAutoRoll ? "AUTO-ROLL" : ""),
           "AutoRollLabel tells auto-roll");

    // Timebase.
    const int timeItem = f.TimebaseTimePerDivComboBox->ItemIndex();
    expect(timeItem >= 0 && timeItem < static_cast<int>(TimePerDivTable.size()) &&
               f.TimePerDiv == TimePerDivTable[static_cast<size_t>(timeItem)],
           "TimePerDiv is the selected item's");
    expect(f.SampleIndex == 0 || f.SampleIndex == ChannelCapacity,
           "SampleIndex is 0 or 513, is " + std::to_string(f.SampleIndex));

    // Vertical tab: the selected channel's settings.
    const int v = f.VerticalChannelComboBox->ItemIndex();
    expect(v >= 0 && v < ChannelCount, "a channel is selected on the Vertical tab");
    if (v >= 0 && v < ChannelCount) {
      const TAnalogChannel* c = f.Channel(v);
      const auto scale = static_cast<size_t>(c->ScaleIndex);
      expect(f.VerticalScaleComboBox->ItemIndex() == c->ScaleIndex,
             "VerticalScaleComboBox shows the channel's scale");
      expect(f.VerticalVoltsPerDiv == VoltsPerDivTable[scale], "VerticalVoltsPerDiv");
      expect(f.VerticalPositionUpDown->Max() == static_cast<int>(PositionLimitTable[scale]) &&
                 f.VerticalPositionUpDown->Min() == -f.VerticalPositionUpDown->Max(),
             "the position up-down's range is the scale's");
      expect(f.VerticalColorPanel->Color() == c->Color, "the colour panel shows the colour");
      expect(f.VerticalDisplayChannelCheckBox->Checked() == c->Display,
             "\"Display\" shows whether the channel is displayed");
      expect(Utf8ToAnsi(f.VerticalNameEdit->Text()) == c->Name,
             "the name edit holds the channel's name");
      double typed = 0.0;
      if (Ran("VerticalPositionEditChange") &&
          ParsesAsNumber(f.VerticalPositionEdit->Text(), &typed)) {
        const double step = 0.1 * f.VerticalVoltsPerDiv;
        const auto hi = static_cast<float>(f.VerticalPositionUpDown->Max() * step);
        const auto lo = static_cast<float>(f.VerticalPositionUpDown->Min() * step);
        expect(c->Position >= lo && c->Position <= hi, "the position " + FloatToStr(c->Position) +
                                                           " lies within " + FloatToStr(lo) +
                                                           " .. " + FloatToStr(hi));
      }
    }
    double level = 0.0;
    if ((Ran("TriggerLevelEditChange") || Ran("TriggerLevelUpDownClick")) &&
        f.TriggerLevelEdit->Enabled() && ParsesAsNumber(f.TriggerLevelEdit->Text(), &level)) {
      const double s = 0.1 * f.TriggerVoltsPerDiv;
      const double hi = f.TriggerLevelUpDown->Max() * s;
      const double lo = f.TriggerLevelUpDown->Min() * s;
      expect(
          f.TriggerLevel <= hi && f.TriggerLevel >= lo,
          "the level " + Exact(f.TriggerLevel) + " lies within " + Exact(lo) + " .. " + Exact(hi));
      // A click at the end of the range writes the end itself, which may differ in the
      // last digit from the text that the trigger got and that stays in the edit (also a
      // text written at the end of another source's range, which a new source keeps).
      const double digit = 1e-12 * std::max(1.0, std::abs(hi));
      expect(t.Level <= hi + digit && t.Level >= lo - digit &&
                 std::abs(t.Level - f.TriggerLevel) <= digit,
             "the level " + Exact(f.TriggerLevel) + " reached the trigger, which has " +
                 Exact(t.Level) + " (range " + Exact(lo) + " .. " + Exact(hi) + ")");
    }

    // Main window.
    const int phase = form_->PhaseTrackBar->Position() - 90;
    expect(form_->PhaseLabel->Caption() == std::to_string(phase) + "\u00BA",
           "the phase label shows the track bar's phase: \"" + form_->PhaseLabel->Caption() +
               "\" for " + std::to_string(phase));
    return broken;
  }

  std::unique_ptr<TKelvaneForm> form_;
  std::unique_ptr<TAboutBox> about_;
  std::vector<std::string> shownErrors_;
  std::set<std::string, std::less<>> ran_;
  std::vector<std::string> actionFaults_;
  std::optional<TColor> dialogAnswer_;
  std::optional<TColor> dialogOpenedOn_;
  bool listsFollowGraphIndex_ = true;
  // The control that the running action works on.
  std::string touched_;
};

TEST_F(MonkeyTest, RandomUserActionsKeepTheRules) {
  const uint64_t seed = EnvNumber("KELVANE_MONKEY_SEED", DefaultSeed);
  const uint64_t actions = EnvNumber("KELVANE_MONKEY_ACTIONS", DefaultActions);
  std::cout << "monkey: seed " << seed << ", " << actions << " actions\n";
  TDice dice(seed);
  std::deque<std::string> recent;
  const auto start = std::chrono::steady_clock::now();

  ASSERT_TRUE(BrokenRules().empty()) << "the rules do not hold at start";
  for (uint64_t i = 0; i < actions; ++i) {
    ran_.clear();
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
      listsFollowGraphIndex_ = true;
    }
    recent.push_back(std::to_string(i) + ": " + what);
    if (recent.size() > RecentActions) {
      recent.pop_front();
    }

    std::vector<std::string> broken = BrokenRules();
    const std::vector<std::string> lost = LostSettings(before);
    broken.insert(broken.end(), lost.begin(), lost.end());
    broken.insert(broken.end(), actionFaults_.begin(), actionFaults_.end());
    if (!broken.empty()) {
      std::ostringstream report;
      report << "seed " << seed << ", action " << i << " (replay with KELVANE_MONKEY_SEED=" << seed
             << " KELVANE_MONKEY_ACTIONS=" << i + 1 << "): " << what << "\n";
      for (const std::string& rule : broken) {
        report << "  broken: " << rule << "\n";
      }
      report << "the last actions:\n";
      for (const std::string& line : recent) {
        report << "  " << line << "\n";
      }
      FAIL() << report.str();
    }
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "monkey: " << actions << " actions in " << seconds << " s\n";
}

}  // namespace
