#pragma once
// The oscilloscope trigger: watches one channel sample by sample, completes an
// acquisition after a level crossing (or by force in Auto), and draws its level marker.

#include <array>
#include <cstdint>

#include "platform/Types.h"

class TAnalogChannel;
class TBitmap;

// Trigger modes: the radio group's item indices 0 to 5, and the internal auto-roll.
enum TTriggerMode : uint32_t {
  tmStop = 0,
  tmAuto = 1,
  tmNormal = 2,
  tmSingle = 3,
  tmRoll = 4,
  tmUpdate = 5,
  tmAutoRoll = 6,
};

// Where an acquisition stands: armed and waiting for a crossing, collecting the samples
// after it, or complete.
enum TTriggerState : uint32_t {
  tsWaiting = 0,
  tsTriggered = 1,
  tsComplete = 2,
};

// The edge that fires: the slope combo box's item indices. Any other value never fires.
enum TTriggerSlope : uint32_t {
  slPositive = 0,
  slNegative = 1,
};

class TTrigger {
 public:
  // Ignores null.
  void SetSource(TAnalogChannel* channel);
  void SetLevel(double level) { Level = level; }
  // Sets State to waiting and ArmIndex unless the mode is Stop.
  void Rearm(uint32_t index);
  // Applies a requested mode with the roll rule, then Rearm(0).
  void SetMode(TTriggerMode mode, bool roll);
  // Runs the state machine for the sample just stored at `index` of the source.
  // An index at or beyond the source's Capacity reads nothing and changes nothing.
  void ProcessSample(uint32_t index);
  // Draws the arrows (ShowMarker) and once the level line (ShowLine) on the bitmap of
  // the graph that shows the source. Does nothing without a source or a bitmap.
  // `ratio` is the device pixels per pixel of the graph's image: above 1 the arrows are
  // that much larger and the level line as many pixels wide.
  void DrawMarker(TBitmap* image, double ratio = 1.0);

  uint32_t PrevIndex = 0;
  uint32_t StopIndex = 0;
  uint32_t ArmIndex = 0;
  TAnalogChannel* Source = nullptr;
  double Min = 0.0;
  double Max = 0.0;
  double Level = 0.0;
  std::array<TPoint, 3> Marker{};
  TTriggerMode SavedMode = tmStop;
  TTriggerState State = tsWaiting;
  TTriggerSlope Slope = slPositive;
  TTriggerMode Mode = tmAuto;
  bool ShowMarker = false;
  bool ShowLine = false;
};
