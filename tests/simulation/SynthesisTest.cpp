// One synthesis pass: the seven signals of a single-phase load offered to the channels.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "platform/List.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"
#include "support/CaseName.h"

namespace {

using test_support::CaseName;
using test_support::operator<<;

constexpr int kSamples = 513;
constexpr double kPi = 3.141592653589793;

// The order in which one sample's values are offered.
constexpr std::array<int, kChannelCount> kOfferOrder = {
    chVoltage, chCurrent, chPower, chAverage, chAverageLine, chActivePart, chReactivePart};

double Time(int k) {
  return k * 0.09765625;
}
// The angle of the voltage and of the power at sample k.
double W1(int k) {
  return 2.0 * kPi * Frequency * Time(k);
}
double W2(int k) {
  return 4.0 * kPi * Frequency * Time(k);
}

class SynthesisTest : public ::testing::Test {
 protected:
  SynthesisTest() {
    for (int i = 0; i < kChannelCount; ++i) {
      channels_[static_cast<size_t>(i)] =
          std::make_unique<TAnalogChannel>(kSamples, SimSamplePeriod, TRect{0, 0, 660, 180});
      list_.Add(channels_[static_cast<size_t>(i)].get());
    }
  }

  void Pass(int32_t phase) { SynthesizeSignals(phase, list_, sampleIndex_, current_); }
  TAnalogChannel& Channel(int position) { return *channels_[static_cast<size_t>(position)]; }
  float Sample(int position, int k) { return Channel(position).Samples[static_cast<size_t>(k)]; }

  std::array<std::unique_ptr<TAnalogChannel>, kChannelCount> channels_;
  TList list_;
  uint32_t sampleIndex_ = 77;
  TAnalogChannel* current_ = nullptr;
};

TEST_F(SynthesisTest, PassLeavesCounterAt513AndCurrentOnQt) {
  Pass(30);
  EXPECT_EQ(sampleIndex_, 513u);
  EXPECT_EQ(current_, &Channel(chReactivePart));
  for (int i = 0; i < kChannelCount; ++i) {
    EXPECT_EQ(Channel(i).Stored, kSamples) << "channel " << i;
    EXPECT_EQ(Channel(i).DecimationCount, 0) << "channel " << i;
  }
}

TEST_F(SynthesisTest, PhaseZeroCurrentFollowsVoltage) {
  Pass(0);
  for (int k = 0; k < kSamples; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Sample(chCurrent, k), Sample(chVoltage, k));
    EXPECT_NEAR(Sample(chPower, k), 1.0 + std::cos(W2(k)), 1e-6);
    EXPECT_EQ(Sample(chAverage, k), 1.0f);
    EXPECT_EQ(Sample(chAverageLine, k), 1.0f);
    EXPECT_EQ(Sample(chReactivePart, k), 0.0f);
  }
  // Quarter and half cycle of the 25 s period, and the end of the second cycle.
  EXPECT_EQ(Sample(chVoltage, 0), 1.0f);
  EXPECT_NEAR(Sample(chVoltage, 64), 0.0f, 1e-7);
  EXPECT_EQ(Sample(chVoltage, 128), -1.0f);
  EXPECT_NEAR(Sample(chVoltage, 512), Sample(chVoltage, 0), 1e-7);
  EXPECT_EQ(Sample(chPower, 0), 2.0f);
}

struct QuadratureCase {
  const char* name;
  int32_t phase;
  double currentSign;   // i = currentSign * sin(w1)
  double reactiveSign;  // Q_t = reactiveSign * sin(w2)
};

class QuadratureTest : public SynthesisTest,
                       public ::testing::WithParamInterface<QuadratureCase> {};

