// The File menu's exports in the real main window: the entries and their keys, the
// graphs on the clipboard, the save dialogs' proposals, the files written, a failure
// reported in a message box, and the window left as it was.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/AppTestSupport.h"
#include "app/ExportTestSupport.h"
#include "app/FigureImage.h"
#include "app/FileMenu.h"
#include "app/GraphsImage.h"
#include "app/MainForm.h"
#include "app/SafeSave.h"
#include "app/ShownMainWindow.h"
#include "app/windows/CircuitForm.h"
#include "circuit/CircuitNotes.h"
#include "export/Figure.h"
#include "export/GraphsSvg.h"
#include "export/SamplesCsv.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"

namespace {

using exporttest::Contents;
using exporttest::DifferingPixels;

class FileMenuTest : public apptest::ShownMainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ShownMainWindowTest::SetUp();
    SetExportMessageHook([this](const QString& text) { messages_.push_back(text); });
  }

  void TearDown() override {
    SetSaveDialogHook({});
    SetExportMessageHook({});
    ShownMainWindowTest::TearDown();
  }

  // The dialog answers with `path` and `filter` and keeps what it was offered.
  void Answer(const QString& path, const QString& filter) {
    SetSaveDialogHook([this, path, filter](const QString& proposed, const QStringList& filters) {
      proposed_ = proposed;
      filters_ = filters;
      return std::optional<TSaveChoice>(TSaveChoice{path, filter});
    });
  }

  // The user's choice of a File menu entry.
  void Choose(const char* entry) {
    QAction* action = apptest::MenuAction(*form_, "&File", entry);
    ASSERT_NE(action, nullptr) << entry;
    action->trigger();
  }

  QTemporaryDir dir_;
  std::vector<QString> messages_;
  QString proposed_;
  QStringList filters_;
};

TEST_F(FileMenuTest, EntriesStandAboveExitWithTheirKeys) {
  auto* bar = form_->Widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QMenu* file = bar->actions().at(0)->menu();
  ASSERT_NE(file, nullptr);
  std::vector<std::string> texts;
  std::vector<std::string> keys;
  for (QAction* action : file->actions()) {
    texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    keys.push_back(action->shortcut().toString().toStdString());
  }
  // The lesson's entries stand above the exports (LessonWindowTest).
  const std::vector<std::string> expectedTexts = {
      "&Open Lesson...", "Save &Lesson As...", "-", "&Save Graphs As...",
      "&Copy Graphs",    "&Export Samples...", "-", "E&xit"};
  EXPECT_EQ(texts, expectedTexts);
  EXPECT_EQ(keys[0], "Ctrl+O");
  EXPECT_EQ(keys[3], "Ctrl+S");
  EXPECT_EQ(keys[4], "Ctrl+Shift+C");
  EXPECT_EQ(keys[5], "Ctrl+E");
}

// Copying and saving read the graphs and change nothing of the window: no handler
// runs, nothing is redrawn, and the bitmaps stay as they were.
TEST_F(FileMenuTest, CopyGraphsPutsTheBitmapsOnTheClipboardAndChangesNothing) {
  form_->SetPhase(60);
  std::vector<std::string> events;
  Frame().Recorder = [&events](std::string_view event) { events.emplace_back(event); };
  const QImage before = GraphsImage(Frame(), 1);

  Choose("&Copy Graphs");
  EXPECT_EQ(DifferingPixels(QGuiApplication::clipboard()->image(), Frame(), 1), 0);

  Answer(dir_.filePath("graphs.png"), kPngFilter);
  Choose("&Save Graphs As...");
  Answer(dir_.filePath("samples.csv"), kCsvFilter);
  Choose("&Export Samples...");

  EXPECT_TRUE(events.empty());
  EXPECT_EQ(GraphsImage(Frame(), 1), before);
  EXPECT_EQ(form_->PhaseLabel->Caption(), "60\u00BA");
  EXPECT_TRUE(messages_.empty());
  Frame().Recorder = nullptr;
}

