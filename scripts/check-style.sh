#!/usr/bin/env bash
# The house style, as CI checks it: formatting of every tracked source, the include
# direction of the folders, every folder of the README's layering table in HACKING.md's
# reading order, at most 600 lines per production source file, and clang-tidy without
# warnings on the library sources (needs a configured release build for its compile
# commands). With arguments, runs only the named checks:
#   scripts/check-style.sh [format] [includes] [reading] [lines] [tidy]
set -euo pipefail
cd "$(dirname "$0")/.."

MAX_LINES=600
JOBS=${JOBS:-$(nproc)}
checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(format includes reading lines tidy)

# The library folders of the README's layering table (not tests or benchmarks), one a
# line: the same table that scripts/check-includes.sh reads.
layers() {
  sed -n '/^## How the code is laid out/,/^##/p' README.md |
    sed -n 's/^| `\([a-z/]*\)\/` |.*/\1/p' | grep -v '^tests$\|^bench$'
}

# The tracked sources of those folders (not tests, benchmarks or fuzz targets).
production() {
  git ls-files "$@" | grep -E "^($(layers | paste -sd'|'))/"
}

run_check() {
  case $1 in
    format)
      git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
      ;;
    includes)
      bash scripts/check-includes.sh
      ;;
    reading)
      # Each folder of the table is named, as `folder/`, in the numbered list of
      # HACKING.md's "Reading order".
      local order missing=()
      order=$(sed -n '/^## Reading order/,/^## /p' HACKING.md | grep -E '^ *[0-9]+\. ')
      [ -n "$order" ] || { echo "HACKING.md: no numbered reading order found"; return 1; }
      while IFS= read -r folder; do
        grep -qF "\`$folder/\`" <<<"$order" || missing+=("$folder/")
      done < <(layers)
      [ ${#missing[@]} -eq 0 ] || {
        echo "HACKING.md's reading order lacks ${missing[*]} (README's layering table has it)"
        return 1
      }
      ;;
    lines)
      long=$(production '*.cpp' '*.h' | xargs wc -l | awk -v max=$MAX_LINES \
        '$2 != "total" && $1 > max { print $2 ": " $1 " lines (at most " max ")" }')
      [ -z "$long" ] || { echo "$long"; return 1; }
      ;;
    tidy)
      if [ ! -f build/release/compile_commands.json ]; then
        cmake --preset release >/dev/null
      fi
      # xargs exits non-zero when any clang-tidy call does; the lister before it and the
      # filter after it (which drops the per-file warning counts) must not decide the
      # status. Headers are checked when they lie in a folder of the layering table.
      production '*.cpp' | xargs -P "$JOBS" -n 4 \
        clang-tidy -p build/release --quiet --warnings-as-errors='*' \
        --header-filter="^$PWD/($(layers | paste -sd'|'))/" 2>&1 |
        grep -v '^[0-9]* warnings\? generated\.$'
      local statuses=("${PIPESTATUS[@]}")
      return "${statuses[1]}"
      ;;
    *)
      echo "unknown check: $1" >&2
      return 2
      ;;
  esac
}

failed=()
for check in "${checks[@]}"; do
  echo "== $check"
  run_check "$check" || failed+=("$check")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "style checks failed: ${failed[*]}"
  exit 1
fi
