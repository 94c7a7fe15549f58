// Axis numbers, title and channel names as drawn on the bitmap. The bitmap starts
// white; every text drawn with a solid brush paints its whole box in the background
// colour, so the boxes show exactly where each text was placed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/Canvas.h"
#include "render/LabelLayout.h"
#include "render/MyGraph.h"
#include "signal/AnalogChannel.h"

namespace render_test {
namespace {

// Has to differ from Back, Grid and the channel colours, or a painted pixel could not be told from
// an untouched one.
constexpr TColor Paper = clWhite;

// A half-open region, so x1 - x0 is its width and two boxes that share an edge have no pixel in
// common. A box with x1 <= x0 contains nothing.
struct Box {
  int x0, y0, x1, y1;  // columns x0 .. x1 - 1, rows y0 .. y1 - 1
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Gives each test a graph with two channels that can be told apart by colour, scale and name, and
// checks the painted pixels against expected boxes. The fixture owns the channels and a graph is
// handed raw pointers to them, so the tests themselves decide which channels to add and in which
// order: the first added serves the left side, the second the right.
class LabelDrawTest : public RenderTest {
 protected:
  // A graph of the given size in a label mode, with two channels.
  TMyGraph& MakeGraph(int width, int height, int labelMode) {
    TMyGraph& graph = host_.Make(width, height, gsOff, labelMode);
    // Replacing the pointers destroys the channels of an earlier call, so a test that loops must
    // add the new ones again and must not use a graph kept from the previous round for its
    // channels.
    first_ = std::make_unique<TAnalogChannel>(513, 0.1, graph.PlotRect);
    second_ = std::make_unique<TAnalogChannel>(513, 0.1, graph.PlotRect);
    // The two channels differ in both scales, so the numbers reveal whose values were used: 5 per
    // division gives 0, 5, 10 and so on, where the second channel would give 0, 2, 4.
    first_->TimePerDiv = 5.0f;
    first_->VoltsPerDiv = 0.5f;
    first_->Color = clBlue;
    first_->Name = "v(t)";
    second_->TimePerDiv = 2.0f;
    second_->VoltsPerDiv = 2.0f;
    second_->Color = clRed;
    second_->Name = "i(t)";
    // Comes last, so each test starts with nothing but Paper on the bitmap and whatever differs
    // later was drawn by the call under test.
    Fill(graph.Image->Bitmap(), Paper);
    return graph;
  }

  // Measures with the font the canvas has at that moment, so it must be called while the number
  // font is set, not the doubled or turned one.
  static Box TextBox(TCanvas& canvas, const TLabelPlacement& label) {
    const TSize e = canvas.TextExtent(label.Text);
    return {label.X, label.Y, label.X + e.cx, label.Y + e.cy};
  }

  // Every pixel inside a box is background or ink of the colour, each box has ink, and
  // every pixel outside the boxes is still white.
  static void ExpectTextInBoxes(TMyGraph& graph, const std::vector<Box>& boxes, TColor ink,
                                const std::string& step) {
    const TBitmap& bitmap = graph.Image->Bitmap();
    TCanvas& canvas = graph.Image->Canvas();
    // Ink is counted per box rather than in total, so one missing text cannot hide behind the ink
    // of the others.
    std::vector<int> inkPerBox(boxes.size(), 0);
    int stray = 0;
    int stained = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) {
        const TColor c = canvas.Pixel(x, y);
        bool inside = false;
        // The loop goes on after a hit, so a pixel where two boxes overlap counts for both.
        for (size_t b = 0; b < boxes.size(); ++b) {
          if (!boxes[b].Contains(x, y)) continue;
          inside = true;
          if (c == ink) ++inkPerBox[b];
          if (c != ink && c != Back) ++stained;
        }
        // Background colour outside the boxes counts as stray too, which catches a text box that
        // is too large or misplaced even where no glyph lies.
        if (!inside && c != Paper) ++stray;
      }
    }
    for (size_t b = 0; b < boxes.size(); ++b)
      EXPECT_GT(inkPerBox[b], 0) << step << ": no ink in box " << b << " at " << boxes[b].x0;
    EXPECT_EQ(stray, 0) << step << ": pixels drawn outside the text boxes";
    EXPECT_EQ(stained, 0) << step << ": box pixels neither background nor ink";
    // Saves the picture for inspection only after a failure. An earlier failed check in the same
    // test triggers this as well.
    if (HasFailure()) SavePng(bitmap, step + "-actual");
  }

