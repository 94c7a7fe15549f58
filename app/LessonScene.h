#pragma once
// A lesson's scene set in the main window, and the window's settings taken as a scene.
//
// Recalling a scene sets each control that differs from the scene through the events a
// user's change raises: a choice in a combo box runs its change handler, a check box
// and a radio group raise their clicks, an edit its change, the colour comes through the
// colour panel's click with the dialog answered, and the phase moves the track bar. So
// the graphs, the readouts and the frame's handlers end as if the user had made the
// same changes by hand, in this order: the graphs and the channels' graphs, the grid,
// each channel on the Vertical tab, the time per division, the trigger, the phase, then
// the additional windows (app/windows/AdditionalWindow.h).

#include <array>
#include <string>

#include "lesson/Lesson.h"
#include "platform/Types.h"
#include "simulation/Simulation.h"

class TGraphsFrame;
class TKelvaneForm;

// The frame's part of the scene: graphs, channels, timebase and trigger.
void RecallFrameScene(TGraphsFrame& frame, const TScene& scene);
// The whole scene: the frame with its energy shading and trace names, the phase, the
// windows and the cursors, then Predict with its hidden traces (absent: off).
void RecallScene(TKelvaneForm& form, const TScene& scene);

// Gives the channels `colors` (in the channel table's order) as a user does on the
// Vertical tab: each channel whose colour differs is chosen and its colour panel clicked
// with the dialog answered; then the tab shows the channel it showed before.
void ChooseColours(TGraphsFrame& frame, const std::array<TColor, kChannelCount>& colors);

// The main window's settings as a scene named `name`. A position or trigger level that
// a later change of scale left beyond the scale's reach is taken at the reach, as the
// controls would limit it when typed.
TScene CaptureScene(const TKelvaneForm& form, std::string name);
