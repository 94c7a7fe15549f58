// The canvas's hot paths: filling a graph's bitmap and drawing a trace of 513 points
// with the two-pixel pen, on the 660 x 180 bitmap of a graph; and polylines whose
// points all lie far outside, which must cost next to nothing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/Canvas.h"

namespace {

constexpr int32_t kWidth = 660;
constexpr int32_t kHeight = 180;
constexpr int kPoints = 513;

// Two cycles of a sine across the bitmap, `amplitude` pixels either side of the middle.
std::vector<TPoint> Sine(double amplitude, double phase) {
  std::vector<TPoint> points(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    const double t = static_cast<double>(i) / (kPoints - 1);
    points[static_cast<size_t>(i)] =
        TPoint{RoundToInt(t * (kWidth - 1)),
               RoundToInt(kHeight / 2.0 - amplitude * std::sin(4 * std::numbers::pi * t + phase))};
  }
  return points;
}

void BM_FillRect(benchmark::State& state) {
  TBitmap bitmap(kWidth, kHeight);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.SetColor(RGB(0x10, 0x20, 0x30));
  for (auto _ : state) {
    canvas.FillRect(canvas.ClipRect());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{bitmap.Stride()} * kHeight);
}
BENCHMARK(BM_FillRect);

// A sine trace of 513 points across the bitmap, with the pen width of the argument:
// 1 for the grid's lines, 2 for the traces.
void BM_PolylineSine(benchmark::State& state) {
  TBitmap bitmap(kWidth, kHeight);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Width = static_cast<int>(state.range(0));
  canvas.Pen.Color = clBlue;
  const std::vector<TPoint> points = Sine(80, 0);
  for (auto _ : state) {
    canvas.Polyline(points.data(), kPoints);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kPoints - 1));
}
BENCHMARK(BM_PolylineSine)->Arg(1)->Arg(2);

// Points up to two billion pixels above the bitmap, as a channel scaled far beyond the
// screen gives.
void BM_FarPolyline(benchmark::State& state) {
  TBitmap bitmap(kWidth, kHeight);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Width = static_cast<int>(state.range(0));
  std::vector<TPoint> points = Sine(1.0e9, 0);
  for (TPoint& p : points) {
    p.Y -= 1100000000;
  }
  for (auto _ : state) {
    canvas.Polyline(points.data(), kPoints);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FarPolyline)->Arg(1)->Arg(2);

// What one move of the phase track bar asks of the canvas: three graphs filled, each
// with seven traces of the two-pixel pen.
void BM_ThreeGraphsOfSevenTraces(benchmark::State& state) {
  std::vector<TBitmap> bitmaps(3);
  for (TBitmap& bitmap : bitmaps) {
    bitmap.SetSize(kWidth, kHeight);
  }
  std::vector<std::vector<TPoint>> traces;
  traces.reserve(7);
  for (int i = 0; i < 7; ++i) {
    traces.push_back(Sine(20.0 + 10.0 * i, 0.4 * i));
  }
  for (auto _ : state) {
    for (TBitmap& bitmap : bitmaps) {
      TCanvas& canvas = bitmap.Canvas();
      canvas.Brush.SetColor(clWhite);
      canvas.FillRect(canvas.ClipRect());
      canvas.Pen.Width = 2;
      for (const std::vector<TPoint>& trace : traces) {
        canvas.Polyline(trace.data(), kPoints);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ThreeGraphsOfSevenTraces);

}  // namespace
