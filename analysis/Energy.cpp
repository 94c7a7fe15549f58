#include "analysis/Energy.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "analysis/PowerAnalysis.h"
#include "platform/List.h"
#include "platform/NumText.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

// Samples per cycle of the voltage: 1 / (0.04 Hz x 25/256 s) = 256, exactly.
int32_t SamplesPerCycle() {
  return RoundToInt(1.0 / (Frequency * SimSamplePeriod));
}

}  // namespace

TEnergyValues ExactEnergyValues(int32_t phase) {
  constexpr double kPi = std::numbers::pi;
  const double a = Radians(phase);
  const double c = std::cos(a);
  const double s = std::sin(std::fabs(a));
  TEnergyValues values;
  values.Delivered = (c * (kPi - std::fabs(a)) + s) / kPi;
  values.Returned = (s - std::fabs(a) * c) / kPi;
  values.Net = c;
  return values;
}

TEnergyValues MeasuredEnergyValues(const TList& channels) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  if (channels.Count() < kChannelCount) {
    return {kNan, kNan, kNan};
  }
  const auto* power = channels.At<TAnalogChannel>(chPower);
  const int32_t cycle = SamplesPerCycle();
  const auto cycles = static_cast<int32_t>(power->Capacity / static_cast<uint32_t>(cycle));
  const int32_t n = cycles * cycle;
  if (n == 0) {
    return {kNan, kNan, kNan};
  }
  const float* p = power->Samples.get();
  double delivered = 0.0;
  double returned = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    // Whole cycles: the step after the last sample leads back to the first.
    const double a = p[k];
    const double b = p[k + 1 == n ? 0 : k + 1];
    if (a >= 0.0 && b >= 0.0) {
      delivered += 0.5 * (a + b);
    } else if (a <= 0.0 && b <= 0.0) {
      returned -= 0.5 * (a + b);
    } else {
      // A straight step through zero: the triangles on either side of the crossing, of
      // bases |a| / (|a| + |b|) and |b| / (|a| + |b|) of the step.
      const double span = std::fabs(a) + std::fabs(b);
      const double positive = a > 0.0 ? a : b;
      const double negative = a > 0.0 ? -b : -a;
      delivered += 0.5 * positive * positive / span;
      returned += 0.5 * negative * negative / span;
    }
  }
  // Sums over n steps of one sample each make cycles periods: per period, per sample.
  TEnergyValues values;
  values.Delivered = delivered / n;
  values.Returned = returned / n;
  values.Net = values.Delivered - values.Returned;
  return values;
}

std::string EnergyNumberText(double value) {
  return PowerNumberText(value);
}
