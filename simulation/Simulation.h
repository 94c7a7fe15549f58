#pragma once
// The simulated circuit: its constants, the table of the seven channels, and the
// synthesis of the seven signals for a phase.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "signal/AnalogChannelSettings.h"

class TList;
class TAnalogChannel;

inline constexpr double NumberOfCycles = 2.0;
inline constexpr double Frequency = 0.04;
// The phase of the current against the voltage, in whole degrees: the range of the
// phase track bar, of the command line's --phase and of a lesson's "phase".
inline constexpr int32_t kMinPhase = -90;
inline constexpr int32_t kMaxPhase = 90;

// Seconds between two synthesised samples: the cycles of one pass over 512 intervals.
extern const double SimSamplePeriod;

// The positions of the seven channels in ChannelSettings, which is also the order of
// the frame's channels: everything that picks a channel by its meaning names it here.
enum TChannelIndex : int {
  chVoltage,       // v(t)
  chCurrent,       // i(t)
  chPower,         // p(t)
  chAverage,       // P, the average power
  chActivePart,    // P_t, the active part of p(t)
  chReactivePart,  // Q_t, the reactive part of p(t)
  chAverageLine,   // P_P_t, the average line drawn beside P_t and Q_t
  chCount
};

inline constexpr int kChannelCount = chCount;
// The seven channels' rows, one per TChannelIndex in its order.
extern const std::array<TAnalogChannelSettings, kChannelCount> ChannelSettings;

// Whole degrees in radians, the factors always in one order (degrees times pi, times
// 1/180), so every caller gets the bits of the synthesis.
double Radians(int64_t degrees);

// Computes samples 0 to 512 of the seven signals for `phase` degrees and offers them to
// the channels of `channels` (positions in TChannelIndex order), in the order v(t),
// i(t), p(t), P, P_P_t, P_t, Q_t within each sample. `sampleIndex` is the loop counter and ends at
// 513; `currentChannel` is set to each receiving channel before its store.
void SynthesizeSignals(int32_t phase, const TList& channels, uint32_t& sampleIndex,
                       TAnalogChannel*& currentChannel);