TEST_P(QuadratureTest, AverageIsTheDoubleCosineOfARightAngle) {
  const QuadratureCase& c = GetParam();
  Pass(c.phase);
  // cos(pi/2) in double is not 0: the average power is a tiny positive number.
  const auto cosRightAngle = static_cast<float>(std::cos(kPi / 2.0));
  EXPECT_GT(cosRightAngle, 6.1e-17f);
  EXPECT_LT(cosRightAngle, 6.2e-17f);
  for (int k = 0; k < kSamples; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Sample(chAverage, k), cosRightAngle);
    EXPECT_NEAR(Sample(chCurrent, k), c.currentSign * std::sin(W1(k)), 1e-6);
    EXPECT_NEAR(Sample(chReactivePart, k), c.reactiveSign * std::sin(W2(k)), 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(RightAngles, QuadratureTest,
                         ::testing::Values(QuadratureCase{"Leading90", 90, -1.0, -1.0},
                                           QuadratureCase{"Lagging90", -90, 1.0, 1.0}),
                         CaseName());

class PhaseRelationTest : public SynthesisTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PhaseRelationTest, PowerSplitsIntoActiveAndReactiveParts) {
  const int32_t phase = GetParam();
  Pass(phase);
  double cycleSum = 0.0;
  for (int k = 0; k < kSamples; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(Sample(chPower, k), Sample(chActivePart, k) + Sample(chReactivePart, k), 2e-6);
    EXPECT_EQ(Sample(chAverageLine, k), Sample(chAverage, k));
    EXPECT_EQ(Sample(chAverage, k), Sample(chAverage, 0));
    if (k < 256) cycleSum += Sample(chPower, k);
  }
  // The average of the instantaneous power over one cycle of the voltage.
  EXPECT_NEAR(cycleSum / 256.0, Sample(chAverage, 0), 1e-6);
  EXPECT_NEAR(Sample(chAverage, 0), std::cos(phase * kPi / 180.0), 1e-7);
  EXPECT_NEAR(Sample(chVoltage, 512), Sample(chVoltage, 0), 1e-7);
  EXPECT_NEAR(Sample(chCurrent, 512), Sample(chCurrent, 0), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Phases, PhaseRelationTest, ::testing::Values(-90, -61, -1, 0, 37, 89, 90),
                         [](const auto& testCase) {
                           const int32_t p = testCase.param;
                           return (p < 0 ? "Minus" : "Plus") + std::to_string(std::abs(p));
                         });

// Every phase the track bar can give, every sample, bit for bit against the formulas
// worked out here one step at a time, through seven channels of 513 samples (each
// offer stored at its index) and through seven of 512, whose last offer is refused.
TEST_F(SynthesisTest, EveryPhaseGivesTheFormulasBitForBit) {
  std::array<std::unique_ptr<TAnalogChannel>, kChannelCount> shorter;
  TList shorterList;
  for (auto& channel : shorter) {
    channel =
        std::make_unique<TAnalogChannel>(kSamples - 1, SimSamplePeriod, TRect{0, 0, 660, 180});
    shorterList.Add(channel.get());
  }
  const std::array<int32_t, kChannelCount> storedBefore = {0, 1, 100, 412, 500, 512, 513};
  for (int32_t phase = kMinPhase; phase <= kMaxPhase; ++phase) {
    for (int i = 0; i < kChannelCount; ++i)
      Channel(i).Stored = storedBefore[static_cast<size_t>(i)];
    Pass(phase);
    uint32_t index = 0;
    TAnalogChannel* current = nullptr;
    SynthesizeSignals(phase, shorterList, index, current);

    // The phase is negated as an integer: phase 0 gives +0.0, never -0.0.
    const double a = phase * kPi * (1.0 / 180.0);
    const double active = std::cos(static_cast<double>(-phase) * kPi * (1.0 / 180.0));
    const double reactive = std::sin(static_cast<double>(-phase) * kPi * (1.0 / 180.0));
    for (int k = 0; k < kSamples; ++k) {
      const double t = k * SimSamplePeriod;
      const double w1 = 2.0 * kPi * Frequency * t;
      const double w2 = 4.0 * kPi * Frequency * t;
      const double v = std::cos(w1);
      const double i = std::cos(w1 + a);
      std::array<float, kChannelCount> expected{};
      expected[chVoltage] = static_cast<float>(v);
      expected[chCurrent] = static_cast<float>(i);
      expected[chPower] = static_cast<float>(2.0 * v * i);
      expected[chAverage] = static_cast<float>(active);
      expected[chAverageLine] = static_cast<float>(active);
      expected[chActivePart] = static_cast<float>((std::cos(w2) + 1.0) * active);
      expected[chReactivePart] = static_cast<float>(reactive * std::sin(w2));
      for (int position = 0; position < kChannelCount; ++position) {
        const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
        const float want = expected[static_cast<size_t>(position)];
        ASSERT_EQ(bits(Sample(position, k)), bits(want))
            << "phase " << phase << ", sample " << k << ", position " << position;
        if (k < kSamples - 1) {
          ASSERT_EQ(bits(shorter[static_cast<size_t>(position)]->Samples[static_cast<size_t>(k)]),
                    bits(want))
              << "512 samples: phase " << phase << ", sample " << k << ", position " << position;
        }
      }
    }
    for (int i = 0; i < kChannelCount; ++i) {
      ASSERT_EQ(Channel(i).Stored, kSamples) << "phase " << phase << ", channel " << i;
      ASSERT_EQ(shorter[static_cast<size_t>(i)]->Stored, kSamples - 1) << "phase " << phase;
    }
    ASSERT_EQ(sampleIndex_, 513U);
    ASSERT_EQ(index, 513U);
    ASSERT_EQ(current_, &Channel(chReactivePart));
    ASSERT_EQ(current, shorter[chReactivePart].get());
  }
}

// One channel stands in all seven positions and keeps only every seventh offer; the
// starting count picks which offer of each sample it keeps, so its samples reveal the
// order of the offers.
TEST_F(SynthesisTest, OffersEachSampleInOrderVoltageToReactive) {
  Pass(37);
  for (int j = 0; j < kChannelCount; ++j) {
    SCOPED_TRACE(j);
    TAnalogChannel shared(kSamples, SimSamplePeriod, TRect{0, 0, 660, 180});
    shared.SetSampling(SimSamplePeriod, kChannelCount);
    shared.DecimationCount = kChannelCount - 1 - j;
    TList sameEverywhere;
    for (int i = 0; i < kChannelCount; ++i) sameEverywhere.Add(&shared);
    uint32_t index = 0;
    TAnalogChannel* current = nullptr;
    SynthesizeSignals(37, sameEverywhere, index, current);

    EXPECT_EQ(current, &shared);
    EXPECT_EQ(shared.Stored, kSamples);
    const int position = kOfferOrder[static_cast<size_t>(j)];
    for (int k = 0; k < kSamples; ++k) {
      ASSERT_EQ(shared.Samples[static_cast<size_t>(k)], Sample(position, k))
          << "offer " << j << " of sample " << k << " should go to position " << position;
    }
  }
}

// A pass neither clears nor compacts: with decimation 2 the first pass keeps the odd
// indices and the second the even ones, at their raw positions.
TEST_F(SynthesisTest, DecimatedPassesFillAlternateIndices) {
  Pass(20);
  std::array<float, kSamples> reference{};
  for (int k = 0; k < kSamples; ++k) reference[static_cast<size_t>(k)] = Sample(chVoltage, k);

  TAnalogChannel& v = Channel(chVoltage);
  for (int i = 0; i < kChannelCount; ++i) Channel(i).SetSampling(SimSamplePeriod, 2);
  Pass(20);
  EXPECT_EQ(v.Stored, 256);
  EXPECT_EQ(v.DecimationCount, 1);
  for (int k = 0; k < kSamples; ++k) {
    const float expected = k % 2 == 1 ? reference[static_cast<size_t>(k)] : 0.0f;
    ASSERT_EQ(v.Samples[static_cast<size_t>(k)], expected) << "first pass, sample " << k;
  }
  Pass(20);
  EXPECT_EQ(v.Stored, kSamples);
  for (int k = 0; k < kSamples; ++k) {
    ASSERT_EQ(v.Samples[static_cast<size_t>(k)], reference[static_cast<size_t>(k)])
        << "second pass, sample " << k;
  }
}

TEST_F(SynthesisTest, ShortListRaisesListError) {
  list_.Delete(6);
  EXPECT_THROW(Pass(0), EListError);
}

}  // namespace
