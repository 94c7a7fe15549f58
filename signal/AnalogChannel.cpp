#include "signal/AnalogChannel.h"

#include <algorithm>
#include <limits>

#include "platform/Simd.h"
// The settings record is a plain header-only struct of the channel table.
#include "signal/AnalogChannelSettings.h"
#include "signal/AnalogMap.h"

namespace {

// Narrows a 64-bit result to 32 bits, saturating at the ends of the range.
int32_t SaturateToInt(int64_t x) {
  return static_cast<int32_t>(std::clamp<int64_t>(x, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// TruncToInt, for the mapping loops, where a call per point would cost more than the
// conversion: toward zero, saturating at the ends of the 32-bit range, NaN to 0.
inline int32_t Trunc(double x) {
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // NaN fails both comparisons and becomes 0.
  const double clamped = x > kMin ? (x < kMax ? x : kMax) : (x <= kMin ? kMin : 0.0);
  return static_cast<int32_t>(clamped);
}

// RoundToInt: halves away from zero.
inline int32_t Round(double x) {
  return Trunc(x < 0 ? x - 0.5 : x + 0.5);
}

// A signed count taken as an unsigned index bound no larger than `limit`; negative
// counts give 0.
uint32_t ClampCount(int32_t count, uint32_t limit) {
  if (count <= 0) {
    return 0;
  }
  return std::min(static_cast<uint32_t>(count), limit);
}

}  // namespace

// --- TAnalogSamples ---

TAnalogSamples::TAnalogSamples(uint32_t capacity, float samplePeriod)
    : Samples(std::make_unique<float[]>(capacity)), Capacity(capacity), SamplePeriod(samplePeriod) {
  // A derived class is not built yet, so only the samples are cleared here.
  ResetSamples();
}

void TAnalogSamples::Reset() {
  ResetSamples();
}

void TAnalogSamples::ResetSamples() {
  std::fill_n(Samples.get(), Capacity, 0.0f);
  Length = SaturateToInt(Capacity);
  Stored = 0;
}

// --- TAnalogChannel ---

TAnalogChannel::TAnalogChannel(int32_t capacity, double samplePeriod, const TRect& plotRect)
    : TAnalogSamples(static_cast<uint32_t>(capacity), static_cast<float>(samplePeriod)),
      Points(std::make_unique<TPoint[]>(Capacity)),
      PlotRect(plotRect) {
  // Value 0 stands on the bottom row until a volt scale moves it; the points stay at
  // (0, 0) until the first Reset flattens them.
  Origin = {PlotRect.Left, PlotRect.Bottom};
}

void TAnalogChannel::ApplySettings(const TAnalogChannelSettings* settings) {
  if (settings == nullptr) {
    return;
  }
  Name = settings->Name;
  Display = settings->Display;
  ScaleIndex = settings->ScaleIndex;
  VoltsPerDiv = settings->VoltsPerDiv;
  Position = settings->Position;
  Reference = settings->Reference;
  Color = settings->Color;
  Spare = settings->Spare;
  SignalKind = settings->SignalKind;
  GraphIndex = settings->GraphIndex;
}

void TAnalogChannel::Reset() {
  TAnalogSamples::Reset();
  FlattenPoints();
}

void TAnalogChannel::FlattenPoints() {
  const int32_t y = ValueToY(0.0f);
  for (uint32_t i = 0; i < Capacity; ++i) {
    Points[i].Y = y;
  }
}

void TAnalogChannel::SetSampling(double samplePeriod, int32_t decimation) {
  SamplePeriod = static_cast<float>(samplePeriod);
  Decimation = decimation;
  DecimationCount = 0;
  Reset();
}

void TAnalogChannel::SetTimeScale(double timePerDiv, uint32_t hDivs) {
  if (hDivs == 0) {
    return;
  }
  TimePerDiv = static_cast<float>(timePerDiv);
  const int64_t width = static_cast<int64_t>(PlotRect.Right) - PlotRect.Left;
  PixelsPerDivX = static_cast<float>(static_cast<double>(width - 1) / hDivs);
  WindowTime = static_cast<float>(hDivs * static_cast<double>(TimePerDiv));
  PixelsPerSecond =
      static_cast<float>(static_cast<double>(PixelsPerDivX) / static_cast<double>(TimePerDiv));
}

void TAnalogChannel::SetVoltScale(double voltsPerDiv, uint32_t vDivs) {
  if (vDivs == 0) {
    return;
  }
  VoltsPerDiv = static_cast<float>(voltsPerDiv);
  const int64_t height = static_cast<int64_t>(PlotRect.Bottom) - PlotRect.Top;
  PixelsPerDivY = static_cast<float>(static_cast<double>(height - 1) / vDivs);
  PixelsPerVolt =
      static_cast<float>(static_cast<double>(PixelsPerDivY) / static_cast<double>(VoltsPerDiv));
  if (Reference == 0) {
    // Rows are counted from the top of the bitmap, where the plot starts: value 0 lies
    // one row below the middle (row 176 of 350).
    Origin.Y = SaturateToInt(height / 2 + 1);
  }
}

void TAnalogChannel::FitToGraph(const TRect& plotRect, int32_t hDivs, int32_t vDivs) {
  PlotRect = plotRect;
  Origin = {PlotRect.Left, PlotRect.Bottom};
  SetTimeScale(TimePerDiv, static_cast<uint32_t>(hDivs));
  SetVoltScale(VoltsPerDiv, static_cast<uint32_t>(vDivs));
}

void TAnalogChannel::MapSamples(uint32_t n) {
  n = std::min(n, Capacity);
  MappedCount = n;
  MappedRing = 0;
  MappedFirstTime = 0.0;
  uint32_t i = 0;
#if defined(__x86_64__)
  if (ActiveSimd() >= TSimd::smAvx2) {
    i = MapFour(
        {Samples.get(), Origin.X, Origin.Y, SamplePeriod, PixelsPerSecond, Position, PixelsPerVolt},
        n, Points.get());
  }
#endif
  for (; i < n; ++i) {
    const auto t = static_cast<float>(i * static_cast<double>(SamplePeriod));
    Points[i] = {TimeToX(t), ValueToY(Samples[i])};
  }
}

void TAnalogChannel::MapTriggered(uint32_t newest) {
  if (Capacity == 0) {
    return;
  }
  // The ring wraps in 32 bits: newest 4294967295 starts at index 0.
  RingStart = (newest + 1u) % Capacity;
  const uint32_t count = ClampCount(Length, Capacity);
  MappedCount = count;
  MappedRing = Capacity;
  MappedFirstTime = 0.0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t j = (RingStart + i) % Capacity;
    const auto t = static_cast<float>(i * static_cast<double>(SamplePeriod));
    Points[i] = {TimeToX(t), ValueToY(Samples[j])};
  }
}

void TAnalogChannel::MapRolling(uint32_t newest) {
  // Length never exceeds Capacity; clamping it keeps the ring inside both arrays even
  // if a caller has written a larger one.
  const uint32_t length = ClampCount(Length, Capacity);
  if (length == 0) {
    MappedCount = 0;
    return;
  }
  const uint32_t stored = ClampCount(Stored, length);
  // Unsigned with wrap-around: with nothing stored the sum is newest + 1 + Length.
  RingStart = (newest - (stored - 1u) + length) % length;
  MappedCount = stored;
  MappedRing = length;
  MappedFirstTime =
      static_cast<double>(WindowTime) - (stored - 1.0) * static_cast<double>(SamplePeriod);
  for (uint32_t i = 0; i < stored; ++i) {
    const uint32_t j = (RingStart + i) % length;
    const uint32_t k = stored - 1u - i;
    const auto t =
        static_cast<float>(static_cast<double>(WindowTime) - k * static_cast<double>(SamplePeriod));
    Points[i] = {TimeToX(t), ValueToY(Samples[j])};
  }
}

int32_t TAnalogChannel::TimeToX(float t) const {
  return Trunc(Origin.X + static_cast<double>(t) * static_cast<double>(PixelsPerSecond));
}

int32_t TAnalogChannel::ValueToY(float v) const {
  // The scaled offset is a float; it is then rounded half away from zero in double
  // precision. Far beyond the plot the row saturates instead of overflowing.
  const auto s = static_cast<float>((static_cast<double>(v) + static_cast<double>(Position)) *
                                    static_cast<double>(PixelsPerVolt));
  const int32_t r = Round(s);
  return SaturateToInt(static_cast<int64_t>(Origin.Y) - r);
}
