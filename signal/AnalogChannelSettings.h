/*
 * Carries a channel's starting values, which TAnalogChannel::ApplySettings copies field by field.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"

// One channel's initial settings.
struct TAnalogChannelSettings {
  std::string Name;  // ANSI code page
  bool Display = true;
  int32_t ScaleIndex = 0;
  float VoltsPerDiv = 0.0f;
  float Position = 0.0f;
  // At 0, SetVoltScale recentres Origin.Y; other values leave it.
  int32_t Reference = 0;
  TColor Color = clBlack;
  int32_t Spare = 0;
  int32_t SignalKind = 0;
  int32_t GraphIndex = 0;
};
