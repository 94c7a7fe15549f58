#pragma once
// How the program sets a new graphs frame going, in one place for the main window and
// for everything else that needs a frame as the user first sees it.

#include <cstdint>

#include "render/MyGraph.h"
#include "signal/Trigger.h"
#include "simulation/Simulation.h"

class TGraphsFrame;
class TObject;

// Every channel holds the 513 samples of one synthesis pass.
inline constexpr int32_t kChannelCapacity = 513;

// The frame's first selections, as the user first sees them: the form's trigger mode,
// slope and grid style, then those StartFrame makes (the trigger source, the graph
// count and the time per division, an item of kTimePerDivItems).
inline constexpr TTriggerMode kFirstTriggerMode = tmAuto;
inline constexpr TTriggerSlope kFirstTriggerSlope = slPositive;
inline constexpr TGridStyle kFirstGridStyle = gsScope;
inline constexpr TChannelIndex kFirstTriggerChannel = chPower;
inline constexpr int32_t kFirstGraphCount = 3;
inline constexpr int32_t kFirstTimePerDivItem = 6;

// Makes the channels of the channel table in table order, each listed in the three
// channel combo boxes, given its readout panel and appended to the frame's Channels;
// then attaches them to the frame's graphs. No selection is made on the tabs.
void AddTableChannels(TGraphsFrame& frame);

// AddTableChannels, then the first selections: trigger source "p(t)", three graphs,
// the simulation's sample period and "5 s" per division. `sender` goes to the
// time-per-division handler, which does not look at it.
void StartFrame(TGraphsFrame& frame, TObject* sender);

// One synthesis pass at `phase` degrees into the frame's channels, then the mapping
// and the redraw of every graph.
void ShowPhase(TGraphsFrame& frame, int32_t phase);
