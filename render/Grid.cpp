// The frame, division grid and tick marks of a graph. The three grid procedures ("Off",
// "Dotted"/"Solid" and "Scope") and their arrangements by label mode are tables of
// steps; one interpreter walks them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/GraphMath.h"
#include "render/GridLines.h"
#include "render/MyGraph.h"

namespace {

// Positions run along one axis; each line of a step crosses it.
enum class TAxis : uint8_t { axX, axY };

// A coordinate on one axis of the plot, from the plot's near edge lo (L or T), far edge
// hi (R or B) and size (w or h).
enum class TAnchor : uint8_t {
  anZero,        // 0
  anLo,          // L or T
  anHi,          // R or B
  anSize,        // w or h
  anHalf,        // size / 2
  anLoHalf,      // lo + size / 2
  anLoMidPixel,  // lo + (size - 1) / 2, the middle pixel of an odd size
  anRow3Of16,    // (3 * size) / 16
  anRow13Of16,   // (13 * size) / 16
};

struct TEnd {
  TAnchor Anchor = TAnchor::anZero;
  int8_t Offset = 0;
};

// A line across the axis, from one end to the other (the end itself not drawn).
struct TSpan {
  TEnd From;
  TEnd To;
};

// How the index i of a step becomes a position along its axis; d is the double step
// (size - 1) / divs.
enum class TSpacing : uint8_t {
  spOnce,            // one line at a fixed position
  spDivision,        // round(lo + i * d), i = 1 .. divs - 1
  spDivisionAtZero,  // round(i * d), i = 1 .. divs - 1
  spSubDivision,     // round(lo + (i * d) * 0.2), i = 1 .. 5 * divs - 1
  spScope,           // (i * size) / divs, i = 1 .. divs - 1
  spScopeSub,        // (i * size) / (5 * divs), i = 1 .. 5 * divs - 1
};

enum class TOp : uint8_t { opLines, opPenSolid };

struct TGridStep {
  TOp Op = TOp::opLines;
  TAxis Axis = TAxis::axX;
  TSpacing Spacing = TSpacing::spOnce;
  TEnd At;  // the position of a Once step
  std::array<TSpan, 2> Lines{};
  uint8_t LineCount = 0;
};

constexpr TEnd E(TAnchor anchor, int offset = 0) {
  return {anchor, static_cast<int8_t>(offset)};
}

constexpr TSpan Span(TEnd from, TEnd to) {
  return {from, to};
}

constexpr TGridStep Every(TAxis axis, TSpacing spacing, TSpan line) {
  return {TOp::opLines, axis, spacing, {}, {line, {}}, 1};
}

constexpr TGridStep Every(TAxis axis, TSpacing spacing, TSpan first, TSpan second) {
  return {TOp::opLines, axis, spacing, {}, {first, second}, 2};
}

constexpr TGridStep Once(TAxis axis, TEnd at, TSpan line) {
  return {TOp::opLines, axis, TSpacing::spOnce, at, {line, {}}, 1};
}

constexpr TGridStep PenSolid() {
  return {TOp::opPenSolid, TAxis::axX, TSpacing::spOnce, {}, {}, 0};
}

using enum TAnchor;
using enum TAxis;

// Lines and marks shared by several arrangements.
constexpr TSpan kFull = Span(E(anZero), E(anSize));                // across the whole plot
constexpr TSpan kEdgeToEdge = Span(E(anLo), E(anHi));              // frame edge to frame edge
constexpr TSpan kFarMark = Span(E(anHi, -5), E(anHi));             // 5 pixels against R or B
constexpr TSpan kNearMark = Span(E(anLo), E(anLo, 5));             // 5 pixels against L or T
constexpr TSpan kCentreMarkX = Span(E(anHalf, 2), E(anHalf, -3));  // rows h/2 + 2 up to h/2 - 2
constexpr TSpan kCentreMarkY = Span(E(anHalf, -2), E(anHalf, 3));  // columns w/2 - 2 to w/2 + 2

// "Off": tick marks only, on double-step positions.
constexpr TGridStep kOff0[] = {
    Every(axX, TSpacing::spDivision, kFarMark),
    Every(axY, TSpacing::spDivision, kNearMark, kFarMark),
};
constexpr TGridStep kOff1[] = {
    Every(axX, TSpacing::spDivision, kFarMark),
    Every(axY, TSpacing::spDivision, kNearMark),
};
constexpr TGridStep kOff2[] = {
    Every(axX, TSpacing::spDivision, Span(E(anLoHalf, 2), E(anLoHalf, -3))),
    Every(axY, TSpacing::spDivision, Span(E(anLoMidPixel, -2), E(anLoMidPixel, 3))),
};

// "Dotted" and "Solid": the lines come in the pen style of the grid, the marks solid.
constexpr TGridStep kLines0[] = {
    Every(axX, TSpacing::spDivision, kEdgeToEdge),
    Every(axY, TSpacing::spDivision, kEdgeToEdge),
    PenSolid(),
    Every(axX, TSpacing::spSubDivision, kFarMark),
    Every(axY, TSpacing::spSubDivision, kNearMark, kFarMark),
};
// No marks, and the pen keeps its style.
constexpr TGridStep kLines1[] = {
    Every(axX, TSpacing::spDivisionAtZero, kFull),
    Every(axY, TSpacing::spDivisionAtZero, kFull),
};
constexpr TGridStep kLines2[] = {
    Once(axX, E(anHalf), kFull),
    Once(axY, E(anHalf), kFull),
    PenSolid(),
    Every(axX, TSpacing::spDivisionAtZero, kCentreMarkX),
    Every(axY, TSpacing::spDivisionAtZero, kCentreMarkY),
};

// "Scope": integer positions over the full size.
constexpr TGridStep kScope0[] = {
    Every(axX, TSpacing::spScope, kFull),
    Every(axX, TSpacing::spScopeSub, kCentreMarkX),
    Every(axX, TSpacing::spScopeSub, Span(E(anRow3Of16), E(anRow3Of16, 1)),
          Span(E(anRow13Of16), E(anRow13Of16, 1))),
    Every(axY, TSpacing::spScope, kFull),
    Every(axY, TSpacing::spScopeSub, kCentreMarkY),
};
// The lines beside the centre make the centre cross two pixels wide.
constexpr TGridStep kScope1[] = {
    Every(axX, TSpacing::spScope, kFull),
    Every(axY, TSpacing::spScope, kFull),
    Once(axX, E(anHalf, 1), kFull),
    Once(axY, E(anHalf, 1), kFull),
};
constexpr TGridStep kScope2[] = {
    Once(axX, E(anHalf), kFull),
    Every(axX, TSpacing::spScope, kCentreMarkX),
    Once(axY, E(anHalf), kFull),
    Every(axY, TSpacing::spScope, kCentreMarkY),
};
// Drawn after every arrangement of "Scope", whatever the label mode.
constexpr TGridStep kScopeCentre[] = {Once(axY, E(anHalf), kFull)};

using TSteps = std::span<const TGridStep>;

// Arrangements by label mode 0, 1 and 2.
constexpr std::array<TSteps, 3> kOffSteps = {kOff0, kOff1, kOff2};
constexpr std::array<TSteps, 3> kLineSteps = {kLines0, kLines1, kLines2};
constexpr std::array<TSteps, 3> kScopeSteps = {kScope0, kScope1, kScope2};

TSteps ForLabelMode(const std::array<TSteps, 3>& arrangements, TLabelMode labelMode) {
  if (labelMode < lmOnlyGraph || labelMode > lmOneOfMany) {
    return {};
  }
  return arrangements[static_cast<size_t>(labelMode)];
}

// One axis of the plot, as the steps see it.
struct TAxisGeometry {
  int64_t NearEdge = 0;  // L or T
  int64_t FarEdge = 0;   // R or B
  int64_t Extent = 0;    // w or h
  int64_t Divs = 1;
  double Step = 0.0;  // (extent - 1) / divs
  // Device pixels per image pixel: the offsets of the marks (5 pixels, 2 pixels from the
  // centre) grow with it; the positions come from the plot's size in device pixels.
  double Ratio = 1.0;

