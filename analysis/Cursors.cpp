/*
 * Places two cursors in time, reads the shown channels under them and converts between time and
 * plot columns. SnapCursor ties a cursor to a rising zero crossing, and FollowCrossings moves tied
 * cursors along when the signals change. ReadCursors trusts the stored times and does not look for
 * crossings again, so after a change FollowCrossings has to run before it, or the phase is that of
 * the old signals. NaN stands for "no value" throughout, and the text functions turn it into a
 * dash or an empty string.
 */
#include "analysis/Cursors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/Legend.h"
#include "analysis/PowerAnalysis.h"
#include "platform/CodePage.h"
#include "platform/List.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDegreesPerCycle = 360.0;

// Bounds the loops by the buffer even when MappedCount is larger than Capacity.
uint32_t MappedPoints(const TAnalogChannel& channel) {
  return std::min(channel.MappedCount, channel.Capacity);
}

float SampleAtPoint(const TAnalogChannel& channel, uint32_t i) {
  return channel.Samples[channel.SampleOfPoint(i)];
}

// The angle in degrees brought into (-180, 180].
double WrapDegrees(double degrees) {
  // std::remainder gives -180 to 180 with both ends possible; the step below folds -180 onto 180
  // so that opposite phase has one form. 300 becomes -60.
  double wrapped = std::remainder(degrees, kDegreesPerCycle);
  if (wrapped <= -kDegreesPerCycle / 2) {
    wrapped += kDegreesPerCycle;
  }
  return wrapped;
}

}  // namespace

double ChannelValueAt(const TAnalogChannel& channel, double t) {
  const uint32_t count = MappedPoints(channel);
  const double period = channel.SamplePeriod;
  // Written as a negated comparison so that a NaN period is refused as well as zero or a negative
  // one.
  if (count == 0 || !(period > 0.0) || !std::isfinite(t)) {
    return kNaN;
  }
  // The position of t among the points, in sample periods from the first.
  const double u = (t - channel.MappedFirstTime) / period;
  const double last = count - 1.0;
  // A cursor put on the last point by its column may lie a rounding beyond it.
  constexpr double kSlack = 1e-9;
  if (u < -kSlack || u > last + kSlack) {
    return kNaN;
  }
  // A single point has no neighbour to interpolate with, and count - 2 below would wrap around.
  if (count == 1) {
    return SampleAtPoint(channel, 0);
  }
  const double clamped = std::clamp(u, 0.0, last);
  // Capped so that i + 1 stays a valid point. With 5 points and t on the last, clamped is 4, i is
  // 3 and fraction is 1, which yields b, the last sample.
  const auto i = std::min(static_cast<uint32_t>(clamped), count - 2);
  const double fraction = clamped - i;
  const double a = SampleAtPoint(channel, i);
  const double b = SampleAtPoint(channel, i + 1);
  return a + (b - a) * fraction;
}

double RisingCrossingNear(const TAnalogChannel& channel, double t) {
  const uint32_t count = MappedPoints(channel);
  double nearest = kNaN;
  double best = 0.0;
  // Written as i + 1 < count because count - 1 would wrap around in unsigned arithmetic when
  // nothing is mapped.
  for (uint32_t i = 0; i + 1 < count; ++i) {
    const double a = SampleAtPoint(channel, i);
    const double b = SampleAtPoint(channel, i + 1);
    // A sample of exactly zero counts once, as the end of the step that reaches it. With a below
    // zero and b not, b - a is positive, so the division below is sound.
    if (!(a < 0.0 && b >= 0.0)) {
      continue;
    }
    // The line meets zero at -a / (b - a) of the step: a = -0.2 and b = 0.6 put the crossing a
    // quarter of a sample period after point i.
    const double crossing = channel.TimeOfPoint(i) + channel.SamplePeriod * (-a / (b - a));
    const double distance = std::abs(crossing - t);
    if (std::isnan(nearest) || distance < best) {
      nearest = crossing;
      best = distance;
    }
  }
  return nearest;
}

void SnapCursor(TCursor& cursor, const TList& channels, int index) {
  // Cleared first, so that each path without a crossing leaves the cursor free.
  cursor.Snapped = kNotSnapped;
  if (index < 0 || index >= channels.Count()) {
    return;
  }
  const double crossing = RisingCrossingNear(*channels.At<TAnalogChannel>(index), cursor.Time);
  if (!std::isnan(crossing)) {
    cursor.Time = crossing;
    cursor.Snapped = index;
  }
}

void FollowCrossings(TCursorPair& cursors, const TList& channels) {
  for (TCursor& cursor : cursors) {
    if (cursor.Snapped < 0 || cursor.Snapped >= channels.Count()) {
      continue;
    }
    const double crossing =
        RisingCrossingNear(*channels.At<TAnalogChannel>(cursor.Snapped), cursor.Time);
    if (!std::isnan(crossing)) {
      cursor.Time = crossing;
    }
  }
}

