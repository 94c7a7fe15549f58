// A seeded random run of user actions over the additional windows, beside the main
// window's own run (MonkeyTest.cpp): every item of the View menu (the Power Analysis,
// Circuit and Cursors windows, shading, names, palette, Predict, Reveal, Predict Hides,
// Presentation, Arrange Windows), lessons opened (good files and bad ones: not JSON, a
// key given twice, a name too long, a folder, a device, a pipe, a missing file), saved
// and recalled, odd texts typed into the Circuit window's inputs (SI prefixes, "1M",
// "1e-40", "1e308", "nan", "∞", 300 nines), the controls of the open windows, and
// window sizes from 200 x 150 to 3840 x 2160. After every action the program's rules
// (ProgramRules.h) must hold, and no exception may have reached the error display.
//
// The windows are reached as a user reaches them: through the menus' items, and inside
// a window through the controls it shows (its edits, combo boxes, check boxes and
// buttons, whatever their names).
//
// KELVANE_MONKEY_SEED chooses the sequence, KELVANE_MONKEY_ACTIONS its length (1,000
// here by default) and KELVANE_MONKEY_LARGEST the largest window. A failure names the
// seed and the action's number: the same seed with that number + 1 actions replays it.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/LessonMenu.h"
#include "app/MainForm.h"
#include "app/MonkeyRun.h"
#include "app/ProgramRules.h"
#include "app/QuietPopups.h"
#include "lesson/Lesson.h"
#include "scope/GraphFrameUnit.h"

namespace {

using apptest::EnvNumber;
using apptest::TDice;

// A seed repeats a run only while the draws stay the same. Adding a text to a list, changing a
// weight or drawing once more in an action shifts every later choice, so a seed noted before such
// a change may lead to another sequence.
constexpr uint64_t kDefaultSeed = 20261218;
constexpr uint64_t kDefaultActions = 1000;
// The lower bound for random sizes and the exact size for one case of ResizeWindow.
constexpr QSize kSmallest(200, 150);
// Only the default: largest_ takes its value from LargestSize, and the resizing code reads
// largest_, not this constant.
constexpr QSize kLargest(3840, 2160);

// Texts for the Circuit window's inputs: values with every SI prefix, a slip of one
// letter ("1M" farad for "1m"), the ends of double, no number at all.
const std::vector<std::string> kCircuitTexts = {"230",
                                                "50",
                                                "40",
                                                "95.5m",
                                                "21.5u",
                                                "1m",
                                                "1M",
                                                "1k",
                                                "2.2k",
                                                "106.1u",
                                                "10n",
                                                "100p",
                                                "1\u00B5",
                                                "0.95",
                                                "0.5",
                                                "1",
                                                "0",
                                                "-0",
                                                "-40",
                                                "1e-40",
                                                "1e-300",
                                                "1e308",
                                                "-1e308",
                                                "1e40",
                                                "1e400",
                                                "nan",
                                                "NaN",
                                                "inf",
                                                "-inf",
                                                "\u221E",
                                                "-\u221E",
                                                "",
                                                " ",
                                                "abc",
                                                "1,5",
                                                "1k5",
                                                "M",
                                                "m",
                                                "\u00BD",
                                                "0x10",
                                                "100k",
                                                "10k",
                                                "0.1",
                                                "1e-37",
                                                "1e-45",
                                                "60u",
                                                "1e10",
                                                "9999999999",
                                                std::string(300, '9'),
                                                "0." + std::string(300, '0') + "1",
                                                "1e-3",
                                                "8",
                                                "8760",
                                                "0.25",
                                                "1e9",
                                                "\U0001F600"};

// The names a scene is saved under: plain, accented, with control characters, the
// longest there may be and one character longer.
const std::vector<std::string> kSceneNames = {"Motor",
                                              "A motor at -37\u00B0",
                                              "Tab\there",
                                              "Line\nbreak",
                                              "\u65E5\u672C",
                                              std::string(kLongestSceneName, 'x'),
                                              std::string(kLongestSceneName + 1, 'y'),
                                              "&1 && more"};

// A lesson with the circuit of `circuit` (JSON) in its second scene.
std::string LessonWithCircuit(const std::string& circuit) {
  // The raw strings need the delimiter j because the JSON holds texts such as "p(t)" and "v(t)",
  // whose bracket and quote would end a plain raw string. The circuit is pasted in unchecked,
  // which lets a caller build a faulty lesson, for example one with "R" given twice.
  return R"j({"format": "kelvane-lesson", "version": 1, "scenes": [
    {"name": "Unity", "phase": 0, "analysis": true, "cursors": true},
    {"name": "Circuit", "analysis": true, "energyShading": true, "traceNames": true,
     "predict": true, "predictHides": ["p(t)"], "circuit": )j" +
         circuit + R"j(},
    {"name": "Graphs", "phase": -60, "graphs": 8, "grid": "Dotted", "timePerDiv": "50 ms",
     "trigger": {"mode": "Normal", "source": "i(t)", "level": 0.5},
     "channels": {"v(t)": {"graph": 8, "colour": "#FF0000", "name": "u"}}}]})j";
}

class MonkeyWindowsTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the application is ready before SetUp makes any
  // form.
  static void SetUpTestSuite() { Application().Initialize(); }

  // The hooks are in place before the forms are made, so an error shown during construction is
  // recorded too. A fatal failure here keeps the test's body from running, but TearDown still
  // runs.
  void SetUp() override {
    apptest::BeginQuietPopups();
    // Messages are gathered in rules_, which the loop hands to BrokenRules after every action. The
    // loop does not clear them, unlike rules_.ran.
    Application().SetExceptionHook(
        [this](const std::string& message) { rules_.shownErrors.push_back(message); });
    // The file hook ignores its flag and gives chosenFile_ for opening and saving alike, so an
    // action must set chosenFile_ before it triggers the item. The second hook names the scene
    // with sceneName_ and chooses its place by the number of scenes: up to kMostScenes - 1 there
    // is room to append, and from kMostScenes on scene 0 is replaced.
    SetLessonDialogHooks([this](bool) { return chosenFile_; },
                         [this](const TLesson& existing) -> std::optional<TSceneSlot> {
                           // Appended, or in place of the first scene of a full lesson.
                           return TSceneSlot{sceneName_, existing.Scenes.size() < kMostScenes
                                                             ? std::nullopt
                                                             : std::optional<size_t>(0)};
                         },
                         [this](const QString& text) { messages_.push_back(text); });
    Application().SetTitle("Quenby Interface V1.0");
    form_ = std::make_unique<TKelvaneForm>();
    about_ = std::make_unique<TAboutBox>();
    form_->Show();
    // The run starts only when the window is really on screen, since the actions pick controls by
    // their visibility. On a timeout the assertion leaves SetUp before the recorder is set and the
    // lessons are written.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
    // Notes each event the graphs frame reports. The loop empties rules_.ran before every action,
    // so the rules see the events of one action only.
    form_->AnalogGraphsFrame->Recorder = [this](std::string_view event) {
      rules_.ran.emplace(event);
    };
    // Must stay last, or be followed by a check: a fatal failure inside WriteLessons returns from
    // that method only, not from SetUp.
    WriteLessons();
  }

  // Undoes SetUp, also after a SetUp that failed half way, hence the test of form_. The recorder
  // is cleared first so that nothing is recorded while the form is destroyed. The hooks go after
  // the forms, because they capture this test object and must not outlive it.
  void TearDown() override {
    if (form_) {
      form_->AnalogGraphsFrame->Recorder = nullptr;
    }
    about_.reset();
    form_.reset();
    SetLessonDialogHooks(nullptr, nullptr, nullptr);
    Application().SetExceptionHook(nullptr);
    apptest::EndQuietPopups();
  }

  // Good and bad lesson files in a folder of the test's own.
  void WriteLessons() {
    // Adds every file to goodFiles_, bad ones too; the list is split further down. The assertion
    // returns from the lambda only, so a file that cannot be opened is missing from the list while
    // the writing goes on. The QFile closes at the end of each call, so its text is on disk before
    // the lesson is read.
    const auto write = [this](const QString& name, const std::string& text) {
      QFile file(folder_.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(text.data(), static_cast<qint64>(text.size()));
      goodFiles_.push_back(file.fileName());
    };
    // Every good file reads, every bad one is refused.
    write("motor.json", LessonWithCircuit(R"j({"R": 40, "L": "95.5m", "correctPf": 0.95,
                                              "link": true})j"));
    write("megafarad.json", LessonWithCircuit(R"j({"R": 40, "L": "95.5m", "correctC": "1M",
                                                  "link": true})j"));
    write("extremes.json", LessonWithCircuit(R"j({"voltage": "100k", "frequency": "10k",
        "load": "parallel", "R": "1m", "L": null, "C": null, "hours": 8760, "price": 1e-4,
        "link": true})j"));
    write("tiny.json", LessonWithCircuit(R"j({"voltage": 1, "frequency": 0.1, "R": 1e300,
        "L": 1e-300, "C": 1e300, "price": 1e6, "link": false})j"));
    // One lesson from the lessons folder given at build time, so the run also opens a file that
    // the test did not write itself.
    goodFiles_.push_back(QStringLiteral(KELVANE_LESSONS_DIR "/power-factor.json"));
    // Marks where the good files end: 4 written and 1 from the lessons folder make 5. Whatever is
    // written below this line counts as bad, so a new good file belongs above it.
    const size_t good = goodFiles_.size();
    write("not-json.json", "{\"format\": ");
    write("twice.json", LessonWithCircuit(R"j({"R": 40, "R": 50})j"));
    // The name has 65,536 characters (1 << 16), while the JSON around it is well formed, so the
    // name alone is the reason to refuse the file.
    write("long-name.json", R"j({"format": "kelvane-lesson", "version": 1, "scenes": [
        {"name": ")j" + std::string(1 << 16, 'n') +
                                "\"}]}");
    write("bad-circuit.json", LessonWithCircuit(R"j({"R": null, "L": null})j"));
    write("bad-price.json", LessonWithCircuit(R"j({"R": 40, "price": 1e-40})j"));
    // Moves the tail behind the mark into badFiles_ and cuts it from goodFiles_. With 10 files and
    // a mark of 5, entries 5 to 9 become the bad ones and 0 to 4 stay.
    badFiles_.assign(goodFiles_.begin() + static_cast<std::ptrdiff_t>(good), goodFiles_.end());
    goodFiles_.resize(good);
    // Checks the sorting against the reader itself, without the menu. A file on the wrong side is
    // reported here by name of the check, rather than later as a fault of some random action.
    for (const QString& file : goodFiles_) {
      EXPECT_EQ(ReadLessonFile(QFile::encodeName(file).toStdString()).Error, "");
    }
    for (const QString& file : badFiles_) {
      EXPECT_NE(ReadLessonFile(QFile::encodeName(file).toStdString()).Error, "");
    }
    const QString pipe = folder_.filePath("pipe.json");
    // A plain open for reading waits on a pipe until somebody writes to it, and nobody does here.
    // A program that opened it that way would hang the run instead of reporting a fault.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = folder_.filePath("zero.json");
    // The link leads to a device whose data never ends, so reading up to the end of the file would
    // not finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // These four join after the direct check above, so they are first met through the menu. The
    // folder itself and a name that does not exist are among them.
    badFiles_.insert(badFiles_.end(),
                     {pipe, zero, folder_.path(), folder_.filePath("missing.json")});
  }

  // The program's windows that are shown, the main window first.
  std::vector<QWidget*> ShownWindows() const {
    // The main window is put in front without asking whether it is visible. OtherWindows relies on
    // this when it drops the first entry.
    std::vector<QWidget*> windows{form_->Widget()};
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // An open menu is a top-level widget for Qt as well, so it is left out here; otherwise it
      // could be resized or sent keys like a window.
      if (widget != form_->Widget() && widget->isVisible() &&
          qobject_cast<QMenu*>(widget) == nullptr && widget->isWindow()) {
        windows.push_back(widget);
      }
    }
    return windows;
  }

  // The additional windows that are shown.
  std::vector<QWidget*> OtherWindows() const {
    std::vector<QWidget*> windows = ShownWindows();
    // The list is never empty, because ShownWindows starts it with the main window.
    windows.erase(windows.begin());
    return windows;
  }

  // The items of a top menu and of its submenus that a user can choose.
  std::vector<QAction*> MenuItems(const QString& top) const {
    std::vector<QAction*> items;
    // A std::function rather than auto, since the lambda calls itself for submenus. A submenu
    // whose own entry is hidden or disabled is skipped with all its items, as a user could not
    // open it either.
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
      for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) {
          continue;
        }
        if (action->menu() != nullptr) {
          collect(action->menu());
        } else {
          items.push_back(action);
        }
      }
    };
    for (QAction* action : form_->Widget()->findChild<QMenuBar*>()->actions()) {
      // The text is compared with its ampersand, as QAction keeps it: "&View" matches and "View"
      // does not. A title that is not found gives an empty list.
      if (action->text() == top && action->menu() != nullptr && action->isVisible()) {
        collect(action->menu());
      }
    }
    return items;
  }

  // Finds only items that can be chosen at this moment: one that is disabled or hidden gives
  // nullptr, just like an unknown text. The text must include its ampersand and dots, and the
  // first match wins.
  QAction* MenuItem(const QString& top, const QString& text) const {
    for (QAction* action : MenuItems(top)) {
      if (action->text() == text) {
        return action;
      }
    }
    return nullptr;
  }

  // --- Actions: each returns what it did, for the report of a failed check. ---

  std::string ChooseViewItem(TDice& dice) {
    // The list is built anew each time, because earlier actions may have enabled or disabled
    // items. The dice need at least one entry to choose from.
    const std::vector<QAction*> items = MenuItems(QStringLiteral("&View"));
    QAction* item = dice.Of(items);
    item->trigger();
    return "View, " + item->text().toStdString();
  }

  std::string OpenLesson(TDice& dice) {
    const bool good = dice.Percent(60);
    chosenFile_ = good ? dice.Of(goodFiles_) : dice.Of(badFiles_);
    // Remembering the count tells this action's messages from older ones, since messages_ grows
    // over the whole run.
    const size_t messages = messages_.size();
    const std::optional<TLesson> before = form_->Lessons->Lesson();
    QAction* item = MenuItem(QStringLiteral("&File"), QStringLiteral("&Open Lesson..."));
    // The trigger runs the program's handler at once, and its file hook reads chosenFile_ during
    // this call. The messages can therefore be checked directly afterwards.
    item->trigger();
    if (good && messages_.size() != messages) {
      actionFaults_.push_back("a good lesson was refused: " + messages_.back().toStdString());
    }
    if (!good) {
      // One line that names the file; the open lesson stays.
      if (messages_.size() != messages + 1 || messages_.back().contains('\n') ||
          !messages_.back().startsWith(QDir(*chosenFile_).dirName() + ": ")) {
        actionFaults_.push_back("a bad lesson did not give one line naming the file");
      }
      if (form_->Lessons->Lesson().has_value() != before.has_value()) {
        actionFaults_.push_back("a refused lesson changed the open one");
      }
    }
    return "File, Open Lesson... " + QDir(*chosenFile_).dirName().toStdString() +
           (good ? "" : " (bad)");
  }

  std::string RecallScene(TDice& dice) {
    const std::vector<QAction*> items = MenuItems(QStringLiteral("&Lesson"));
    // Without an open lesson there may be nothing to choose; the action then does nothing but
    // still counts in the run.
    if (items.empty()) {
      return "no lesson open";
    }
    QAction* item = dice.Of(items);
    item->trigger();
    return "Lesson, " + item->text().toStdString();
  }

  std::string SaveLesson(TDice& dice) {
    // With only three names, later saves meet files written by earlier ones, so saving over an
    // existing lesson is exercised as well as making a new one.
    chosenFile_ = folder_.filePath(QStringLiteral("saved-%1.json").arg(dice.Below(3)));
    sceneName_ = dice.Of(kSceneNames);
    const size_t messages = messages_.size();
    MenuItem(QStringLiteral("&File"), QStringLiteral("Save &Lesson As..."))->trigger();
    const bool tooLong = SceneNameLength(sceneName_) > kLongestSceneName;
    // Expects a message exactly when the name is too long, so both mismatches are faults. In the
    // second text messages_.back() exists, because that branch is reached only when a message was
    // added.
    if (tooLong != (messages_.size() != messages)) {
      actionFaults_.push_back(tooLong
                                  ? "a name too long was saved"
                                  : "saving the scene failed: " + messages_.back().toStdString());
    }
    // The cut counts bytes, not characters. The names with multi-byte characters in kSceneNames
    // are shorter than 20 bytes, so none is cut inside a character; a longer one could be.
    return "File, Save Lesson As... " + QDir(*chosenFile_).dirName().toStdString() + " \"" +
           sceneName_.substr(0, 20) + "\"";
  }

  std::string TypeIntoWindow(TDice& dice) {
    std::vector<QLineEdit*> edits;
    // Gathers the edits of all additional windows, so a window with many edits is typed into more
    // often than one with few.
    for (QWidget* window : OtherWindows()) {
      for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->isVisible() && edit->isEnabled()) {
          edits.push_back(edit);
        }
      }
    }
    if (edits.empty()) {
      return "no edit shown";
    }
    QLineEdit* edit = dice.Of(edits);
    const std::string text = dice.Of(kCircuitTexts);
    edit->setFocus();
    // Selects the old text, so that the new one replaces it instead of being inserted.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty text has nothing to type, so the selection is deleted with a key instead.
    if (text.empty()) {
      QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
      // Sends the whole text in one key event. Characters such as the infinity sign or the emoji
      // have no key of their own, so the event carries the text with an unknown key.
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromStdString(text),
                          Qt::NoModifier);
    }
    return "type \"" + text.substr(0, 20) + "\" into " + edit->accessibleName().toStdString();
  }

  std::string UseControl(TDice& dice) {
    std::vector<QWidget*> controls;
    for (QWidget* window : OtherWindows()) {
      for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QComboBox*>(widget) != nullptr ||
                             qobject_cast<QAbstractButton*>(widget) != nullptr;
        if (control && widget->isVisible() && widget->isEnabled()) {
          controls.push_back(widget);
        }
      }
    }
    if (controls.empty()) {
      return "no control shown";
    }
    QWidget* control = dice.Of(controls);
    const std::string name = control->accessibleName().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      // The keys with which a closed combo box changes its selection, as a user's pick.
      static const std::vector<Qt::Key> keys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                                                Qt::Key_End};
      const Qt::Key key = dice.Of(keys);
      combo->setFocus();
      QTest::keyClick(combo, key);
      // Reads the combo box after the key, so the report shows the selection the key led to.
      return "key " + std::to_string(static_cast<int>(key)) + " on " + name + " -> " +
             combo->currentText().toStdString();
    }
    // Cannot be null: the list above holds only combo boxes and buttons, and the combo boxes have
    // returned already.
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (qobject_cast<QCheckBox*>(control) != nullptr) {
      // A check box reacts on its indicator and label only, while a click goes to the widget's
      // centre by default. In a wide check box with a short label that centre is empty space, so
      // the click goes near the left edge, where the indicator is in a left-to-right layout.
      QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(7, button->height() / 2));
    } else {
      QTest::mouseClick(button, Qt::LeftButton);
    }
    return "click " + button->text().toStdString() + " " + name;
  }

  std::string PressKeyInWindow(TDice& dice) {
    const std::vector<QWidget*> windows = OtherWindows();
    if (windows.empty()) {
      return "no other window shown";
    }
    static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_A, Qt::NoModifier},     {Qt::Key_B, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier},  {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Tab, Qt::NoModifier},   {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_F5, Qt::NoModifier}};
    QWidget* window = dice.Of(windows);
    const auto& [key, modifiers] = dice.Of(keys);
    // The key goes to the child that holds the window's focus, as with a real keyboard, and to the
    // window itself when no child has it.
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
    return "key " + std::to_string(static_cast<int>(key)) + " in " +
           window->windowTitle().toStdString();
  }

  std::string MoveTrackBar(TDice& dice) {
    static const std::vector<Qt::Key> keys = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                              Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
    // The keys go straight to the track bar's widget, whichever window is in front. The phase in
    // the report is read after the key.
    QTest::keyClick(form_->PhaseTrackBar->Widget(), dice.Of(keys));
    return "phase track bar -> " + std::to_string(form_->Phase());
  }

  std::string ResizeWindow(TDice& dice) {
    QWidget* window = dice.Of(ShownWindows());
    int width = 0;
    int height = 0;
    // Two of the four values take the exact ends, where layouts are most strained; the other two
    // take a size in between.
    switch (dice.Below(4)) {
      case 0:
        width = kSmallest.width();
        height = kSmallest.height();
        break;
      case 1:
        width = largest_.width();
        height = largest_.height();
        break;
      default:
        // The largest size can be set below the smallest one, and the range must not be reversed.
        // With a largest width of 160 the upper bound becomes max(200, 160) = 200, which leaves
        // 200 as the only width.
        width = dice.Between(kSmallest.width(), std::max(kSmallest.width(), largest_.width()));
        height = dice.Between(kSmallest.height(), std::max(kSmallest.height(), largest_.height()));
        break;
    }
    window->resize(width, height);
    // Reports the size asked for and the size reached, as a window's minimum or maximum size can
    // hold it back.
    return "resize " + window->windowTitle().toStdString() + " to " + std::to_string(width) +
           " x " + std::to_string(height) + " -> " + std::to_string(window->width()) + " x " +
           std::to_string(window->height());
  }

  std::string RandomAction(TDice& dice) {
    struct TWeighted {
      int weight;  // in thousandths
      std::function<std::string()> act;
    };
    // The weights add up to 1,000, the range of the roll below. Raising one means lowering
    // another, or the last entries lose part of their share. The lambdas refer to the dice and
    // this object, so the table must not outlive the call.
    const std::vector<TWeighted> actions = {
        {230, [&] { return ChooseViewItem(dice); }}, {200, [&] { return TypeIntoWindow(dice); }},
        {150, [&] { return UseControl(dice); }},     {60, [&] { return PressKeyInWindow(dice); }},
        {80, [&] { return MoveTrackBar(dice); }},    {90, [&] { return ResizeWindow(dice); }},
        {80, [&] { return OpenLesson(dice); }},      {90, [&] { return RecallScene(dice); }},
        {20, [&] { return SaveLesson(dice); }},
    };
    // Walks down the table, taking off each weight it passes. A roll of 500 becomes 270 after the
    // first entry and 70 after the second, which is below 150, so UseControl acts.
    int roll = dice.Below(1000);
    for (const TWeighted& action : actions) {
      if (roll < action.weight) {
        return action.act();
      }
      roll -= action.weight;
    }
    // Reached only if the weights add up to less than the roll's range; the last action then takes
    // the remainder.
    return actions.back().act();
  }

  // Members are destroyed in reverse order, so rules_ and messages_ would go before the form that
  // reports to them. TearDown therefore resets the form while they still exist.
  std::unique_ptr<TKelvaneForm> form_;
  std::unique_ptr<TAboutBox> about_;
  apptest::TRuleState rules_;
  QSize largest_ = apptest::LargestSize(kLargest);
  // Removed with its contents when the test object is destroyed, including the saved lessons, the
  // pipe and the link.
  QTemporaryDir folder_;
  std::vector<QString> goodFiles_;
  std::vector<QString> badFiles_;
  std::optional<QString> chosenFile_;
  std::string sceneName_;
  std::vector<QString> messages_;
  // Faults seen by the current action only; the loop clears them before each one.
  std::vector<std::string> actionFaults_;
};

