// Fault injection on the export's file writing: the device under the writers fails at
// every byte of the file in turn, outright or after taking only part of a write (as a
// filling disk does). Each time the export reports the failure, the file that stood at
// the target keeps every byte, and no temporary stays behind; the same device with no
// fault writes the new file whole.

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/ExportTestSupport.h"
#include "app/SafeSave.h"

namespace {

using exporttest::Contents;
using exporttest::Entries;
using exporttest::WriteContents;

// Passes writes on to the file until `budget` bytes have gone through; the write that
// would go beyond takes what is left (if `cut`) or nothing, and every write after the
// budget fails.
class FailingDevice : public QIODevice {
 public:
  FailingDevice(QIODevice& target, qint64 budget, bool cut)
      : target_(target), budget_(budget), cut_(cut) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }

 protected:
  qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (budget_ <= 0 || (!cut_ && size > budget_)) {
      budget_ = 0;
      setErrorString(QStringLiteral("injected write failure"));
      return -1;
    }
    const qint64 taken = target_.write(data, std::min(size, budget_));
    if (taken > 0) {
      budget_ -= taken;
    }
    return taken;
  }

 private:
  QIODevice& target_;
  qint64 budget_;
  bool cut_;
};

// The file as the export writes it at `path`, through a device that fails after
// `budget` bytes (no fault for a budget at or above the file's size).
QString SaveWithFault(const QString& path, const QByteArray& bytes, qint64 budget, bool cut) {
  return SaveFile(path, [&](QIODevice& device, QString& error) {
    FailingDevice failing(device, budget, cut);
    // In pieces, as a writer meets a long file: several writes, each may fail.
    constexpr qint64 Piece = 7;
    for (qint64 at = 0; at < bytes.size(); at += Piece) {
      if (!WriteBytes(failing, bytes.constData() + at, std::min(Piece, bytes.size() - at), error)) {
        return false;
      }
    }
    return true;
  });
}

TEST(SaveFileFaultTest, AFailedWriteAtAnyByteLeavesTheOldFileWhole) {
  QImage picture(12, 5, QImage::Format_RGB888);
  picture.fill(Qt::red);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(WritePng(buffer, picture, error)) << error.toStdString();
  }
  const QByteArray csv("t,v(t),i(t)\n0,1.5,-2\n0.1,1.25,-1.75\n0.2,1,-1.5\n");
  const QByteArray old("the old file, which must survive\n");
  const QByteArray& picturePng = png;
  for (const QByteArray* bytes : {&csv, &picturePng}) {
    for (const bool cut : {false, true}) {
      for (qint64 budget = 0; budget < bytes->size(); ++budget) {
        QTemporaryDir dir;
        const QString path = dir.filePath("export.out");
        WriteContents(path, old);
        const QString error = SaveWithFault(path, *bytes, budget, cut);
        const std::string at = "byte " + std::to_string(budget) + " of " +
                               std::to_string(bytes->size()) + (cut ? ", cut short" : "");
        EXPECT_TRUE(error.contains("injected write failure")) << at << ": " << error.toStdString();
        EXPECT_EQ(Contents(path), old) << at;
        EXPECT_EQ(Entries(dir.path()), QStringList{"export.out"}) << at;
      }
    }
    // Without a fault the new file stands whole.
    QTemporaryDir dir;
    const QString path = dir.filePath("export.out");
    WriteContents(path, old);
    EXPECT_EQ(SaveWithFault(path, *bytes, bytes->size(), false), QString());
    EXPECT_EQ(Contents(path), *bytes);
    EXPECT_EQ(Entries(dir.path()), QStringList{"export.out"});
  }
}

}  // namespace
