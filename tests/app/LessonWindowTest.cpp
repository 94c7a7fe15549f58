// Lessons in the main window: a recalled scene against the same settings made through
// the controls by hand, the Lesson menu and its keys, a bad file that changes nothing,
// and saving the window's settings as a scene.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LessonMenu.h"
#include "app/LessonScene.h"
#include "app/MainForm.h"
#include "app/PredictMenu.h"
#include "app/SafeSave.h"
#include "app/ShownMainWindow.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "app/windows/CursorsForm.h"
#include "lesson/Lesson.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"

namespace {

using frame_test::ClickWidget;
using frame_test::PickItem;
using frame_test::PressKey;

// Away from the start-up values on every tab; the level needs a mode with the level
// panel, so a user stops the trigger first.
TScene TeachingScene() {
  TScene scene = StartupScene("Motor");
  scene.Phase = -37;
  scene.GraphCount = 4;
  scene.Channels[chReactivePart].GraphIndex = 3;
  scene.GridStyle = gsSolid;
  scene.Channels[chCurrent].ScaleIndex = 8;
  scene.Channels[chCurrent].Position = 0.3;
  scene.Channels[chCurrent].Name = "I";
  scene.Channels[chCurrent].Color = clLime;
  scene.Channels[chAverage].Display = false;
  scene.TimePerDivItem = 4;
  scene.TriggerSource = chCurrent;
  scene.TriggerSlope = slNegative;
  scene.TriggerLevel = 0.2;
  scene.TriggerMarker = false;
  scene.TriggerMode = tmNormal;
  scene.Analysis = true;
  return scene;
}

// A user types over an edit's whole text by pasting it: one change.
void Paste(TEdit* edit, const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  PressKey(edit, Qt::Key_A, Qt::ControlModifier);
  PressKey(edit, Qt::Key_V, Qt::ControlModifier);
}

// TeachingScene made through the controls, in the order a user works through the tabs.
void SetByHand(TKelvaneForm& form) {
  TGraphsFrame& frame = *form.AnalogGraphsFrame;
  PickItem(frame.NbGraphsComboBox, 3);
  PickItem(frame.GraphChannelComboBox, chReactivePart);
  PickItem(frame.DstGraphComboBox, 3);
  PickItem(frame.GridStyleComboBox, 2);
  PickItem(frame.VerticalChannelComboBox, chCurrent);
  PickItem(frame.VerticalScaleComboBox, 8);
  Paste(frame.VerticalPositionEdit, "0.3");
  Paste(frame.VerticalNameEdit, "I");
  TColorDialog::SetExecuteHook([](TColor) -> std::optional<TColor> { return clLime; });
  ClickWidget(frame.VerticalColorPanel);
  TColorDialog::SetExecuteHook(nullptr);
  PickItem(frame.VerticalChannelComboBox, chAverage);
  ClickWidget(frame.VerticalDisplayChannelCheckBox);
  PickItem(frame.TimebaseTimePerDivComboBox, 4);
  PickItem(frame.TriggerChannelComboBox, chCurrent);
  PickItem(frame.TriggerSlopeComboBox, 1);
  frame.TriggerModeRadioGroup->SetItemIndex(tmStop);
  Paste(frame.TriggerLevelEdit, "0.2");
  ClickWidget(frame.TriggerShowCheckBox);
  frame.TriggerModeRadioGroup->SetItemIndex(tmNormal);
  form.SetPhase(-37);
  form.ViewItem<TAnalysisForm>()->Click();
}

struct TSeen {
  std::vector<std::vector<uint32_t>> Bitmaps;
  std::vector<std::string> Texts;
  std::vector<std::string> Events;
};

void Look(const TKelvaneForm& form, TSeen& seen) {
  const TGraphsFrame& frame = *form.AnalogGraphsFrame;
  for (int g = 0; g < frame.Graphs.Count(); ++g) {
    const TBitmap& bitmap = frame.Graph(g)->Image->Bitmap();
    seen.Bitmaps.emplace_back(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount());
  }
  seen.Texts = {form.PhaseLabel->Caption(),
                frame.VerticalPositionEdit->Text(),
                frame.VerticalNameEdit->Text(),
                frame.TriggerLevelEdit->Text(),
                frame.AutoRollLabel->Caption(),
                std::to_string(frame.VerticalChannelComboBox->ItemIndex()),
                std::to_string(frame.GraphChannelComboBox->ItemIndex()),
                std::to_string(frame.TriggerModeRadioGroup->ItemIndex())};
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    const TAnalogChannel* channel = frame.Channel(i);
    seen.Texts.push_back(channel->NameLabel->Caption() + " " + channel->ValueLabel->Caption());
  }
}

