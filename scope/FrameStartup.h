#pragma once
// How the program sets a new graphs frame going, in one place for the main window and
// for everything else that needs a frame as the user first sees it.

#include <cstdint>

class TGraphsFrame;
class TObject;

// Every channel holds the 513 samples of one synthesis pass.
inline constexpr int32_t kChannelCapacity = 513;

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