  TAxisGeometry(int32_t nearEdge, int32_t farEdge, int32_t divs, double ratio)
      : NearEdge(nearEdge),
        FarEdge(farEdge),
        Extent(FarEdge - NearEdge),
        Divs(divs),
        Step(static_cast<double>(Extent - 1) / static_cast<double>(divs)),
        Ratio(ratio) {}

  int64_t Offset(TEnd end) const { return DeviceLength(end.Offset, Ratio); }

  int32_t Resolve(TEnd end) const {
    int64_t base = 0;
    switch (end.Anchor) {
      case anZero:
        base = 0;
        break;
      case anLo:
        base = NearEdge;
        break;
      case anHi:
        base = FarEdge;
        break;
      case anSize:
        base = Extent;
        break;
      case anHalf:
        base = Extent / 2;
        break;
      case anLoHalf:
        base = NearEdge + Extent / 2;
        break;
      case anLoMidPixel:
        base = NearEdge + (Extent - 1) / 2;
        break;
      case anRow3Of16:
        base = (3 * Extent) / 16;
        break;
      case anRow13Of16:
        base = (13 * Extent) / 16;
        break;
    }
    return ClampToInt32(base + Offset(end));
  }

  int64_t LastIndex(TSpacing spacing) const {
    switch (spacing) {
      case TSpacing::spOnce:
        return 0;
      case TSpacing::spDivision:
      case TSpacing::spDivisionAtZero:
      case TSpacing::spScope:
        return Divs - 1;
      case TSpacing::spSubDivision:
      case TSpacing::spScopeSub:
        return 5 * Divs - 1;
    }
    return 0;
  }

