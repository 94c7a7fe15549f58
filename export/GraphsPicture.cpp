#include "export/GraphsPicture.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"

namespace {

// Copies `source` into `picture` with its top left corner at (0, top), each pixel
// `scale` times across and down.
void Place(const TBitmap& source, int32_t top, int32_t scale, TBitmap& picture) {
  const int32_t width = std::min(source.Width() * scale, picture.Width());
  for (int32_t y = 0; y < source.Height(); ++y) {
    const uint32_t* from = source.ScanLine(y);
    uint32_t* first = picture.ScanLine(top + y * scale);
    if (scale == 1) {
      std::copy_n(from, width, first);
    } else {
      for (int32_t x = 0; x < width; ++x) {
        first[x] = from[x / scale];
      }
    }
    for (int32_t copy = 1; copy < scale; ++copy) {
      std::copy_n(first, width, picture.ScanLine(top + y * scale + copy));
    }
  }
}

}  // namespace

void ComposeGraphs(const TGraphsFrame& frame, int32_t scale, TBitmap& picture) {
  scale = std::max(scale, 1);
  const int count = frame.Graphs.Count();
  // Each graph's place below the first one's top, as the panel lays them out.
  const int32_t firstTop = count > 0 ? frame.Graph(0)->Image->Top() : 0;
  int32_t width = 0;
  int32_t height = 0;
  for (int i = 0; i < count; ++i) {
    const TImage& image = *frame.Graph(i)->Image;
    width = std::max(width, image.Bitmap().Width());
    height = std::max(height, image.Top() - firstTop + image.Bitmap().Height());
  }
  picture.SetSize(width * scale, height * scale);

  TCanvas& canvas = picture.Canvas();
  canvas.Brush.SetColor(frame.GraphsPanel->Color());
  canvas.FillRect(canvas.ClipRect());
  for (int i = 0; i < count; ++i) {
    const TImage& image = *frame.Graph(i)->Image;
    Place(image.Bitmap(), (image.Top() - firstTop) * scale, scale, picture);
  }
}

std::string ExportFileName(int32_t phase, std::string_view extension) {
  std::string name = "kelvane-phase-";
  name += phase < 0 ? "minus-" + std::to_string(-int64_t{phase}) : std::to_string(phase);
  name += '.';
  name += extension;
  return name;
}
