// Kelvane Simulator: the power in a single-phase AC circuit on an oscilloscope-style
// frame.

#include "app/Startup.h"

int main(int argc, char** argv) {
  return KelvaneMain(argc, argv);
}
