#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default). A crash or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"

cmake --preset fuzz
cmake --build --preset fuzz

# libFuzzer adds what it finds to its first corpus folder: keep that in the build tree.
work=build/fuzz/corpus-numtext
mkdir -p "$work"
cp -n fuzz/corpus/numtext/* "$work"/ 2>/dev/null || true
build/fuzz/fuzz/numtext_fuzz -max_total_time="$seconds" -print_final_stats=1 "$work"
