#include "signal/Trigger.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/Canvas.h"
#include "signal/AnalogChannel.h"

namespace {

// What a requested mode does to SavedMode and Mode, without and with the roll flag.
// Only Auto and Normal turn into auto-roll on a slow timebase; requesting auto-roll
// again either keeps it (still slow) or brings the saved mode back.
enum : int32_t { kKeep = -1, kFromSaved = -2 };

struct TModeRule {
  int32_t Saved;  // new SavedMode, or kKeep
  int32_t Mode;   // new Mode, kKeep or kFromSaved
};

constexpr TModeRule kModeRules[][2] = {
    /* Stop      */ {{tmStop, tmStop}, {tmStop, tmStop}},
    /* Auto      */ {{kKeep, tmAuto}, {tmAuto, tmAutoRoll}},
    /* Normal    */ {{kKeep, tmNormal}, {tmNormal, tmAutoRoll}},
    /* Single    */ {{kKeep, tmSingle}, {kKeep, tmSingle}},
    /* Roll      */ {{kKeep, tmRoll}, {kKeep, tmRoll}},
    /* Update    */ {{tmStop, tmStop}, {tmStop, tmStop}},
    /* auto-roll */ {{kKeep, kFromSaved}, {kKeep, kKeep}},
};

// The displayed value of a sample: the channel's vertical offset added in double.
double DisplayedValue(const TAnalogChannel& channel, uint32_t index) {
  return static_cast<double>(channel.Samples[index]) + static_cast<double>(channel.Position);
}

}  // namespace

void TTrigger::SetSource(TAnalogChannel* channel) {
  if (channel == nullptr) {
    return;
  }
  Source = channel;
  Min = channel->Position;
  Max = channel->Position;
}

void TTrigger::Rearm(uint32_t index) {
  // A stopped trigger keeps its state, so a completed acquisition stays on screen.
  if (Mode == tmStop) {
    return;
  }
  State = tsWaiting;
  ArmIndex = index;
}

void TTrigger::SetMode(TTriggerMode mode, bool roll) {
  if (mode < std::size(kModeRules)) {
    const TModeRule rule = kModeRules[mode][roll ? 1 : 0];
    if (rule.Saved != kKeep) {
      SavedMode = static_cast<TTriggerMode>(rule.Saved);
    }
    if (rule.Mode == kFromSaved) {
      Mode = SavedMode;
    } else if (rule.Mode != kKeep) {
      Mode = static_cast<TTriggerMode>(rule.Mode);
    }
  }
  Rearm(0);
}

void TTrigger::ProcessSample(uint32_t index) {
  if (Source == nullptr || index >= Source->Capacity || Source->Length < 1) {
    return;
  }
  // The ring length; Length never exceeds Capacity, and the clamp keeps the previous
  // sample inside the array even if a caller wrote a larger one.
  const uint32_t n = std::min(static_cast<uint32_t>(Source->Length), Source->Capacity);

  const double v = DisplayedValue(*Source, index);
  if (v > Max) {
    Max = v;
  } else if (v < Min) {
    Min = v;
  }

  // Auto completes without a crossing one ring after it was armed: the sample just
  // before ArmIndex starts the collection of the window.
  if (Mode == tmAuto && index == (n + ArmIndex - 1u) % n) {
    State = tsTriggered;
  }

  switch (State) {
    case tsWaiting: {
      PrevIndex = (n + index - 1u) % n;
      const double p = DisplayedValue(*Source, PrevIndex);
      const bool rising = Slope == slPositive && p < Level && v >= Level;
      const bool falling = Slope == slNegative && p > Level && v <= Level;
      if (rising || falling) {
        State = tsTriggered;
        // The window ends nine tenths of a ring later, so the crossing stands about a
        // tenth of the window from its left edge.
        StopIndex = (index + 9u * (n - 1u) / 10u) % n;
      }
      break;
    }
    case tsTriggered:
      if (index == StopIndex) {
        State = tsComplete;
        if (Mode == tmAuto) {
          Level = (Min + Max) * 0.5;
        }
        // The extremes lose half their distance to the level, so the range follows a
        // signal whose amplitude shrinks.
        Min = (Min - Level) * 0.5 + Level;
        Max = (Max - Level) * 0.5 + Level;
      }
      break;
    default:
      break;
  }
}

void TTrigger::DrawMarker(TBitmap* image, double ratio) {
  if (image == nullptr || Source == nullptr) {
    return;
  }
  // Kept four rows inside the 32-bit range so that the arrow corners cannot overflow;
  // such rows lie far outside any bitmap anyway.
  const int32_t y =
      std::clamp(Source->ValueToY(static_cast<float>(Level)),
                 std::numeric_limits<int32_t>::min() + 4, std::numeric_limits<int32_t>::max() - 4);
  const int32_t w = image->Width();

  TCanvas& canvas = image->Canvas();
  canvas.Pen.Color = Source->Color;
  canvas.Pen.Width = 1;
  // The grid leaves a dotted pen behind. The solid brush set below would fill the dots'
  // gaps in the same colour anyway, but the marker should not rest on that: the arrows'
  // outline and the level line are drawn with a solid pen.
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Brush.SetColor(Source->Color);

  // The arrows' size, 4 pixels of the image, and the line's width in device pixels.
  const int32_t a = ratio == 1.0 ? 4 : std::max(4, static_cast<int32_t>(std::lround(4.0 * ratio)));
  const int32_t width = ratio == 1.0 ? 1 : std::max(1, static_cast<int32_t>(std::lround(ratio)));
  if (ShowMarker) {
    Marker = {TPoint{a, y}, TPoint{0, y + a}, TPoint{0, y - a}};
    canvas.Polygon(Marker.data(), static_cast<int>(Marker.size()));
    Marker = {TPoint{w - 1 - a, y}, TPoint{w - 1, y + a}, TPoint{w - 1, y - a}};
    canvas.Polygon(Marker.data(), static_cast<int>(Marker.size()));
  }
  if (ShowLine) {
    for (int32_t j = 0; j < width; ++j) {
      canvas.MoveTo(0, y + j);
      canvas.LineTo(w, y + j);
    }
    ShowLine = false;
  }
}
