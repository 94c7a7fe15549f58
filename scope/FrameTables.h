#pragma once
// The frame's value tables and the items of its choice controls, without any window:
// what a control's item index stands for, for the frame and for whatever reads or
// writes the frame's settings as text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Seconds per horizontal division, by item of the time-per-division combo box.
inline constexpr std::array<double, 10> TimePerDivTable = {0.05, 0.1, 0.2,  0.5,  1.0,
                                                           2.0,  5.0, 10.0, 20.0, 50.0};
// Volts per vertical division, by scale index.
inline constexpr std::array<double, 17> VoltsPerDivTable = {0.002, 0.005, 0.01,  0.02,  0.05, 0.1,
                                                            0.2,   0.5,   1.0,   2.0,   5.0,  10.0,
                                                            20.0,  50.0,  100.0, 200.0, 500.0};
// Range of a position or level up-down, in tenths of a division, by scale index.
inline constexpr std::array<double, 17> PositionLimitTable = {
    600, 1200, 1200, 600, 240, 120, 1200, 1200, 240, 120, 48, 48, 48, 48, 48, 48, 48};
// The reach of a position or level on the scale `scaleIndex`, in volts either side of
// 0: PositionLimitTable's tenths of a division times the scale's volts per division.
inline double PositionReach(int32_t scaleIndex) {
  const auto slot = static_cast<size_t>(scaleIndex);
  return PositionLimitTable.at(slot) * (0.1 * VoltsPerDivTable.at(slot));
}
// From this time per division on, Auto and Normal run as auto-roll.
inline constexpr double AutoRollThreshold = 0.5;

// The items of the frame's choice controls, by index.
inline constexpr std::array<std::string_view, 17> kScaleItems = {
    "2m", "5m", "10m", "20m", "50m", "0.1", "0.2", "0.5", "1",
    "2",  "5",  "10",  "20",  "50",  "100", "200", "500"};
inline constexpr std::array<std::string_view, 10> kTimePerDivItems = {
    "50 ms", "0.1 s", "0.2 s", "0.5 s", "1 s", "2 s", "5 s", "10 s", "20 s", "50 s"};
inline constexpr std::array<std::string_view, 6> kTriggerModeItems = {"Stop",   "Auto", "Normal",
                                                                      "Single", "Roll", "Update"};
inline constexpr std::array<std::string_view, 2> kTriggerSlopeItems = {"Positive", "Negative"};
inline constexpr std::array<std::string_view, 4> kGridStyleItems = {"Off", "Dotted", "Solid",
                                                                    "Scope"};
// The graph counts of the "# of Graphs" box and the graphs a channel can go on.
inline constexpr int kMostGraphs = 8;
