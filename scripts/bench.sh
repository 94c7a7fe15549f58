#!/usr/bin/env bash
# Runs the benchmarks of the release build and keeps their JSON in build/bench.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bench/kelvane_bench
"$bin" --benchmark_repetitions="${REPS:-5}" --benchmark_report_aggregates_only=true \
  --benchmark_out=build/bench.json --benchmark_out_format=json
