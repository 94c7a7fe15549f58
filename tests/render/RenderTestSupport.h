#pragma once
// Shared pieces of the graph tests: a parent panel with graphs on it, laid out as the
// frame lays them out, and pixel pictures that compare a bitmap with what the drawing
// rules put where.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"

namespace render_test {

inline constexpr TColor Back = clSilver;
inline constexpr TColor Grid = clGray;

// Creates the Qt application once for the whole test program.
void EnsureApplication();

// What the frame's LayoutGraphs does for one graph: image bounds, plot rectangle,
// bitmap size.
void Layout(TMyGraph& graph, int width, int height);

// A setup like the frame's: no image, empty label areas, silver on gray, 10 x 8.
TGraphSetup PlainSetup(TWinControl* parent, int32_t gridStyle, int32_t labelMode);

// A panel without a parent and the graphs made on it; the graphs go first.
class GraphHost {
 public:
  GraphHost();
  ~GraphHost();
  GraphHost(const GraphHost&) = delete;
  GraphHost& operator=(const GraphHost&) = delete;

  TPanel& Panel() { return *panel_; }
  TMyGraph& Make(const TGraphSetup& setup);
  TMyGraph& Make(int width, int height, int32_t gridStyle, int32_t labelMode);

 private:
  std::unique_ptr<TPanel> panel_;
  std::vector<std::unique_ptr<TMyGraph>> graphs_;
};

// Fixture that makes sure the application exists.
class RenderTest : public testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
  GraphHost host_;
};

// What a pixel must be after a drawing: the background, the grid pen, or either (a
// dotted line, whose dot pattern is the canvas's own).
enum class Px : uint8_t { Background, GridPen, Either };

// A picture of the expected pixels, painted with the same pixel rules as the canvas
// for axis-parallel lines: the start pixel is covered, the end pixel is not.
class Expected {
 public:
  Expected(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  Px At(int x, int y) const { return px_[Index(x, y)]; }

  // A rectangle's outline: columns left and right - 1, rows top and bottom - 1.
  void Frame(int left, int top, int right, int bottom);
  // An axis-parallel line from (x1, y1) towards (x2, y2), (x2, y2) left out.
  void Line(int x1, int y1, int x2, int y2);
  void DottedLine(int x1, int y1, int x2, int y2);

 private:
  void Walk(int x1, int y1, int x2, int y2, Px value);
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  int width_;
  int height_;
  std::vector<Px> px_;
};

// Compares a bitmap with the expected picture (Either allows both colours) and, on a
// mismatch, writes actual, expected and difference pictures named after `step` into
// $KELVANE_TEST_OUTPUT.
testing::AssertionResult MatchesPicture(const TBitmap& bitmap, const Expected& expected,
                                        TColor back, TColor grid, const std::string& step);

// Writes the bitmap as a PNG into $KELVANE_TEST_OUTPUT (no-op without it); returns the path.
std::string SavePng(const TBitmap& bitmap, const std::string& name);

// Number of pixels of the bitmap with the colour, inside columns x0 .. x1 - 1 and rows
// y0 .. y1 - 1 (clipped to the bitmap).
int CountColour(const TBitmap& bitmap, TColor colour, int x0, int y0, int x1, int y1);
inline int CountColour(const TBitmap& bitmap, TColor colour) {
  return CountColour(bitmap, colour, 0, 0, bitmap.Width(), bitmap.Height());
}

void Fill(TBitmap& bitmap, TColor colour);

}  // namespace render_test
