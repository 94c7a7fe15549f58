// The colour-blind-safe palette: the traces that share a graph stay apart for normal
// vision and with protanopia and deuteranopia simulated, and each stays apart from the
// graphs' silver background. The program's own red and green, which the same check
// finds too close with protanopia, show that the simulation tells them apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "analysis/ColourVision.h"
#include "platform/Types.h"
#include "simulation/Simulation.h"

namespace {

// Told apart at a glance: ΔE*ab of 30 and more between two traces on one graph, of 20
// and more from the background.
constexpr double kTracesApart = 30.0;
constexpr double kFromBackground = 20.0;

constexpr TVision kVisions[] = {TVision::viNormal, TVision::viProtanopia, TVision::viDeuteranopia};

std::string VisionName(TVision vision) {
  return vision == TVision::viNormal       ? "normal"
         : vision == TVision::viProtanopia ? "protanopia"
                                           : "deuteranopia";
}

// The smallest difference between two channels on the same graph of the start-up
// arrangement, with `vision`, for the colours `colors` (channel table order).
double ClosestPairOnAGraph(const std::array<TColor, kChannelCount>& colors, TVision vision) {
  double closest = 1e9;
  for (size_t a = 0; a < ChannelSettings.size(); ++a) {
    for (size_t b = a + 1; b < ChannelSettings.size(); ++b) {
      if (ChannelSettings[a].GraphIndex == ChannelSettings[b].GraphIndex) {
        closest = std::min(
            closest, ColourDifference(SeenWith(colors[a], vision), SeenWith(colors[b], vision)));
      }
    }
  }
  return closest;
}

TEST(ColourVisionTest, SafePaletteStaysApartForEveryVision) {
  for (const TVision vision : kVisions) {
    SCOPED_TRACE(VisionName(vision));
    EXPECT_GE(ClosestPairOnAGraph(kColourBlindSafeColors, vision), kTracesApart);
    for (const TColor color : kColourBlindSafeColors) {
      EXPECT_GE(ColourDifference(SeenWith(color, vision), SeenWith(clSilver, vision)),
                kFromBackground)
          << std::hex << color;
    }
  }
}

TEST(ColourVisionTest, OwnRedAndGreenMeetWithProtanopia) {
  std::array<TColor, kChannelCount> own{};
  for (size_t i = 0; i < own.size(); ++i) {
    own[i] = ChannelSettings[i].Color;
  }
  EXPECT_GE(ClosestPairOnAGraph(own, TVision::viNormal), kTracesApart);
  // P_t (red) beside P_P_t (green) on the third graph.
  EXPECT_LT(ClosestPairOnAGraph(own, TVision::viProtanopia), 15.0);
}

TEST(ColourVisionTest, SimulationKeepsGreysAndMovesRedTowardsYellowGrey) {
  for (const TVision vision : kVisions) {
    SCOPED_TRACE(VisionName(vision));
    EXPECT_EQ(SeenWith(clBlack, vision), clBlack);
    EXPECT_LT(ColourDifference(SeenWith(clWhite, vision), clWhite), 1.0);
  }
  EXPECT_NEAR(ColourDifference(clRed, clRed), 0.0, 1e-9);
  EXPECT_NEAR(ColourDifference(clBlack, clWhite), 100.0, 0.01);
  // With protanopia pure red loses its redness: its L*a*b* a* collapses.
  EXPECT_GT(ColourDifference(SeenWith(clRed, TVision::viProtanopia), clRed), 50.0);
}

}  // namespace
