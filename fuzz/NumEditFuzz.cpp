// libFuzzer target for the text path of the number edits: the main window with its
// graphs frame, and texts typed into the vertical position edit and the trigger level
// edit as a user's key presses. After every input the rules that the program keeps
// (those the monkey test checks after each action) must hold and no exception may have
// reached the application's error display.
//
// An input is a header of four bytes and then texts separated by line feeds:
//   byte 0: bits 0-2 the trigger mode item (modulo 6), bit 3 the edit of the first text
//           (the texts then alternate), bit 4 one key press per character instead of one
//           key event carrying the whole text (as an input method sends it);
//   byte 1: the channel of the Vertical tab (modulo 7);
//   byte 2: that channel's scale (modulo the table's length);
//   byte 3: the trigger source (modulo 7).
// The main window is made once (making it takes far longer than an input); each input
// first brings back through the controls what inputs change: every channel's position
// and scale, the trigger mode and the level. So a failing input replays alone.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainForm.h"
#include "app/ProgramRules.h"
#include "app/QuietPopups.h"
#include "platform/controls/Controls.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"

namespace {

constexpr size_t HeaderSize = 4;
// Longer inputs say nothing new and slow the search down.
constexpr size_t MaxTexts = 8;

apptest::TRuleState rules;
TKelvaneForm* window = nullptr;
// The scale of each channel after start-up.
std::vector<int> startScales;

using frame_test::WidgetOf;

// A user's choice in a drop-down list: one arrow key from the neighbouring item, so
// that the list raises its change event once.
void Choose(TComboBox* box, int index) {
  auto* combo = WidgetOf<QComboBox>(box);
  const bool down = index > 0;
  box->SetItemIndex(down ? index - 1 : index + 1);
  QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
}

void Type(TEdit* edit, const QString& text, bool perCharacter) {
  QLineEdit* line = WidgetOf<QLineEdit>(edit);
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(line, Qt::Key_Backspace);
    return;
  }
  if (!perCharacter) {
    QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, text, Qt::NoModifier);
    return;
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
    i += length - 1;
  }
}

[[noreturn]] void Fail(const std::vector<std::string>& broken, const std::string& what) {
  std::fprintf(stderr, "after %s:\n", what.c_str());
  for (const std::string& rule : broken) {
    std::fprintf(stderr, "  broken: %s\n", rule.c_str());
  }
  std::abort();
}

void CheckRules(const TKelvaneForm& form, const std::string& what) {
  const std::vector<std::string> broken = apptest::BrokenRules(form, rules);
  if (!broken.empty()) {
    Fail(broken, what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // No display is needed: Qt's offscreen platform gives real widgets.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application().Initialize();
  apptest::BeginQuietPopups();
  Application().SetExceptionHook(
      [](const std::string& message) { rules.shownErrors.push_back(message); });
  window = new TKelvaneForm();  // lives as long as the process
  window->Show();
  QApplication::processEvents();
  TGraphsFrame& frame = *window->AnalogGraphsFrame;
  for (int c = 0; c < apptest::ChannelCount; ++c) {
    startScales.push_back(frame.Channel(c)->ScaleIndex);
  }
  frame.Recorder = [](std::string_view event) { rules.ran.emplace(event); };
  return 0;
}

namespace {

// Every channel at its start-up scale and position 0, Stop mode and level 0.
void Restore(TGraphsFrame& frame) {
  frame.TriggerModeRadioGroup->SetItemIndex(0);  // "Stop": the level edit takes text
  for (int c = 0; c < apptest::ChannelCount; ++c) {
    Choose(frame.VerticalChannelComboBox, c);
    if (frame.VerticalScaleComboBox->ItemIndex() != startScales[static_cast<size_t>(c)]) {
      Choose(frame.VerticalScaleComboBox, startScales[static_cast<size_t>(c)]);
    }
    Type(frame.VerticalPositionEdit, QStringLiteral("0"), false);
  }
  Type(frame.TriggerLevelEdit, QStringLiteral("0"), false);
  QApplication::processEvents();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < HeaderSize) {
    return 0;
  }
  TGraphsFrame& frame = *window->AnalogGraphsFrame;
  Restore(frame);
  rules.ran.clear();

  const int modeItem = (data[0] & 7) % 6;
  if (frame.TriggerModeRadioGroup->ItemIndex() != modeItem) {
    frame.TriggerModeRadioGroup->SetItemIndex(modeItem);
  }
  Choose(frame.VerticalChannelComboBox, data[1] % apptest::ChannelCount);
  Choose(frame.VerticalScaleComboBox, data[2] % frame.VerticalScaleComboBox->ItemCount());
  Choose(frame.TriggerChannelComboBox, data[3] % apptest::ChannelCount);
  QApplication::processEvents();
  CheckRules(*window, "the settings of the header");

  bool level = (data[0] & 8) != 0;
  const bool perCharacter = (data[0] & 16) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + HeaderSize), size - HeaderSize);
  size_t begin = 0;
  for (size_t n = 0; n < MaxTexts && begin <= rest.size(); ++n) {
    size_t end = rest.find('\n', begin);
    if (end == std::string_view::npos) {
      end = rest.size();
    }
    const QString text =
        QString::fromUtf8(rest.data() + begin, static_cast<qsizetype>(end - begin));
    TEdit* edit = level ? frame.TriggerLevelEdit : frame.VerticalPositionEdit;
    const std::string name = level ? "TriggerLevelEdit" : "VerticalPositionEdit";
    const std::string what = name + " <- \"" + text.toStdString() + "\"";
    const std::string before = edit->Text();
    rules.ran.clear();
    Type(edit, text, perCharacter);
    QApplication::processEvents();
    // The typing must have reached the handler whenever it changed the text.
    if (edit->Text() != before && !rules.Ran(name + "Change")) {
      Fail({name + "Change did not run"}, what);
    }
    CheckRules(*window, what);
    level = !level;
    begin = end + 1;
  }
  return 0;
}
