// The grid's lines as a list (for drawings other than the bitmap): drawn back on a
// canvas in their pen styles, over the frame, they give every pixel DrawGrid gives, in
// every grid style and label mode.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "RenderTestSupport.h"
#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/GridLines.h"
#include "render/MyGraph.h"

namespace render_test {
namespace {

class GridLinesTest : public RenderTest {};

TEST_F(GridLinesTest, ListedLinesRedrawTheGrid) {
  for (const auto& [width, height] :
       {std::pair{516, 108}, std::pair{656, 180}, std::pair{77, 51}}) {
    for (const int style : {gsOff, gsDotted, gsSolid, gsScope}) {
      for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " style " +
                     std::to_string(style) + " mode " + std::to_string(mode));
        TMyGraph& graph = host_.Make(width, height, style, mode);
        graph.DrawGrid();

        TBitmap redrawn(width, height);
        TCanvas& canvas = redrawn.Canvas();
        canvas.Pen.Color = graph.GridColor;
        canvas.Brush.SetColor(graph.BackColor);
        canvas.Rectangle(0, 0, width, height);
        const auto lines = GridLinesOf(graph, {0, 0, width, height});
        EXPECT_FALSE(lines.empty());
        for (const TGridLine& line : lines) {
          canvas.Pen.Style = line.Dotted ? TPenStyle::psDot : TPenStyle::psSolid;
          if (line.Vertical) {
            canvas.MoveTo(line.Position, line.From);
            canvas.LineTo(line.Position, line.To);
          } else {
            canvas.MoveTo(line.From, line.Position);
            canvas.LineTo(line.To, line.Position);
          }
        }
        int64_t differing = 0;
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x) {
            differing += graph.Image->Canvas().Pixel(x, y) != canvas.Pixel(x, y) ? 1 : 0;
          }
        }
        EXPECT_EQ(differing, 0);
      }
    }
  }
}

}  // namespace
}  // namespace render_test
