// One mapping of the seven channels' samples to pixel points, as a phase change runs it
// (the synthesis pass on the real window is in PhaseBench.cpp).

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "platform/List.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

constexpr int32_t kSamples = 513;

// The seven table channels on a 660 x 180 plot of 10 by 8 divisions at 5 s per division.
struct SevenChannels {
  SevenChannels() {
    for (size_t i = 0; i < channels.size(); ++i) {
      channels[i] = std::make_unique<TAnalogChannel>(kSamples, SimSamplePeriod, TRect{});
      TAnalogChannel& channel = *channels[i];
      channel.ApplySettings(&ChannelSettings[i]);
      channel.SetTimeScale(5.0, 10);
      channel.FitToGraph(TRect{0, 0, 660, 180}, 10, 8);
      channel.SetSampling(SimSamplePeriod, 1);
      list.Add(&channel);
    }
  }

  std::array<std::unique_ptr<TAnalogChannel>, kChannelCount> channels;
  TList list;
  uint32_t sampleIndex = 0;
  TAnalogChannel* current = nullptr;
};

void BM_MapSamples(benchmark::State& state) {
  SevenChannels seven;
  SynthesizeSignals(37, seven.list, seven.sampleIndex, seven.current);
  for (auto _ : state) {
    for (const auto& channel : seven.channels) {
      channel->MapSamples(kSamples);
      benchmark::DoNotOptimize(channel->Points.get());
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MapSamples);

}  // namespace
