// The numbers of the power analysis: exact values from the phase against the values
// measured from one synthesis pass's samples, their texts, and a model update that
// allocates nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "analysis/Legend.h"
#include "analysis/PowerAnalysis.h"
#include "analysis/PowerPictures.h"
#include "platform/Canvas.h"
#include "platform/List.h"
#include "platform/NumText.h"
#include "scope/support/FrameFixture.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"
#include "support/AllocationCounter.h"
#include "support/SynthesizedChannels.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

using test_support::SynthesizedChannels;

struct NumbersCase {
  int32_t phase;
  const char* p;
  const char* q;
  const char* pf;
};

class PowerNumbersTest : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(PowerNumbersTest, ExactTextsAndMeasuredAgreement) {
  const NumbersCase& c = GetParam();
  SynthesizedChannels channels;
  const TPowerValues exact = ExactPowerValues(c.phase);
  const TPowerValues measured = MeasuredPowerValues(channels.Pass(c.phase));

  EXPECT_EQ(PowerNumberText(exact.Phase), std::to_string(c.phase) + ".000");
  EXPECT_EQ(PowerNumberText(exact.ActivePower), c.p);
  EXPECT_EQ(PowerNumberText(exact.ReactivePower), c.q);
  EXPECT_EQ(PowerFactorText(exact), c.pf);
  EXPECT_EQ(PowerNumberText(exact.ApparentPower), "1.000");
  EXPECT_EQ(PowerNumberText(exact.VoltageRms), "0.707");
  EXPECT_EQ(PowerNumberText(exact.CurrentRms), "0.707");
  // The measurement shows the same texts.
  EXPECT_EQ(PowerNumberText(measured.ActivePower), c.p);
  EXPECT_EQ(PowerNumberText(measured.ActivePowerPt), c.p);
  EXPECT_EQ(PowerNumberText(measured.ReactivePower), c.q);
  EXPECT_EQ(PowerFactorText(measured), c.pf);

  // The samples are floats: the means and the peak agree to far better than 1e-6; the
  // angle, in degrees, is the one value read through atan2 of two of them.
  const struct {
    const char* name;
    double exact, measured, tolerance;
  } pairs[] = {
      {"P (mean of p(t))", exact.ActivePower, measured.ActivePower, 1e-6},
      {"P (mean of P_t)", exact.ActivePowerPt, measured.ActivePowerPt, 1e-6},
      {"Q (peak of Q_t)", exact.ReactivePower, measured.ReactivePower, 1e-6},
      {"S", exact.ApparentPower, measured.ApparentPower, 1e-6},
      {"PF", exact.PowerFactor, measured.PowerFactor, 1e-6},
      {"Vrms", exact.VoltageRms, measured.VoltageRms, 1e-6},
      {"Irms", exact.CurrentRms, measured.CurrentRms, 1e-6},
      {"phi (radians)", exact.Phase * kRadiansPerDegree, measured.Phase * kRadiansPerDegree, 1e-6},
  };
  for (const auto& pair : pairs) {
    EXPECT_NEAR(pair.measured, pair.exact, pair.tolerance) << pair.name;
  }
  EXPECT_EQ(PowerFactorSenseOf(measured), PowerFactorSenseOf(exact));
}

INSTANTIATE_TEST_SUITE_P(Phases, PowerNumbersTest,
                         ::testing::Values(NumbersCase{-90, "0.000", "1.000", "0.000 lagging"},
                                           NumbersCase{-89, "0.017", "1.000", "0.017 lagging"},
                                           NumbersCase{-60, "0.500", "0.866", "0.500 lagging"},
                                           NumbersCase{-1, "1.000", "0.017", "1.000 lagging"},
                                           NumbersCase{0, "1.000", "0.000", "1.000 unity"},
                                           NumbersCase{1, "1.000", "-0.017", "1.000 leading"},
                                           NumbersCase{60, "0.500", "-0.866", "0.500 leading"},
                                           NumbersCase{89, "0.017", "-1.000", "0.017 leading"},
                                           NumbersCase{90, "0.000", "-1.000", "0.000 leading"}),
                         [](const ::testing::TestParamInfo<NumbersCase>& c) {
                           return (c.param.phase < 0 ? "Minus" : "Plus") +
                                  std::to_string(std::abs(c.param.phase));
                         });

TEST(PowerNumberTextTest, ThreeDecimalsLocaleSeparatorAndNoNegativeZero) {
  const struct {
    char separator;
    double value;
    const char* text;
  } cases[] = {
      {'.', 0.0, "0.000"},
      {'.', -0.0, "0.000"},
      {'.', -0.0004, "0.000"},
      {'.', 6.123233995736766e-17, "0.000"},
      {'.', -6e-17, "0.000"},
      {'.', 0.8660254037844386, "0.866"},
      {'.', -0.8660254037844386, "-0.866"},
      {'.', 0.70710678118654757, "0.707"},
      {'.', -0.0006, "-0.001"},
      {'.', 12.5, "12.500"},
      {',', 0.5000000000000001, "0,500"},
      {',', -90.0, "-90,000"},
  };
  for (const auto& c : cases) {
    SetDecimalSeparator(c.separator);
    EXPECT_EQ(PowerNumberText(c.value), c.text) << c.value;
  }
  SetDecimalSeparator('.');
}

