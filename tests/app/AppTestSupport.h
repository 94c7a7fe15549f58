#pragma once
// Helpers of the end-to-end tests: what the user sees of a graph (its widget as
// painted), the menu bar's actions, and the rows and columns at which the traces of the
// seven signals must stand.

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Types.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"
#include "support/BitmapHash.h"

namespace apptest {

// The graph's image as the screen shows it.
inline QImage Grab(const TMyGraph& graph) {
  return graph.Image->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline TColor PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return RGB(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
             static_cast<uint8_t>(qBlue(p)));
}

inline bool Contains(const QImage& image, TColor color) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (PixelAt(image, x, y) == color) return true;
  return false;
}

// Leaves the picture in the test output folder, for a failed pixel check.
inline void SavePicture(const QImage& image, const std::string& name) {
  const char* dir = std::getenv("KELVANE_TEST_OUTPUT");
  if (dir == nullptr) return;
  const std::string path = std::string(dir) + "/" + name + ".png";
  if (image.save(QString::fromStdString(path))) std::cerr << "picture left in " << path << "\n";
}

// The action of a menu bar item "top" / "item", as the user would choose it.
inline QAction* MenuAction(const TForm& form, const QString& top, const QString& item) {
  auto* bar = form.Widget()->findChild<QMenuBar*>();
  if (bar == nullptr) return nullptr;
  for (QAction* topAction : bar->actions()) {
    if (topAction->text() != top || topAction->menu() == nullptr) continue;
    for (QAction* action : topAction->menu()->actions())
      if (action->text() == item) return action;
  }
  return nullptr;
}

// Where a graph of the frame puts its traces, worked out from the graph's size with the
// scales of the channel table (0.5 per division, value 0 at mid-height, 10 x 8
// divisions) and the time per division "5 s".
struct TGraphGeometry {
  int32_t Width;
  int32_t Height;

  // Row of a value: value 0 on row height / 2 + 1, 1 unit = 2 divisions.
  int32_t Row(double value) const {
    const float pixelsPerDiv = static_cast<float>((Height - 1) / 8.0);
    const float pixelsPerVolt = pixelsPerDiv / 0.5f;
    const float s = static_cast<float>(static_cast<float>(value) * pixelsPerVolt);
    const auto r = static_cast<int32_t>(s < 0 ? s - 0.5 : s + 0.5);
    return Height / 2 + 1 - r;
  }
  // Column of sample k: 50 s across width - 1 pixels.
  int32_t Column(int k) const {
    const float pixelsPerDiv = static_cast<float>((Width - 1) / 10.0);
    const float pixelsPerSecond = pixelsPerDiv / 5.0f;
    const float t =
        static_cast<float>(k * static_cast<double>(static_cast<float>(SimSamplePeriod)));
    return static_cast<int32_t>(static_cast<double>(t) * pixelsPerSecond);
  }
};

// The seven signals at sample k for a phase in degrees, from their definitions.
struct TSignals {
  double V, I, P, Pt, Q;
};

inline TSignals SignalsAt(int k, int phaseDegrees) {
  const double t = k * SimSamplePeriod;
  const double a = phaseDegrees * std::numbers::pi / 180.0;
  const double w = 2.0 * std::numbers::pi * Frequency * t;
  const double v = std::cos(w);
  const double i = std::cos(w + a);
  const double average = std::cos(a);
  return {v, i, average, (std::cos(2.0 * w) + 1.0) * average, -std::sin(a) * std::sin(2.0 * w)};
}

// The hashes of the frame's graph bitmaps, top to bottom: equal lists, equal pixels.
inline std::vector<uint64_t> GraphBitmapHashes(const TGraphsFrame& frame) {
  std::vector<uint64_t> hashes;
  for (int i = 0; i < frame.Graphs.Count(); ++i) {
    hashes.push_back(BitmapHash(frame.Graph(i)->Image->Bitmap()));
  }
  return hashes;
}

}  // namespace apptest
