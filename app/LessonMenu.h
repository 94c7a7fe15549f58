#pragma once
// Lessons in the window. File, "Open Lesson..." (Ctrl+O) reads a lesson file and lists
// its scenes by name in the "Lesson" menu, which appears once a lesson is open; Alt+1 to
// Alt+9 recall the scenes (app/LessonScene.h). File, "Save Lesson As..." takes the
// window's settings as a scene with a name and writes it into a lesson file: a new file,
// or an existing lesson with the scene appended or in place of a chosen one. A file that
// is not a good lesson is reported in a message box that names the file, the scene and
// the key, and nothing changes. The program stores nothing unless the user saves.

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "lesson/Lesson.h"

class TKelvaneForm;
class TMenuItem;

// The name of a new scene and the scene it replaces (none: appended).
struct TSceneSlot {
  std::string Name;
  std::optional<size_t> Replace;
};

class TLessonMenu {
 public:
  // Adds "Open Lesson..." and "Save Lesson As..." and a separator to the File menu.
  explicit TLessonMenu(TKelvaneForm& form);
  // Adds the "Lesson" menu with a place for each scene.
  void AddMenu(TMenuItem& mainMenu);
  // Once the menu is attached: the keys, and the Lesson menu hidden until a lesson opens.
  void MenuAttached();

  // Reads the lesson at `path`; on a fault shows the message and changes nothing.
  bool Open(const QString& path);
  // Sets the window to the scene at `index` of the open lesson.
  void Recall(size_t index);
  // Writes the window's settings as a scene into the lesson at `path` (a new lesson when
  // there is no file); the written lesson becomes the open one.
  bool SaveAs(const QString& path, const TSceneSlot& slot);

  void FileOpenLessonClick();
  void FileSaveLessonClick();

  const std::optional<TLesson>& Lesson() const { return lesson_; }

  TMenuItem* FileOpenLesson = nullptr;
  TMenuItem* FileSaveLesson = nullptr;
  TMenuItem* LessonMenu = nullptr;
  std::array<TMenuItem*, kMostScenes> SceneItems{};

 private:
  void ShowLesson();
  void Report(const std::string& message) const;

  TKelvaneForm& form_;
  std::optional<TLesson> lesson_;
  QString path_;
};

// For tests: stand in for the dialogs. The file hook gets whether the file is to be
// saved and returns the path (nullopt cancels); the slot hook gets the lesson in the
// chosen file (empty for a new one) and returns the name and place of the new scene; the
// message hook gets the text of a message box. Empty hooks restore the dialogs.
using TLessonFileHook = std::function<std::optional<QString>(bool save)>;
using TSceneSlotHook = std::function<std::optional<TSceneSlot>(const TLesson& existing)>;
using TLessonMessageHook = std::function<void(const QString& text)>;
void SetLessonDialogHooks(TLessonFileHook file, TSceneSlotHook slot, TLessonMessageHook message);
