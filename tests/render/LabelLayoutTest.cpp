// Texts and places of the axis numbers, the title and the channel names, without a
// canvas.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "render/LabelLayout.h"

namespace {

// Texts, columns and rows are pulled out separately, in layout order, so a failure shows which of
// the three went wrong.
std::vector<std::string> Texts(const std::vector<TLabelPlacement>& labels) {
  std::vector<std::string> texts;
  for (const auto& l : labels) texts.push_back(l.Text);
  return texts;
}

std::vector<int> Xs(const std::vector<TLabelPlacement>& labels) {
  std::vector<int> xs;
  for (const auto& l : labels) xs.push_back(l.X);
  return xs;
}

std::vector<int> Ys(const std::vector<TLabelPlacement>& labels) {
  std::vector<int> ys;
  for (const auto& l : labels) ys.push_back(l.Y);
  return ys;
}

// A stand-in for the canvas: 7 pixels a character.
int32_t SevenPerChar(std::string_view text) {
  return static_cast<int32_t>(text.size()) * 7;
}

TEST(TimeLabelLayout, ElevenNumbersUnderA516PixelPlot) {
  const auto labels = TimeLabelLayout({0, 110, 516, 140}, 516, 10, 5.0f, 1);
  // Each x is (i * 516) / 10 - 5 with the division cut to a whole number: i = 3 gives 1548 / 10 =
  // 154, less 5 is 149. The gaps therefore alternate between 51 and 52 pixels.
  EXPECT_EQ(Xs(labels), (std::vector<int>{-5, 46, 98, 149, 201, 253, 304, 356, 407, 459, 511}));
  // Eleven copies of 114, four pixels below the area's top of 110. The parentheses matter: braces
  // would make a vector of the two values 11 and 114.
  EXPECT_EQ(Ys(labels), std::vector<int>(11, 114));
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0", "5", "10", "15", "20", "25", "30", "35",
                                                     "40", "45", "50"}));
}

TEST(TimeLabelLayout, StepTwoWritesEveryOtherNumber) {
  const auto labels = TimeLabelLayout({0, 110, 516, 140}, 516, 10, 5.0f, 2);
  // The step skips indices but does not move the columns that remain: i = 2 still lands on 1032 /
  // 10 - 5 = 98, as with step 1.
  EXPECT_EQ(Xs(labels), (std::vector<int>{-5, 98, 201, 304, 407, 511}));
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0", "10", "20", "30", "40", "50"}));
}

TEST(TimeLabelLayout, PlacesFromTheAreaLeftAndTop) {
  const auto labels = TimeLabelLayout({20, -7, 100, 3}, 100, 4, 1.0f, 1);
  // Columns (i * 100) / 4 + 20, each number 5 pixels left of them.
  EXPECT_EQ(Xs(labels), (std::vector<int>{15, 40, 65, 90, 115}));
  // The top may be negative: -7 + 4 = -3.
  EXPECT_EQ(Ys(labels), std::vector<int>(5, -3));
}

TEST(TimeLabelLayout, FractionsOfASecondKeepNoDecimals) {
  // 0.05 as a float lies just above 0.05: i = 10 gives 0.5000000074, which rounds to 1.
  const auto labels = TimeLabelLayout({0, 110, 516, 140}, 516, 10, 0.05f, 1);
  // Indices 0 to 9 reach at most about 0.45, which rounds to 0; only the last number rounds up.
  std::vector<std::string> expected(10, "0");
  expected.emplace_back("1");
  EXPECT_EQ(Texts(labels), expected);
}

// The column formula divides by the number of divisions, so zero or negative counts must yield an
// empty list instead of reaching it. A step of 0 has no next number and is also answered with an
// empty list.
TEST(TimeLabelLayout, NoDivisionsOrNoStepGiveNothing) {
  EXPECT_TRUE(TimeLabelLayout({0, 110, 516, 140}, 516, 0, 5.0f, 1).empty());
  EXPECT_TRUE(TimeLabelLayout({0, 110, 516, 140}, 516, 10, 5.0f, 0).empty());
  EXPECT_TRUE(TimeLabelLayout({0, 110, 516, 140}, 516, -2, 5.0f, 1).empty());
}

