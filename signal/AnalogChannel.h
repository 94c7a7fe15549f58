#pragma once
// A channel's sample store and its mapping from (time, value) to pixel points.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Types.h"

struct TAnalogChannelSettings;
class TLabel;

// Fixed-size float samples with a count of stores since the last Reset.
class TAnalogSamples {
 public:
  TAnalogSamples(uint32_t capacity, float samplePeriod);
  virtual ~TAnalogSamples() = default;
  TAnalogSamples(const TAnalogSamples&) = delete;
  TAnalogSamples& operator=(const TAnalogSamples&) = delete;

  // Clears all samples, Length = Capacity, Stored = 0.
  virtual void Reset();
  // Writes the sample if index lies in 0 .. Capacity - 1 and counts the store while
  // Stored < Length; any other index changes nothing.
  void StoreSample(int32_t index, float value) {
    if (index < 0 || static_cast<uint32_t>(index) >= Capacity) {
      return;
    }
    Samples[static_cast<uint32_t>(index)] = value;
    if (Stored < Length) {
      ++Stored;
    }
  }

  std::unique_ptr<float[]> Samples;
  int32_t Length = 0;
  int32_t Stored = 0;
  uint32_t Capacity = 0;
  float SamplePeriod = 0.0f;

 private:
  void ResetSamples();
};

// Invariants: 0 <= Stored <= Length <= Capacity; Capacity >= 1; Decimation >= 1.
class TAnalogChannel : public TAnalogSamples {
 public:
  TAnalogChannel(int32_t capacity, double samplePeriod, const TRect& plotRect);

  // Copies the settings row; does nothing for null. Recomputes no scale.
  void ApplySettings(const TAnalogChannelSettings* settings);
  void Reset() override;
  // Puts every point on the row of value 0; x stays.
  void FlattenPoints();
  // Stores every Decimation-th offer, at its raw index. Inline: the synthesis offers
  // 3591 values a pass.
  void StoreDecimated(int32_t index, float value) {
    // Counted with wrap-around, so a Decimation that can never be reached stores
    // nothing instead of overflowing the count.
    DecimationCount = static_cast<int32_t>(static_cast<uint32_t>(DecimationCount) + 1U);
    if (DecimationCount == Decimation) {
      DecimationCount = 0;
      StoreSample(index, value);
    }
  }
  void SetSampling(double samplePeriod, int32_t decimation);
  // Nothing happens when hDivs (vDivs) is 0.
  void SetTimeScale(double timePerDiv, uint32_t hDivs);
  void SetVoltScale(double voltsPerDiv, uint32_t vDivs);
  // Takes a graph's plot rectangle and division counts, and recomputes both scales.
  void FitToGraph(const TRect& plotRect, int32_t hDivs, int32_t vDivs);
  template <typename Graph>
  void FitToGraph(const Graph* graph) {
    FitToGraph(graph->PlotRect, graph->HDivs, graph->VDivs);
  }

  // Maps samples 0 .. n - 1 from the left edge; n is clamped to Capacity.
  void MapSamples(uint32_t n);
  // Maps the ring of Capacity samples ending at `newest`, oldest first.
  void MapTriggered(uint32_t newest);
  // Maps the last Stored samples up to `newest`, newest at the right edge.
  void MapRolling(uint32_t newest);

  // What the last of the three mappings above laid out: how many points, and for point
  // i < MappedCount the stored sample it shows and that sample's time on the graph.
  uint32_t MappedCount = 0;
  uint32_t SampleOfPoint(uint32_t i) const {
    return MappedRing == 0 ? i : (RingStart + i) % MappedRing;
  }
  double TimeOfPoint(uint32_t i) const {
    return MappedFirstTime + i * static_cast<double>(SamplePeriod);
  }

  // Pixel column of time t and pixel row of value v; both saturate to 32 bits.
  int32_t TimeToX(float t) const;
  int32_t ValueToY(float v) const;

  TPoint Origin;
  uint32_t RingStart = 0;
  // The ring the last mapping read, as a sample count (0: samples in order from 0), and
  // the time of its first point.
  uint32_t MappedRing = 0;
  double MappedFirstTime = 0.0;
  int32_t Decimation = 1;
  int32_t DecimationCount = 0;
  float PixelsPerDivX = 0.0f;
  float PixelsPerDivY = 0.0f;
  float PixelsPerSecond = 0.0f;
  float PixelsPerVolt = 0.0f;
  float WindowTime = 0.0f;
  int32_t Reference = 0;
  std::unique_ptr<TPoint[]> Points;
  TRect PlotRect;
  float TimePerDiv = 0.0f;
  float VoltsPerDiv = 0.0f;
  float Position = 0.0f;
  int32_t ScaleIndex = 0;
  TColor Color = 0;
  std::string Name;  // ANSI code page
  bool Display = true;
  TLabel* ValueLabel = nullptr;  // not owned
  TLabel* NameLabel = nullptr;   // not owned
  int32_t Spare = 0;
  int32_t SignalKind = 0;
  int32_t GraphIndex = 0;
};
