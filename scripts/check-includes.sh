#!/usr/bin/env bash
# Checks the include direction of the library folders: a folder includes only from
# itself and from the folders listed before it in the layering table of README.md
# ("How the code is laid out"). Prints each include that points the other way and
# fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The folders of the table, top to bottom, without tests/ and bench/.
mapfile -t layers < <(sed -n '/^## How the code is laid out/,/^##/p' README.md |
  sed -n 's/^| `\([a-z/]*\)\/` |.*/\1/p' | grep -v '^tests$\|^bench$')
if [ ${#layers[@]} -lt 2 ]; then
  echo "check-includes: no layering table found in README.md" >&2
  exit 1
fi

# The layer of a path: the index of the longest table folder it lies in, or -1.
layer_of() {
  local path=$1 best=-1 best_len=0 i
  for i in "${!layers[@]}"; do
    local folder=${layers[$i]}
    if [[ $path == "$folder"/* ]] && [ ${#folder} -gt $best_len ]; then
      best=$i
      best_len=${#folder}
    fi
  done
  echo "$best"
}

status=0
while IFS= read -r file; do
  own=$(layer_of "$file")
  [ "$own" -ge 0 ] || continue
  while IFS=: read -r line included; do
    theirs=$(layer_of "$included")
    if [ "$theirs" -gt "$own" ]; then
      echo "$file:$line: includes $included (${layers[$theirs]}/ stands below ${layers[$own]}/)"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(git ls-files '*.cpp' '*.h')
exit $status
