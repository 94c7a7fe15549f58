// Predict, then reveal: the View menu's items and Reveal's key, the numbers and pictures
// the windows withhold (shown "?", read "hidden until revealed", copied as "?"), the
// traces left out of their graphs with every other pixel as before, a phase move that
// keeps everything withheld, Reveal giving back the very pixels, texts and events of a
// run without Predict, and a lesson scene's "predict" and "predictHides" recalled and
// captured.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/Legend.h"
#include "app/AppTestSupport.h"
#include "app/LessonScene.h"
#include "app/MainForm.h"
#include "app/PredictMenu.h"
#include "app/ShownMainWindow.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "app/windows/CursorsForm.h"
#include "lesson/Lesson.h"
#include "platform/controls/LiveText.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"
#include "support/BitmapHash.h"

namespace {

std::string NameOf(const TControl* control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control->Widget());
  return face == nullptr ? "(none)" : face->text(QAccessible::Name).toStdString();
}

// Pixels of `color` on the graph's bitmap.
int64_t PixelsOf(const TMyGraph& graph, TColor color) {
  const TBitmap& bitmap = graph.Image->Bitmap();
  int64_t count = 0;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    const uint32_t* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      count += PixelColor(row[x]) == color ? 1 : 0;
    }
  }
  return count;
}

std::array<bool, kChannelCount> Only(std::initializer_list<int> channels) {
  std::array<bool, kChannelCount> hides{};
  for (const int channel : channels) {
    hides.at(static_cast<size_t>(channel)) = true;
  }
  return hides;
}

class PredictTest : public apptest::ShownMainWindowTest {
 protected:
  TPredictMenu& Predict() { return *form_->Predict; }

  void OpenWindows() {
    form_->ViewItem<TAnalysisForm>()->Action()->trigger();
    form_->ViewItem<TCircuitForm>()->Click();
    ASSERT_NE(form_->Window<TAnalysisForm>(), nullptr);
    ASSERT_NE(form_->Window<TCircuitForm>(), nullptr);
  }

  // Every text and spoken name of both windows' numbers, the copied table, and the hashes
  // of their pictures drawn for the present state.
  std::vector<std::string> WindowTexts() {
    TAnalysisForm& a = *form_->Window<TAnalysisForm>();
    TCircuitForm& c = *form_->Window<TCircuitForm>();
    std::vector<std::string> texts;
    const auto take = [&texts](const TLiveText* label) {
      texts.push_back(label->Caption());
      texts.push_back(NameOf(label));
    };
    for (size_t row = 0; row < vrCount; ++row) {
      take(a.ExactLabels[row]);
      take(a.MeasuredLabels[row]);
    }
    for (size_t row = 0; row < TAnalysisForm::erCount; ++row) {
      take(a.EnergyExactLabels[row]);
      take(a.EnergyMeasuredLabels[row]);
    }
    for (const TLiveText* value : c.ResultValues) {
      take(value);
    }
    take(c.ScaleLabel);
    texts.push_back(a.ValuesText());
    a.DrawPictures();
    c.DrawPictures();
    for (const TImage* image :
         {a.PhasorImage, a.TriangleImage, c.ImpedanceImage, c.PowerImage, c.CorrectedImage}) {
      texts.push_back(std::to_string(BitmapHash(image->Bitmap())));
    }
    return texts;
  }
};

