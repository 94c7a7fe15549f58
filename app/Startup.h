#pragma once
// The program's start-up and run, kept apart from main() so that the end-to-end tests
// run the same sequence as the real process.

#include <cstdint>
#include <functional>

class TKelvaneForm;

// Reads the command line (app/CommandLine.h). Without arguments: initialises the
// application, creates the main window and the About box, runs the message loop until
// the main window closes and destroys both windows; an exception that escapes start-up
// is shown by the application, and the result is 0. With --phase the window starts at
// that phase. With an export option: computes the start-up state without a window or a
// display, writes the files and returns 0, or 1 when a file could not be written.
// --help and --version print and return 0; a bad argument prints one line and the
// usage on stderr and returns 2. Without a display (and without an export option) it
// prints one line that says so and how to run the program under Xvfb, and returns 1.
int KelvaneMain(int argc, char** argv);

// Sets the track bar of a main window that has not been shown yet to `phase` degrees,
// without running its change event: the first synthesis, when the window is shown,
// takes the phase from there.
void SetStartPhase(TKelvaneForm& form, int32_t phase);

// For tests: called with the main window right after KelvaneMain has created it, before
// it is shown. Empty by default.
void SetStartupObserver(std::function<void(TKelvaneForm&)> observer);
