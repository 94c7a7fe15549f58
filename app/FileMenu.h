#pragma once
// The File menu's exports in the window: "Save Graphs As..." writes the graphs as a PNG
// picture, "Copy Graphs" puts the same picture on the clipboard, "Export Samples..."
// writes the samples as CSV. The save dialogs propose names such as
// "kelvane-phase-60.png" in the folder of the last file chosen in this session (the
// current folder at first). The graphs dialog's types: the picture as the window shows
// it; drawn at twice the size, for print (export/GraphsPicture.h); twice the size with
// the legend, the time per division, the phase and, while the Circuit window's link is
// on, the circuit below it (app/FigureImage.h); the same figure as an SVG drawing
// (export/GraphsSvg.h). A file that cannot be written is reported in a message box that
// names it and the reason, and the program goes on.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TKelvaneForm;

// Ctrl+S, Ctrl+Shift+C (Ctrl+C stays with the edits) and Ctrl+E for the three entries;
// call once the menu is attached.
void SetFileExportShortcuts(TKelvaneForm& form);

// The folder the next save dialog opens in.
QString ExportFolder();

// The name filters of the dialogs.
inline const QString kPngFilter = QStringLiteral("PNG image (*.png)");
inline const QString kPngDoubleFilter =
    QStringLiteral("PNG image, twice the size, for print (*.png)");
inline const QString kPngAnnotatedFilter =
    QStringLiteral("PNG image with legend, twice the size, for a report (*.png)");
inline const QString kSvgFilter = QStringLiteral("SVG drawing with legend (*.svg)");
inline const QString kCsvFilter = QStringLiteral("CSV text (*.csv)");

// A file chosen in a save dialog, with the name filter selected there.
struct TSaveChoice {
  QString Path;
  QString Filter;
};

// For tests: stands in for the save dialog, given the proposed path and the filters;
// nullopt cancels. An empty hook restores the dialog.
using TSaveDialogHook =
    std::function<std::optional<TSaveChoice>(const QString& proposed, const QStringList& filters)>;
void SetSaveDialogHook(TSaveDialogHook hook);

// For tests: stands in for the message box that reports a failed export.
using TExportMessageHook = std::function<void(const QString& text)>;
void SetExportMessageHook(TExportMessageHook hook);
