#pragma once
// Two measuring cursors on the graphs' time axis, as on an oscilloscope: each stands at
// a time, may be snapped to a channel's rising zero crossing, and reads the values of
// the shown channels there. The time between a crossing of v(t) and one of i(t), as a
// part of the voltage's cycle, is the phase of the current.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

class TAnalogChannel;
class TList;

enum TCursorId : int { cuA, cuB, cuCount };

inline constexpr int kNotSnapped = -1;

struct TCursor {
  // Seconds on the graphs' time axis: 0 at the plot's left edge.
  double Time = 0.0;
  // The channel (a TChannelIndex) on whose rising zero crossing the cursor stands, or
  // kNotSnapped.
  int Snapped = kNotSnapped;
};

using TCursorPair = std::array<TCursor, cuCount>;

// The value of the channel's samples at time t, linearly interpolated between the two
// points of its last mapping around t; NaN outside the mapped points.
double ChannelValueAt(const TAnalogChannel& channel, double t);

// The time of the channel's rising zero crossing nearest to t (the first of equals): a
// crossing lies between two neighbouring mapped points, the first below zero and the
// second at or above it, where the line between them meets zero. One sample is 1.41
// degrees of the cycle, far coarser than the readout; the line is exact to the third
// order there, because a sine has no curvature at its zero. NaN when there is none.
double RisingCrossingNear(const TAnalogChannel& channel, double t);

// Puts the cursor on the rising crossing of channel `index` of `channels` nearest to
// its time and marks it snapped; with no crossing (or no such channel) the cursor stays
// where it is and is not snapped.
void SnapCursor(TCursor& cursor, const TList& channels, int index);

// Moves each snapped cursor to its channel's rising crossing nearest to where it stands,
// so that it stays on the crossing as the signals change. A channel without a crossing
// leaves the cursor where it is, still snapped.
void FollowCrossings(TCursorPair& cursors, const TList& channels);

// One shown channel's values at the two cursors.
struct TCursorValues {
  std::string Name;  // UTF-8
  std::array<double, cuCount> Values{};
  int32_t SignalKind = 0;
  const TAnalogChannel* Channel = nullptr;  // the channel read
};

struct TCursorReadout {
  std::array<double, cuCount> Times{};
  double Delta = 0.0;         // tB - tA, seconds
  double DeltaDegrees = 0.0;  // Delta as degrees of the voltage's cycle
  // The current's phase against the voltage from the two crossings, degrees in
  // (-180, 180], negative when the current lags; NaN unless one cursor is snapped to
  // v(t) and the other to i(t).
  double Phase = 0.0;
  std::vector<TCursorValues> Channels;  // the shown channels, in channel order
};

// The readout of the cursors over the channels (a list of TAnalogChannel in channel
// table order); `frequency` is the voltage's, in hertz.
TCursorReadout ReadCursors(const TCursorPair& cursors, const TList& channels, double frequency);

// "current lags by 60.0°", "current leads by 60.0°", "current in phase with the
// voltage" when the phase rounds to 0.0; an empty text for NaN.
std::string CursorPhaseText(double phase);

// A value at a cursor, as the power analysis writes its numbers ("0.500"); "-" where
// the cursor lies beyond the samples.
std::string CursorValueText(double value);

// The caption of a channel's row in the readout, with the unit of its values as the
// hover readout names it: "v(t) (of the peak)", "p(t) (pu)".
std::string CursorRowCaption(const std::string& name, int32_t signalKind);

// The graphs' time axis in pixels: the plot's left column, the columns a second and
// the seconds the plot spans, in the channels' own precision, so that a cursor's
// column is the column of the trace's point at its time.
struct TTimeAxis {
  int32_t Left = 0;
  float PixelsPerSecond = 0.0f;
  double WindowTime = 0.0;
};

// The axis of a plot `plotRect` with `hDivs` divisions of `timePerDiv` seconds, worked
// out as a channel fitted to that plot works out its time scale.
TTimeAxis TimeAxisOf(const TRect& plotRect, double timePerDiv, int32_t hDivs);
// The column of time t, as a real number: a channel's point at t stands on its whole
// part.
double ColumnOfTime(const TTimeAxis& axis, double t);
// The time of column x, clamped to the axis.
double TimeOfColumn(const TTimeAxis& axis, double x);
// The time one column spans.
double ColumnTime(const TTimeAxis& axis);
