#include "simulation/Simulation.h"

#include <algorithm>
#include <cmath>

#include "platform/List.h"
#include "signal/AnalogChannel.h"

// 0.001953125 is 1/512: the 513 samples of a pass span 512 intervals. The product is
// exactly 25/256 s, so 512 periods make exactly the 50 s of the two cycles.
const double SimSamplePeriod = NumberOfCycles / Frequency * 0.001953125;

// One row per channel, in the channel order used everywhere. ScaleIndex 7 is the 0.5 V
// of VoltsPerDiv in the frame's volts-per-division table. SignalKind: 0 the voltage, 1
// the current, 2 a power; nothing reads it, nor Spare.
// clang-format off
const std::array<TAnalogChannelSettings, kChannelCount> ChannelSettings = {{
    {.Name = "v(t)",  .Display = true, .ScaleIndex = 7, .VoltsPerDiv = 0.5f, .Position = 0.0f, .Reference = 0, .Color = clBlue,    .Spare = 0, .SignalKind = 0, .GraphIndex = 0},
    {.Name = "i(t)",  .Display = true, .ScaleIndex = 7, .VoltsPerDiv = 0.5f, .Position = 0.0f, .Reference = 0, .Color = clRed,     .Spare = 0, .SignalKind = 1, .GraphIndex = 0},
    {.Name = "p(t)",  .Display = true, .ScaleIndex = 7, .VoltsPerDiv = 0.5f, .Position = 0.0f, .Reference = 0, .Color = clFuchsia, .Spare = 0, .SignalKind = 2, .GraphIndex = 1},
    {.Name = "P",     .Display = true, .ScaleIndex = 7, .VoltsPerDiv = 0.5f, .Position = 0.0f, .Reference = 0, .Color = clGreen,   .Spare = 0, .SignalKind = 2, .GraphIndex = 1},
    {.Name = "P_t",   .Display = true, .ScaleIndex = 7, .VoltsPerDiv = 0.5f, .Position = 0.0f, .Reference = 0, .Color = clRed,     .Spare = 0, .SignalKind = 2, .GraphIndex = 2},
    {.Name = "Q_t",   .Display = true, .ScaleIndex = 7, .VoltsPerDiv = 0.5f, .Position = 0.0f, .Reference = 0, .Color = clBlue,    .Spare = 0, .SignalKind = 2, .GraphIndex = 2},
    {.Name = "P_P_t", .Display = true, .ScaleIndex = 7, .VoltsPerDiv = 0.5f, .Position = 0.0f, .Reference = 0, .Color = clGreen,   .Spare = 0, .SignalKind = 2, .GraphIndex = 2},
}};
// clang-format on

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kFourPi = 12.566370614359172;
constexpr double kOneOver180 = 1.0 / 180.0;

constexpr uint32_t kLastSample = 512;
constexpr size_t kSamples = kLastSample + 1;

double W1(uint32_t k) {
  const double t = static_cast<double>(k) * SimSamplePeriod;
  return kTwoPi * Frequency * t;
}

double W2(uint32_t k) {
  const double t = static_cast<double>(k) * SimSamplePeriod;
  return kFourPi * Frequency * t;
}

// The terms of a pass that do not depend on the phase: cos(w1), cos(w2) and sin(w2)
// of every sample, worked out once by the same functions from the same arguments as a
// pass would, so every pass gives the same bits as if it called them itself. A pass
// then calls cos only for the current, cos(w1 + a).
struct TCarrier {
  std::array<double, kSamples> CosW1{};
  std::array<double, kSamples> CosW2{};
  std::array<double, kSamples> SinW2{};

  TCarrier() {
    for (uint32_t k = 0; k <= kLastSample; ++k) {
      CosW1[k] = std::cos(W1(k));
      CosW2[k] = std::cos(W2(k));
      SinW2[k] = std::sin(W2(k));
    }
  }
};

const TCarrier& Carrier() {
  static const TCarrier carrier;
  return carrier;
}

// The phase's own terms of a pass. The phase is negated as an integer, so phase 0 gives
// +0.0 and every pass gives the same bits.
struct TPhaseTerms {
  double A;         // the current's phase shift in radians
  double Active;    // cos(-a)
  double Reactive;  // sin(-a)