class LessonWindow : public apptest::ShownMainWindowTest {
 protected:
  void SetUp() override {
    apptest::ShownMainWindowTest::SetUp();
    SetLessonDialogHooks({}, {}, [this](const QString& text) { messages_.push_back(text); });
  }
  void TearDown() override {
    SetLessonDialogHooks({}, {}, {});
    apptest::ShownMainWindowTest::TearDown();
  }
  QString Write(const TLesson& lesson, const QString& name = "lesson.json") {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(SaveText(path, LessonJson(lesson)).isEmpty());
    return path;
  }
  TLessonMenu& Lessons() { return *form_->Lessons; }

  QTemporaryDir dir_;
  std::vector<QString> messages_;
};

TEST_F(LessonWindow, ARecalledSceneIsTheSameAsSettingsMadeByHand) {
  TLesson lesson;
  lesson.Scenes = {StartupScene("Start"), TeachingScene()};
  ASSERT_TRUE(Lessons().Open(Write(lesson)));
  TSeen recalled;
  Frame().Recorder = [&recalled](std::string_view event) { recalled.Events.emplace_back(event); };
  Lessons().SceneItems[1]->Click();
  Frame().Recorder = nullptr;
  Look(*form_, recalled);
  EXPECT_TRUE(form_->Window<TAnalysisForm>() && form_->Window<TAnalysisForm>()->Visible());
  EXPECT_TRUE(CaptureScene(*form_, "Motor") == TeachingScene());

  // A second window, set by hand.
  auto byHand = std::make_unique<TKelvaneForm>();
  byHand->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(byHand->Widget()));
  TSeen seen;
  byHand->AnalogGraphsFrame->Recorder = [&seen](std::string_view event) {
    seen.Events.emplace_back(event);
  };
  SetByHand(*byHand);
  byHand->AnalogGraphsFrame->Recorder = nullptr;
  Look(*byHand, seen);
  EXPECT_TRUE(CaptureScene(*byHand, "Motor") == TeachingScene());

  EXPECT_EQ(recalled.Events, seen.Events);
  EXPECT_EQ(recalled.Texts, seen.Texts);
  ASSERT_EQ(recalled.Bitmaps.size(), seen.Bitmaps.size());
  for (size_t g = 0; g < seen.Bitmaps.size(); ++g) {
    EXPECT_TRUE(recalled.Bitmaps[g] == seen.Bitmaps[g]) << "graph " << g + 1;
  }

  // Recalling the start-up scene brings the start-up graphs back, and recalling a scene
  // that stands already changes nothing.
  Lessons().SceneItems[0]->Click();
  EXPECT_TRUE(CaptureScene(*form_, "Start") == StartupScene("Start"));
  int events = 0;
  Frame().Recorder = [&events](std::string_view) { ++events; };
  Lessons().SceneItems[0]->Click();
  Frame().Recorder = nullptr;
  EXPECT_EQ(events, 0);
  byHand.reset();
}

// A scene's views: the energy shading, the trace names and the cursors come on as their
// menu items turn them on, with the check marks, and go off again with a scene that
// does not name them; a saved scene names only those that are on.
TEST_F(LessonWindow, ASceneTurnsItsViewsOnAndOff) {
  TScene views = StartupScene("Views");
  views.EnergyShading = true;
  views.TraceNames = true;
  views.Cursors = true;
  TLesson lesson;
  lesson.Scenes = {StartupScene("Start"), views};
  ASSERT_TRUE(Lessons().Open(Write(lesson)));
  Lessons().SceneItems[1]->Click();
  EXPECT_TRUE(Frame().EnergyShading());
  EXPECT_TRUE(Frame().TraceNames());
  EXPECT_TRUE(form_->ViewEnergyShading->Checked());
  EXPECT_TRUE(form_->ViewTraceNames->Checked());
  EXPECT_TRUE(form_->ViewItem<TCursorsForm>()->Checked());
  EXPECT_TRUE(CaptureScene(*form_, "Views") == views);

  Lessons().SceneItems[0]->Click();
  EXPECT_FALSE(Frame().EnergyShading());
  EXPECT_FALSE(Frame().TraceNames());
  EXPECT_FALSE(form_->ViewEnergyShading->Checked());
  EXPECT_FALSE(form_->ViewItem<TCursorsForm>()->Checked());
  EXPECT_TRUE(CaptureScene(*form_, "Start") == StartupScene("Start"));
}