  int32_t Position(TSpacing spacing, int64_t i) const {
    const auto di = static_cast<double>(i);
    const auto nearEdge = static_cast<double>(NearEdge);
    switch (spacing) {
      case TSpacing::spOnce:
        return 0;
      case TSpacing::spDivision:
        return RoundHalfUp(nearEdge + di * Step);
      case TSpacing::spDivisionAtZero:
        return RoundHalfUp(di * Step);
      // The sub-division step is a multiplication by 0.2, not a division by 5; the two
      // can differ in the last bit, and so on a position half-way between two pixels.
      case TSpacing::spSubDivision:
        return RoundHalfUp(nearEdge + (di * Step) * 0.2);
      case TSpacing::spScope:
        return ClampToInt32((i * Extent) / Divs);
      case TSpacing::spScopeSub:
        return ClampToInt32((i * Extent) / (5 * Divs));
    }
    return 0;
  }
};

// A one-pixel line of the image is round(ratio) device pixels wide, at least one.
int32_t LineWidth(double ratio) {
  return ratio == 1.0 ? 1 : std::max(1, RoundHalfUp(ratio));
}

// A line `width` pixels wide: that many one-pixel lines side by side from `position`
// on, so that a dotted pen keeps its dots and each line still excludes its end.
// Draws each line of the steps on the canvas.
class TCanvasLines {
 public:
  explicit TCanvasLines(TCanvas& canvas) : canvas_(canvas) {}
  void Solid() { canvas_.Pen.Style = TPenStyle::psSolid; }
  void Line(TAxis axis, int32_t position, int32_t from, int32_t to, int32_t width) {
    for (int32_t j = 0; j < width; ++j) {
      const int32_t at = ClampToInt32(int64_t{position} + j);
      if (axis == TAxis::axX) {
        canvas_.MoveTo(at, from);
        canvas_.LineTo(at, to);
      } else {
        canvas_.MoveTo(from, at);
        canvas_.LineTo(to, at);
      }
    }
  }

 private:
  TCanvas& canvas_;
};

// Lists each line of the steps, in the pen style it would be drawn in.
class TListedLines {
 public:
  explicit TListedLines(bool dotted) : dotted_(dotted) {}
  void Solid() { dotted_ = false; }
  void Line(TAxis axis, int32_t position, int32_t from, int32_t to, int32_t /*width*/) {
    Lines.push_back({axis == TAxis::axX, position, from, to, dotted_});
  }
  std::vector<TGridLine> Lines;

