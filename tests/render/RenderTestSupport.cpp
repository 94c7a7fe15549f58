/*
 * Sets up graphs on a parentless panel at a chosen size and checks their drawing against a picture
 * painted from simple line rules. A host builds the application and panel before the graphs, whose
 * images sit on that panel. A test paints the lines it expects into a picture of its own, and the
 * comparison then walks bitmap and picture pixel by pixel. When they differ, both are turned into
 * images and saved, which happens only if the environment names an output directory.
 */
#include "RenderTestSupport.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace render_test {

namespace {

// Reads straight from the row, so x and y must lie inside the bitmap; the callers loop within its
// size or clip first.
TColor PixelOf(const TBitmap& bitmap, int x, int y) {
  return PixelColor(bitmap.ScanLine(y)[x]);
}

QRgb ToQRgb(TColor c) {
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// An unset and an empty variable both give an empty string, which SaveImage takes as "write
// nothing". The directory is created with its parents, and one that already exists is fine.
std::string OutputDir() {
  const char* dir = std::getenv("KELVANE_TEST_OUTPUT");
  if (dir == nullptr || *dir == '\0') return {};
  std::filesystem::create_directories(dir);
  return dir;
}

std::string SaveImage(const QImage& image, const std::string& name) {
  const std::string dir = OutputDir();
  if (dir.empty()) return {};
  const std::string path = dir + "/" + name + ".png";
  image.save(QString::fromStdString(path));
  return path;
}

}  // namespace

void EnsureApplication() {
  // A function-local static is initialised on the first call only, so repeated calls from hosts
  // and fixtures start the application once.
  static const bool initialized = [] {
    TApplication::Instance().Initialize();
    return true;
  }();
  (void)initialized;
}

void Layout(TMyGraph& graph, int width, int height) {
  // The bounds come first because the plot rectangle is read back from them.
  graph.Image->SetBounds(0, 0, width, height);
  graph.PlotRect = graph.Image->ClientRect();
  graph.Image->Bitmap().SetSize(width, height);
}

TGraphSetup PlainSetup(TWinControl* parent, int32_t gridStyle, int32_t labelMode) {
  TGraphSetup setup;
  setup.BackColor = Back;
  setup.GridColor = Grid;
  setup.HDivs = 10;
  setup.VDivs = 8;
  setup.GridStyle = static_cast<TGridStyle>(gridStyle);
  setup.LabelMode = static_cast<TLabelMode>(labelMode);
  setup.Parent = parent;
  return setup;
}

GraphHost::GraphHost() {
  // Qt widgets need the application object, so this must precede the panel.
  EnsureApplication();
  panel_ = std::make_unique<TPanel>(nullptr);
}

GraphHost::~GraphHost() {
  // The graphs delete their images, which sit on the panel.
  graphs_.clear();
  panel_.reset();
}

TMyGraph& GraphHost::Make(const TGraphSetup& setup) {
  // The vector holds pointers, so a reference returned earlier stays valid when later graphs make
  // the vector grow.
  graphs_.push_back(std::make_unique<TMyGraph>(setup));
  return *graphs_.back();
}

TMyGraph& GraphHost::Make(int width, int height, int32_t gridStyle, int32_t labelMode) {
  TMyGraph& graph = Make(PlainSetup(panel_.get(), gridStyle, labelMode));
  Layout(graph, width, height);
  return graph;
}

// A negative side counts as zero for the storage, while width_ and height_ keep the given values
// for the size comparison.
Expected::Expected(int width, int height)
    : width_(width),
      height_(height),
      px_(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)),
          Px::Background) {}

// Built from one-pixel walks, since a walk leaves out its end pixel. Frame(0, 0, 4, 3) marks rows
// 0 and 2 and columns 0 and 3; an empty rectangle marks nothing.
void Expected::Frame(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  for (int x = left; x < right; ++x) {
    Walk(x, top, x, top + 1, Px::GridPen);
    Walk(x, bottom - 1, x, bottom, Px::GridPen);
  }
  for (int y = top; y < bottom; ++y) {
    Walk(left, y, left + 1, y, Px::GridPen);
    Walk(right - 1, y, right, y, Px::GridPen);
  }
}

void Expected::Line(int x1, int y1, int x2, int y2) {
  Walk(x1, y1, x2, y2, Px::GridPen);
}

