#pragma once
// The program's start-up and run, kept apart from main() so that the end-to-end tests
// run the same sequence as the real process.

// Initialises the application, creates the main window and the About box, runs the
// message loop until the main window closes and destroys both windows. An exception
// that escapes start-up is shown by the application; the result is 0 in every case.
int KelvaneMain(int argc, char** argv);