TEST(ValueLabelLayout, HalvesRoundAwayFromZeroFromTheTopRowDown) {
  const auto step1 = ValueLabelLayout({0, 0, 40, 108}, 0, 108, 8, 0.5f, 1, SevenPerChar);
  // Row i carries (8 - i) * 0.5, so the largest value is on top: 4, 3.5, 3, 2.5 and so on.
  // Rounding 3.5 up to 4 makes neighbouring rows show the same text.
  EXPECT_EQ(Texts(step1), (std::vector<std::string>{"4", "4", "3", "3", "2", "2", "1", "1", "0"}));
  // Rows (i * 108) / 8 + 15.
  EXPECT_EQ(Ys(step1), (std::vector<int>{15, 28, 42, 55, 69, 82, 96, 109, 123}));
  const auto step2 = ValueLabelLayout({0, 0, 40, 108}, 0, 108, 8, 0.5f, 2, SevenPerChar);
  // Step 2 keeps the even rows, whose values are whole here, so the repeated texts disappear.
  EXPECT_EQ(Texts(step2), (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  EXPECT_EQ(Ys(step2), (std::vector<int>{15, 42, 69, 96, 123}));
}

TEST(ValueLabelLayout, LeftNumbersEndFivePixelsBeforeTheAreaRightEdge) {
  const auto labels = ValueLabelLayout({3, 50, 60, 70}, 0, 80, 4, 25.0f, 1, SevenPerChar);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"100", "75", "50", "25", "0"}));
  // 60 - width - 5 with 7 pixels a character.
  EXPECT_EQ(Xs(labels), (std::vector<int>{34, 41, 41, 41, 48}));
  // Rows do not depend on the area's top.
  EXPECT_EQ(Ys(labels), (std::vector<int>{15, 35, 55, 75, 95}));
}

TEST(ValueLabelLayout, RightNumbersBeginAtTheAreaLeftEdge) {
  int measured = 0;
  // Captures the counter by reference, so every width request made during the layout is seen by
  // the check at the end of the test.
  const auto count = [&measured](std::string_view text) {
    ++measured;
    return SevenPerChar(text);
  };
  const auto labels = ValueLabelLayout({516, 0, 560, 108}, 1, 108, 8, 2.0f, 2, count);
  EXPECT_EQ(Xs(labels), std::vector<int>(5, 516));
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"16", "12", "8", "4", "0"}));
  EXPECT_EQ(measured, 0) << "the right side needs no text width";
}

TEST(ValueLabelLayout, NoDivisionsOrNoStepGiveNothing) {
  EXPECT_TRUE(ValueLabelLayout({0, 0, 40, 108}, 0, 108, 0, 0.5f, 1, SevenPerChar).empty());
  EXPECT_TRUE(ValueLabelLayout({0, 0, 40, 108}, 0, 108, 8, 0.5f, 0, SevenPerChar).empty());
}

TEST(AxisNumberText, WholeNumbersWithHalvesAwayFromZero) {
  EXPECT_EQ(AxisNumberText(0.0), "0");
  // Rounding halves to the even neighbour would give 2 here and -2 below.
  EXPECT_EQ(AxisNumberText(2.5), "3");
  EXPECT_EQ(AxisNumberText(-2.5), "-3");
  EXPECT_EQ(AxisNumberText(2.4999), "2");
  EXPECT_EQ(AxisNumberText(999999.0), "999999");
}

TEST(RectCentre, HalvesTowardZero) {
  EXPECT_EQ(RectCentre({0, 110, 516, 140}), (TPoint{258, 125}));
  EXPECT_EQ(RectCentre({0, 0, 5, 3}), (TPoint{2, 1}));
  // Negative sums are cut toward zero as well: -5 / 2 is -2 and -3 / 2 is -1, where rounding down
  // would give -3 and -2.
  EXPECT_EQ(RectCentre({-5, -3, 0, 0}), (TPoint{-2, -1}));
}

TEST(TitleOrigin, CentredOneNumberLineBelowTheAreaTop) {
  // Centre column 258; the numbers are 13 pixels high.
  EXPECT_EQ(TitleOrigin({0, 110, 516, 140}, {6, 13}, {81, 26}), (TPoint{258 - 40, 110 + 13 + 4}));
  // An empty title sits on the centre column itself. The title's own height of 26 does not enter
  // the row, only the height of the numbers does.
  EXPECT_EQ(TitleOrigin({0, 110, 516, 140}, {6, 13}, {0, 26}), (TPoint{258, 127}));
}

TEST(ChannelNameOrigin, LeftEndsFourPixelsBeforeTheCentreRightBeginsOnIt) {
  // Centre (50, 100); the name is 41 pixels long and 26 high before turning.
  const TRect area{0, 0, 100, 200};
  // Once turned, the name's height becomes its horizontal extent, so the left one starts 26 + 4 =
  // 30 pixels before the centre. Half its length, 41 / 2 = 20, goes below the centre row on both
  // sides.
  EXPECT_EQ(ChannelNameOrigin(area, {41, 26}, true), (TPoint{50 - 30, 100 + 20}));
  EXPECT_EQ(ChannelNameOrigin(area, {41, 26}, false), (TPoint{50, 120}));
}

}  // namespace
