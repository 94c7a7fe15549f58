// The frame, division grid and tick marks of every grid style and label mode, pixel by
// pixel, mostly on the 516 x 108 plot whose positions are worked out by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridReference.h"
#include "RenderTestSupport.h"

namespace render_test {
namespace {

constexpr int W = 516;
constexpr int H = 108;

// Division and sub-division positions of the 516 x 108 plot, worked out by hand:
// dx = 51.5 and dy = 13.375 for the double-step styles, w and h divided as integers
// for "Scope".
const std::vector<int> kDoubleColumns = {52, 103, 155, 206, 258, 309, 361, 412, 464};
const std::vector<int> kDoubleRows = {13, 27, 40, 54, 67, 80, 94};
const std::vector<int> kScopeColumns = {51, 103, 154, 206, 258, 309, 361, 412, 464};
const std::vector<int> kScopeRows = {13, 27, 40, 54, 67, 81, 94};

class GridTest : public RenderTest {
 protected:
  TMyGraph& Draw(int width, int height, int style, int mode) {
    TMyGraph& graph = host_.Make(width, height, style, mode);
    Fill(graph.Image->Bitmap(), Back);
    graph.DrawGrid();
    return graph;
  }
  static TColor At(TMyGraph& graph, int x, int y) { return graph.Image->Canvas().Pixel(x, y); }
  // Every pixel of column x in rows y0 .. y1 - 1 has the colour.
  static bool ColumnIs(TMyGraph& graph, int x, int y0, int y1, TColor colour) {
    for (int y = y0; y < y1; ++y)
      if (At(graph, x, y) != colour) return false;
    return true;
  }
  static bool RowIs(TMyGraph& graph, int y, int x0, int x1, TColor colour) {
    for (int x = x0; x < x1; ++x)
      if (At(graph, x, y) != colour) return false;
    return true;
  }
};

struct GridCase {
  const char* name;
  int style;
  int mode;
};

const GridCase kGridCases[] = {
    {"Off_Mode0", 0, 0},    {"Off_Mode1", 0, 1},    {"Off_Mode2", 0, 2},   {"Dotted_Mode0", 1, 0},
    {"Dotted_Mode1", 1, 1}, {"Dotted_Mode2", 1, 2}, {"Solid_Mode0", 2, 0}, {"Solid_Mode1", 2, 1},
    {"Solid_Mode2", 2, 2},  {"Scope_Mode0", 3, 0},  {"Scope_Mode1", 3, 1}, {"Scope_Mode2", 3, 2},
};

class GridPictureTest : public GridTest, public testing::WithParamInterface<GridCase> {};

// The whole bitmap against the lines of the style's table, on the worked-example plot
// and on odd sizes whose halves fall elsewhere.
TEST_P(GridPictureTest, MatchesTheLinesOfItsTable) {
  const GridCase& c = GetParam();
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{W, H}, {661, 179}, {37, 23}}) {
    TMyGraph& graph = Draw(w, h, c.style, c.mode);
    const std::string step =
        std::string(c.name) + "_" + std::to_string(w) + "x" + std::to_string(h);
    EXPECT_TRUE(MatchesPicture(graph.Image->Bitmap(), ExpectedGrid(w, h, c.style, c.mode), Back,
                               Grid, step));
  }
}

