#include "app/SafeSave.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

bool WriteBytes(QIODevice& device, const char* data, qint64 size, QString& error) {
  // A write may take only part of the bytes (a disk that fills up); the next one then
  // fails with the reason.
  qint64 done = 0;
  while (done < size) {
    const qint64 written = device.write(data + done, size - done);
    if (written <= 0) {
      error = device.errorString();
      return false;
    }
    done += written;
  }
  return true;
}

bool WriteText(QIODevice& device, const std::string& text, QString& error) {
  return WriteBytes(device, text.data(), static_cast<qint64>(text.size()), error);
}

bool WritePng(QIODevice& device, const QImage& image, QString& error) {
  // Encoded whole in memory first, so that the file sees one checked run of writes.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) {
    error = writer.errorString();
    return false;
  }
  return WriteBytes(device, png.constData(), png.size(), error);
}

QString SaveFile(const QString& path, const TDeviceWriter& write) {
  QString error;
  const QFileInfo target(path);
  if (target.exists() && !target.isFile() && !target.isDir()) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
      return file.errorString();
    }
    return write(file, error) ? QString() : error;
  }

  // Unbuffered: each write reaches the file at once and reports what it took. Through
  // Qt's buffer, a write cut short when the buffer is flushed goes unnoticed, and a
  // truncated file would replace the old one.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // In a folder that exists, the file that could not be made is the temporary (in
    // /proc, say): its reason alone ("No such file or directory") would seem to speak of
    // the target.
    if (file.error() == QFileDevice::OpenError && !target.isDir() &&
        target.absoluteDir().exists()) {
      return QStringLiteral("cannot make the temporary file beside it: ") + file.errorString();
    }
    return file.errorString();
  }
  if (!write(file, error)) {
    // Destroying the unfinished file removes the temporary.
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) {
    return file.errorString();
  }
  return {};
}

QString SaveText(const QString& path, const std::string& text) {
  return SaveFile(
      path, [&text](QIODevice& device, QString& error) { return WriteText(device, text, error); });
}

QString SavePng(const QString& path, const QImage& image) {
  return SaveFile(
      path, [&image](QIODevice& device, QString& error) { return WritePng(device, image, error); });
}
