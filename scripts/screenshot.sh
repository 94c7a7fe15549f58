#!/usr/bin/env bash
# Takes the pictures in docs/ from the real program on a 1024 x 768 Xvfb screen: the
# main window after start-up (docs/screenshot.png), the About box opened from the
# Help menu (docs/about.png), the power analysis window (docs/analysis.png), the graphs
# with the energy shaded and the traces named (docs/shading.png) and in the
# colour-blind-safe colours (docs/colours.png), the circuit window (docs/circuit.png),
# the screen with the power analysis and circuit windows where they opened
# (docs/windows.png) and the cursors reading the phase at -60 degrees (docs/cursors.png).
# Prints the windows' places and their titles as X has them. Then, on a 1280 x 800
# screen as a projector has, the whole screen with View, Presentation on and the power
# analysis window beside the main window after View, Arrange Windows
# (docs/presentation.png).
#
# Usage: scripts/screenshot.sh [build dir]   (default: build/release, configured by its
# preset when missing)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
  if [ "$build" = build/release ]; then
    cmake --preset release >/dev/null
  else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
fi
cmake --build "$build" --target kelvane-screenshot -j 2

mkdir -p docs
# The real X platform, as on a desktop; no window manager, so no window frames.
xvfb-run -a -s "-screen 0 1024x768x24" \
  env QT_QPA_PLATFORM=xcb "$build/app/kelvane-screenshot" docs
xvfb-run -a -s "-screen 0 1280x800x24" \
  env QT_QPA_PLATFORM=xcb "$build/app/kelvane-screenshot" --presentation docs/presentation.png
echo "Saved docs/screenshot.png, docs/about.png, docs/analysis.png, docs/shading.png, docs/colours.png, docs/circuit.png, docs/windows.png, docs/cursors.png and docs/presentation.png"
