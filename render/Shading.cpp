#include "render/Shading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Canvas.h"
#include "platform/controls/Controls.h"
#include "render/GraphMath.h"
#include "render/MyGraph.h"
#include "signal/AnalogChannel.h"

namespace {

// Of the trace's colour: a light tint where energy flows to the load, a deeper one with
// darker hatch lines where it flows back.
constexpr double kAboveWeight = 0.3;
constexpr double kBelowWeight = 0.45;
constexpr double kHatchWeight = 0.8;
constexpr int32_t kHatchPeriod = 4;

uint8_t BlendChannel(uint8_t color, uint8_t back, double weight) {
  return static_cast<uint8_t>(
      std::lround(weight * color + (1.0 - weight) * static_cast<double>(back)));
}

// Columns are filled in blocks of 16, one 64-byte cache line of a row each. The rows
// that every column of the block fills (most, where the trace runs gently) are written
// a row at a time; the ragged ends of the columns' spans a column at a time, where the
// first column brings the block's lines into the cache and the others find them there.
// Every pixel is written once, without a test.
constexpr int32_t kBlock = 16;
// The longest hatch period the full rows take from one pattern; longer ones (screens
// of scale 16 and more) go a column at a time.
constexpr int32_t kMaxHatchPeriod = 64;

// Rows first[i] .. last[i] of columns x + i, i < n: `above` in rows above zeroRow,
// `below` crossed by `hatch` where (x + y) % period == 0 under it.
void FillBlock(TBitmap& bitmap, int32_t x, int32_t n, const int32_t* first, const int32_t* last,
               int32_t zeroRow, const TShadeColors& colors) {
  const uint32_t above = BitmapPixel(colors.Above);
  const uint32_t below = BitmapPixel(colors.Below);
  const uint32_t hatch = BitmapPixel(colors.BelowHatch);
  const int32_t period = colors.HatchPeriod;
  // The rows all columns fill; none when a column fills nothing or the spans miss.
  int32_t fullFrom = std::numeric_limits<int32_t>::min();
  int32_t fullTo = std::numeric_limits<int32_t>::max();
  for (int32_t i = 0; i < n; ++i) {
    fullFrom = std::max(fullFrom, first[i]);
    fullTo = std::min(fullTo, last[i]);
  }
  const auto fillColumn = [&](int32_t i, int32_t from, int32_t to) {
    if (from > to) {
      return;
    }
    const int32_t column = x + i;
    if (from < zeroRow) {
      for (int32_t y = from; y <= to; ++y) {
        bitmap.ScanLine(y)[column] = above;
      }
      return;
    }
    // Coordinates are non-negative here: the rows and columns lie inside the bitmap.
    int32_t phase = (column + from) % period;
    for (int32_t y = from; y <= to; ++y) {
      bitmap.ScanLine(y)[column] = phase == 0 ? hatch : below;
      phase = phase + 1 == period ? 0 : phase + 1;
    }
  };
  if (fullFrom > fullTo || period > kMaxHatchPeriod) {
    for (int32_t i = 0; i < n; ++i) {
      fillColumn(i, first[i], last[i]);
    }
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    fillColumn(i, first[i], fullFrom - 1);
    fillColumn(i, fullTo + 1, last[i]);
  }
  if (fullFrom < zeroRow) {
    for (int32_t y = fullFrom; y <= fullTo; ++y) {
      std::fill_n(bitmap.ScanLine(y) + x, n, above);
    }
    return;
  }
  // Below the zero row, the hatch repeats down the rows every `period` rows: the row's
  // pattern starts `shift` pixels into a pattern twice the block's width.
  uint32_t pattern[kBlock + kMaxHatchPeriod];
  const int32_t length = n + period;
  int32_t phase = 0;
  for (int32_t i = 0; i < length; ++i) {
    pattern[i] = phase == 0 ? hatch : below;
    phase = phase + 1 == period ? 0 : phase + 1;
  }
  int32_t shift = (x + fullFrom) % period;
  for (int32_t y = fullFrom; y <= fullTo; ++y) {
    std::copy_n(pattern + shift, n, bitmap.ScanLine(y) + x);
    shift = shift + 1 == period ? 0 : shift + 1;
  }
}

}  // namespace

TColor BlendColor(TColor color, TColor back, double weight) {
  return RGB(BlendChannel(GetRValue(color), GetRValue(back), weight),
             BlendChannel(GetGValue(color), GetGValue(back), weight),
             BlendChannel(GetBValue(color), GetBValue(back), weight));
}

TShadeColors ShadeColorsOf(TColor color, TColor back, double ratio) {
  return {.Above = BlendColor(color, back, kAboveWeight),
          .Below = BlendColor(color, back, kBelowWeight),
          .BelowHatch = BlendColor(color, back, kHatchWeight),
          .HatchPeriod = std::max(2, DeviceLength(kHatchPeriod, ratio))};
}

