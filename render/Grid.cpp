// The frame, division grid and tick marks of a graph. The three grid procedures ("Off",
// "Dotted"/"Solid" and "Scope") and their arrangements by label mode are tables of
// steps; one interpreter walks them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/GraphMath.h"
#include "render/MyGraph.h"

namespace {

// Positions run along one axis; each line of a step crosses it.
enum class TAxis : uint8_t { X, Y };

// A coordinate on one axis of the plot, from the plot's near edge lo (L or T), far edge
// hi (R or B) and size (w or h).
enum class TAnchor : uint8_t {
  Zero,        // 0
  Lo,          // L or T
  Hi,          // R or B
  Size,        // w or h
  Half,        // size / 2
  LoHalf,      // lo + size / 2
  LoMidPixel,  // lo + (size - 1) / 2, the middle pixel of an odd size
  Row3Of16,    // (3 * size) / 16
  Row13Of16,   // (13 * size) / 16
};

struct TEnd {
  TAnchor Anchor = TAnchor::Zero;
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
  Once,            // one line at a fixed position
  Division,        // round(lo + i * d), i = 1 .. divs - 1
  DivisionAtZero,  // round(i * d), i = 1 .. divs - 1
  SubDivision,     // round(lo + (i * d) * 0.2), i = 1 .. 5 * divs - 1
  Scope,           // (i * size) / divs, i = 1 .. divs - 1
  ScopeSub,        // (i * size) / (5 * divs), i = 1 .. 5 * divs - 1
};

enum class TOp : uint8_t { Lines, PenSolid };

struct TGridStep {
  TOp Op = TOp::Lines;
  TAxis Axis = TAxis::X;
  TSpacing Spacing = TSpacing::Once;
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
  return {TOp::Lines, axis, spacing, {}, {line, {}}, 1};
}

constexpr TGridStep Every(TAxis axis, TSpacing spacing, TSpan first, TSpan second) {
  return {TOp::Lines, axis, spacing, {}, {first, second}, 2};
}

constexpr TGridStep Once(TAxis axis, TEnd at, TSpan line) {
  return {TOp::Lines, axis, TSpacing::Once, at, {line, {}}, 1};
}

constexpr TGridStep PenSolid() {
  return {TOp::PenSolid, TAxis::X, TSpacing::Once, {}, {}, 0};
}

using enum TAnchor;
constexpr TAxis X = TAxis::X;
constexpr TAxis Y = TAxis::Y;

// Lines and marks shared by several arrangements.
constexpr TSpan kFull = Span(E(Zero), E(Size));                // across the whole plot
constexpr TSpan kEdgeToEdge = Span(E(Lo), E(Hi));              // frame edge to frame edge
constexpr TSpan kFarMark = Span(E(Hi, -5), E(Hi));             // 5 pixels against R or B
constexpr TSpan kNearMark = Span(E(Lo), E(Lo, 5));             // 5 pixels against L or T
constexpr TSpan kCentreMarkX = Span(E(Half, 2), E(Half, -3));  // rows h/2 + 2 up to h/2 - 2
constexpr TSpan kCentreMarkY = Span(E(Half, -2), E(Half, 3));  // columns w/2 - 2 to w/2 + 2

// "Off": tick marks only, on double-step positions.
constexpr TGridStep kOff0[] = {
    Every(X, TSpacing::Division, kFarMark),
    Every(Y, TSpacing::Division, kNearMark, kFarMark),
};
constexpr TGridStep kOff1[] = {
    Every(X, TSpacing::Division, kFarMark),
    Every(Y, TSpacing::Division, kNearMark),
};
constexpr TGridStep kOff2[] = {
    Every(X, TSpacing::Division, Span(E(LoHalf, 2), E(LoHalf, -3))),
    Every(Y, TSpacing::Division, Span(E(LoMidPixel, -2), E(LoMidPixel, 3))),
};

// "Dotted" and "Solid": the lines come in the pen style of the grid, the marks solid.
constexpr TGridStep kLines0[] = {
    Every(X, TSpacing::Division, kEdgeToEdge),
    Every(Y, TSpacing::Division, kEdgeToEdge),
    PenSolid(),
    Every(X, TSpacing::SubDivision, kFarMark),
    Every(Y, TSpacing::SubDivision, kNearMark, kFarMark),
};
// No marks, and the pen keeps its style.
constexpr TGridStep kLines1[] = {
    Every(X, TSpacing::DivisionAtZero, kFull),
    Every(Y, TSpacing::DivisionAtZero, kFull),
};
constexpr TGridStep kLines2[] = {
    Once(X, E(Half), kFull),
    Once(Y, E(Half), kFull),
    PenSolid(),
    Every(X, TSpacing::DivisionAtZero, kCentreMarkX),
    Every(Y, TSpacing::DivisionAtZero, kCentreMarkY),
};

// "Scope": integer positions over the full size.
constexpr TGridStep kScope0[] = {
    Every(X, TSpacing::Scope, kFull),
    Every(X, TSpacing::ScopeSub, kCentreMarkX),
    Every(X, TSpacing::ScopeSub, Span(E(Row3Of16), E(Row3Of16, 1)),
          Span(E(Row13Of16), E(Row13Of16, 1))),
    Every(Y, TSpacing::Scope, kFull),
    Every(Y, TSpacing::ScopeSub, kCentreMarkY),
};
// The lines beside the centre make the centre cross two pixels wide.
constexpr TGridStep kScope1[] = {
    Every(X, TSpacing::Scope, kFull),
    Every(Y, TSpacing::Scope, kFull),
    Once(X, E(Half, 1), kFull),
    Once(Y, E(Half, 1), kFull),
};
constexpr TGridStep kScope2[] = {
    Once(X, E(Half), kFull),
    Every(X, TSpacing::Scope, kCentreMarkX),
    Once(Y, E(Half), kFull),
    Every(Y, TSpacing::Scope, kCentreMarkY),
};
// Drawn after every arrangement of "Scope", whatever the label mode.
constexpr TGridStep kScopeCentre[] = {Once(Y, E(Half), kFull)};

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
      case Zero:
        base = 0;
        break;
      case Lo:
        base = NearEdge;
        break;
      case Hi:
        base = FarEdge;
        break;
      case Size:
        base = Extent;
        break;
      case Half:
        base = Extent / 2;
        break;
      case LoHalf:
        base = NearEdge + Extent / 2;
        break;
      case LoMidPixel:
        base = NearEdge + (Extent - 1) / 2;
        break;
      case Row3Of16:
        base = (3 * Extent) / 16;
        break;
      case Row13Of16:
        base = (13 * Extent) / 16;
        break;
    }
    return ClampToInt32(base + Offset(end));
  }

  int64_t LastIndex(TSpacing spacing) const {
    switch (spacing) {
      case TSpacing::Once:
        return 0;
      case TSpacing::Division:
      case TSpacing::DivisionAtZero:
      case TSpacing::Scope:
        return Divs - 1;
      case TSpacing::SubDivision:
      case TSpacing::ScopeSub:
        return 5 * Divs - 1;
    }
    return 0;
  }

  int32_t Position(TSpacing spacing, int64_t i) const {
    const auto di = static_cast<double>(i);
    const auto nearEdge = static_cast<double>(NearEdge);
    switch (spacing) {
      case TSpacing::Once:
        return 0;
      case TSpacing::Division:
        return RoundHalfUp(nearEdge + di * Step);
      case TSpacing::DivisionAtZero:
        return RoundHalfUp(di * Step);
      // The sub-division step is a multiplication by 0.2, not a division by 5; the two
      // can differ in the last bit, and so on a position half-way between two pixels.
      case TSpacing::SubDivision:
        return RoundHalfUp(nearEdge + (di * Step) * 0.2);
      case TSpacing::Scope:
        return ClampToInt32((i * Extent) / Divs);
      case TSpacing::ScopeSub:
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
void DrawLine(TCanvas& canvas, TAxis axis, int32_t position, int32_t from, int32_t to,
              int32_t width) {
  for (int32_t j = 0; j < width; ++j) {
    const int32_t at = ClampToInt32(int64_t{position} + j);
    if (axis == TAxis::X) {
      canvas.MoveTo(at, from);
      canvas.LineTo(at, to);
    } else {
      canvas.MoveTo(from, at);
      canvas.LineTo(to, at);
    }
  }
}

void DrawLines(TCanvas& canvas, const TGridStep& step, int32_t position,
               const TAxisGeometry& across) {
  const int32_t width = LineWidth(across.Ratio);
  for (uint8_t k = 0; k < step.LineCount; ++k) {
    const TSpan& line = step.Lines[k];
    DrawLine(canvas, step.Axis, position, across.Resolve(line.From), across.Resolve(line.To),
             width);
  }
}

void RunSteps(TCanvas& canvas, TSteps steps, const TAxisGeometry& x, const TAxisGeometry& y) {
  for (const TGridStep& step : steps) {
    if (step.Op == TOp::PenSolid) {
      canvas.Pen.Style = TPenStyle::psSolid;
      continue;
    }
    const TAxisGeometry& along = step.Axis == TAxis::X ? x : y;
    const TAxisGeometry& across = step.Axis == TAxis::X ? y : x;
    if (step.Spacing == TSpacing::Once) {
      DrawLines(canvas, step, along.Resolve(step.At), across);
      continue;
    }
    const int64_t last = along.LastIndex(step.Spacing);
    for (int64_t i = 1; i <= last; ++i) {
      DrawLines(canvas, step, along.Position(step.Spacing, i), across);
    }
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
  // Division counts below 1 break the invariant of the graph; rather than divide by
  // them, only the frame is drawn.
  if (HDivs < 1 || VDivs < 1) {
    return;
  }

  const TAxisGeometry x(PlotRect.Left, PlotRect.Right, HDivs, PixelRatio);
  const TAxisGeometry y(PlotRect.Top, PlotRect.Bottom, VDivs, PixelRatio);
  switch (GridStyle) {
    case gsOff:
      RunSteps(canvas, ForLabelMode(kOffSteps, LabelMode), x, y);
      break;
    case gsDotted:
    case gsSolid:
      // Dotted lines get their gaps painted in the brush colour, BackColor.
      canvas.Pen.Style = GridStyle == gsDotted ? TPenStyle::psDot : TPenStyle::psSolid;
      RunSteps(canvas, ForLabelMode(kLineSteps, LabelMode), x, y);
      break;
    case gsScope:
      RunSteps(canvas, ForLabelMode(kScopeSteps, LabelMode), x, y);
      RunSteps(canvas, kScopeCentre, x, y);
      break;
    default:
      break;
  }
}
