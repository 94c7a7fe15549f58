#include "simulation/Simulation.h"

#include <cmath>

#include "platform/List.h"
#include "signal/AnalogChannel.h"

// 0.001953125 is 1/512: the 513 samples of a pass span 512 intervals. The product is
// exactly 25/256 s, so 512 periods make exactly the 50 s of the two cycles.
const double SimSamplePeriod = NumberOfCycles / Frequency * 0.001953125;

const std::array<TAnalogChannelSettings, ChannelCount> ChannelSettings = {{
    {"v(t)", true, 7, 0.5f, 0.0f, 0, clBlue, 0, 0, 0},
    {"i(t)", true, 7, 0.5f, 0.0f, 0, clRed, 0, 1, 0},
    {"p(t)", true, 7, 0.5f, 0.0f, 0, clFuchsia, 0, 2, 1},
    {"P", true, 7, 0.5f, 0.0f, 0, clGreen, 0, 2, 1},
    {"P_t", true, 7, 0.5f, 0.0f, 0, clRed, 0, 2, 2},
    {"Q_t", true, 7, 0.5f, 0.0f, 0, clBlue, 0, 2, 2},
    {"P_P_t", true, 7, 0.5f, 0.0f, 0, clGreen, 0, 2, 2},
}};

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kFourPi = 12.566370614359172;
constexpr double kOneOver180 = 1.0 / 180.0;

constexpr uint32_t kLastSample = 512;

// Channel positions in the table order.
enum : int { kVoltage, kCurrent, kPower, kActive, kActivePart, kReactivePart, kActiveAgain };

}  // namespace

void SynthesizeSignals(int32_t phase, const TList& channels, uint32_t& sampleIndex,
                       TAnalogChannel*& currentChannel) {
  // Looked up once: the list cannot change during a pass.
  std::array<TAnalogChannel*, ChannelCount> channel{};
  for (int position = 0; position < ChannelCount; ++position) {
    channel[static_cast<size_t>(position)] = channels.At<TAnalogChannel>(position);
  }

  // The products keep the order of their factors, so every pass gives the same bits.
  const double a = static_cast<double>(phase) * kPi * kOneOver180;
  const double minusA = static_cast<double>(-static_cast<int64_t>(phase)) * kPi * kOneOver180;

  for (sampleIndex = 0; sampleIndex <= kLastSample; ++sampleIndex) {
    const auto k = static_cast<int32_t>(sampleIndex);
    auto offer = [&](int position, double value) {
      currentChannel = channel[static_cast<size_t>(position)];
      currentChannel->StoreDecimated(k, static_cast<float>(value));
    };

    const double t = static_cast<double>(sampleIndex) * SimSamplePeriod;
    const double w1 = kTwoPi * Frequency * t;
    const double v = std::cos(w1);
    offer(kVoltage, v);
    const double i = std::cos(w1 + a);
    offer(kCurrent, i);
    offer(kPower, 2.0 * v * i);
    const double active = std::cos(minusA);
    offer(kActive, active);
    offer(kActiveAgain, active);
    const double w2 = kFourPi * Frequency * t;
    offer(kActivePart, (std::cos(w2) + 1.0) * active);
    offer(kReactivePart, std::sin(minusA) * std::sin(w2));
  }
}