TCursorReadout ReadCursors(const TCursorPair& cursors, const TList& channels, double frequency) {
  TCursorReadout readout;
  for (int c = 0; c < cuCount; ++c) {
    readout.Times[static_cast<size_t>(c)] = cursors[static_cast<size_t>(c)].Time;
  }
  readout.Delta = readout.Times[cuB] - readout.Times[cuA];
  // At 0.04 Hz a cycle lasts 25 s, so a Delta of 5 s is 72 degrees.
  readout.DeltaDegrees = readout.Delta * frequency * kDegreesPerCycle;

  // The current's crossing after the voltage's means that it lags: a negative phase.
  const int snappedA = cursors[cuA].Snapped;
  const int snappedB = cursors[cuB].Snapped;
  // The sign depends on which cursor holds which channel. With A on the voltage and B on the
  // current 72 degrees later the phase is -72, and swapping the cursors gives -72 again.
  if (snappedA == chVoltage && snappedB == chCurrent) {
    readout.Phase = WrapDegrees(-readout.DeltaDegrees);
  } else if (snappedA == chCurrent && snappedB == chVoltage) {
    readout.Phase = WrapDegrees(readout.DeltaDegrees);
  } else {
    readout.Phase = kNaN;
  }

  for (int i = 0; i < channels.Count(); ++i) {
    const TAnalogChannel& channel = *channels.At<TAnalogChannel>(i);
    if (!channel.Display) {
      continue;
    }
    TCursorValues values;
    values.Name = AnsiToUtf8(channel.Name);
    values.SignalKind = channel.SignalKind;
    // A borrowed pointer: the readout must not be used after the channel is gone. Hidden channels
    // are skipped, so a row's position is not its channel index, and this pointer identifies the
    // channel.
    values.Channel = &channel;
    for (int c = 0; c < cuCount; ++c) {
      values.Values[static_cast<size_t>(c)] =
          ChannelValueAt(channel, readout.Times[static_cast<size_t>(c)]);
    }
    readout.Channels.push_back(std::move(values));
  }
  return readout;
}

std::string CursorPhaseText(double phase) {
  if (std::isnan(phase)) {
    return {};
  }
  const std::string magnitude = PhaseNumberText(std::abs(phase));
  // Comparing the rounded texts keeps a phase such as -0.04 from reading as a lag of 0.0 degrees.
  if (magnitude == PhaseNumberText(0.0)) {
    return "current in phase with the voltage";
  }
  return std::string(phase < 0 ? "current lags by " : "current leads by ") + magnitude + "\u00B0";
}

std::string CursorValueText(double value) {
  return std::isnan(value) ? "-" : PowerNumberText(value);
}

std::string CursorRowCaption(const std::string& name, int32_t signalKind) {
  // The unit comes with a leading space.
  return name + " (" + (SignalUnitText(signalKind) + 1) + ")";
}

TTimeAxis TimeAxisOf(const TRect& plotRect, double timePerDiv, int32_t hDivs) {
  TTimeAxis axis;
  axis.Left = plotRect.Left;
  // The axis returned here has zero PixelsPerSecond, which TimeOfColumn and ColumnTime check
  // before dividing.
  if (hDivs < 1 || !(timePerDiv > 0.0)) {
    return axis;
  }
  // TAnalogChannel::SetTimeScale's arithmetic, its floats included.
  const auto time = static_cast<float>(timePerDiv);
  const int64_t width = static_cast<int64_t>(plotRect.Right) - plotRect.Left;
  // Using width - 1 puts the end of the window on the last column: 501 columns and 10 divisions of
  // 5 s give 50 pixels a division and 10 a second, so t = 50 s lands on Left + 500.
  const auto pixelsPerDiv = static_cast<float>(static_cast<double>(width - 1) / hDivs);
  axis.PixelsPerSecond =
      static_cast<float>(static_cast<double>(pixelsPerDiv) / static_cast<double>(time));
  axis.WindowTime = static_cast<float>(hDivs * static_cast<double>(time));
  return axis;
}

double ColumnOfTime(const TTimeAxis& axis, double t) {
  return axis.Left + t * static_cast<double>(axis.PixelsPerSecond);
}

double TimeOfColumn(const TTimeAxis& axis, double x) {
  if (!(axis.PixelsPerSecond > 0.0f)) {
    return 0.0;
  }
  const double t = (x - axis.Left) / static_cast<double>(axis.PixelsPerSecond);
  return std::clamp(t, 0.0, axis.WindowTime);
}

double ColumnTime(const TTimeAxis& axis) {
  return axis.PixelsPerSecond > 0.0f ? 1.0 / static_cast<double>(axis.PixelsPerSecond) : 0.0;
}
