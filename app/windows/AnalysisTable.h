#pragma once
// The Power Analysis window's tables of numbers (app/windows/AnalysisForm.cpp, its
// energy group in AnalysisEnergy.cpp): where their rows and columns stand at scale 1,
// and the labels of their numbers.

#include "platform/controls/Controls.h"
#include "platform/controls/LiveText.h"

namespace analysis_table {

// The window's client width at scale 1.
inline constexpr int kClientWidth = 700;
// A table: its column heads, then a row each, the captions left of two columns of
// numbers; the lines of a note under it.
inline constexpr int kHeaderTop = 18;
inline constexpr int kRowTop = 38;
inline constexpr int kRowHeight = 19;
inline constexpr int kNumberWidth = 94;
inline constexpr int kNumberHeight = 16;
inline constexpr int kNoteHeight = 16;
// The energy group's height with the gap above it.
inline constexpr int kEnergyHeight = 126;

// A number the Tab key reaches, row by row, so that a screen reader reads the table.
inline TLiveText* NumberLabel(TWinControl* parent) {
  auto* label = new TLiveText(parent);
  label->SetTabStop(true);
  return label;
}

}  // namespace analysis_table