  std::unique_ptr<TAnalogChannel> first_;
  std::unique_ptr<TAnalogChannel> second_;
};

TEST_F(LabelDrawTest, TimeNumbersStandAt114FromColumnMinusFiveOn) {
  TMyGraph& graph = MakeGraph(516, 200, 1);
  graph.AddChannel(first_.get());
  graph.TimeLabelRect = {0, 110, 516, 140};
  graph.DrawLabels();

  TCanvas& canvas = graph.Image->Canvas();
  // Each column is i * 516 / 10 in integers, less 5: i = 3 gives 154 - 5 = 149. The first text
  // starts left of the bitmap and the last at column 511, so only their visible parts are checked.
  const std::vector<int> xs = {-5, 46, 98, 149, 201, 253, 304, 356, 407, 459, 511};
  const std::vector<std::string> texts = {"0",  "5",  "10", "15", "20", "25",
                                          "30", "35", "40", "45", "50"};
  std::vector<Box> boxes;
  for (size_t i = 0; i < xs.size(); ++i) boxes.push_back(TextBox(canvas, {xs[i], 114, texts[i]}));
  ExpectTextInBoxes(graph, boxes, Grid, "TimeNumbers");
  // Drawing the time numbers leaves the first channel as the current one.
  EXPECT_EQ(graph.CurrentChannel, first_.get());
}

TEST_F(LabelDrawTest, TitleIsCentredBelowTheNumbersAtTwiceTheHeightInLabelMode0) {
  for (int mode : {0, 1}) {
    TMyGraph& graph = MakeGraph(516, 200, mode);
    graph.AddChannel(first_.get());
    graph.TimeLabelRect = {0, 110, 516, 140};
    graph.Title = "Power";
    TCanvas& canvas = graph.Image->Canvas();
    const int height = canvas.Font.Height;
    const TSize one = canvas.TextExtent("1");
    // Sets the title's expected height just long enough to measure it. The old height has to be
    // back before DrawTimeLabels, which would otherwise start from the doubled font and draw every
    // text too large.
    canvas.Font.Height = height * (mode == 0 ? 2 : 1);
    const TSize title = canvas.TextExtent("Power");
    canvas.Font.Height = height;
    graph.DrawTimeLabels(1);

    EXPECT_EQ(canvas.Font.Height, height) << "mode " << mode;
    // 258 is the middle of the 516 pixel area. The row is the area's top plus one line of numbers
    // plus 4, so the title depends on the number font's height and not on its own.
    const int x = 258 - title.cx / 2;
    const int y = 110 + one.cy + 4;
    std::vector<Box> boxes = {{x, y, x + title.cx, y + title.cy}};
    // The number boxes are measured after drawing, which relies on the font height having come
    // back as checked above.
    for (const TLabelPlacement& label : TimeLabelLayout(graph.TimeLabelRect, 516, 10, 5.0f, 1))
      boxes.push_back(TextBox(canvas, label));
    ExpectTextInBoxes(graph, boxes, Grid, "Title_Mode" + std::to_string(mode));
    if (mode == 0) {
      EXPECT_GT(title.cy, one.cy) << "the title is taller than the numbers";
    }
  }
}

// The name's region once turned: columns x to x + height, rows y - length to y.
Box TurnedNameBox(TCanvas& canvas, const TRect& area, const std::string& name, bool onLeft) {
  // A copy of the whole font, put back after measuring so that the helper leaves no trace on the
  // canvas.
  const TFont saved = canvas.Font;
  TLogFont description;
  description.Height = 2 * canvas.Font.Height;
  // Tenths of a degree: 900 is a quarter turn, so the text runs upwards.
  description.Escapement = 900;
  description.Orientation = 900;
  description.CharSet = DEFAULT_CHARSET;
  description.FaceName = canvas.Font.Name;
  canvas.Font.AssignLogFont(description);
  const TSize e = canvas.TextExtent(name);
  canvas.Font = saved;
  const TPoint at = ChannelNameOrigin(area, e, onLeft);
  // The extent is that of the unturned text, so its length cx becomes the height and cy the width.
  // The added ones include the origin's row and the far column: origin (10, 100) with an extent of
  // 40 x 16 gives columns 10 to 26 and rows 60 to 100.
  return {at.X, at.Y - e.cx, at.X + e.cy + 1, at.Y + 1};
}

TEST_F(LabelDrawTest, ValueNumbersAndTurnedNamesOnBothSidesInLabelMode0) {
  TMyGraph& graph = MakeGraph(600, 200, 0);
  graph.AddChannel(first_.get());
  graph.AddChannel(second_.get());
  graph.ValueLabelRects = {TRect{0, 0, 100, 200}, TRect{500, 0, 600, 200}};
  TCanvas& canvas = graph.Image->Canvas();
  const TFont before = canvas.Font;
  // The layout needs text widths to end the left numbers at a common column, so it is given the
  // canvas's own measure. Expected places are computed before drawing, while the canvas still has
  // its starting font.
  const auto width = [&canvas](std::string_view t) { return canvas.TextWidth(t); };
  const auto left = ValueLabelLayout(graph.ValueLabelRects[0], 0, 200, 8, 0.5f, 1, width);
  const auto right = ValueLabelLayout(graph.ValueLabelRects[1], 1, 200, 8, 2.0f, 1, width);
  const Box leftName = TurnedNameBox(canvas, graph.ValueLabelRects[0], "v(t)", true);
  const Box rightName = TurnedNameBox(canvas, graph.ValueLabelRects[1], "i(t)", false);

  graph.DrawLabels();

  // Numbers of the first channel in its colour on the left, of the second on the right;
  // the name beside them, without a background box.
  std::vector<Box> boxes;
  for (const auto& l : left) boxes.push_back(TextBox(canvas, l));
  for (const auto& l : right) boxes.push_back(TextBox(canvas, l));
  const TBitmap& bitmap = graph.Image->Bitmap();
  // Rows 15 + 25 i: the number of the bottom row (i = 8) falls below the bitmap.
  ASSERT_EQ(left.size(), 9u);
  ASSERT_EQ(left.back().Y, 215);
  // Stops before the last number, which has no pixel on the bitmap and so no ink to find.
  for (size_t i = 0; i + 1 < left.size(); ++i) {
    const Box b = TextBox(canvas, left[i]);
    // Left numbers end at a common column and right numbers start at one, so both stand next to
    // the plot whatever their length.
    EXPECT_EQ(b.x1, 95) << left[i].Text << " ends 5 pixels left of column 100";
    EXPECT_GT(CountColour(bitmap, clBlue, b.x0, b.y0, b.x1, b.y1), 0) << left[i].Text;
  }
  for (size_t i = 0; i + 1 < right.size(); ++i) {
    const Box b = TextBox(canvas, right[i]);
    EXPECT_EQ(b.x0, 500) << right[i].Text;
    EXPECT_GT(CountColour(bitmap, clRed, b.x0, b.y0, b.x1, b.y1), 0) << right[i].Text;
  }
  // The names: ink only inside their turned boxes, and no background painted.
  EXPECT_GT(CountColour(bitmap, clBlue, leftName.x0, leftName.y0, leftName.x1, leftName.y1), 0);
  EXPECT_GT(CountColour(bitmap, clRed, rightName.x0, rightName.y0, rightName.x1, rightName.y1), 0);
  // A zero count means something only while no number's box reaches into the name, hence the check
  // of leftName.x1 further down.
  EXPECT_EQ(CountColour(bitmap, Back, leftName.x0, leftName.y0, leftName.x1, leftName.y1), 0);
  int stray = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // Anything that is not Paper has to be explained by a number or a name. The names overlap no
      // painted box of their own, so they are tested as separate regions.
      if (canvas.Pixel(x, y) == Paper) continue;
      bool inside = leftName.Contains(x, y) || rightName.Contains(x, y);
      for (const Box& b : boxes) inside = inside || b.Contains(x, y);
      if (!inside) ++stray;
    }
  }
  EXPECT_EQ(stray, 0) << "pixels outside every number and name";
  EXPECT_LT(leftName.x1, 88) << "the test's name and numbers do not overlap";

  // The name routine gives the font back and leaves the brush clear.
  EXPECT_EQ(canvas.Font.Height, before.Height);
  EXPECT_EQ(canvas.Font.Name, before.Name);
  EXPECT_EQ(canvas.Font.Style, before.Style);
  EXPECT_EQ(canvas.Font.Escapement, 0);
  // The right side is drawn last, so the second channel's colour and pointer are what remain.
  EXPECT_EQ(canvas.Font.Color, clRed);
  EXPECT_EQ(canvas.Brush.Style(), TBrushStyle::bsClear);
  EXPECT_EQ(graph.CurrentChannel, second_.get());
  if (HasFailure()) SavePng(bitmap, "ValueLabels-actual");
}