int64_t SegmentRow(TPoint a, TPoint b, int64_t x) {
  const int64_t dx = int64_t{b.X} - a.X;
  const int64_t dy = int64_t{b.Y} - a.Y;
  const int64_t t = x - a.X;
  // A segment's first column is its first point's row; most segments of a plot span a
  // column or two, so this spares most divisions.
  if (t == 0 && dx > 0) {
    return a.Y;
  }
  constexpr int64_t kExact = int64_t{1} << 30;
  if (dy > -2 * kExact && dy < 2 * kExact && t >= 0 && t < kExact) {
    // floor((2 dy t + dx) / (2 dx)): |2 dy t| < 2^62.
    const int64_t num = 2 * dy * t + dx;
    const int64_t den = 2 * dx;
    return a.Y + num / den - ((num % den != 0 && num < 0) ? 1 : 0);
  }
  const long double exact =
      static_cast<long double>(dy) * static_cast<long double>(t) / static_cast<long double>(dx);
  return a.Y + static_cast<int64_t>(std::floor(exact + 0.5L));
}

void FillToRow(TBitmap& bitmap, const TRect& area, const TPoint* points, int count, int32_t zeroRow,
               const TShadeColors& colors, std::vector<int32_t>& scratch) {
  if (points == nullptr || count < 1 || colors.HatchPeriod < 1) {
    return;
  }
  const int32_t left = std::max(area.Left, 0);
  const int32_t right = std::min(area.Right, bitmap.Width());  // excluded
  const int32_t top = std::max(area.Top, 0);
  const int32_t bottom = std::min(area.Bottom, bitmap.Height()) - 1;  // included
  if (left >= right || top > bottom) {
    return;
  }
  // The rows to fill in each column, first .. last; empty (first > last) to begin with.
  const auto width = static_cast<size_t>(right - left);
  if (scratch.size() < 2 * width) {
    scratch.resize(2 * width);
  }
  int32_t* const first = scratch.data();
  int32_t* const last = scratch.data() + width;
  std::fill(first, first + width, std::numeric_limits<int32_t>::max());
  std::fill(last, last + width, std::numeric_limits<int32_t>::min());
  const auto column = [&](int32_t x, int64_t y) {
    const auto i = static_cast<size_t>(x - left);
    if (y < zeroRow) {
      first[i] = static_cast<int32_t>(std::max<int64_t>(y, top));
      last[i] = std::min(zeroRow - 1, bottom);
    } else if (y > zeroRow) {
      first[i] = std::max(zeroRow + 1, top);
      last[i] = static_cast<int32_t>(std::min<int64_t>(y, bottom));
    }
  };
  for (int k = 0; k + 1 < count; ++k) {
    const int64_t x0 = points[k].X;
    const int64_t x1 = points[k + 1].X;
    if (x0 >= x1 || x1 <= left || x0 >= right) {
      continue;
    }
    const int64_t from = std::max<int64_t>(x0, left);
    const int64_t to = std::min<int64_t>(x1, right);
    for (int64_t x = from; x < to; ++x) {
      column(static_cast<int32_t>(x), SegmentRow(points[k], points[k + 1], x));
    }
  }
  const TPoint end = points[count - 1];
  if (end.X >= left && end.X < right) {
    column(end.X, end.Y);
  }
  for (int32_t x = left; x < right; x += kBlock) {
    const int32_t n = std::min(kBlock, right - x);
    FillBlock(bitmap, x, n, first + (x - left), last + (x - left), zeroRow, colors);
  }
}

void TMyGraph::DrawEnergyShading() {
  if (ShadedChannel == nullptr || !DrawsTrace(ShadedChannel)) {
    return;
  }
  // Only a channel this graph lists is shaded: the frame names the same channel to
  // every graph, and the graph that shows it fills.
  bool listed = false;
  for (int i = 0; i < Channels.Count() && !listed; ++i) {
    listed = Channels.Get(i) == ShadedChannel;
  }
  if (!listed) {
    return;
  }
  // Inside the frame, which is LineWidth device pixels wide.
  const int32_t inset = PixelRatio == 1.0 ? 1 : std::max(1, RoundHalfUp(PixelRatio));
  const TRect inside{PlotRect.Left + inset, PlotRect.Top + inset, PlotRect.Right - inset,
                     PlotRect.Bottom - inset};
  FillToRow(Image->Bitmap(), inside, ShadedChannel->Points.get(), ShadedChannel->Stored,
            ShadedChannel->ValueToY(0.0f),
            ShadeColorsOf(ShadedChannel->Color, BackColor, PixelRatio), shadeRows_);
}
