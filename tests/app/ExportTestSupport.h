#pragma once
// Helpers of the export tests: how far a picture read back from a file or the
// clipboard differs from the frame's graph bitmaps, stacked as the graphs panel stacks
// them, and a fresh folder per test.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

#include "platform/Canvas.h"
#include "platform/Types.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"

namespace exporttest {

// The number of pixels of `image` that differ from the graphs' bitmaps (each bitmap
// pixel `scale` times across and down) or, in the gaps, from the panel's colour; -1
// when the size is wrong.
inline int64_t DifferingPixels(const QImage& read, const TGraphsFrame& frame, int32_t scale) {
  const QImage image = read.convertToFormat(QImage::Format_RGB32);
  const int count = frame.Graphs.Count();
  const TImage& first = *frame.Graph(0)->Image;
  const TImage& last = *frame.Graph(count - 1)->Image;
  if (image.width() != first.Bitmap().Width() * scale ||
      image.height() != (last.Top() + last.Height() - first.Top()) * scale) {
    return -1;
  }
  int64_t differing = 0;
  for (int y = 0; y < image.height(); ++y) {
    const int panelY = y / scale + first.Top();
    const TImage* on = nullptr;
    for (int i = 0; i < count; ++i) {
      const TImage& graph = *frame.Graph(i)->Image;
      if (panelY >= graph.Top() && panelY < graph.Top() + graph.Height()) {
        on = &graph;
      }
    }
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const TColor seen = RGB(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
                              static_cast<uint8_t>(qBlue(p)));
      const TColor expected = on != nullptr
                                  ? on->Bitmap().Canvas().Pixel(x / scale, panelY - on->Top())
                                  : frame.GraphsPanel->Color();
      differing += seen == expected ? 0 : 1;
    }
  }
  return differing;
}

inline QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteContents(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
}

// The names in a folder, hidden ones (a temporary's) included.
inline QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDir::Name);
}

}  // namespace exporttest