// View lists "Pre&dict" and "&Reveal" (F5, a key no other item has) and the "Predict
// &Hides" submenu of the seven channels below the other views, before the separator of
// "Apply Settings at Once"; Reveal is enabled only while predicting, and its key reveals.
TEST_F(PredictTest, ViewMenuHasPredictRevealAndTheirKey) {
  const QAction* view = nullptr;
  for (QAction* top : form_->Widget()->findChild<QMenuBar*>()->actions()) {
    view = top->text() == "&View" ? top : view;
  }
  ASSERT_NE(view, nullptr);
  QStringList texts;
  for (const QAction* action : view->menu()->actions()) {
    texts << (action->isSeparator() ? "-" : action->text());
  }
  EXPECT_EQ(texts.join("|").toStdString(),
            "&Power Analysis|&Circuit|C&ursors|&Energy Shading|Trace &Names|"
            "Colour-&blind-safe colours|Pre&dict|&Reveal|Predict &Hides|Pre&sentation|"
            "Arrange &Windows|-|"
            "&Apply Settings at Once");
  QAction* predict = apptest::MenuAction(*form_, "&View", "Pre&dict");
  QAction* reveal = apptest::MenuAction(*form_, "&View", "&Reveal");
  QAction* hides = apptest::MenuAction(*form_, "&View", "Predict &Hides");
  ASSERT_TRUE(predict && reveal && hides && hides->menu());
  EXPECT_TRUE(predict->isCheckable());
  EXPECT_FALSE(predict->isChecked());
  EXPECT_EQ(reveal->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_FALSE(reveal->isEnabled());
  ASSERT_EQ(hides->menu()->actions().size(), kChannelCount);
  for (int i = 0; i < kChannelCount; ++i) {
    const QAction* item = hides->menu()->actions().at(i);
    EXPECT_EQ(item->text().toStdString(), ChannelSettings.at(static_cast<size_t>(i)).Name);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
  }
  int withF5 = 0;
  for (const QAction* action : form_->Widget()->findChildren<QAction*>()) {
    withF5 += action->shortcut() == QKeySequence(Qt::Key_F5) ? 1 : 0;
  }
  EXPECT_EQ(withF5, 1);

  form_->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
  // F5 without Predict does nothing.
  QTest::keyClick(form_->Widget(), Qt::Key_F5);
  EXPECT_FALSE(Predict().On());
  predict->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(Predict().On());
  EXPECT_TRUE(predict->isChecked());
  EXPECT_TRUE(reveal->isEnabled());
  hides->menu()->actions().at(chCurrent)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Predict().HiddenChannels(), std::vector<int32_t>{chCurrent});
  EXPECT_TRUE(hides->menu()->actions().at(chCurrent)->isChecked());
  QTest::keyClick(form_->Widget(), Qt::Key_F5);
  QApplication::processEvents();
  EXPECT_FALSE(Predict().On());
  EXPECT_FALSE(predict->isChecked());
  EXPECT_FALSE(reveal->isEnabled());
  EXPECT_TRUE(Frame().LeftOutTraces().empty());
}

// Every number of both windows shows "?" and reads its row and column "hidden until
// revealed", at the phase Predict came on and after a move; the copied table holds "?"
// for every number, and the pictures are the same "?" drawing at any phase.
TEST_F(PredictTest, WithheldNumbersShowAQuestionMarkAndReadAsHidden) {
  form_->SetPhase(-60);
  form_->ViewEnergyShading->Click();
  OpenWindows();
  TAnalysisForm& a = *form_->Window<TAnalysisForm>();
  TCircuitForm& c = *form_->Window<TCircuitForm>();
  a.DrawPictures();
  const uint64_t shownPhasors = BitmapHash(a.PhasorImage->Bitmap());
  Predict().SetOn(true);
  struct SpokenCase {
    const TControl* control;
    const char* name;
  };
  const SpokenCase cases[] = {
      {a.ExactLabels[vrActive], "Active power P, exact, hidden until revealed"},
      {a.MeasuredLabels[vrPowerFactor], "Power factor, measured, hidden until revealed"},
      {a.MeasuredLabels[vrPhase], "Phase \u03C6, measured, hidden until revealed"},
      {a.EnergyExactLabels[TAnalysisForm::erNet],
       "Net energy per cycle, exact, hidden until revealed"},
      {a.EnergyMeasuredLabels[TAnalysisForm::erReturned],
       "Energy returned per cycle, measured, hidden until revealed"},
      {c.ResultValues[0], "Supply voltage V (rms), result, hidden until revealed"},
      {c.ScaleLabel, "What the graphs show, hidden until revealed"},
  };
  std::vector<uint64_t> pictures;
  for (const int phase : {-60, -30}) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    form_->SetPhase(phase);
    for (const SpokenCase& s : cases) {
      EXPECT_EQ(NameOf(s.control), s.name);
    }
    for (size_t row = 0; row < vrCount; ++row) {
      EXPECT_EQ(a.ExactLabels[row]->Caption(), "?");
      EXPECT_EQ(a.MeasuredLabels[row]->Caption(), "?");
    }
    for (size_t row = 0; row < TAnalysisForm::erCount; ++row) {
      EXPECT_EQ(a.EnergyExactLabels[row]->Caption(), "?");
      EXPECT_EQ(a.EnergyMeasuredLabels[row]->Caption(), "?");
    }
    int results = 0;
    for (const TLiveText* value : c.ResultValues) {
      if (value->Widget()->isVisibleTo(c.Widget())) {
        EXPECT_EQ(value->Caption(), "?");
        ++results;
      }
    }
    EXPECT_GE(results, 20);  // the start-up circuit's lines
    a.CopyValues();
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(vrCount) + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QStringList cells = lines[i].split('\t');
      ASSERT_EQ(cells.size(), 4);
      EXPECT_EQ(cells[2], "?");
      EXPECT_EQ(cells[3], "?");
    }
    a.DrawPictures();
    pictures.push_back(BitmapHash(a.PhasorImage->Bitmap()));
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_NE(pictures[0], shownPhasors);
}

