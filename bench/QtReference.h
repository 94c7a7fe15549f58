#pragma once
// The graphs' pictures drawn the way a Qt programmer would draw them by hand, as the
// reference for the program's own canvas: QPainter on a 32-bit QImage per graph
// (Format_RGB32, the layout of the program's bitmaps), aliased, on the
// GUI thread. Background, frame, the "Scope" lines of label mode 2 (Qt's lines include
// their end pixel, so they end one pixel earlier), and one polyline per displayed
// channel with Qt's plain two-pixel pen, from the channel's current points. Its square
// ends and bevel joins differ from the canvas's round ones by a few pixels; asking Qt
// for round ones makes its strokes about twice as slow, so the plain pen is the fairer
// reference. Qt's raster engine hands span fills to its thread pool; that stays, as it
// is what such a program gets.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <cstdint>
#include <vector>

#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "signal/AnalogChannel.h"

class TQtPictures {
 public:
  explicit TQtPictures(const std::vector<TMyGraph*>& graphs) {
    for (TMyGraph* graph : graphs) {
      TPicture& picture = pictures_.emplace_back();
      picture.Graph = graph;
      const TBitmap& bitmap = graph->Image->Bitmap();
      picture.Image = QImage(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
      picture.Traces.resize(static_cast<size_t>(graph->Channels.Count()));
      for (size_t i = 0; i < picture.Traces.size(); ++i) {
        picture.Traces[i].reserve(graph->Channel(static_cast<int>(i))->Capacity);
      }
    }
  }

  void Draw() {
    for (TPicture& picture : pictures_) {
      Draw(picture);
    }
  }

  const uchar* Bits(size_t picture) const { return pictures_[picture].Image.constBits(); }
  size_t Count() const { return pictures_.size(); }

 private:
  struct TPicture {
    TMyGraph* Graph = nullptr;
    QImage Image;
    std::vector<std::vector<QPoint>> Traces;
  };

  static QColor ToQColor(TColor c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

  static void Draw(TPicture& picture) {
    const TMyGraph& graph = *picture.Graph;
    const int w = picture.Image.width();
    const int h = picture.Image.height();
    QPainter painter(&picture.Image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 0, w, h, ToQColor(graph.BackColor));
    painter.setPen(QPen(ToQColor(graph.GridColor), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(w / 2, 0, w / 2, h - 1);
    for (int i = 1; i < graph.HDivs; ++i) {
      const int x = (i * w) / graph.HDivs;
      painter.drawLine(x, h / 2 + 2, x, h / 2 - 2);
    }
    painter.drawLine(0, h / 2, w - 1, h / 2);
    for (int i = 1; i < graph.VDivs; ++i) {
      const int y = (i * h) / graph.VDivs;
      painter.drawLine(w / 2 - 2, y, w / 2 + 2, y);
    }
    painter.drawLine(0, h / 2, w - 1, h / 2);
    for (int c = 0; c < graph.Channels.Count(); ++c) {
      const TAnalogChannel& channel = *graph.Channel(c);
      if (!channel.Display) {
        continue;
      }
      std::vector<QPoint>& trace = picture.Traces[static_cast<size_t>(c)];
      trace.clear();
      for (int32_t p = 0; p < channel.Stored; ++p) {
        const TPoint& point = channel.Points[static_cast<size_t>(p)];
        trace.emplace_back(point.X, point.Y);
      }
      painter.setPen(QPen(ToQColor(channel.Color), 2));
      painter.drawPolyline(trace.data(), static_cast<int>(trace.size()));
    }
  }

  std::vector<TPicture> pictures_;
};