  explicit TPhaseTerms(int32_t phase)
      : A(Radians(phase)),
        Active(std::cos(Radians(-int64_t{phase}))),
        Reactive(std::sin(Radians(-int64_t{phase}))) {}
};

// The seven values of sample k, handed to emit(position, value) in the order of the
// offers: positions 0, 1, 2, 3, 6, 4, 5. Both ways of storing a pass go through here, so
// the formulas stand once.
template <typename Emit>
[[gnu::always_inline]] inline void EmitSample(const TCarrier& carrier, const TPhaseTerms& terms,
                                              uint32_t k, Emit&& emit) {
  const double v = carrier.CosW1[k];
  emit(chVoltage, v);
  const double i = std::cos(W1(k) + terms.A);
  emit(chCurrent, i);
  emit(chPower, 2.0 * v * i);
  emit(chAverage, terms.Active);
  emit(chAverageLine, terms.Active);
  emit(chActivePart, (carrier.CosW2[k] + 1.0) * terms.Active);
  emit(chReactivePart, terms.Reactive * carrier.SinW2[k]);
}

using TChannels = std::array<TAnalogChannel*, kChannelCount>;

// The pass as the offers go: each value to its channel through StoreDecimated.
void OfferEach(const TChannels& channel, const TPhaseTerms& terms, uint32_t& sampleIndex,
               TAnalogChannel*& currentChannel) {
  const TCarrier& carrier = Carrier();
  for (sampleIndex = 0; sampleIndex <= kLastSample; ++sampleIndex) {
    const auto k = static_cast<int32_t>(sampleIndex);
    EmitSample(carrier, terms, sampleIndex, [&](int position, double value) {
      currentChannel = channel[static_cast<size_t>(position)];
      currentChannel->StoreDecimated(k, static_cast<float>(value));
    });
  }
}

// Whether every offer of a pass would be stored at its own index: seven different
// channels, each storing every offer from the first on, with room for all samples.
bool StoresEveryOffer(const TChannels& channel) {
  for (size_t position = 0; position < channel.size(); ++position) {
    const TAnalogChannel& c = *channel[position];
    if (c.Decimation != 1 || c.DecimationCount != 0 || c.Capacity < kSamples) {
      return false;
    }
    for (size_t other = 0; other < position; ++other) {
      if (channel[other] == channel[position]) {
        return false;
      }
    }
  }
  return true;
}

// The same pass when StoresEveryOffer holds: the values go straight into the sample
// arrays and each channel counts its 513 stores at the end, which leaves every field
// as the offers one by one would, without the per-offer bookkeeping.
void StoreAll(const TChannels& channel, const TPhaseTerms& terms) {
  const TCarrier& carrier = Carrier();
  std::array<float*, kChannelCount> samples{};
  for (size_t position = 0; position < channel.size(); ++position) {
    samples[position] = channel[position]->Samples.get();
  }
  for (uint32_t k = 0; k <= kLastSample; ++k) {
    EmitSample(carrier, terms, k, [&](int position, double value) {
      samples[static_cast<size_t>(position)][k] = static_cast<float>(value);
    });
  }
  for (TAnalogChannel* c : channel) {
    // StoreSample counts a store only while Stored < Length.
    if (c->Stored < c->Length) {
      c->Stored = static_cast<int32_t>(
          std::min<int64_t>(int64_t{c->Stored} + int64_t{kSamples}, int64_t{c->Length}));
    }
  }
}

}  // namespace

double Radians(int64_t degrees) {
  return static_cast<double>(degrees) * kPi * kOneOver180;
}

void SynthesizeSignals(int32_t phase, const TList& channels, uint32_t& sampleIndex,
                       TAnalogChannel*& currentChannel) {
  // Looked up once: the list cannot change during a pass.
  TChannels channel{};
  for (int position = 0; position < kChannelCount; ++position) {
    channel[static_cast<size_t>(position)] = channels.At<TAnalogChannel>(position);
  }
  const TPhaseTerms terms(phase);

  if (StoresEveryOffer(channel)) {
    StoreAll(channel, terms);
    sampleIndex = kLastSample + 1;
    currentChannel = channel[chReactivePart];
  } else {
    OfferEach(channel, terms, sampleIndex, currentChannel);
  }
}
