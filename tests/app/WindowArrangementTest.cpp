// Arrange Windows' arithmetic: the main window and the open windows side by side on
// screens of the common sizes, none over another and all on the screen, the main window
// with the most room.

#include <gtest/gtest.h>

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

#include "app/windows/WindowArrangement.h"
#include "support/CaseName.h"

namespace {

// The frames of the program's windows: the main window's smallest, the Power Analysis
// window as it opens and with Presentation on, the circuit and the cursors windows.
constexpr QSize kMainMinimum(640, 505);
constexpr QSize kAnalysis(700, 586);
constexpr QSize kAnalysisLarge(836, 706);
constexpr QSize kCircuit(940, 640);
constexpr QSize kCursors(420, 360);

struct ArrangeCase {
  const char* name;
  QRect area;
  std::vector<QSize> others;
  int mainWidth;             // expected
  int column;                // expected width of the others
  std::vector<int> heights;  // expected heights of the others
};

using test_support::operator<<;

int64_t AreaOf(const QRect& r) {
  return int64_t{r.width()} * r.height();
}

class ArrangeSideBySideTest : public ::testing::TestWithParam<ArrangeCase> {};

TEST_P(ArrangeSideBySideTest, SideBySideOnTheScreenWithTheMainWindowLargest) {
  const ArrangeCase& c = GetParam();
  const std::vector<QRect> frames = ArrangeSideBySide(c.area, kMainMinimum, c.others);
  ASSERT_EQ(frames.size(), c.others.size() + 1);
  const QRect& main = frames[0];
  EXPECT_EQ(main.topLeft(), c.area.topLeft());
  EXPECT_EQ(main.height(), c.area.height());
  EXPECT_EQ(main.width(), c.mainWidth);
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_TRUE(c.area.contains(frames[i])) << "frame " << i;
    EXPECT_FALSE(frames[i].isEmpty()) << "frame " << i;
    for (size_t j = i + 1; j < frames.size(); ++j) {
      EXPECT_FALSE(frames[i].intersects(frames[j])) << "frames " << i << " and " << j;
    }
  }
  for (size_t i = 0; i < c.others.size(); ++i) {
    const QRect& frame = frames[i + 1];
    EXPECT_EQ(frame.width(), c.column) << "window " << i;
    EXPECT_EQ(frame.height(), c.heights[i]) << "window " << i;
    EXPECT_LE(frame.height(), c.others[i].height()) << "window " << i;
    EXPECT_GT(AreaOf(main), AreaOf(frame)) << "window " << i;
    EXPECT_GE(frame.left() - main.right() - 1, kArrangeGap) << "window " << i;
  }
}

const ArrangeCase kCases[] = {
    {"FullHdMainAlone", {0, 0, 1920, 1080}, {}, 1920, 0, {}},
    {"FullHdAnalysisPresented", {0, 0, 1920, 1080}, {kAnalysisLarge}, 1076, 836, {706}},
    // 586 + 640 + 360 and two gaps do not fit 1080: each shrinks by 1064 / 1586.
    {"FullHdAllThree",
     {0, 0, 1920, 1080},
     {kAnalysis, kCircuit, kCursors},
     972,
     940,
     {393, 429, 241}},
    // The column stops where the main window keeps its smallest width.
    {"Wxga1280AnalysisPresented", {0, 0, 1280, 800}, {kAnalysisLarge}, 640, 632, {706}},
    {"Wxga1280AnalysisAndCursors", {0, 0, 1280, 800}, {kAnalysis, kCursors}, 640, 632, {490, 301}},
    {"Xga1024Analysis", {0, 0, 1024, 768}, {kAnalysis}, 640, 376, {586}},
    {"Xga1024AllThree",
     {0, 0, 1024, 768},
     {kAnalysis, kCircuit, kCursors},
     640,
     376,
     {277, 303, 170}},
    // A second screen right of the first, under a 32-pixel panel.
    {"SecondScreenUnderAPanel", {1920, 32, 1280, 768}, {kCursors}, 852, 420, {360}},
    // Little more than the main window's smallest width: the column gets the rest.
    {"Svga800Analysis", {0, 0, 800, 600}, {kAnalysis}, 640, 152, {586}},
};

INSTANTIATE_TEST_SUITE_P(Screens, ArrangeSideBySideTest, ::testing::ValuesIn(kCases),
                         test_support::CaseName());

}  // namespace