// A hidden trace is missing from its graph, on which nothing else changes but the pixels
// it covered; the other graphs keep every pixel. Its name at the trace's end goes with it
// (no pixel of its colour is left), and with Energy Shading p(t) takes its shading along:
// its graph is as without the shading.
TEST_F(PredictTest, AHiddenTraceIsLeftOutOfItsGraphAlone) {
  struct TraceCase {
    int channel;
    int graph;
    bool shading;
    bool names;
  };
  for (const TraceCase& t :
       {TraceCase{chCurrent, 0, false, false}, TraceCase{chCurrent, 0, false, true},
        TraceCase{chPower, 1, true, false}, TraceCase{chActivePart, 2, false, false}}) {
    SCOPED_TRACE(ChannelSettings.at(static_cast<size_t>(t.channel)).Name +
                 (t.shading ? " shaded" : "") + (t.names ? " named" : ""));
    form_->SetPhase(-60);
    const std::vector<uint64_t> plain = apptest::GraphBitmapHashes(Frame());
    Frame().SetTraceNames(t.names);
    Frame().SetEnergyShading(t.shading);
    const std::vector<uint64_t> before = apptest::GraphBitmapHashes(Frame());
    const TColor color = Frame().Channel(t.channel)->Color;
    ASSERT_GT(PixelsOf(*Frame().Graph(t.graph), color), 0);
    // The mouse's readout names the channel while its trace shows, and not while hidden.
    const std::string named =
        "\n" + ChannelSettings.at(static_cast<size_t>(t.channel)).Name + " = ";
    EXPECT_NE(GraphHoverText(*Frame().Graph(t.graph), 100).find(named), std::string::npos);

    Predict().SetHides(Only({t.channel}));
    EXPECT_EQ(apptest::GraphBitmapHashes(Frame()), before);  // chosen, not yet predicting
    Predict().SetOn(true);
    const std::vector<uint64_t> hidden = apptest::GraphBitmapHashes(Frame());
    for (int g = 0; g < Frame().Graphs.Count(); ++g) {
      EXPECT_EQ(hidden[static_cast<size_t>(g)] == before[static_cast<size_t>(g)], g != t.graph)
          << "graph " << g + 1;
    }
    EXPECT_EQ(PixelsOf(*Frame().Graph(t.graph), color), 0);
    EXPECT_EQ(GraphHoverText(*Frame().Graph(t.graph), 100).find(named), std::string::npos);
    if (t.shading) {
      Frame().SetEnergyShading(false);
      EXPECT_EQ(apptest::GraphBitmapHashes(Frame()), hidden);
    }
    Predict().Reveal();
    Predict().SetHides({});
    Frame().SetEnergyShading(false);
    Frame().SetTraceNames(false);
    EXPECT_EQ(apptest::GraphBitmapHashes(Frame()), plain);
  }
}