INSTANTIATE_TEST_SUITE_P(AllStyles, GridPictureTest, testing::ValuesIn(kGridCases),
                         [](const testing::TestParamInfo<GridCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(GridTest, DoubleStepDivisionsOfTheWorkedExample) {
  TMyGraph& graph = Draw(W, H, gsSolid, 0);
  for (int x : kDoubleColumns) {
    EXPECT_TRUE(ColumnIs(graph, x, 0, H, Grid)) << "division column " << x;
    EXPECT_EQ(At(graph, x - 1, 50), Back) << "left of column " << x;
    EXPECT_EQ(At(graph, x + 1, 50), Back) << "right of column " << x;
  }
  for (int y : kDoubleRows) {
    EXPECT_TRUE(RowIs(graph, y, 0, W, Grid)) << "division row " << y;
    EXPECT_EQ(At(graph, 100, y - 1), Back) << "above row " << y;
    EXPECT_EQ(At(graph, 100, y + 1), Back) << "below row " << y;
  }
}

TEST_F(GridTest, DoubleStepSubDivisionMarksOfTheWorkedExample) {
  TMyGraph& graph = Draw(W, H, gsSolid, 0);
  // Marks rising 5 pixels from the bottom edge: rows 103 to 107.
  for (int x : {10, 21, 31, 41, 52, 62, 484, 494, 505}) {
    EXPECT_TRUE(ColumnIs(graph, x, 103, H, Grid)) << "sub-division column " << x;
    if (x != 52) {
      EXPECT_EQ(At(graph, x, 102), Back) << "above the mark at " << x;
    }
  }
  // Neighbours of the first marks are untouched.
  for (int x : {9, 11, 20, 22}) EXPECT_EQ(At(graph, x, 105), Back) << "column " << x;
  // Marks on the left (columns 0 to 4) and the right edge (511 to 515).
  for (int y : {3, 5, 8, 11, 13, 99, 102, 104}) {
    EXPECT_TRUE(RowIs(graph, y, 0, 5, Grid)) << "left mark on row " << y;
    EXPECT_TRUE(RowIs(graph, y, 511, W, Grid)) << "right mark on row " << y;
    if (y != 13) {
      EXPECT_EQ(At(graph, 5, y), Back) << "right of the left mark on row " << y;
      EXPECT_EQ(At(graph, 510, y), Back) << "left of the right mark on row " << y;
    }
  }
  for (int y : {4, 6, 7}) EXPECT_EQ(At(graph, 2, y), Back) << "row " << y;
}

TEST_F(GridTest, ScopeDivisionsDotsAndCentreMarksOfTheWorkedExample) {
  TMyGraph& graph = Draw(W, H, gsScope, 0);
  for (int x : kScopeColumns) EXPECT_TRUE(ColumnIs(graph, x, 0, H, Grid)) << "column " << x;
  for (int y : kScopeRows) EXPECT_TRUE(RowIs(graph, y, 0, W, Grid)) << "row " << y;
  EXPECT_EQ(At(graph, 52, 30), Back);
  EXPECT_EQ(At(graph, 100, 80), Back);
  for (int x : {10, 20, 30, 41}) {
    // Across the horizontal centre: rows 52 to 56.
    EXPECT_TRUE(ColumnIs(graph, x, 52, 57, Grid)) << "centre mark at " << x;
    EXPECT_EQ(At(graph, x, 51), Back) << "above the centre mark at " << x;
    EXPECT_EQ(At(graph, x, 57), Back) << "below the centre mark at " << x;
    // One-pixel dots on rows 20 and 87.
    for (int y : {20, 87}) {
      EXPECT_EQ(At(graph, x, y), Grid) << "dot at " << x << ", " << y;
      EXPECT_EQ(At(graph, x, y - 1), Back) << "above the dot at " << x << ", " << y;
      EXPECT_EQ(At(graph, x, y + 1), Back) << "below the dot at " << x << ", " << y;
    }
  }
  for (int x : {11, 19, 21, 29, 31, 40, 42}) {
    EXPECT_EQ(At(graph, x, 20), Back) << "between dots at " << x;
    EXPECT_EQ(At(graph, x, 87), Back) << "between dots at " << x;
  }
  // Marks across the vertical centre at column 256 to 260 on sub-division rows.
  for (int y : {2, 5, 8, 10}) {
    EXPECT_TRUE(RowIs(graph, y, 256, 261, Grid)) << "vertical centre mark on row " << y;
    EXPECT_EQ(At(graph, 255, y), Back) << "row " << y;
    EXPECT_EQ(At(graph, 261, y), Back) << "row " << y;
  }
  // The trailing centre line on row 54.
  EXPECT_TRUE(RowIs(graph, 54, 0, W, Grid));
}

TEST_F(GridTest, ScopeLabelMode1HasATwoPixelCentreCross) {
  TMyGraph& graph = Draw(W, H, gsScope, 1);
  for (int y : {54, 55}) EXPECT_TRUE(RowIs(graph, y, 0, W, Grid)) << "row " << y;
  for (int x : {258, 259}) EXPECT_TRUE(ColumnIs(graph, x, 0, H, Grid)) << "column " << x;
  EXPECT_EQ(At(graph, 100, 53), Back);
  EXPECT_EQ(At(graph, 100, 56), Back);
  EXPECT_EQ(At(graph, 257, 30), Back);
  EXPECT_EQ(At(graph, 260, 30), Back);
  // Only one-pixel division lines elsewhere: no marks, no dots.
  EXPECT_EQ(At(graph, 10, 54 + 2), Back);
  EXPECT_EQ(At(graph, 10, 20), Back);
}

TEST_F(GridTest, OffLabelMode0HasOnlyTheFrameAndEdgeMarks) {
  TMyGraph& graph = Draw(W, H, gsOff, 0);
  for (int x : kDoubleColumns) {
    EXPECT_TRUE(ColumnIs(graph, x, 103, H, Grid)) << "mark at column " << x;
    EXPECT_EQ(At(graph, x, 102), Back) << "above the mark at column " << x;
  }
  for (int y : kDoubleRows) {
    EXPECT_TRUE(RowIs(graph, y, 0, 5, Grid)) << "left mark on row " << y;
    EXPECT_TRUE(RowIs(graph, y, 511, W, Grid)) << "right mark on row " << y;
    EXPECT_EQ(At(graph, 5, y), Back) << "row " << y;
    EXPECT_EQ(At(graph, 510, y), Back) << "row " << y;
  }
  // Frame: 2 x 516 + 2 x 106 pixels; nine marks add 4 pixels each above the bottom
  // frame row, seven pairs of edge marks 4 pixels each inside the side frame columns.
  EXPECT_EQ(CountColour(graph.Image->Bitmap(), Grid), 2 * W + 2 * (H - 2) + 9 * 4 + 7 * 2 * 4);
}

TEST_F(GridTest, LabelMode2MarksStandAroundTheCentreColumnOfTheirStyle) {
  // "Off" centres its marks on (w - 1) / 2 = 257, the other styles on w / 2 = 258.
  const struct {
    int style;
    int first;
  } cases[] = {{gsOff, 255}, {gsDotted, 256}, {gsSolid, 256}, {gsScope, 256}};
  for (const auto& c : cases) {
    TMyGraph& graph = Draw(W, H, c.style, 2);
    const int y = c.style == gsScope ? kScopeRows[0] : kDoubleRows[0];
    EXPECT_TRUE(RowIs(graph, y, c.first, c.first + 5, Grid)) << "style " << c.style;
    EXPECT_EQ(At(graph, c.first - 1, y), Back) << "style " << c.style;
    EXPECT_EQ(At(graph, c.first + 5, y), Back) << "style " << c.style;
  }
}

TEST_F(GridTest, DottedLinesAreDottedAndTheirMarksSolid) {
  for (int mode : {0, 1, 2}) {
    TMyGraph& graph = Draw(W, H, gsDotted, mode);
    const int x = mode == 2 ? 258 : 103;  // a line of the arrangement
    const int back = CountColour(graph.Image->Bitmap(), Back, x, 10, x + 1, 50);
    const int grid = CountColour(graph.Image->Bitmap(), Grid, x, 10, x + 1, 50);
    EXPECT_GT(back, 0) << "mode " << mode << ": the line has gaps";
    EXPECT_GT(grid, 0) << "mode " << mode << ": the line has dots";
    EXPECT_EQ(back + grid, 40) << "mode " << mode;
  }
  TMyGraph& graph = Draw(W, H, gsDotted, 2);
  for (int x : kDoubleColumns) EXPECT_TRUE(ColumnIs(graph, x, 52, 57, Grid)) << "mark at " << x;
}

struct PenCase {
  const char* name;
  int style;
  int mode;
  TPenStyle after;
};

TEST_F(GridTest, LeavesThePenAndBrushAsStated) {
  const PenCase cases[] = {
      {"Off0", gsOff, 0, TPenStyle::psSolid},
      {"Off2", gsOff, 2, TPenStyle::psSolid},
      {"Dotted0", gsDotted, 0, TPenStyle::psSolid},
      {"Dotted1", gsDotted, 1, TPenStyle::psDot},
      {"Dotted2", gsDotted, 2, TPenStyle::psSolid},
      {"DottedOtherMode", gsDotted, 7, TPenStyle::psDot},
      {"Solid1", gsSolid, 1, TPenStyle::psSolid},
      {"Scope0", gsScope, 0, TPenStyle::psSolid},
      {"Scope1", gsScope, 1, TPenStyle::psSolid},
      {"OtherStyle", 9, 0, TPenStyle::psSolid},
  };
  for (const PenCase& c : cases) {
    TMyGraph& graph = host_.Make(W, H, c.style, c.mode);
    TCanvas& canvas = graph.Image->Canvas();
    canvas.Pen = {clRed, 3, c.after == TPenStyle::psDot ? TPenStyle::psSolid : TPenStyle::psDot,
                  TPenMode::pmCopy};
    canvas.Brush.SetStyle(TBrushStyle::bsClear);
    graph.DrawGrid();
    EXPECT_EQ(canvas.Pen.Style, c.after) << c.name;
    EXPECT_EQ(canvas.Pen.Color, Grid) << c.name;
    EXPECT_EQ(canvas.Pen.Width, 1) << c.name;
    EXPECT_EQ(canvas.Pen.Mode, TPenMode::pmCopy) << c.name;
    EXPECT_EQ(canvas.Brush.Color(), Back) << c.name;
    EXPECT_EQ(canvas.Brush.Style(), TBrushStyle::bsSolid) << c.name;
  }
}

TEST_F(GridTest, FrameFillsItsInsideWithTheBackground) {
  TMyGraph& graph = host_.Make(W, H, gsOff, 2);
  Fill(graph.Image->Bitmap(), clRed);
  graph.DrawGrid();
  EXPECT_EQ(CountColour(graph.Image->Bitmap(), clRed), 0);
}

TEST_F(GridTest, UnknownStyleDrawsOnlyTheFrame) {
  TMyGraph& graph = Draw(W, H, 4, 0);
  Expected frame(W, H);
  frame.Frame(0, 0, W, H);
  EXPECT_TRUE(MatchesPicture(graph.Image->Bitmap(), frame, Back, Grid, "UnknownStyle"));
}

TEST_F(GridTest, UnknownLabelModeDrawsTheFrameAndTheScopeCentreLine) {
  for (int style : {gsOff, gsDotted, gsSolid, gsScope}) {
    TMyGraph& graph = Draw(W, H, style, 3);
    Expected e(W, H);
    e.Frame(0, 0, W, H);
    if (style == gsScope) e.Line(0, H / 2, W, H / 2);
    EXPECT_TRUE(MatchesPicture(graph.Image->Bitmap(), e, Back, Grid,
                               "UnknownMode_Style" + std::to_string(style)));
  }
}

TEST_F(GridTest, DivisionCountsBelowOneDrawOnlyTheFrame) {
  for (const auto& [hDivs, vDivs] : std::vector<std::pair<int, int>>{{0, 8}, {10, 0}, {-3, -1}}) {
    for (int style : {gsOff, gsDotted, gsSolid, gsScope}) {
      TMyGraph& graph = host_.Make(W, H, style, 0);
      graph.HDivs = hDivs;
      graph.VDivs = vDivs;
      Fill(graph.Image->Bitmap(), Back);
      graph.DrawGrid();
      Expected frame(W, H);
      frame.Frame(0, 0, W, H);
      EXPECT_TRUE(MatchesPicture(graph.Image->Bitmap(), frame, Back, Grid,
                                 "Divs" + std::to_string(hDivs) + "x" + std::to_string(vDivs)));
    }
  }
}

// A plot one pixel wide or high collapses every position onto its single column or
// row; the frame alone already covers the whole bitmap, so every solid style leaves it
// all in the grid colour (dotted lines over the frame may open gaps in it).
TEST_F(GridTest, OnePixelPlotsCollapseOntoTheirOnlyColumnOrRow) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, H}, {W, 1}, {1, 1}}) {
    for (const GridCase& c : kGridCases) {
      TMyGraph& graph = Draw(w, h, c.style, c.mode);
      const std::string step =
          std::string(c.name) + "_" + std::to_string(w) + "x" + std::to_string(h);
      if (c.style == gsDotted) {
        EXPECT_TRUE(MatchesPicture(graph.Image->Bitmap(), ExpectedGrid(w, h, c.style, c.mode), Back,
                                   Grid, step));
      } else {
        EXPECT_EQ(CountColour(graph.Image->Bitmap(), Grid), w * h) << step;
      }
    }
  }
}

TEST_F(GridTest, EmptyPlotsDrawNothingAndDoNotFail) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, H}, {W, 0}, {0, 0}}) {
    for (const GridCase& c : kGridCases) {
      TMyGraph& graph = host_.Make(w, h, c.style, c.mode);
      EXPECT_NO_THROW(graph.DrawGrid()) << c.name << " on " << w << " x " << h;
      EXPECT_EQ(graph.Image->Bitmap().Width(), w);
      EXPECT_EQ(graph.Image->Bitmap().Height(), h);
    }
  }
}

}  // namespace
}  // namespace render_test
