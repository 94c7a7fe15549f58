// The samples CSV against the formulas of the seven signals and against the channels'
// stored samples, and the channels' names in its header.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/CsvReader.h"
#include "export/SamplesCsv.h"
#include "platform/NumText.h"
#include "scope/support/FrameFixture.h"
#include "simulation/Simulation.h"

namespace {

using csv_test::ReadCsv;
using csv_test::TCsvFile;

// Fills a frame's seven channels with synthesized signals, writes them out as CSV and reads the
// text back, so the writer is judged by what a reader gets from it. Export() does these steps in
// that order and leaves the stored samples in the frame for a later bit comparison. Names and
// positions go into the file as the channels hold them, so a test sets them before it exports. The
// last test checks the quoting of single fields without a frame.
const std::vector<std::string> kHeader = {"t", "v(t)", "i(t)", "p(t)", "P", "P_t", "Q_t", "P_P_t"};

// The seven signals at sample k for a phase in degrees, from their definitions.
std::vector<double> Formulas(int k, int phaseDegrees) {
  const double t = k * SimSamplePeriod;
  const double a = phaseDegrees * std::numbers::pi / 180.0;
  const double w = 2.0 * std::numbers::pi * Frequency * t;
  const double v = std::cos(w);
  const double i = std::cos(w + a);
  const double average = std::cos(a);
  // The order is that of the channels, since the caller indexes this list by channel number. By
  // the product rule p is the sum of P_t and Q_t: at 60 degrees and k = 0, v = 1 and i = 0.5 give
  // p = 1, with P = 0.5, P_t = 1 and Q_t = 0.
  return {v,
          i,
          2.0 * v * i,
          average,
          (std::cos(2.0 * w) + 1.0) * average,
          -std::sin(a) * std::sin(2.0 * w),
          average};
}

class SamplesCsvTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = frame_test::MakeStartedFrame(); }
  // The separator outlives the fixture, so it goes back to a point even when a test stopped at a
  // failed assertion.
  void TearDown() override { SetDecimalSeparator('.'); }

  TGraphsFrame& Frame() { return *host_; }
  TCsvFile Export(int phase) {
    SynthesizeSignals(phase, Frame().Channels, Frame().SampleIndex, Frame().CurrentChannel);
    const std::string text = SamplesCsv(Frame(), phase, SimSamplePeriod);
    TCsvFile file = ReadCsv(text);
    // EXPECT, because the fatal ASSERT macros need a function that returns void.
    EXPECT_TRUE(file.WellFormed);
    return file;
  }

  frame_test::FrameHost host_;
};

// Read back, each value is the stored float bit for bit and the formula's value within
// the float's rounding; each time is the sample's time exactly. A separator of "," for
// the user's numbers changes nothing in the file.
TEST_F(SamplesCsvTest, ReadsBackAsTheStoredSamplesAndTheFormulas) {
  SetDecimalSeparator(',');
  for (const int phase : {-90, -18, 0, 60, 90}) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    const TCsvFile file = Export(phase);
    // One header and 513 samples, k = 0 to 512. A wrong count stops here, before the loop indexes
    // records that may not exist.
    ASSERT_EQ(file.Records.size(), 514u);
    EXPECT_EQ(file.Records[0], kHeader);
    for (int k = 0; k <= 512; ++k) {
      const std::vector<std::string>& row = file.Records[static_cast<size_t>(k) + 1];
      ASSERT_EQ(row.size(), 8u) << "row " << k;
      EXPECT_EQ(std::strtod(row[0].c_str(), nullptr), k * SimSamplePeriod) << "row " << k;
      const std::vector<double> expected = Formulas(k, phase);
      for (int c = 0; c < kChannelCount; ++c) {
        const std::string& text = row[static_cast<size_t>(c) + 1];
        char* end = nullptr;
        // Read straight into a float: a detour through double would round twice and could miss the
        // stored bits.
        const float value = std::strtof(text.c_str(), &end);
        ASSERT_EQ(*end, '\0') << text;
        const float stored = Frame().Channel(c)->Samples[k];
        // Comparing bytes also tells -0 from 0, which == would let pass.
        EXPECT_EQ(std::memcmp(&value, &stored, sizeof value), 0)
            << "row " << k << " channel " << c << ": " << text << " against " << stored;
        // The tolerance is about two float steps for values between 1 and 2 (one step is 1.19e-7),
        // the range p(t) reaches.
        EXPECT_NEAR(value, expected[static_cast<size_t>(c)], 2.4e-7)
            << "row " << k << " channel " << c;
      }
    }
  }
}

TEST_F(SamplesCsvTest, CommentsNameTheProgramPhaseAndScales) {
  Frame().Channel(chPower)->Position = -0.25f;
  const TCsvFile file = Export(60);
  // Five general lines, then one for each of the seven channels in header order.
  const std::vector<std::string> expected = {"Kelvane Simulator 1.0",
                                             "phase difference: 60 degrees",
                                             "time per division: 5 s",
                                             "v(t) and i(t) have a peak of 1 (Vrms = Irms = "
                                             "0.707); p(t) is drawn as 2\u00B7v(t)\u00B7i(t), the "
                                             "power per unit of Vrms\u00B7Irms, so that its mean "
                                             "is the power factor",
                                             "the last row repeats the first: the rows before it "
                                             "hold two whole cycles",
                                             "v(t): 0.5 per division, position 0",
                                             "i(t): 0.5 per division, position 0",
                                             "p(t): 0.5 per division, position -0.25",
                                             "P: 0.5 per division, position 0",
                                             "P_t: 0.5 per division, position 0",
                                             "Q_t: 0.5 per division, position 0",
                                             "P_P_t: 0.5 per division, position 0"};
  EXPECT_EQ(file.Comments, expected);
}

// Names as the Vertical tab may leave them (8-bit ANSI text) come back whole, in UTF-8.
TEST_F(SamplesCsvTest, NamesWithSeparatorsAndQuotesRoundTrip) {
  // One name for each of the seven channels. In the last, the single byte B5 must come back as the
  // two bytes C2 B5; the W ends the hex escape because it is no hex digit.
  const std::vector<std::string> ansi = {"a,b", "say \"hi\"",     "\"", "#1", " padded ",
                                         "",    "\xB5W, \"peak\""};
  for (size_t c = 0; c < ansi.size(); ++c) {
    Frame().Channel(static_cast<int>(c))->Name = ansi[c];
  }
  const TCsvFile file = Export(0);
  ASSERT_FALSE(file.Records.empty());
  const std::vector<std::string> expected = {"t",  "a,b",      "say \"hi\"", "\"",
                                             "#1", " padded ", "",           "\xC2\xB5W, \"peak\""};
  EXPECT_EQ(file.Records[0], expected);
  // Each comment stays one line; the rows keep their eight fields.
  EXPECT_EQ(file.Comments.size(), 12u);
  EXPECT_EQ(file.Records.back().size(), 8u);
}

// A comma, a quote, a line break, a leading # or an outer space puts quotes around the field, and
// a quote inside is doubled. An inner space or an empty text stays bare.
TEST(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string text;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"v(t)", "v(t)"},     {"P_P_t", "P_P_t"},     {"", ""},
      {"a,b", "\"a,b\""},   {"a\"b", "\"a\"\"b\""}, {"a\nb", "\"a\nb\""},
      {"a\rb", "\"a\rb\""}, {"#x", "\"#x\""},       {" x", "\" x\""},
      {"x ", "\"x \""},     {"x y", "x y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvField(c.text), c.field) << c.text;
  }
}

}  // namespace
