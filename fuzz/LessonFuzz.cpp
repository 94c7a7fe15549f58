// libFuzzer target for the lesson files: any text either reads as a lesson or gives one
// message line naming the file; a lesson that reads is written and read back to the
// same scenes, and its text written again is the same text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lesson/Lesson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TLessonRead read = ParseLesson("fuzz.json", text);
  if (!read.Lesson) {
    // One line that names the file.
    if (read.Error.rfind("fuzz.json: ", 0) != 0 || read.Error.find('\n') != std::string::npos) {
      std::abort();
    }
    return 0;
  }
  const std::string written = LessonJson(*read.Lesson);
  const TLessonRead again = ParseLesson("fuzz.json", written);
  if (!again.Lesson || again.Lesson->Scenes.size() != read.Lesson->Scenes.size()) {
    std::abort();
  }
  for (size_t i = 0; i < again.Lesson->Scenes.size(); ++i) {
    if (!(again.Lesson->Scenes[i] == read.Lesson->Scenes[i])) {
      std::abort();
    }
  }
  if (LessonJson(*again.Lesson) != written) {
    std::abort();
  }
  return 0;
}