TEST_F(MonkeyWindowsTest, RandomActionsOverTheWindowsKeepTheRules) {
  const uint64_t seed = EnvNumber("KELVANE_MONKEY_SEED", kDefaultSeed);
  const uint64_t actions = EnvNumber("KELVANE_MONKEY_ACTIONS", kDefaultActions);
  std::cout << "monkey windows: seed " << seed << ", " << actions << " actions, windows up to "
            << largest_.width() << " x " << largest_.height() << "\n";
  TDice dice(seed);
  apptest::TRecentActions recent;
  const auto start = std::chrono::steady_clock::now();

  // Checked before any action, so that a rule already broken by the start is not blamed on the
  // first action.
  ASSERT_TRUE(apptest::BrokenRules(*form_, rules_).empty()) << "the rules do not hold at start";
  for (uint64_t i = 0; i < actions; ++i) {
    rules_.ran.clear();
    actionFaults_.clear();
    std::string what;
    try {
      what = RandomAction(dice);
      // Runs the queued work and repaints of the action before the rules are checked. It stands
      // inside the try, so a standard exception that comes out of here is recorded too, with the
      // action's text already in place.
      QApplication::processEvents();
    } catch (const std::exception& e) {
      actionFaults_.push_back(std::string("an exception reached the user's action: ") + e.what());
    }
    // A recalled scene or a phase set by the circuit may leave the Graph tab's box on
    // another channel than its own (see MonkeyTest's note on moves from the Graph tab).
    rules_.listsFollowGraphIndex = false;
    // Added before the check, so that the report's list of recent actions includes the one that
    // failed.
    recent.Add(i, what);
    std::vector<std::string> broken = apptest::BrokenRules(*form_, rules_);
    const std::vector<std::string> windows = apptest::BrokenWindowRules(*form_);
    broken.insert(broken.end(), windows.begin(), windows.end());
    broken.insert(broken.end(), actionFaults_.begin(), actionFaults_.end());
    if (!broken.empty()) {
      // Ends the test at the first failure, since later ones could be mere consequences. The count
      // starts at 0: a failure at action 41 is the 42nd, so 42 actions replay it.
      FAIL() << apptest::BrokenRulesReport(seed, i, what, broken, recent);
    }
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "monkey windows: " << actions << " actions in " << seconds << " s\n";
}

}  // namespace