TEST_F(LessonWindow, TheLessonMenuListsTheScenesAndItsKeysRecallThem) {
  // Unused, the menu bar holds no Lesson menu.
  ASSERT_NE(Lessons().LessonMenu->Action(), nullptr);
  EXPECT_FALSE(Lessons().LessonMenu->Action()->isVisible());
  EXPECT_EQ(Lessons().FileOpenLesson->ShortCut(), "Ctrl+O");

  TScene second = StartupScene("A & B");
  second.Phase = 45;
  TLesson lesson;
  lesson.Scenes = {StartupScene("Start"), second};
  ASSERT_TRUE(Lessons().Open(Write(lesson)));
  EXPECT_TRUE(Lessons().LessonMenu->Action()->isVisible());
  EXPECT_EQ(Lessons().SceneItems[0]->Action()->text(), "&1 Start");
  EXPECT_EQ(Lessons().SceneItems[1]->Action()->text(), "&2 A && B");
  EXPECT_TRUE(Lessons().SceneItems[1]->Action()->isVisible());
  EXPECT_FALSE(Lessons().SceneItems[2]->Action()->isVisible());

  form_->Widget()->activateWindow();
  QTest::keyClick(form_->Widget(), Qt::Key_2, Qt::AltModifier);
  QTRY_COMPARE(form_->Phase(), 45);
  QTest::keyClick(form_->Widget(), Qt::Key_1, Qt::AltModifier);
  QTRY_COMPARE(form_->Phase(), 0);
  // No third scene: the key does nothing.
  form_->SetPhase(10);
  QTest::keyClick(form_->Widget(), Qt::Key_3, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_EQ(form_->Phase(), 10);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LessonWindow, TheExampleLessonOpensTheCircuitWindowWithItsCorrection) {
  ASSERT_TRUE(Lessons().Open(KELVANE_LESSONS_DIR "/power-factor.json"));
  Lessons().Recall(2);
  ASSERT_TRUE(form_->Window<TCircuitForm>());
  EXPECT_TRUE(form_->Window<TCircuitForm>()->Visible());
  EXPECT_TRUE(form_->Window<TCircuitForm>()->LinkOn());
  const TCircuit& circuit = form_->Window<TCircuitForm>()->Model().Circuit();
  EXPECT_EQ(circuit.Correction.Kind, TCorrectionKind::ckPowerFactor);
  EXPECT_EQ(circuit.Correction.Value, 0.95);
  EXPECT_EQ(circuit.Load.Inductance, std::optional<double>(0.0955));
  EXPECT_FALSE(circuit.Load.Capacitance);
  EXPECT_EQ(form_->Phase(), -18);
  EXPECT_TRUE(form_->Window<TAnalysisForm>() && form_->Window<TAnalysisForm>()->Visible());
  // The scene taken from the window is the file's scene.
  EXPECT_TRUE(CaptureScene(*form_, "After correction") == Lessons().Lesson()->Scenes.at(2));

  // The scene before it closes the Circuit window again, and asks for a prediction of
  // the power: Predict on, p(t) left out; taken again, it is the file's scene.
  Lessons().Recall(1);
  EXPECT_FALSE(form_->Window<TCircuitForm>()->Visible());
  EXPECT_EQ(form_->Phase(), -37);
  EXPECT_TRUE(form_->Predict->On());
  EXPECT_EQ(form_->Predict->HiddenChannels(), std::vector<int32_t>{chPower});
  EXPECT_TRUE(form_->Window<TAnalysisForm>()->Withheld());
  EXPECT_TRUE(CaptureScene(*form_, "A motor at -37\u00B0") == Lessons().Lesson()->Scenes.at(1));
  EXPECT_TRUE(messages_.empty());
}

// A scene whose circuit sets the phase stands at the circuit's phase, as its figures
// from the command line do, whatever its "phase" says and however the window stood
// before: also when it is recalled again with the link on.
TEST_F(LessonWindow, ALinkedCircuitSetsThePhaseOfItsScene) {
  TScene scene = StartupScene("Linked");
  scene.Phase = 20;
  scene.Circuit = StartupCircuitScene();
  scene.Circuit->Link = true;
  TCircuitResults results;
  ASSERT_TRUE(SolveCircuit(scene.Circuit->Circuit, results));
  const int32_t phase = SliderPhase(results);
  ASSERT_NE(phase, scene.Phase);
  for (int time = 1; time <= 2; ++time) {
    RecallScene(*form_, scene);
    ASSERT_TRUE(form_->Window<TCircuitForm>());
    EXPECT_TRUE(form_->Window<TCircuitForm>()->LinkOn()) << "recall " << time;
    EXPECT_EQ(form_->Phase(), phase) << "recall " << time;
  }
}

// A scene's name longer than a lesson holds is refused with a message, and no file is
// written that no reader would take; the longest name is saved and reads back.
TEST_F(LessonWindow, ASceneNameTooLongIsNotSaved) {
  QTemporaryDir dir;
  const QString path = dir.filePath("names.json");
  EXPECT_FALSE(Lessons().SaveAs(path, {std::string(kLongestSceneName + 1, 'x'), std::nullopt}));
  EXPECT_FALSE(QFile::exists(path));
  ASSERT_EQ(messages_.size(), 1U);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("longer than 80 characters")));
  EXPECT_TRUE(Lessons().SaveAs(path, {std::string(kLongestSceneName, 'x'), std::nullopt}));
  EXPECT_EQ(ReadLessonFile(QFile::encodeName(path).toStdString()).Error, "");
}