TEST_F(LabelDrawTest, TurnedNameIgnoresTheCanvasFontStyle) {
  TMyGraph& graph = MakeGraph(600, 200, 0);
  graph.AddChannel(first_.get());
  graph.ValueLabelRects[0] = {0, 0, 100, 200};
  TCanvas& canvas = graph.Image->Canvas();
  // Set before the box is measured, so the test also shows that the measuring font takes no style
  // from the canvas.
  canvas.Font.Style = fsBold | fsItalic | fsUnderline;
  const Box plain = TurnedNameBox(canvas, graph.ValueLabelRects[0], "v(t)", true);
  graph.DrawChannelName(0, 90, true);
  const TBitmap& bitmap = graph.Image->Bitmap();
  const int ink = CountColour(bitmap, canvas.Font.Color);
  EXPECT_GT(ink, 0);
  // Equal counts for the box and the whole bitmap mean that no ink lies outside the box. Bold or
  // slanted glyphs could spill over it.
  EXPECT_EQ(CountColour(bitmap, canvas.Font.Color, plain.x0, plain.y0, plain.x1, plain.y1), ink)
      << "drawn in the plain font's extent";
  EXPECT_EQ(canvas.Font.Style, fsBold | fsItalic | fsUnderline) << "the style comes back";
}

