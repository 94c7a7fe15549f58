/*
 * Carries out the File menu's exports for the main form. The two that save ask ChooseFile for a
 * path, make the content, write it with SavePng or SaveText and pass the resulting error text to
 * ReportFailure; copying goes straight to the clipboard. The folder of the last choice and the two
 * test hooks live in one TSession, shared by the whole program.
 */
#include "app/FileMenu.h"

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "app/FigureImage.h"
#include "app/GraphsImage.h"
#include "app/MainForm.h"
#include "app/SafeSave.h"
#include "circuit/Circuit.h"
#include "circuit/CircuitNotes.h"
#include "export/Figure.h"
#include "export/GraphsPicture.h"
#include "export/GraphsSvg.h"
#include "export/SamplesCsv.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"

namespace {

struct TSession {
  QString Folder = QDir::currentPath();
  TSaveDialogHook DialogHook;
  TExportMessageHook MessageHook;
};

// Built at the first call, so the starting folder is the program's current one at that moment.
TSession& Session() {
  static TSession session;
  return session;
}

// Asks the hook if one is set, else the dialog. Either way a choice moves the session's folder,
// even if the save fails afterwards; a cancel returns nullopt and leaves the folder alone.
std::optional<TSaveChoice> ChooseFile(QWidget* parent, const QString& title, const QString& name,
                                      const QStringList& filters, const QString& suffix) {
  TSession& session = Session();
  std::optional<TSaveChoice> choice;
  if (session.DialogHook) {
    choice = session.DialogHook(QDir(session.Folder).filePath(name), filters);
  } else {
    QFileDialog dialog(parent, title, session.Folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // Added by Qt when the name is typed without a suffix: "figure" becomes "figure.png" for the
    // graphs, whichever filter is selected.
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(name);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      choice = TSaveChoice{dialog.selectedFiles().first(), dialog.selectedNameFilter()};
    }
  }
  if (choice) {
    session.Folder = QFileInfo(choice->Path).absolutePath();
  }
  return choice;
}

// An empty error means the file was saved, so callers can pass the result of a save directly. The
// hook, when set, gets the text in place of the box.
void ReportFailure(QWidget* parent, const QString& path, const QString& error) {
  if (error.isEmpty()) {
    return;
  }
  const QString text =
      QStringLiteral("Could not save \"%1\":\n%2").arg(QDir::toNativeSeparators(path), error);
  if (Session().MessageHook) {
    Session().MessageHook(text);
    return;
  }
  QMessageBox::warning(parent, QString::fromStdString(Application().Title()), text);
}

}  // namespace

void SetFileExportShortcuts(TKelvaneForm& form) {
  form.FileSaveGraphs->SetShortCut("Ctrl+S");
  form.FileCopyGraphs->SetShortCut("Ctrl+Shift+C");
  form.FileExportSamples->SetShortCut("Ctrl+E");
}

QString ExportFolder() {
  return Session().Folder;
}

void SetSaveDialogHook(TSaveDialogHook hook) {
  Session().DialogHook = std::move(hook);
}

void SetExportMessageHook(TExportMessageHook hook) {
  Session().MessageHook = std::move(hook);
}

void TKelvaneForm::FileSaveGraphsClick(TObject* /*sender*/) {
  const std::optional<TSaveChoice> choice = ChooseFile(
      Widget(), QStringLiteral("Save Graphs As"),
      QString::fromStdString(ExportFileName(Phase(), "png")),
      {kPngFilter, kPngDoubleFilter, kPngAnnotatedFilter, kSvgFilter}, QStringLiteral("png"));
  if (!choice) {
    return;
  }
  const TGraphsFrame& frame = *AnalogGraphsFrame;
  // The two plain pictures carry no notes, so they are done before any are gathered.
  if (choice->Filter == kPngFilter || choice->Filter == kPngDoubleFilter) {
    const int32_t scale = choice->Filter == kPngDoubleFilter ? 2 : 1;
    ReportFailure(Widget(), choice->Path, SavePng(choice->Path, GraphsImage(frame, scale)));
    return;
  }
  // The figures name the circuit while it sets the phase.
  std::vector<std::string> circuitLines;
  // Session is a member of the form here and hides the function of that name above. Without a
  // linked circuit the pointer is null and the notes get no circuit lines.
  if (const TCircuitModel* circuit = Session->LinkedCircuit) {
    circuitLines = CircuitNoteLines(circuit->Circuit(), circuit->Results());
  }
  const TFigureNotes notes = FigureNotesOf(frame, Phase(), circuitLines);
  if (choice->Filter == kSvgFilter) {
    // The dialog proposed a PNG name; a drawing gets its own suffix.
    QString path = choice->Path;
    // "phase-60.png" loses its last four characters and becomes "phase-60.svg"; a name with
    // another ending stays as chosen. The changed path is also the one reported on failure.
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
      path = path.chopped(4) + QStringLiteral(".svg");
    }
    ReportFailure(Widget(), path,
                  SaveText(path, GraphsSvg(frame, notes, {.TraceNames = frame.TraceNames()})));
    return;
  }
  // Reached by the annotated filter and by any filter not matched above, so an unknown one gives
  // the annotated picture too.
  constexpr int32_t kReportScale = 2;
  ReportFailure(Widget(), choice->Path,
                SavePng(choice->Path, AnnotatedImage(frame, kReportScale, notes)));
}

void TKelvaneForm::FileCopyGraphsClick(TObject* /*sender*/) {
  QGuiApplication::clipboard()->setImage(GraphsImage(*AnalogGraphsFrame, 1));
}

void TKelvaneForm::FileExportSamplesClick(TObject* /*sender*/) {
  // Taken once, before the dialog, so the proposed name and the samples go by the same phase.
  const int32_t phase = Phase();
  const std::optional<TSaveChoice> choice = ChooseFile(
      Widget(), QStringLiteral("Export Samples"),
      QString::fromStdString(ExportFileName(phase, "csv")), {kCsvFilter}, QStringLiteral("csv"));
  if (!choice) {
    return;
  }
  ReportFailure(Widget(), choice->Path,
                SaveText(choice->Path, SamplesCsv(*AnalogGraphsFrame, phase, SimSamplePeriod)));
}
