#include "export/GraphsSvg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "export/GraphsPicture.h"
#include "platform/CodePage.h"
#include "platform/controls/Controls.h"
#include "render/GridLines.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"

namespace {

// "#rrggbb" of a colour 0x00BBGGRR.
std::string Hex(TColor color) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", color & 0xFFU, (color >> 8) & 0xFFU,
                (color >> 16) & 0xFFU);
  return text.data();
}

// A length with '.' whatever the locale, in its shortest exact form.
std::string Number(double value) {
  std::array<char, 32> text{};
  const std::to_chars_result result = std::to_chars(text.data(), text.data() + text.size(), value);
  // The shortest text of a double has at most 24 characters; a failure gives none.
  return {text.data(), result.ec == std::errc() ? result.ptr : text.data()};
}

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A text line whose box has its top left corner at (x, y): the baseline lies the
// face's ascent, about 0.9 of the font size, below.
void Text(std::string& svg, int32_t x, int32_t y, std::string_view text,
          std::string_view extra = {}) {
  // The legend's double spaces are kept.
  svg += "<text xml:space=\"preserve\" x=\"" + Number(x) + "\" y=\"" +
         Number(y + kSvgFontSize * 0.9) + "\"";
  svg += extra;
  svg += ">" + Escaped(text) + "</text>\n";
}

// Background, frame, division grid and traces of one graph, with its top left corner
// at (left, top) and its image's size.
void Graph(std::string& svg, const TMyGraph& graph, int32_t left, int32_t top,
           const TSvgOptions& options) {
  const int32_t width = graph.Image->Width();
  const int32_t height = graph.Image->Height();
  svg += "<g transform=\"translate(" + Number(left) + "," + Number(top) + ")\">\n";
  svg += "<rect width=\"" + Number(width) + "\" height=\"" + Number(height) + "\" fill=\"" +
         Hex(graph.BackColor) + "\"/>\n";
  // Lines of one pixel run through the pixels' centres: a line that covers rows a to
  // b - 1 of a column runs from edge a to edge b at the column's middle.
  svg += "<g fill=\"none\" stroke=\"" + Hex(graph.GridColor) + "\" stroke-width=\"1\">\n";
  svg += "<rect x=\"0.5\" y=\"0.5\" width=\"" + Number(width - 1) + "\" height=\"" +
         Number(height - 1) + "\"/>\n";
  for (const bool dotted : {false, true}) {
    std::string path;
    for (const TGridLine& line : GridLinesOf(graph, {0, 0, width, height})) {
      if (line.Dotted != dotted || line.From == line.To) {
        continue;
      }
      const int32_t first = line.To > line.From ? line.From : line.To + 1;
      const int32_t last = line.To > line.From ? line.To : line.From + 1;
      const std::string middle = Number(line.Position + 0.5);
      path += line.Vertical ? "M" + middle + " " + Number(first) + "V" + Number(last)
                            : "M" + Number(first) + " " + middle + "H" + Number(last);
    }
    if (!path.empty()) {
      svg += "<path d=\"" + path + "\"";
      svg += dotted ? " stroke-dasharray=\"1,1\"/>\n" : "/>\n";
    }
  }
  svg += "</g>\n";

  // The points are in the bitmap's pixels, the screen's: its scale back to the image's.
  const double ratio = graph.PixelRatio > 0.0 ? graph.PixelRatio : 1.0;
  svg += "<g fill=\"none\" stroke-width=\"" + Number(2.0 * ratio) +
         "\" stroke-linejoin=\"round\" stroke-linecap=\"round\" transform=\"scale(" +
         Number(1.0 / ratio) + ") translate(0.5,0.5)\">\n";
  for (int i = 0; i < graph.Channels.Count(); ++i) {
    const TAnalogChannel& channel = *graph.Channel(i);
    const auto count =
        static_cast<int32_t>(std::min<uint32_t>(channel.MappedCount, channel.Capacity));
    if (!channel.Display || count < 2) {
      continue;
    }
    svg += "<polyline stroke=\"" + Hex(channel.Color) + "\" points=\"";
    for (int32_t p = 0; p < count; ++p) {
      const TPoint& point = channel.Points[static_cast<size_t>(p)];
      if (p > 0) {
        svg += ' ';
      }
      svg += Number(point.X) + "," + Number(point.Y);
    }
    svg += "\"><title>" + Escaped(AnsiToUtf8(channel.Name)) + "</title></polyline>\n";
  }
  svg += "</g>\n";

  if (options.TraceNames) {
    for (int i = 0; i < graph.Channels.Count(); ++i) {
      const TAnalogChannel& channel = *graph.Channel(i);
      if (!channel.Display || channel.MappedCount < 2) {
        continue;
      }
      const TPoint& last = channel.Points[channel.MappedCount - 1];
      svg += "<text x=\"" + Number(last.X / ratio - 4) + "\" y=\"" + Number(last.Y / ratio - 4) +
             "\" text-anchor=\"end\" fill=\"" + Hex(channel.Color) + "\">" +
             Escaped(AnsiToUtf8(channel.Name)) + "</text>\n";
    }
  }
  svg += "</g>\n";
}

}  // namespace

int32_t SvgTextWidth(std::string_view text) {
  // Characters, not bytes: the continuation bytes of UTF-8 are not counted.
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  });
  return static_cast<int32_t>(characters * kSvgFontSize * 6 / 10);
}

std::string GraphsSvg(const TGraphsFrame& frame, const TFigureNotes& notes,
                      const TSvgOptions& options) {
  const int count = frame.Graphs.Count();
  const int32_t firstTop = count > 0 ? frame.Graph(0)->Image->Top() : 0;
  const TSize graphs = StackedGraphsSize(frame, 1, false);
  const TFigureLayout layout =
      LayoutFigure(graphs.cx, graphs.cy, notes, 1, kSvgLineHeight, SvgTextWidth);

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         Number(layout.Width) + "\" height=\"" + Number(layout.Height) + "\" viewBox=\"0 0 " +
         Number(layout.Width) + " " + Number(layout.Height) + "\">\n";
  svg += "<title>Kelvane Simulator graphs</title>\n";
  svg += "<rect width=\"" + Number(layout.Width) + "\" height=\"" + Number(layout.Height) +
         "\" fill=\"#ffffff\"/>\n";
  // The panel's colour shows in the gaps between the graphs.
  svg += "<rect x=\"" + Number(layout.Graphs.Left) + "\" y=\"" + Number(layout.Graphs.Top) +
         "\" width=\"" + Number(graphs.cx) + "\" height=\"" + Number(graphs.cy) + "\" fill=\"" +
         Hex(frame.GraphsPanel->Color()) + "\"/>\n";
  svg += "<g font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\" font-size=\"" +
         Number(kSvgFontSize) + "\">\n";
  for (int i = 0; i < count; ++i) {
    const TMyGraph& graph = *frame.Graph(i);
    Graph(svg, graph, layout.Graphs.Left, layout.Graphs.Top + graph.Image->Top() - firstTop,
          options);
  }
  for (const TFigureSwatch& swatch : layout.Swatches) {
    svg += "<rect x=\"" + Number(swatch.Rect.Left) + "\" y=\"" + Number(swatch.Rect.Top) +
           "\" width=\"" + Number(swatch.Rect.Width()) + "\" height=\"" +
           Number(swatch.Rect.Height()) + "\" fill=\"" + Hex(swatch.Color) + "\"/>\n";
  }
  for (const TFigureText& text : layout.Texts) {
    Text(svg, text.X, text.Y, text.Text, " fill=\"#000000\"");
  }
  svg += "</g>\n</svg>\n";
  return svg;
}
