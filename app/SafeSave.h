#pragma once
// Writing files safely, for the exports of the File menu and of the command line: each
// file is written whole into a temporary beside the target and renamed over it only
// once every byte has reached the disk (QSaveFile), so
// a failed export (disk full, missing folder, no permission, read-only file system)
// leaves an existing file as it was and no temporary behind. A target that exists and
// is neither a file nor a folder (a device such as /dev/stdout, a pipe) is written
// directly, since renaming over it would replace it.
//
// The writers take any QIODevice, so that a test can hand them a device that fails at
// any write.

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <string>

class QIODevice;

// Each writes everything (the picture encoded as PNG) to the device and returns true, or returns
// false with the reason in `error`.
bool WriteBytes(QIODevice& device, const char* data, qint64 size, QString& error);
bool WriteText(QIODevice& device, const std::string& text, QString& error);
bool WritePng(QIODevice& device, const QImage& image, QString& error);

using TDeviceWriter = std::function<bool(QIODevice& device, QString& error)>;

// Writes the file at `path` through `write`. Returns an empty string when the file
// stands complete, otherwise the reason it could not be written.
QString SaveFile(const QString& path, const TDeviceWriter& write);
// The same for the samples CSV and the PNG picture.
QString SaveText(const QString& path, const std::string& text);
QString SavePng(const QString& path, const QImage& image);