TEST_F(LabelDrawTest, LabelMode1LabelsTheLeftSideWithStepTwo) {
  TMyGraph& graph = MakeGraph(600, 200, 1);
  graph.AddChannel(first_.get());
  graph.AddChannel(second_.get());
  graph.ValueLabelRects = {TRect{0, 0, 100, 200}, TRect{500, 0, 600, 200}};
  graph.DrawLabels();
  const TBitmap& bitmap = graph.Image->Bitmap();
  // Both channels are added and both areas set, so only the label mode can keep the right side
  // empty.
  EXPECT_EQ(CountColour(bitmap, clRed), 0) << "nothing for the second channel";
  TCanvas& canvas = graph.Image->Canvas();
  const auto width = [&canvas](std::string_view t) { return canvas.TextWidth(t); };
  const auto left = ValueLabelLayout(graph.ValueLabelRects[0], 0, 200, 8, 0.5f, 2, width);
  // Eight divisions in steps of two give i = 0, 2, 4, 6 and 8, hence five numbers.
  ASSERT_EQ(left.size(), 5u);
  for (const auto& l : left) {
    const Box b = TextBox(canvas, l);
    EXPECT_EQ(CountColour(bitmap, Paper, b.x0, b.y0, b.x1, b.y1), 0) << l.Text;
  }
  // The row of the first odd step stays white: step 2 leaves it out.
  const int oddRow = (1 * 200) / 8 + 15;
  ASSERT_GE(oddRow, TextBox(canvas, left[0]).y1) << "the font is low enough for this check";
  // Columns 60 to 94 are 35 pixels, all of which must still be Paper.
  EXPECT_EQ(CountColour(bitmap, Paper, 60, oddRow, 95, oddRow + 1), 35);
}