TEST_F(LessonWindow, ABadFileIsNamedAndChangesNothing) {
  TLesson lesson;
  lesson.Scenes = {StartupScene("Start")};
  ASSERT_TRUE(Lessons().Open(Write(lesson)));
  form_->SetPhase(20);
  const QString bad = dir_.filePath("bad.json");
  ASSERT_TRUE(SaveText(bad, R"({"format": "kelvane-lesson", "version": 1,
                               "scenes": [{"name": "Motor", "phase": 120}]})")
                  .isEmpty());
  EXPECT_FALSE(Lessons().Open(bad));
  ASSERT_EQ(messages_.size(), 1U);
  EXPECT_EQ(messages_[0].toStdString(),
            "bad.json: scene 1 \"Motor\": \"phase\": 120 is out of range -90 to 90");
  // The lesson open before stays, and so does the window.
  ASSERT_TRUE(Lessons().Lesson());
  EXPECT_EQ(Lessons().Lesson()->Scenes.at(0).Name, "Start");
  EXPECT_EQ(form_->Phase(), 20);
}

TEST_F(LessonWindow, SavesTheWindowAsANewAppendedOrReplacingScene) {
  const QString path = dir_.filePath("saved.json");
  form_->SetPhase(-20);
  PickItem(Frame().GridStyleComboBox, 1);
  ASSERT_TRUE(Lessons().SaveAs(path, {"First", std::nullopt}));
  form_->SetPhase(30);
  ASSERT_TRUE(Lessons().SaveAs(path, {"Second", std::nullopt}));
  form_->SetPhase(-60);
  ASSERT_TRUE(Lessons().SaveAs(path, {"First again", 0}));

  const TLessonRead read = ReadLessonFile(path.toStdString());
  ASSERT_TRUE(read.Lesson) << read.Error;
  ASSERT_EQ(read.Lesson->Scenes.size(), 2U);
  EXPECT_TRUE(read.Lesson->Scenes[0] == CaptureScene(*form_, "First again"));
  EXPECT_EQ(read.Lesson->Scenes[1].Name, "Second");
  EXPECT_EQ(read.Lesson->Scenes[1].Phase, 30);
  EXPECT_EQ(read.Lesson->Scenes[1].GridStyle, gsDotted);
  EXPECT_EQ(Lessons().SceneItems[1]->Action()->text(), "&2 Second");

  // Recalling the saved scene sets the window back.
  Lessons().Recall(1);
  EXPECT_EQ(form_->Phase(), 30);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
