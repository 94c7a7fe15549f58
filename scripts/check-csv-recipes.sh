#!/usr/bin/env bash
# Runs the README's Python recipes for reading the exported CSV, as written, on a file
# the program exports at -60 degrees, and checks that each prints the active power
# P = 0.25 pu. Usage: check-csv-recipes.sh PROGRAM README
set -euo pipefail
program=$1
readme=$2
python=/usr/bin/python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" --phase -60 --export-csv "$work/kelvane-phase-minus-60.csv"

# Each ```python block of the README becomes recipe-N.py.
awk -v dir="$work" '
  /^```python$/ { n++; file = dir "/recipe-" n ".py"; inside = 1; next }
  /^```$/ && inside { inside = 0; close(file); next }
  inside { print > file }
' "$readme"

shopt -s nullglob
recipes=("$work"/recipe-*.py)
if [ ${#recipes[@]} -eq 0 ]; then
  echo "no Python recipe found in $readme"
  exit 1
fi
status=0
for recipe in "${recipes[@]}"; do
  if ! printed=$(cd "$work" && "$python" "$(basename "$recipe")" 2>"$work/errors"); then
    echo "$(basename "$recipe") failed: $(tail -n 1 "$work/errors")"
    status=1
  elif ! "$python" -c 'import sys; sys.exit(abs(float(sys.argv[1]) - 0.25) > 1e-6)' "$printed"; then
    echo "$(basename "$recipe"): printed '$printed', expected 0.25"
    status=1
  else
    echo "$(basename "$recipe"): $printed"
  fi
done
exit $status