TEST_F(LabelDrawTest, SingleChannelInLabelMode0SkipsTheRightSide) {
  TMyGraph& graph = MakeGraph(600, 200, 0);
  graph.AddChannel(first_.get());
  graph.ValueLabelRects = {TRect{0, 0, 100, 200}, TRect{500, 0, 600, 200}};
  EXPECT_NO_THROW(graph.DrawLabels());
  const TBitmap& bitmap = graph.Image->Bitmap();
  EXPECT_GT(CountColour(bitmap, clBlue, 0, 0, 100, 200), 0) << "the left side is drawn";
  // The area is 100 x 200 pixels, so this count leaves no room for even a background box.
  EXPECT_EQ(CountColour(bitmap, Paper, 500, 0, 600, 200), 100 * 200) << "the right side is not";
}

TEST_F(LabelDrawTest, HiddenChannelStillGivesNumbersAndName) {
  TMyGraph& graph = MakeGraph(600, 200, 0);
  // Has to follow MakeGraph, which creates the channels anew.
  first_->Display = false;
  graph.AddChannel(first_.get());
  graph.ValueLabelRects[0] = {0, 0, 100, 200};
  graph.DrawLabels();
  EXPECT_GT(CountColour(graph.Image->Bitmap(), clBlue), 0);
}

// One combination that must leave the bitmap untouched: a label mode, with or without channels and
// with or without label areas.
struct SilentCase {
  const char* name;
  int labelMode;
  bool withChannels;
  bool withAreas;
};

TEST_F(LabelDrawTest, SilentCasesDrawNoText) {
  const SilentCase cases[] = {
      {"NoChannels_Mode0", 0, false, true},
      {"NoChannels_Mode1", 1, false, true},
      {"Mode2", 2, true, true},
      {"OtherMode", 5, true, true},
      {"EmptyAreas_Mode0", 0, true, false},
      {"EmptyAreas_Mode1", 1, true, false},
      {"EmptyAreas_Mode2", 2, true, false},
  };
  for (const SilentCase& c : cases) {
    TMyGraph& graph = MakeGraph(600, 200, c.labelMode);
    if (c.withChannels) {
      graph.AddChannel(first_.get());
      graph.AddChannel(second_.get());
    }
    if (c.withAreas) {
      // The areas lie wholly on the bitmap, so a text drawn by mistake would show up in the count.
      graph.TimeLabelRect = {0, 150, 600, 190};
      graph.ValueLabelRects = {TRect{0, 0, 100, 140}, TRect{500, 0, 600, 140}};
    }
    graph.Title = "Title";
    graph.DrawLabels();
    // Counting every pixel as Paper also rules out a painted background without glyphs.
    EXPECT_EQ(CountColour(graph.Image->Bitmap(), Paper), 600 * 200) << c.name;
  }
}

TEST_F(LabelDrawTest, EmptyTimeAreaDrawsNoTitleEither) {
  TMyGraph& graph = MakeGraph(600, 200, 0);
  graph.AddChannel(first_.get());
  graph.Title = "Title";
  // The title has a position of its own but still depends on the area: with left equal to right,
  // neither numbers nor title appear.
  graph.TimeLabelRect = {0, 150, 0, 190};  // no width
  graph.DrawTimeLabels(1);
  EXPECT_EQ(CountColour(graph.Image->Bitmap(), Paper), 600 * 200);
}

