#include "export/Figure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/CodePage.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"

namespace {

constexpr int32_t kMargin = 8;       // around the graphs and the legend
constexpr int32_t kSwatchGap = 6;    // between a swatch and its text
constexpr int32_t kColumnGap = 24;   // between two columns of channels
constexpr int32_t kLineSpacing = 4;  // between two lines of text
constexpr std::string_view kMinus = "\u2212";

// The unit of a channel's values by its signal kind: the voltage and the current as
// fractions of their peak, the powers per unit of Vrms Irms.
std::string_view UnitOf(int32_t signalKind) {
  return signalKind == 0 || signalKind == 1 ? "peak" : "pu";
}

}  // namespace

std::string FigureNumberText(double value) {
  if (!std::isfinite(value)) {
    return "?";
  }
  // Decimals for three significant figures: 2 - the exponent of the leading digit,
  // none from 100 on; the rounding may carry into one more digit (9.996 -> "10.00"),
  // which still shows three.
  const double magnitude = std::fabs(value);
  const int exponent = magnitude > 0.0 ? static_cast<int>(std::floor(std::log10(magnitude))) : 0;
  const int decimals = std::clamp(2 - exponent, 0, 12);
  std::array<char, 64> digits{};
  std::to_chars_result result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) {
    // Too many digits for fixed notation (from 1e63 up): three figures with an exponent.
    result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                           std::chars_format::scientific, 2);
  }
  std::string text(digits.data(), result.ec == std::errc() ? result.ptr : digits.data());
  if (text.starts_with('-')) {
    // A value that rounds to zero shows no sign.
    const bool zero = text.find_first_not_of("-0.") == std::string::npos;
    text = zero ? text.substr(1) : std::string(kMinus) + text.substr(1);
  }
  return text;
}

std::string PhaseNote(int32_t phase) {
  std::string text = "\u03C6 = ";
  if (phase < 0) {
    text += kMinus;
  }
  text += std::to_string(std::abs(phase));
  text += "\u00B0, ";
  text += phase < 0 ? "current lags" : phase > 0 ? "current leads" : "in phase";
  return text;
}

TFigureNotes FigureNotesOf(const TGraphsFrame& frame, int32_t phase,
                           const std::vector<std::string>& circuitLines) {
  TFigureNotes notes;
  for (int g = 0; g < frame.Graphs.Count(); ++g) {
    const TMyGraph& graph = *frame.Graph(g);
    for (int c = 0; c < graph.Channels.Count(); ++c) {
      const TAnalogChannel& channel = *graph.Channel(c);
      if (!channel.Display) {
        continue;
      }
      std::string text = AnsiToUtf8(channel.Name);
      text += "  ";
      text += FigureNumberText(channel.VoltsPerDiv);
      text += ' ';
      text += UnitOf(channel.SignalKind);
      text += "/div";
      notes.Channels.push_back({channel.Color, std::move(text)});
    }
  }
  notes.Lines.push_back("Time: " + FigureNumberText(frame.TimePerDiv) + " s/div");
  notes.Lines.push_back(PhaseNote(phase));
  if (circuitLines.empty()) {
    notes.Lines.emplace_back(
        "v(t) and i(t) as fractions of their peak, powers in pu of Vrms\u00B7Irms");
  } else {
    notes.Lines.insert(notes.Lines.end(), circuitLines.begin(), circuitLines.end());
  }
  return notes;
}

TFigureLayout LayoutFigure(int32_t graphsWidth, int32_t graphsHeight, const TFigureNotes& notes,
                           int32_t scale, int32_t lineHeight, const TTextWidth& textWidth) {
  scale = std::max(scale, 1);
  const int32_t margin = kMargin * scale;
  const int32_t pitch = lineHeight + kLineSpacing * scale;
  TFigureLayout layout;
  layout.Graphs = {margin, margin, margin + graphsWidth, margin + graphsHeight};

  int32_t widest = 0;
  for (const TFigureChannel& channel : notes.Channels) {
    widest = std::max(widest, textWidth(channel.Text));
  }
  const int32_t cell = lineHeight + kSwatchGap * scale + widest;
  const auto count = static_cast<int32_t>(notes.Channels.size());
  const int32_t columnPitch = cell + kColumnGap * scale;
  // n columns take n * cell + (n - 1) * gap.
  const int32_t columns =
      std::clamp((graphsWidth + kColumnGap * scale) / columnPitch, 1, std::max(count, 1));
  int32_t width = std::max(graphsWidth, count > 0 ? columns * columnPitch - kColumnGap * scale : 0);

  int32_t y = layout.Graphs.Bottom + margin;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = margin + (i % columns) * columnPitch;
    const int32_t top = y + (i / columns) * pitch;
    layout.Swatches.push_back(
        {{x, top, x + lineHeight, top + lineHeight}, notes.Channels[static_cast<size_t>(i)].Color});
    layout.Texts.push_back(
        {x + lineHeight + kSwatchGap * scale, top, notes.Channels[static_cast<size_t>(i)].Text});
  }
  const int32_t rows = (count + columns - 1) / columns;
  y += rows * pitch;
  if (rows > 0 && !notes.Lines.empty()) {
    y += pitch / 2;
  }
  for (const std::string& line : notes.Lines) {
    layout.Texts.push_back({margin, y, line});
    width = std::max(width, textWidth(line));
    y += pitch;
  }
  layout.Width = width + 2 * margin;
  // The last line's spacing gives way to the margin.
  layout.Height =
      (rows > 0 || !notes.Lines.empty() ? y - kLineSpacing * scale : y - margin) + margin;
  return layout;
}