// Predict on with two traces hidden, the phase moved while hidden, then Reveal: the
// graphs, the readout and the recorded events of a sweep, and every text, name and
// picture of both windows, are those of the run that never predicted.
TEST_F(PredictTest, RevealGivesBackWhatARunWithoutPredictShows) {
  form_->ViewEnergyShading->Click();
  form_->ViewTraceNames->Click();
  OpenWindows();
  form_->SetPhase(-30);
  const std::vector<std::string> untouchedTexts = WindowTexts();
  const apptest::Observed untouched = apptest::Sweep(*form_);

  form_->SetPhase(-60);
  Predict().SetHides(Only({chCurrent, chPower}));
  Predict().SetOn(true);
  form_->SetPhase(-30);
  EXPECT_EQ(PixelsOf(*Frame().Graph(0), Frame().Channel(chCurrent)->Color), 0);
  EXPECT_NE(WindowTexts(), untouchedTexts);
  Predict().Reveal();
  EXPECT_EQ(WindowTexts(), untouchedTexts);
  const apptest::Observed revealed = apptest::Sweep(*form_);
  EXPECT_EQ(revealed.Bitmaps, untouched.Bitmaps);
  EXPECT_EQ(revealed.Readouts, untouched.Readouts);
  EXPECT_EQ(revealed.Events, untouched.Events);
}

// The Cursors window keeps a hidden trace's values to itself while predicting, the
// others' stay, and Reveal brings them back.
TEST_F(PredictTest, CursorsWindowWithholdsTheHiddenTracesValues) {
  form_->SetPhase(-60);
  form_->ViewItem<TCursorsForm>()->Action()->trigger();
  ASSERT_NE(form_->Window<TCursorsForm>(), nullptr);
  const TCursorsForm& cursors = *form_->Window<TCursorsForm>();
  // v(t) and i(t) are the first two shown channels, in the first two channel rows.
  const auto value = [&cursors](int channelRow) {
    return cursors
        .Values[static_cast<size_t>(TCursorsForm::kFirstChannelRow + channelRow)][TCursorsForm::coA]
        ->Caption();
  };
  const std::string voltage = value(0);
  const std::string current = value(1);
  ASSERT_NE(current, "?");

  Predict().SetHides(Only({chCurrent}));
  Predict().SetOn(true);
  EXPECT_EQ(value(0), voltage);
  EXPECT_EQ(value(1), "?");
  Predict().Reveal();
  EXPECT_EQ(value(1), current);
}

// A scene's "predict" turns Predict on or off with the scene's hidden traces; a scene
// without it is one without Predict, as at start. A scene taken while predicting stores
// both.
TEST_F(PredictTest, LessonScenesRecallAndCapturePredict) {
  const TLessonRead read = ParseLesson("predict.json", R"j({"format": "kelvane-lesson",
      "version": 1, "scenes": [
        {"name": "Guess", "analysis": true, "predict": true, "predictHides": ["i(t)"]},
        {"name": "Same", "analysis": true},
        {"name": "Shown", "analysis": true, "predict": false},
        {"name": "Numbers only", "analysis": true, "predict": true}]})j");
  ASSERT_EQ(read.Error, "");
  ASSERT_TRUE(read.Lesson);
  struct RecallCase {
    bool on;
    std::vector<int32_t> hides;
  };
  const RecallCase expected[] = {{true, {chCurrent}}, {false, {}}, {false, {}}, {true, {}}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const TScene& scene = read.Lesson->Scenes.at(i);
    SCOPED_TRACE(scene.Name);
    RecallScene(*form_, scene);
    EXPECT_EQ(Predict().On(), expected[i].on);
    EXPECT_EQ(Predict().HiddenChannels(), expected[i].hides);
    EXPECT_EQ(Predict().ViewPredict->Checked(), expected[i].on);
    ASSERT_TRUE(form_->Window<TAnalysisForm>());
    EXPECT_EQ(form_->Window<TAnalysisForm>()->Withheld(), expected[i].on);
    EXPECT_EQ(Frame().LeftOutTraces().size(), expected[i].on ? expected[i].hides.size() : 0U);

    const TScene taken = CaptureScene(*form_, scene.Name);
    EXPECT_EQ(taken.Predict, expected[i].on ? std::optional<bool>(true) : std::nullopt);
    EXPECT_EQ(taken.PredictHides, expected[i].on ? expected[i].hides : std::vector<int32_t>{});
  }
}

}  // namespace