void Expected::DottedLine(int x1, int y1, int x2, int y2) {
  Walk(x1, y1, x2, y2, Px::Either);
}

void Expected::Walk(int x1, int y1, int x2, int y2, Px value) {
  // A slanted line could step past one end coordinate before reaching the other, and the loop
  // below would not stop.
  if (x1 != x2 && y1 != y2) {
    ADD_FAILURE() << "the expected pictures hold axis-parallel lines only";
    return;
  }
  // The steps are -1, 0 or 1. From x 5 to x 2 the step is -1 and pixels 5, 4 and 3 are marked;
  // equal ends mark nothing.
  const int sx = (x2 > x1) - (x2 < x1);
  const int sy = (y2 > y1) - (y2 < y1);
  for (int x = x1, y = y1; x != x2 || y != y2; x += sx, y += sy) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) px_[Index(x, y)] = value;
  }
}

testing::AssertionResult MatchesPicture(const TBitmap& bitmap, const Expected& expected,
                                        TColor back, TColor grid, const std::string& step) {
  // Equal sizes are a precondition of the loops below, which index both pictures with the same x
  // and y.
  if (bitmap.Width() != expected.Width() || bitmap.Height() != expected.Height()) {
    return testing::AssertionFailure()
           << step << ": bitmap is " << bitmap.Width() << " x " << bitmap.Height() << ", expected "
           << expected.Width() << " x " << expected.Height();
  }
  const int w = bitmap.Width();
  const int h = bitmap.Height();
  int mismatches = 0;
  std::ostringstream first;
  QImage want(std::max(w, 1), std::max(h, 1), QImage::Format_RGB888);
  QImage diff(std::max(w, 1), std::max(h, 1), QImage::Format_RGB888);
  want.fill(Qt::black);
  diff.fill(Qt::black);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const TColor got = PixelOf(bitmap, x, y);
      const Px px = expected.At(x, y);
      bool ok = false;
      switch (px) {
        case Px::Background:
          ok = got == back;
          break;
        case Px::GridPen:
          ok = got == grid;
          break;
        case Px::Either:
          ok = got == back || got == grid;
          break;
      }
      want.setPixel(x, y,
                    px == Px::Background ? ToQRgb(back)
                    : px == Px::GridPen  ? ToQRgb(grid)
                                         : qRgb(0xE0, 0xA0, 0xA0));
      diff.setPixel(x, y, ok ? qRgb(0, 0, 0) : qRgb(0xFF, 0, 0));
      if (!ok) {
        // The message lists the first eight mismatches, while the count goes on to the end.
        if (mismatches < 8) {
          first << " (" << x << ", " << y << ") is 0x" << std::hex << got << std::dec
                << " expected "
                << (px == Px::Background ? "back"
                    : px == Px::GridPen  ? "grid"
                                         : "back or grid")
                << ";";
        }
        ++mismatches;
      }
    }
  }
  if (mismatches == 0) return testing::AssertionSuccess();
  const std::string actualPath = SavePng(bitmap, step + "-actual");
  SaveImage(want, step + "-expected");
  SaveImage(diff, step + "-difference");
  return testing::AssertionFailure()
         << step << ": " << mismatches << " pixels differ:" << first.str()
         << " pictures: " << actualPath;
}

std::string SavePng(const TBitmap& bitmap, const std::string& name) {
  const int w = std::max(bitmap.Width(), 1);
  const int h = std::max(bitmap.Height(), 1);
  QImage image(w, h, QImage::Format_RGB888);
  image.fill(Qt::black);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) image.setPixel(x, y, ToQRgb(PixelOf(bitmap, x, y)));
  return SaveImage(image, name);
}

int CountColour(const TBitmap& bitmap, TColor colour, int x0, int y0, int x1, int y1) {
  // After clipping, a range that lies outside the bitmap is empty and counts 0. Columns -5 to 3
  // become 0 to 3, which counts columns 0, 1 and 2.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, bitmap.Width());
  y1 = std::min(y1, bitmap.Height());
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) count += PixelOf(bitmap, x, y) == colour ? 1 : 0;
  return count;
}

void Fill(TBitmap& bitmap, TColor colour) {
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.SetColor(colour);
  canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
}

}  // namespace render_test