TEST_F(LabelDrawTest, ZeroDivisionsDrawNoLabels) {
  TMyGraph& graph = MakeGraph(600, 200, 0);
  graph.AddChannel(first_.get());
  graph.AddChannel(second_.get());
  graph.TimeLabelRect = {0, 150, 600, 190};
  graph.ValueLabelRects = {TRect{0, 0, 100, 140}, TRect{500, 0, 600, 140}};
  // Either count at zero silences both axes: here VDivs is still usable, and further down HDivs
  // is, yet no text may appear.
  graph.HDivs = 0;
  EXPECT_NO_THROW(graph.DrawLabels());
  graph.HDivs = 10;
  graph.VDivs = 0;
  EXPECT_NO_THROW(graph.DrawLabels());
  // One count serves both calls, since the bitmap is not cleared between them and text from either
  // would remain.
  EXPECT_EQ(CountColour(graph.Image->Bitmap(), Paper), 600 * 200);
}

// Where the ink of one colour lies: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
Box InkBox(const TMyGraph& graph, TColor ink) {
  const TCanvas& canvas = graph.Image->Canvas();
  const TBitmap& bitmap = graph.Image->Bitmap();
  // Starts inside out, so the first hit sets all four edges: a single pixel at (7, 9) gives {7, 9,
  // 8, 10}. Without any ink the box stays inside out, with x0 at the bitmap's width and x1 at 0.
  Box box{bitmap.Width(), bitmap.Height(), 0, 0};
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (canvas.Pixel(x, y) == ink) {
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
               std::max(box.y1, y + 1)};
      }
    }
  }
  return box;
}

// On a bitmap of `ratio` device pixels per pixel of the image, every label is the one of
// ratio 1 drawn that much larger: text of the scaled height at the scaled places, so
// the ink of each colour covers the scaled box (give or take the hinting of the larger
// glyphs). The canvas font is the image's again afterwards.
TEST_F(LabelDrawTest, LabelsGrowWithThePixelRatio) {
  // Builds the same picture at a given ratio. The label areas stay in pixels of the image, while
  // the plot rectangle and the bitmap are given in device pixels: ratio 1.5 makes the bitmap 774 x
  // 300.
  const auto draw = [this](double ratio) -> TMyGraph& {
    TMyGraph& graph = MakeGraph(516, 200, 0);
    graph.AddChannel(first_.get());
    graph.AddChannel(second_.get());
    graph.Title = "Power";
    // A number cut off by the bitmap's edge would have an ink box that does not scale.
    graph.TimeLabelRect = {20, 110, 516, 170};  // the first number wholly inside
    graph.ValueLabelRects = {TRect{0, 0, 100, 110}, TRect{416, 0, 516, 110}};
    graph.PixelRatio = ratio;
    const int width = static_cast<int>(std::lround(516 * ratio));
    const int height = static_cast<int>(std::lround(200 * ratio));
    graph.PlotRect = {0, 0, width, height};
    graph.Image->Bitmap().SetSize(width, height);
    // Filled again because the size changed after MakeGraph had filled it.
    Fill(graph.Image->Bitmap(), Paper);
    const int fontHeight = graph.Image->Canvas().Font.Height;
    graph.DrawLabels();
    EXPECT_EQ(graph.Image->Canvas().Font.Height, fontHeight) << ratio;
    return graph;
  };
  const TMyGraph& plain = draw(1.0);
  // Measured at once, before the next draw replaces the channels. Each colour stands for one
  // group: Grid for the time numbers and title, blue for the left side, red for the right.
  const Box one[] = {InkBox(plain, Grid), InkBox(plain, clBlue), InkBox(plain, clRed)};
  for (const double ratio : {1.5, 2.0, 3.0}) {
    SCOPED_TRACE(ratio);
    const TMyGraph& scaled = draw(ratio);
    const Box boxes[] = {InkBox(scaled, Grid), InkBox(scaled, clBlue), InkBox(scaled, clRed)};
    // The tolerance grows with the ratio, as rounding does: 4 device pixels at 1.5 and 7 at 3.
    const double slack = 2.0 * ratio + 1.0;
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(boxes[i].x0, one[i].x0 * ratio, slack);
      EXPECT_NEAR(boxes[i].y0, one[i].y0 * ratio, slack);
      EXPECT_NEAR(boxes[i].x1, one[i].x1 * ratio, slack);
      EXPECT_NEAR(boxes[i].y1, one[i].y1 * ratio, slack);
    }
  }
}

}  // namespace
}  // namespace render_test