// The dialogs propose the phase's name in the folder chosen last; the picture reads
// back as the bitmaps, at twice the size with the print type; the samples file is the
// CSV of the channels at the track bar's phase.
TEST_F(FileMenuTest, SaveDialogsProposeNamesAndWriteTheFiles) {
  form_->SetPhase(60);
  const QString first = dir_.filePath("figure.png");
  Answer(first, kPngFilter);
  Choose("&Save Graphs As...");
  EXPECT_TRUE(proposed_.endsWith("/kelvane-phase-60.png")) << proposed_.toStdString();
  EXPECT_EQ(filters_, (QStringList{kPngFilter, kPngDoubleFilter, kPngAnnotatedFilter, kSvgFilter}));
  EXPECT_EQ(DifferingPixels(QImage(first), Frame(), 1), 0);

  ASSERT_TRUE(QDir(dir_.path()).mkdir("print"));
  const QString print = dir_.filePath("print/figure.png");
  Answer(print, kPngDoubleFilter);
  Choose("&Save Graphs As...");
  EXPECT_EQ(proposed_, dir_.filePath("kelvane-phase-60.png"));
  EXPECT_EQ(QImage(print).convertToFormat(QImage::Format_RGB888), GraphsImage(Frame(), 2));

  form_->SetPhase(-18);
  const QString samples = dir_.filePath("print/samples.csv");
  Answer(samples, kCsvFilter);
  Choose("&Export Samples...");
  EXPECT_EQ(proposed_, dir_.filePath("print/kelvane-phase-minus-18.csv"));
  EXPECT_EQ(filters_, QStringList{kCsvFilter});
  EXPECT_EQ(Contents(samples).toStdString(), SamplesCsv(Frame(), -18, SimSamplePeriod));
  EXPECT_TRUE(messages_.empty());
}

// The figure types: the picture at twice the size inside the annotated figure, and the
// drawing, whose name takes the suffix .svg; while the Circuit window's link is on both
// name the circuit.
TEST_F(FileMenuTest, FiguresCarryTheLegendAndTheCircuitWhileLinked) {
  form_->SetPhase(-60);
  const QImage before = GraphsImage(Frame(), 1);
  std::vector<std::string> events;
  Frame().Recorder = [&events](std::string_view event) { events.emplace_back(event); };
  const QString figure = dir_.filePath("figure.png");
  Answer(figure, kPngAnnotatedFilter);
  Choose("&Save Graphs As...");
  // Drawn off the screen: no handler ran, and the window's bitmaps are as they were.
  EXPECT_TRUE(events.empty());
  Frame().Recorder = nullptr;
  EXPECT_EQ(GraphsImage(Frame(), 1), before);
  const QImage graphs = GraphsImage(Frame(), 2);
  const QImage read = QImage(figure).convertToFormat(QImage::Format_RGB888);
  ASSERT_GT(read.height(), graphs.height());
  EXPECT_EQ(read.copy(16, 16, graphs.width(), graphs.height()), graphs);

  Answer(dir_.filePath("drawing.png"), kSvgFilter);
  Choose("&Save Graphs As...");
  EXPECT_FALSE(QFile::exists(dir_.filePath("drawing.png")));
  EXPECT_EQ(Contents(dir_.filePath("drawing.svg")).toStdString(),
            GraphsSvg(Frame(), FigureNotesOf(Frame(), -60, {})));

  form_->ViewItem<TCircuitForm>()->Click();
  ASSERT_TRUE(form_->Window<TCircuitForm>()->Visible());
  form_->Window<TCircuitForm>()->SetLink(true);
  const TCircuitModel& model = form_->Window<TCircuitForm>()->Model();
  Answer(dir_.filePath("linked.svg"), kSvgFilter);
  Choose("&Save Graphs As...");
  const std::string linked = Contents(dir_.filePath("linked.svg")).toStdString();
  EXPECT_EQ(linked,
            GraphsSvg(Frame(), FigureNotesOf(Frame(), form_->Phase(),
                                             CircuitNoteLines(model.Circuit(), model.Results()))));
  EXPECT_NE(linked.find("Circuit: "), std::string::npos);

  form_->Window<TCircuitForm>()->SetLink(false);
  Answer(dir_.filePath("unlinked.svg"), kSvgFilter);
  Choose("&Save Graphs As...");
  EXPECT_EQ(Contents(dir_.filePath("unlinked.svg")).toStdString().find("Circuit: "),
            std::string::npos);
  form_->Window<TCircuitForm>()->Close();
  EXPECT_TRUE(messages_.empty());
}

// A file that cannot be written is named with the reason in one message; the window
// goes on, and a cancelled dialog writes nothing.
TEST_F(FileMenuTest, FailureIsReportedAndTheWindowGoesOn) {
  const QString missing = dir_.filePath("no-such-folder/figure.png");
  Answer(missing, kPngFilter);
  Choose("&Save Graphs As...");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(missing)) << messages_[0].toStdString();
  EXPECT_TRUE(messages_[0].contains("No such file or directory")) << messages_[0].toStdString();

  SetSaveDialogHook([](const QString&, const QStringList&) { return std::nullopt; });
  Choose("&Export Samples...");
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(exporttest::Entries(dir_.path()).isEmpty());

  form_->SetPhase(-90);
  EXPECT_EQ(form_->PhaseLabel->Caption(), "-90\u00BA");
}

}  // namespace
