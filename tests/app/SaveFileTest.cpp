// Writing a file whole or not at all: a writer that fails part way, a full device and a
// missing folder leave an existing file as it was and no temporary behind.

#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

#include "app/ExportTestSupport.h"
#include "app/SafeSave.h"

namespace {

using exporttest::Contents;
using exporttest::Entries;
using exporttest::WriteContents;

TEST(SaveFileTest, ReplacesAnExistingFileWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("samples.csv");
  WriteContents(path, "old contents\n");
  EXPECT_EQ(SaveText(path, "t,v(t)\n0,1\n"), QString());
  EXPECT_EQ(Contents(path), "t,v(t)\n0,1\n");
  EXPECT_EQ(Entries(dir.path()), QStringList{"samples.csv"});
}

// The writer stops after a first part, as a device that fails mid-file would make it.
TEST(SaveFileTest, WriterFailingPartWayLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("graphs.png");
  WriteContents(path, "old picture");
  const QString error = SaveFile(path, [](QIODevice& device, QString& reason) {
    device.write(std::string(100000, 'x').c_str(), 100000);
    reason = "stopped";
    return false;
  });
  EXPECT_EQ(error, "stopped");
  EXPECT_EQ(Contents(path), "old picture");
  EXPECT_EQ(Entries(dir.path()), QStringList{"graphs.png"});
}

TEST(SaveFileTest, FailuresNameTheReason) {
  QTemporaryDir dir;
  struct Case {
    QString path;
    QString reason;
  };
  const Case cases[] = {
      {"/dev/full", "No space left on device"},
      {dir.filePath("missing/graphs.png"), "No such file or directory"},
      {dir.path(), "directory"},
      // A file that exists in a folder where no temporary can be made.
      {"/proc/version", "cannot make the temporary file beside it: "},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SaveText(c.path, std::string(70000, 'x')).contains(c.reason))
        << c.path.toStdString();
  }
  EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

}  // namespace
