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
// Seconds between two synthesised samples: the cycles of one pass over 512 intervals.
extern const double SimSamplePeriod;

inline constexpr int kChannelCount = 7;
// The seven channels in the order used everywhere: v(t), i(t), p(t), P, P_t, Q_t, P_P_t.
extern const std::array<TAnalogChannelSettings, kChannelCount> ChannelSettings;

// Computes samples 0 to 512 of the seven signals for `phase` degrees and offers them to
// the channels of `channels` (positions 0 to 6 in table order), in the order 0, 1, 2,
// 3, 6, 4, 5 within each sample. `sampleIndex` is the loop counter and ends at 513;
// `currentChannel` is set to each receiving channel before its store.
void SynthesizeSignals(int32_t phase, const TList& channels, uint32_t& sampleIndex,
                       TAnalogChannel*& currentChannel);
