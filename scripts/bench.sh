#!/usr/bin/env bash
# Runs the benchmarks of the release build: first the micro benchmarks, whose JSON goes
# to build/bench.json (REPS repetitions each, 5 by default; the time ratios printed at
# the end come from the medians), then the end-to-end benchmark on the real main window
# under Xvfb, with the peak resident memory that /usr/bin/time -v reports for it.
# BUILD_DIR names another release build to take the programs from.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/release}"
bin="$build/bench/kelvane_bench"
e2e="$build/bench/kelvane-e2e-bench"
"$bin" --benchmark_repetitions="${REPS:-5}" --benchmark_report_aggregates_only=true \
  --benchmark_out=build/bench.json --benchmark_out_format=json

echo
echo "End to end, the main window under Xvfb:"
xvfb-run -a /usr/bin/time -v -o build/e2e-time.txt "$e2e"
grep "Maximum resident set size" build/e2e-time.txt
