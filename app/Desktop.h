#pragma once
// What ties the program's windows to its desktop entry: the desktop file name
// (kelvane-simulator.desktop, also Wayland's app id) and the window icon.

// Sets both for every window of the application; call once the application exists.
void SetUpDesktopIntegration();
