#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, the libraries instrumented as well (the fuzz
# preset), and runs each for a bounded time (FUZZ_SECONDS, 60 by default). A crash, a
# sanitizer report or a broken rule fails the run.
#   numtext_fuzz  the number texts (platform/NumText)
#   numedit_fuzz  texts typed into the position and level edits of the main window
#   lesson_fuzz   the lesson files (lesson/)
#   circuit_fuzz  the circuit's value texts and the --supply, --load and --correct-*
#                 option texts (circuit/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
export QT_QPA_PLATFORM=offscreen
# Leaks inside system libraries that the program cannot free, as in the sanitizer tests.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"

cmake --preset fuzz
cmake --build --preset fuzz

# libFuzzer adds what it finds to its first corpus folder: keep that in the build tree,
# seeded from the committed corpus (the number texts of the tests among it).
run() {
  local name="$1"
  shift
  local work="build/fuzz/corpus-$name"
  mkdir -p "$work"
  cp -n "fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  echo "== ${name}_fuzz, $seconds s"
  "build/fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 "$@" "$work"
}

run numtext
run numedit
run lesson
run circuit