 private:
  bool dotted_;
};

template <typename TLines>
void DrawLines(TLines& lines, const TGridStep& step, int32_t position,
               const TAxisGeometry& across) {
  const int32_t width = LineWidth(across.Ratio);
  for (uint8_t k = 0; k < step.LineCount; ++k) {
    const TSpan& line = step.Lines[k];
    lines.Line(step.Axis, position, across.Resolve(line.From), across.Resolve(line.To), width);
  }
}

template <typename TLines>
void RunSteps(TLines& lines, TSteps steps, const TAxisGeometry& x, const TAxisGeometry& y) {
  for (const TGridStep& step : steps) {
    if (step.Op == TOp::opPenSolid) {
      lines.Solid();
      continue;
    }
    const TAxisGeometry& along = step.Axis == TAxis::axX ? x : y;
    const TAxisGeometry& across = step.Axis == TAxis::axX ? y : x;
    if (step.Spacing == TSpacing::spOnce) {
      DrawLines(lines, step, along.Resolve(step.At), across);
      continue;
    }
    const int64_t last = along.LastIndex(step.Spacing);
    for (int64_t i = 1; i <= last; ++i) {
      DrawLines(lines, step, along.Position(step.Spacing, i), across);
    }
  }
}

// The steps of a grid style and label mode: the arrangement and, for "Scope", the
// centre line after it.
template <typename TLines>
void RunGrid(TLines& lines, TGridStyle style, TLabelMode mode, const TAxisGeometry& x,
             const TAxisGeometry& y) {
  switch (style) {
    case gsOff:
      RunSteps(lines, ForLabelMode(kOffSteps, mode), x, y);
      break;
    case gsDotted:
    case gsSolid:
      RunSteps(lines, ForLabelMode(kLineSteps, mode), x, y);
      break;
    case gsScope:
      RunSteps(lines, ForLabelMode(kScopeSteps, mode), x, y);
      RunSteps(lines, kScopeCentre, x, y);
      break;
    default:
      break;
  }
}

}  // namespace

void TMyGraph::DrawGrid() {
  TCanvas& canvas = Image->Canvas();
  canvas.Pen.Color = GridColor;
  canvas.Pen.Mode = TPenMode::pmCopy;
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Width = 1;
  canvas.Brush.SetColor(BackColor);
  canvas.Rectangle(PlotRect);
  // Above one device pixel per image pixel the frame is as many pixels wide, inwards.
  for (int32_t j = 1; j < LineWidth(PixelRatio); ++j) {
    canvas.Rectangle(PlotRect.Left + j, PlotRect.Top + j, PlotRect.Right - j, PlotRect.Bottom - j);
  }
  // The energy fill lies on the background, under the grid lines and the traces.
  if (ShadedChannel != nullptr) {
    DrawEnergyShading();
  }
  // Division counts below 1 break the invariant of the graph; rather than divide by
  // them, only the frame is drawn.
  if (HDivs < 1 || VDivs < 1) {
    return;
  }

  const TAxisGeometry x(PlotRect.Left, PlotRect.Right, HDivs, PixelRatio);
  const TAxisGeometry y(PlotRect.Top, PlotRect.Bottom, VDivs, PixelRatio);
  // Dotted lines get their gaps painted in the brush colour, BackColor.
  canvas.Pen.Style = GridStyle == gsDotted ? TPenStyle::psDot : TPenStyle::psSolid;
  TCanvasLines lines(canvas);
  RunGrid(lines, GridStyle, LabelMode, x, y);
}

std::vector<TGridLine> GridLinesOf(const TMyGraph& graph, const TRect& plot) {
  if (graph.HDivs < 1 || graph.VDivs < 1) {
    return {};
  }
  const TAxisGeometry x(plot.Left, plot.Right, graph.HDivs, 1.0);
  const TAxisGeometry y(plot.Top, plot.Bottom, graph.VDivs, 1.0);
  TListedLines lines(graph.GridStyle == gsDotted);
  RunGrid(lines, graph.GridStyle, graph.LabelMode, x, y);
  return std::move(lines.Lines);
}
