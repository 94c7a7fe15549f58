// Where the additional windows open beside the main window: the place on the screen
// that leaves the phase track bar free and covers the least of the main window.

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <string>

#include "app/windows/WindowPlacement.h"

namespace {

struct PlaceCase {
  const char* name;
  QRect area;
  QRect main;
  QSize size;
  QPoint expected;
  bool trackBarFree;
};

// The main window's frame 776 x 692 centred on each screen, its track bar at 328, 67
// inside it, 150 x 34.
QRect Main(QRect area) {
  const QSize size(776, 692);
  return QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

QRect TrackBar(QRect main) {
  return QRect(main.topLeft() + QPoint(328, 67), QSize(150, 34));
}

class PlaceBesideTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBesideTest, FirstPlaceOnTheScreenThatLeavesTheTrackBarFree) {
  const PlaceCase& c = GetParam();
  const QPoint at = PlaceBeside(c.main, c.area, c.size, TrackBar(c.main));
  EXPECT_EQ(at, c.expected);
  EXPECT_TRUE(c.area.contains(QRect(at, c.size)));
  EXPECT_EQ(!QRect(at, c.size).intersects(TrackBar(c.main)), c.trackBarFree);
}

const QRect kFullHd(0, 0, 1920, 1080);
const QRect kWide(0, 0, 2560, 1440);
const QRect kLaptop(0, 0, 1280, 800);
// The main window moved to the right edge of a full HD screen.
const QRect kMainAtRight(1920 - 776, 100, 776, 692);

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceBesideTest,
    ::testing::Values(
        // Room at the right: level with the main window's top.
        PlaceCase{"RightOfTheMainWindow", kWide, Main(kWide), QSize(700, 552),
                  QPoint(Main(kWide).right() + 9, Main(kWide).top()), true},
        // No room at the right, room at the left.
        PlaceCase{"LeftOfTheMainWindow", kFullHd, kMainAtRight, QSize(700, 552),
                  QPoint(kMainAtRight.left() - 8 - 700, 100), true},
        // Too wide for either side: against the screen's right edge, clear of the track
        // bar and over the least of the main window.
        PlaceCase{"AgainstTheScreensRightEdge", kFullHd, Main(kFullHd), QSize(700, 552),
                  QPoint(1920 - 700, Main(kFullHd).top()), true},
        // Wider still, so that at either edge it would cover the track bar: under the
        // track bar, level with the main window's left edge.
        PlaceCase{"UnderTheTrackBar", kFullHd, Main(kFullHd), QSize(940, 640),
                  QPoint(Main(kFullHd).left(), TrackBar(Main(kFullHd)).bottom() + 9), true},
        // Nowhere free (the Circuit window on a 1280 x 800 screen): right of the main
        // window, pulled inside the screen, over the track bar.
        PlaceCase{"PulledInsideTheScreen", kLaptop, Main(kLaptop), QSize(940, 640),
                  QPoint(1280 - 940, Main(kLaptop).top()), false}),
    [](const auto& test) { return std::string(test.param.name); });

// Without a control to keep free, a window too wide for either side goes as far right
// as the screen allows, level with the main window.
TEST(PlaceBesideWithoutTrackBarTest, TooWideGoesAsFarRightAsTheScreenAllows) {
  EXPECT_EQ(PlaceBeside(Main(kFullHd), kFullHd, QSize(940, 640), QRect()),
            QPoint(1920 - 940, Main(kFullHd).top()));
}

// The graphs of that main window, which a window placed with them kept free leaves
// uncovered as well.
QRect Graphs(QRect main) {
  return QRect(main.topLeft() + QPoint(113, 127), QSize(660, 560));
}

QRect KeepFree(QRect main) {
  return TrackBar(main) | Graphs(main);
}

const QRect kProjector(0, 0, 1024, 768);
const QSize kSmallest(200, 160);

struct WindowCase {
  const char* name;
  QRect area;
  QSize size;
  QRect expected;
};

class PlaceWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PlaceWindowTest, FullSizeWhereThereIsRoomElseSmallerAtTheFreeEdge) {
  const WindowCase& c = GetParam();
  const QRect main = Main(c.area);
  const QRect place = PlaceWindow(main, c.area, c.size, KeepFree(main), kSmallest);
  EXPECT_EQ(place, c.expected);
  EXPECT_TRUE(c.area.contains(place));
  EXPECT_FALSE(place.intersects(KeepFree(main)));
  EXPECT_LE(place.width(), c.size.width());
  EXPECT_LE(place.height(), c.size.height());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceWindowTest,
    ::testing::Values(
        // Room beside the main window: full size, as PlaceBeside has it.
        WindowCase{"FullSizeBeside", kWide, QSize(700, 552),
                   QRect(Main(kWide).topRight() + QPoint(9, 0), QSize(700, 552))},
        // The Power Analysis window on a full HD screen: a little narrower in the wider
        // strip, the one left of the graphs, against them and level with the track bar,
        // below the main window's menu bar.
        WindowCase{"NarrowerLeftOfTheGraphs", kFullHd, QSize(700, 552),
                   QRect(0, KeepFree(Main(kFullHd)).top(), Graphs(Main(kFullHd)).left() - 8, 552)},
        // On a 1280 x 800 projector: the left strip, 356 px wide.
        WindowCase{"LeftStripOfAProjector", kLaptop, QSize(700, 552),
                   QRect(0, KeepFree(Main(kLaptop)).top(), 356, 552)},
        // The Circuit window on 1024 x 768: only the left strip holds the smallest window.
        WindowCase{
            "CircuitWindowOnTheSmallestScreen", kProjector, QSize(940, 640),
            QRect(0, KeepFree(Main(kProjector)).top(), Graphs(Main(kProjector)).left() - 8, 640)}),
    [](const auto& test) { return std::string(test.param.name); });

// A second window takes the strip where it covers the least of the first.
TEST(PlaceWindowTest, ASecondWindowTakesTheOtherStrip) {
  const QRect main = Main(kLaptop);
  const QRect first = PlaceWindow(main, kLaptop, QSize(700, 552), KeepFree(main), kSmallest);
  const QRect second =
      PlaceWindow(main, kLaptop, QSize(940, 640), KeepFree(main), kSmallest, {first});
  EXPECT_FALSE(second.intersects(first));
  EXPECT_FALSE(second.intersects(KeepFree(main)));
  EXPECT_EQ(second.left(), KeepFree(main).right() + 1 + 8);
}

// Where no strip holds the smallest window, the window keeps its size where PlaceBeside
// puts it, over the main window rather than useless.
TEST(PlaceWindowTest, NoStripLargeEnoughKeepsTheFullSize) {
  const QRect main = Main(kLaptop);
  const QRect place = PlaceWindow(main, kLaptop, QSize(700, 552), KeepFree(main), QSize(400, 600));
  EXPECT_EQ(place,
            QRect(PlaceBeside(main, kLaptop, QSize(700, 552), KeepFree(main)), QSize(700, 552)));
}

}  // namespace
