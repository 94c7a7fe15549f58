// The energy of a cycle from the power p(t) = 2 v i: the closed forms at the phases
// where the lobes of p change shape, against the same values integrated from one
// synthesis pass's samples.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/Energy.h"
#include "platform/List.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"
#include "support/CaseName.h"
#include "support/SynthesizedChannels.h"

namespace {

using test_support::CaseName;
using test_support::operator<<;

struct EnergyCase {
  const char* name;
  int32_t phase;
  // Per unit of Vrms Irms T, worked out apart from the program to nine decimals.
  double delivered;
  double returned;
  double net;
  const char* deliveredText;
  const char* returnedText;
};

// Both signs of each phase: p(t) at -a is p(t) at +a mirrored in time, so the energies
// match; at +-90 degrees the lobes are equal and the net is zero; at +-1 degree the
// returned lobe is a sliver far below the texts' last digit.
const EnergyCase kCases[] = {
    {"lagging90", -90, 0.318309886, 0.318309886, 0.0, "0.318", "0.318"},
    {"lagging60", -60, 0.608997781, 0.108997781, 0.5, "0.609", "0.109"},
    {"lagging1", -1, 0.999848259, 0.000000564, 0.999847695, "1.000", "0.000"},
    {"unity", 0, 1.0, 0.0, 1.0, "1.000", "0.000"},
    {"leading1", 1, 0.999848259, 0.000000564, 0.999847695, "1.000", "0.000"},
    {"leading60", 60, 0.608997781, 0.108997781, 0.5, "0.609", "0.109"},
    {"leading90", 90, 0.318309886, 0.318309886, 0.0, "0.318", "0.318"},
};

class EnergyTest : public ::testing::TestWithParam<EnergyCase> {
 protected:
  // The seven channels of the table after one synthesis pass at `phase`.
  const TList& Pass(int32_t phase) { return channels_.Pass(phase); }

 private:
  test_support::SynthesizedChannels channels_;
};

TEST_P(EnergyTest, ClosedFormAndSamplesAgree) {
  const EnergyCase& c = GetParam();
  const TEnergyValues exact = ExactEnergyValues(c.phase);
  EXPECT_NEAR(exact.Delivered, c.delivered, 1e-9);
  EXPECT_NEAR(exact.Returned, c.returned, 1e-9);
  EXPECT_NEAR(exact.Net, c.net, 1e-9);
  EXPECT_EQ(EnergyNumberText(exact.Delivered), c.deliveredText);
  EXPECT_EQ(EnergyNumberText(exact.Returned), c.returnedText);

  // Two whole cycles of 256 samples: the trapezoids split at the zero crossings come
  // within a ten-thousandth of the integrals (the chords cut the lobes' curved sides),
  // far inside the texts' last digit.
  const TEnergyValues measured = MeasuredEnergyValues(Pass(c.phase));
  EXPECT_NEAR(measured.Delivered, c.delivered, 1e-4);
  EXPECT_NEAR(measured.Returned, c.returned, 1e-4);
  EXPECT_NEAR(measured.Net, c.net, 1e-4);
  EXPECT_GE(measured.Returned, 0.0);
  EXPECT_EQ(EnergyNumberText(measured.Delivered), c.deliveredText);
  EXPECT_EQ(EnergyNumberText(measured.Returned), c.returnedText);
}

INSTANTIATE_TEST_SUITE_P(Phases, EnergyTest, ::testing::ValuesIn(kCases), CaseName());

struct StepCase {
  const char* name;
  // p(t), repeated over the store; its length divides a cycle of 256 samples.
  std::vector<float> pattern;
  // Per sample, worked out by hand from the trapezoids.
  double delivered;
  double returned;
};

class EnergyStepTest : public ::testing::TestWithParam<StepCase> {};

// Steps of p(t) that cross zero are split where the straight step meets zero: from +1 to
// -3 a quarter of the step lies above (area 1/8) and three quarters below (area 9/8).
TEST_P(EnergyStepTest, StepsThroughZeroAreSplitByTheirShares) {
  const StepCase& c = GetParam();
  test_support::SynthesizedChannels channels;
  const TList& list = channels.Pass(0);
  TAnalogChannel& power = channels.Channel(chPower);
  for (uint32_t k = 0; k < power.Capacity; ++k) {
    power.Samples[k] = c.pattern[k % c.pattern.size()];
  }
  const TEnergyValues measured = MeasuredEnergyValues(list);
  EXPECT_DOUBLE_EQ(measured.Delivered, c.delivered);
  EXPECT_DOUBLE_EQ(measured.Returned, c.returned);
  EXPECT_DOUBLE_EQ(measured.Net, c.delivered - c.returned);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnergyStepTest,
    ::testing::Values(StepCase{"EveryStepCrossesZero", {1.0f, -3.0f}, 0.125, 1.125},
                      StepCase{"EveryStepCrossesZeroTheOtherWay", {-3.0f, 1.0f}, 0.125, 1.125},
                      StepCase{"StepsThroughZeroSamples", {1.0f, 0.0f, -1.0f, 0.0f}, 0.25, 0.25},
                      StepCase{"AllAbove", {2.0f}, 2.0, 0.0},
                      StepCase{"AllBelow", {-0.5f}, 0.0, 0.5}),
    CaseName());

TEST(EnergyMeasuredTest, NaNWithoutTheChannels) {
  TList empty;
  const TEnergyValues values = MeasuredEnergyValues(empty);
  EXPECT_TRUE(std::isnan(values.Delivered));
  EXPECT_TRUE(std::isnan(values.Returned));
  EXPECT_TRUE(std::isnan(values.Net));
}

}  // namespace
