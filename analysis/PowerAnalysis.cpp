#include "analysis/PowerAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Angles.h"
#include "platform/List.h"
#include "platform/NumText.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

// A Q that rounds to 0.000 makes the power factor unity.
constexpr double kUnityReactivePower = 0.0005;

// Samples per cycle of the voltage: 1 / (0.04 Hz x 25/256 s) = 256, exactly.
int32_t SamplesPerCycle() {
  return RoundToInt(1.0 / (Frequency * SimSamplePeriod));
}

// The sums run in four independent lanes, which lets the processor overlap the
// additions; the order differs from a plain loop only by rounding far below the texts'
// three decimals.
template <typename Term>
double Sum(const float* samples, int32_t n, Term term) {
  double lanes[4] = {0.0, 0.0, 0.0, 0.0};
  int32_t k = 0;
  for (; k + 4 <= n; k += 4) {
    for (int lane = 0; lane < 4; ++lane) {
      lanes[lane] += term(static_cast<double>(samples[k + lane]));
    }
  }
  for (; k < n; ++k) {
    lanes[0] += term(static_cast<double>(samples[k]));
  }
  return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
}

double Mean(const float* samples, int32_t n) {
  return Sum(samples, n, [](double x) { return x; }) / n;
}

double Rms(const float* samples, int32_t n) {
  return std::sqrt(Sum(samples, n, [](double x) { return x * x; }) / n);
}

double Peak(const float* samples, int32_t n) {
  float peak = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    peak = std::max(peak, std::fabs(samples[k]));
  }
  return peak;
}

// The largest magnitude written in fixed notation by the fast path of the texts: its
// thousandths stay below 2^63 and within the 15 significant digits of the fixed format.
constexpr double kFastTextLimit = 1e11;
// Below this magnitude a product by 1000 in double is within kHalfMargin / 8 of the
// exact one, so one farther than kHalfMargin from a half rounds the same.
constexpr double kFastDoubleLimit = 1e9;
constexpr double kHalfMargin = 1e-3;

}  // namespace

TPowerValues ExactPowerValues(int32_t phase) {
  // The synthesis's own conversion, so that the exact values carry the same bits as
  // the samples' terms.
  const double a = Radians(phase);
  TPowerValues values;
  values.Phase = phase;
  values.ActivePower = std::cos(-a);
  values.ActivePowerPt = values.ActivePower;
  values.ReactivePower = std::sin(-a);
  values.ApparentPower = 1.0;
  values.PowerFactor = std::fabs(values.ActivePower);
  values.VoltageRms = std::sqrt(0.5);
  values.CurrentRms = std::sqrt(0.5);
  return values;
}

TPowerValues MeasuredPowerValues(const TList& channels) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  const TPowerValues none{kNan, kNan, kNan, kNan, kNan, kNan, kNan, kNan};
  if (channels.Count() < kChannelCount) {
    return none;
  }
  // Whole cycles from sample 0: the 513 samples of a pass end where the first began,
  // so samples 0 to 511 are exactly two cycles.
  const int32_t cycle = SamplesPerCycle();
  uint32_t capacity = channels.At<TAnalogChannel>(0)->Capacity;
  for (int i = 1; i < kChannelCount; ++i) {
    capacity = std::min(capacity, channels.At<TAnalogChannel>(i)->Capacity);
  }
  const auto n = static_cast<int32_t>(capacity / static_cast<uint32_t>(cycle)) * cycle;
  if (n == 0) {
    return none;
  }
  auto samples = [&channels](TChannelIndex position) {
    return channels.At<TAnalogChannel>(position)->Samples.get();
  };

  TPowerValues values;
  values.ActivePower = Mean(samples(chPower), n);
  values.ActivePowerPt = Mean(samples(chActivePart), n);
  values.VoltageRms = Rms(samples(chVoltage), n);
  values.CurrentRms = Rms(samples(chCurrent), n);
  const float crest = samples(chReactivePart)[cycle / 8];
  values.ReactivePower = std::copysign(Peak(samples(chReactivePart), n), crest);
  values.ApparentPower = 2.0 * values.VoltageRms * values.CurrentRms;
  values.PowerFactor = std::fabs(values.ActivePower) / values.ApparentPower;
  values.Phase = std::atan2(-values.ReactivePower, values.ActivePower) * kDegreesPerRadian;
  return values;
}

TPowerFactorSense PowerFactorSenseOf(const TPowerValues& values) {
  if (!(std::fabs(values.ReactivePower) >= kUnityReactivePower)) {
    return TPowerFactorSense::psUnity;
  }
  return values.ReactivePower > 0 ? TPowerFactorSense::psLagging : TPowerFactorSense::psLeading;
}

std::string PowerNumberText(double value) {
  if (!(std::fabs(value) < kFastTextLimit)) {
    return FloatToStrF(value, TFloatFormat::ffFixed, 15, 3);
  }
  // The same text as FloatToStrF's fixed format with three decimals, which rounds the
  // exact binary value, halves away from zero: a double's 53-bit significand times 1000
  // (a 7-bit odd part) fits the 64 bits of the x87 extended format, so the product is
  // exact and roundl rounds it as the exact decimal would be.
  // Most values lie far enough from a half that the product in double rounds the same
  // way: below 1e9 its error stays under 2^-13 of a thousandth.
  static_assert(std::numeric_limits<long double>::digits >= 64);
  const double scaled = value * 1000.0;
  const double fraction = std::fabs(scaled - std::trunc(scaled));
  double thousandths = std::round(scaled);
  if (!(std::fabs(value) < kFastDoubleLimit && std::fabs(fraction - 0.5) > kHalfMargin)) {
    thousandths = static_cast<double>(roundl(static_cast<long double>(value) * 1000.0L));
  }
  auto magnitude = static_cast<uint64_t>(std::fabs(thousandths));
  char digits[24];
  int n = 0;
  for (int place = 0; place <= 3 || magnitude > 0; ++place) {
    if (place == 3) {
      digits[n++] = DecimalSeparator();
    }
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  // A value that rounds to zero has no sign.
  if (thousandths < 0) {
    digits[n++] = '-';
  }
  std::string text(static_cast<size_t>(n), '0');
  for (int i = 0; i < n; ++i) {
    text[static_cast<size_t>(i)] = digits[n - 1 - i];
  }
  return text;
}

std::string PhaseNumberText(double degrees) {
  return FloatToStrF(degrees, TFloatFormat::ffFixed, 15, 1);
}

std::string PowerFactorText(const TPowerValues& values) {
  static constexpr const char* kSenses[] = {" unity", " lagging", " leading"};
  return PowerNumberText(values.PowerFactor) +
         kSenses[static_cast<int>(PowerFactorSenseOf(values))];
}
