#pragma once
// The seven channels of the channel table after one synthesis pass at a phase, for the
// tests of what is worked out from their samples. Mapped, the pass is also mapped to
// pixels as the frame maps it after a phase move: samples 0 to 512 from the plot's left
// edge, 5 s and 0.5 a division.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/List.h"
#include "platform/Types.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace test_support {

class SynthesizedChannels {
 public:
  explicit SynthesizedChannels(bool mapped = false) : mapped_(mapped) {
    for (const TAnalogChannelSettings& settings : ChannelSettings) {
      auto& channel = channels_.emplace_back(
          std::make_unique<TAnalogChannel>(513, SimSamplePeriod, TRect{0, 0, 660, 180}));
      channel->ApplySettings(&settings);
      if (mapped_) {
        channel->SetTimeScale(5.0, 10);
        channel->SetVoltScale(0.5, 8);
      }
      list_.Add(channel.get());
    }
  }
  const TList& Pass(int32_t phase) {
    uint32_t sampleIndex = 0;
    TAnalogChannel* current = nullptr;
    SynthesizeSignals(phase, list_, sampleIndex, current);
    if (mapped_) {
      for (auto& channel : channels_) channel->MapSamples(sampleIndex);
    }
    return list_;
  }
  TAnalogChannel& Channel(int index) { return *channels_[static_cast<size_t>(index)]; }

 private:
  bool mapped_;
  std::vector<std::unique_ptr<TAnalogChannel>> channels_;
  TList list_;
};

}  // namespace test_support