// The texts are written by a fast path of their own; the number library's fixed format
// is the reference, over values of every size and at exact binary halves.
TEST(PowerNumberTextTest, AgreesWithTheFixedFormat) {
  std::mt19937_64 random(20261216);
  std::vector<double> values = {0.0625, -0.0625,          2.0005,      0.0005, -0.0005, 1e11,
                                -1e11,  99999999999.9995, 123456.7895, 1e-300, 5e-324};
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::ldexp(1.0, static_cast<int>(random() % 60) - 20);
    values.push_back((static_cast<double>(random() % 2000001) / 1000000.0 - 1.0) * magnitude);
    // Binary fractions k / 16 and k / 2048 hit exact halves of a thousandth (1 / 16 is
    // 62.5 thousandths), where the rounding direction shows.
    values.push_back(static_cast<double>(static_cast<int64_t>(random() % 200001) - 100000) / 16.0);
    values.push_back(static_cast<double>(static_cast<int64_t>(random() % 200001) - 100000) /
                     2048.0);
  }
  for (char separator : {'.', ','}) {
    SetDecimalSeparator(separator);
    for (double value : values) {
      ASSERT_EQ(PowerNumberText(value), FloatToStrF(value, TFloatFormat::ffFixed, 15, 3))
          << std::hexfloat << value;
    }
  }
  SetDecimalSeparator('.');
}

// The exact values take the synthesis's own conversion of the phase, so they carry the
// bits that the analysis had when it worked them out with its own copy of pi and 1/180.
TEST(PowerNumbersExactTest, SameBitsAsTheSynthesisTerms) {
  for (int32_t phase = kMinPhase; phase <= kMaxPhase; ++phase) {
    SCOPED_TRACE(phase);
    const double a = static_cast<double>(phase) * 3.141592653589793 * (1.0 / 180.0);
    EXPECT_EQ(Radians(phase), a);
    const TPowerValues exact = ExactPowerValues(phase);
    EXPECT_EQ(exact.ActivePower, std::cos(-a));
    EXPECT_EQ(exact.ReactivePower, std::sin(-a));
  }
}

TEST(PowerNumbersWithoutSamplesTest, TooFewChannelsMeasureNothing) {
  TList none;
  EXPECT_TRUE(std::isnan(MeasuredPowerValues(none).ActivePower));
}

// What the window does on every move, once its texts, pictures and glyphs have their
// storage:
// the values, their texts, the legend check on the frame's graphs and both pictures
// allocate nothing.
TEST(PowerAnalysisAllocationTest, AMoveAllocatesNothing) {
  frame_test::FrameHost host = frame_test::MakeStartedFrame();
  TGraphsFrame& frame = *host;
  TBitmap phasors(220, 200);
  TBitmap triangle(220, 200);
  const TLegend legend = LegendOf(frame.Graphs);
  std::string text;
  auto move = [&](int32_t phase) {
    SynthesizeSignals(phase, frame.Channels, frame.SampleIndex, frame.CurrentChannel);
    const TPowerValues exact = ExactPowerValues(phase);
    const TPowerValues measured = MeasuredPowerValues(frame.Channels);
    for (double value : {exact.Phase, exact.ActivePower, exact.ReactivePower, measured.ActivePower,
                         measured.ReactivePower, measured.CurrentRms}) {
      text = PowerNumberText(value);
    }
    text = PowerFactorText(measured);
    EXPECT_TRUE(LegendMatches(legend, frame.Graphs));
    DrawPhasorDiagram(phasors, exact, TPowerColors{});
    DrawPowerTriangle(triangle, exact, TPowerColors{});
  };
  // The first sweep fills the font's cache of rendered glyphs.
  for (int32_t phase = kMinPhase; phase <= kMaxPhase; phase += 7) {
    move(phase);
  }
  const long allocations = alloc_count::CountAllocations([&] {
    for (int32_t phase = kMinPhase; phase <= kMaxPhase; phase += 7) {
      move(phase);
    }
  });
  EXPECT_EQ(allocations, 0);
}

TEST(PowerAnalysisAllocationTest, TheCounterSeesAllocations) {
  std::unique_ptr<std::string> text;
  const long allocations = alloc_count::CountAllocations(
      [&] { text = std::make_unique<std::string>("a text longer than the short string buffer"); });
  EXPECT_GE(allocations, 2);
}

}  // namespace
