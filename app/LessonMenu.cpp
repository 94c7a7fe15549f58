/*
 * Keeps one open lesson in memory and ties it to the menus: opening or saving a lesson file
 * replaces the held lesson and relabels the scene items, and a scene item hands its scene to
 * RecallScene. The click handlers only gather a path, a place and a name; Open and SaveAs do the
 * work and report their own failures. Both swap in the new lesson as their last step, so a failure
 * leaves the earlier one open. AddMenu must run before MenuAttached, Open or SaveAs, since these
 * use the items it makes.
 */
#include "app/LessonMenu.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>

#include "app/FileMenu.h"
#include "app/LessonScene.h"
#include "app/MainForm.h"
#include "app/SafeSave.h"
#include "platform/controls/Controls.h"

namespace {

const QString kLessonFilter = QStringLiteral("Lesson (*.json)");

struct THooks {
  TLessonFileHook File;
  TSceneSlotHook Slot;
  TLessonMessageHook Message;
};

// One set for the whole program, made at first use, so it needs no start-up order among source
// files.
THooks& Hooks() {
  static THooks hooks;
  return hooks;
}

// The path to open or save, or nullopt when the user cancels. The file is not read here.
std::optional<QString> ChooseLessonFile(QWidget* parent, bool save) {
  if (Hooks().File) {
    return Hooks().File(save);
  }
  QFileDialog dialog(parent,
                     save ? QStringLiteral("Save Lesson As") : QStringLiteral("Open Lesson"),
                     ExportFolder());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters({kLessonFilter, QStringLiteral("All files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("json"));
  // Replacing a scene is asked for afterwards; the file itself is rewritten whole.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().first();
}

// Asks for the place, then the name; cancelling either gives nullopt and drops the whole save. An
// empty lesson skips the first question, and Replace stays unset, which means append.
std::optional<TSceneSlot> ChooseSlot(QWidget* parent, const TLesson& existing) {
  if (Hooks().Slot) {
    return Hooks().Slot(existing);
  }
  TSceneSlot slot;
  if (!existing.Scenes.empty()) {
    QStringList places;
    if (existing.Scenes.size() < kMostScenes) {
      places << QStringLiteral("Append as scene %1").arg(existing.Scenes.size() + 1);
    }
    for (size_t i = 0; i < existing.Scenes.size(); ++i) {
      places << QStringLiteral("Replace scene %1 \"%2\"")
                    .arg(i + 1)
                    .arg(QString::fromStdString(existing.Scenes[i].Name));
    }
    bool ok = false;
    const QString place =
        QInputDialog::getItem(parent, QStringLiteral("Save Lesson As"),
                              QStringLiteral("Place of the scene:"), places, 0, false, &ok);
    if (!ok) {
      return std::nullopt;
    }
    // The number in each entry keeps the texts distinct, so the text finds its own index.
    const auto index = static_cast<size_t>(places.indexOf(place));
    const bool appends = existing.Scenes.size() < kMostScenes;
    // The append entry, when offered, is item 0 and shifts the scenes by one: with 3 scenes, item
    // 2 replaces index 1, "scene 2". A full lesson has no such entry, so the item is the scene's
    // index itself.
    if (!appends || index > 0) {
      slot.Replace = appends ? index - 1 : index;
    }
  }
  // Counted from 1 for the user: replacing index 1 asks for the name of scene 2, and appending to
  // 3 scenes asks for scene 4.
  const size_t number = slot.Replace ? *slot.Replace + 1 : existing.Scenes.size() + 1;
  bool ok = false;
  const QString name = QInputDialog::getText(
      parent, QStringLiteral("Save Lesson As"), QStringLiteral("Name of scene %1:").arg(number),
      QLineEdit::Normal,
      slot.Replace ? QString::fromStdString(existing.Scenes[*slot.Replace].Name)
                   : QStringLiteral("Scene %1").arg(number),
      &ok);
  // A name of blanks only counts as a cancel.
  if (!ok || name.trimmed().isEmpty()) {
    return std::nullopt;
  }
  slot.Name = name.trimmed().toStdString();
  return slot;
}

}  // namespace

void SetLessonDialogHooks(TLessonFileHook file, TSceneSlotHook slot, TLessonMessageHook message) {
  Hooks() = {std::move(file), std::move(slot), std::move(message)};
}

TLessonMenu::TLessonMenu(TKelvaneForm& form) : form_(form) {
  FileOpenLesson =
      form.MenuFile->Add("&Open Lesson...", [this](TObject*) { FileOpenLessonClick(); });
  FileSaveLesson =
      form.MenuFile->Add("Save &Lesson As...", [this](TObject*) { FileSaveLessonClick(); });
  form.MenuFile->Add("-");
}

// Makes all kMostScenes items up front, each bound to its index; ShowLesson later only shows,
// hides and renames them.
void TLessonMenu::AddMenu(TMenuItem& mainMenu) {
  LessonMenu = mainMenu.Add("&Lesson");
  for (size_t i = 0; i < SceneItems.size(); ++i) {
    SceneItems[i] =
        LessonMenu->Add("&" + std::to_string(i + 1), [this, i](TObject*) { Recall(i); });
  }
}

void TLessonMenu::MenuAttached() {
  FileOpenLesson->SetShortCut("Ctrl+O");
  for (size_t i = 0; i < SceneItems.size(); ++i) {
    SceneItems[i]->SetShortCut("Alt+" + std::to_string(i + 1));
  }
  ShowLesson();
}

// Brings the menu in line with lesson_; call it after each change of lesson_. No lesson and a
// lesson without scenes both hide the menu.
void TLessonMenu::ShowLesson() {
  const size_t count = lesson_ ? lesson_->Scenes.size() : 0;
  if (QAction* menu = LessonMenu->Action()) {
    menu->setVisible(count > 0);
  }
  for (size_t i = 0; i < SceneItems.size(); ++i) {
    QAction* action = SceneItems[i]->Action();
    // An item without an action has nothing to show yet and is passed over.
    if (action == nullptr) {
      continue;
    }
    action->setVisible(i < count);
    if (i < count) {
      // "&2 A motor at -37°", an ampersand in the name shown as itself.
      QString name = QString::fromStdString(lesson_->Scenes[i].Name);
      name.replace('&', QStringLiteral("&&"));
      // The name goes in last, so a "%1" within it is not taken for a placeholder.
      action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
    }
  }
}

void TLessonMenu::Report(const std::string& message) const {
  const QString text = QString::fromStdString(message);
  if (Hooks().Message) {
    Hooks().Message(text);
    return;
  }
  QMessageBox::warning(form_.Widget(), QString::fromStdString(Application().Title()), text);
}

// Lists the scenes without recalling one: the window's settings stay until a scene is picked.
bool TLessonMenu::Open(const QString& path) {
  TLessonRead read = ReadLessonFile(QFile::encodeName(path).toStdString());
  if (!read.Lesson) {
    Report(read.Error);
    return false;
  }
  lesson_ = std::move(read.Lesson);
  path_ = path;
  ShowLesson();
  return true;
}

// Without a lesson, or with an index past its last scene, nothing happens.
void TLessonMenu::Recall(size_t index) {
  if (lesson_ && index < lesson_->Scenes.size()) {
    RecallScene(form_, lesson_->Scenes[index]);
  }
}

// Returns true only once the file is written. The existing file is read again here, so the method
// also works when called without the dialogs.
bool TLessonMenu::SaveAs(const QString& path, const TSceneSlot& slot) {
  // A longer name would make a lesson that no reader takes.
  if (SceneNameLength(slot.Name) > kLongestSceneName) {
    Report("The scene's name is longer than " + std::to_string(kLongestSceneName) +
           " characters: the Lesson menu shows a scene by a short name.");
    return false;
  }
  // Stays empty when there is no file, so the scene becomes the first of a new lesson.
  TLesson lesson;
  if (QFileInfo::exists(path)) {
    TLessonRead read = ReadLessonFile(QFile::encodeName(path).toStdString());
    if (!read.Lesson) {
      Report(read.Error);
      return false;
    }
    lesson = std::move(*read.Lesson);
  }
  TScene scene = CaptureScene(form_, slot.Name);
  // A Replace index past the end falls through to appending: index 5 in a lesson of 3 scenes adds
  // a fourth. Only an append to a full lesson is refused.
  if (slot.Replace && *slot.Replace < lesson.Scenes.size()) {
    lesson.Scenes[*slot.Replace] = std::move(scene);
  } else if (lesson.Scenes.size() < kMostScenes) {
    lesson.Scenes.push_back(std::move(scene));
  } else {
    Report(QFileInfo(path).fileName().toStdString() + ": the lesson holds " +
           std::to_string(kMostScenes) + " scenes already: replace one of them");
    return false;
  }
  const QString error = SaveText(path, LessonJson(lesson));
  if (!error.isEmpty()) {
    Report("Could not save \"" + path.toStdString() + "\":\n" + error.toStdString());
    return false;
  }
  // Only after the write succeeded, so the menu lists what the file holds.
  lesson_ = std::move(lesson);
  path_ = path;
  ShowLesson();
  return true;
}

void TLessonMenu::FileOpenLessonClick() {
  if (const std::optional<QString> path = ChooseLessonFile(form_.Widget(), false)) {
    Open(*path);
  }
}

// The chosen file is read before the place is asked for, both to list its scenes and to report a
// bad lesson before the user types a name.
void TLessonMenu::FileSaveLessonClick() {
  const std::optional<QString> path = ChooseLessonFile(form_.Widget(), true);
  if (!path) {
    return;
  }
  TLesson existing;
  if (QFileInfo::exists(*path)) {
    TLessonRead read = ReadLessonFile(QFile::encodeName(*path).toStdString());
    if (!read.Lesson) {
      Report(read.Error);
      return;
    }
    existing = std::move(*read.Lesson);
  }
  if (const std::optional<TSceneSlot> slot = ChooseSlot(form_.Widget(), existing)) {
    SaveAs(*path, *slot);
  }
}
