#pragma once
// The readout of the graphs under the mouse: resting on a graph shows a tooltip with the
// time at that column and the values of the graph's shown channels there. It draws
// nothing into the graphs' bitmaps.

class TGraphsFrame;

// Watches the frame's graphs panel for the toolkit's tooltip requests, which rise from
// a graph's image to the panel; graphs made later are covered too. The watcher belongs
// to the panel.
void InstallGraphReadout(TGraphsFrame& frame);
