#!/usr/bin/env bash
# Runs the benchmarks of the release build: first the micro benchmarks, whose JSON goes
# to build/bench.json (REPS repetitions each, 5 by default; the time ratios printed at
# the end come from the medians), then the end-to-end benchmark on the real main window
# under Xvfb, with the peak resident memory that /usr/bin/time -v reports for it. Last,
# the end-to-end CPU time per presented move over the memory floor of the same run.
# The end-to-end part always runs on X, whatever QT_QPA_PLATFORM says.
# BUILD_DIR names another release build to take the programs from.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/release}"
bin="$build/bench/kelvane_bench"
e2e="$build/bench/kelvane-e2e-bench"
"$bin" --benchmark_repetitions="${REPS:-5}" --benchmark_report_aggregates_only=true \
  --benchmark_out=build/bench.json --benchmark_out_format=json | tee build/bench.txt

echo
echo "End to end, the main window under Xvfb:"
QT_QPA_PLATFORM=xcb xvfb-run -a /usr/bin/time -v -o build/e2e-time.txt "$e2e" | tee build/e2e.txt
grep "Maximum resident set size" build/e2e-time.txt

# The benchmarks' summary lines: `key: number`, the key fixed, one line each.
summary() {
  sed -n "s/^$1: \([0-9.]*\)\$/\1/p" "$2"
}
floor_us=$(summary memory-floor-us build/bench.txt)
move_ms=$(summary move-cpu-ms build/e2e.txt)
if [ -n "$floor_us" ] && [ -n "$move_ms" ]; then
  awk -v f="$floor_us" -v m="$move_ms" 'BEGIN {
    printf "End-to-end CPU time per presented move / MemoryFloor: %.1f (%.0f us / %.2f us)\n",
      m * 1000 / f, m * 1000, f }'
  # The same for the repaints without a move.
  for repaint in "graphs:the graph images, the track bar and the phase readout" \
    "track-bar:the track bar and the phase readout"; do
    ms=$(summary "repaint-${repaint%%:*}-ms" build/e2e.txt)
    [ -n "$ms" ] || continue
    awk -v f="$floor_us" -v m="$ms" -v w="${repaint#*:}" 'BEGIN {
      printf "A repaint alone, without a move, of %s / MemoryFloor: %.1f (%.0f us)\n", w,
        m * 1000 / f, m * 1000 }'
  done
fi
