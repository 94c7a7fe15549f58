#!/usr/bin/env bash
# Checks the Debian package that `make package` built: lintian without errors or
# warnings; then the package unpacked into a temporary root (dpkg-deb -x) must hold
# every file a desktop, `man` and a software centre look for, its dependencies must
# name what the program loads at run time, and the installed program must print the
# package's version and write the same figure without a display as the build's own.
#
# Usage: scripts/check-package.sh [build dir]   (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/kelvane-simulator_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "check-package: no package $deb (make package)" >&2; exit 1; }

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}

echo "== lintian $deb"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian reports errors or warnings"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

# The package's version and the version the program shows, its major and minor.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
shown=$(echo "$version" | cut -d. -f1-2)

echo "== files"
share=$root/usr/share
expected=(
  "$root/usr/bin/kelvane-simulator"
  "$share/applications/kelvane-simulator.desktop"
  "$share/icons/hicolor/scalable/apps/kelvane-simulator.svg"
  "$share/metainfo/org.kelvane.simulator.metainfo.xml"
  "$share/man/man1/kelvane-simulator.1.gz"
  "$share/doc/kelvane-simulator/README.md.gz"
  "$share/doc/kelvane-simulator/changelog.gz"
  "$share/doc/kelvane-simulator/copyright"
  "$share/kelvane-simulator/lessons/power-factor.json"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("$share/icons/hicolor/${size}x${size}/apps/kelvane-simulator.png")
done
for file in "${expected[@]}"; do
  [ -s "$file" ] || fail "missing from the package: ${file#"$root"}"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/kelvane-simulator.png
  [ ! -f "$png" ] || file "$png" | grep -q "PNG image data, $size x $size," ||
    fail "${png#"$root"} is not a $size x $size PNG"
done

# Loaded at run time, so no link shows them: the font the forms are drawn in, Qt's SVG
# image plugin for the icon, the xcb platform plugin (in libqt6gui6 on Debian 12).
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in fonts-liberation2 libqt6svg6 libqt6gui6 libqt6widgets6; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done

echo "== desktop metadata"
metainfo=$share/metainfo/org.kelvane.simulator.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata does not validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"

echo "== manual page"
page=$(man -l "$share/man/man1/kelvane-simulator.1.gz" 2>&1) || fail "man -l cannot show the page"
head -12 <<<"$page"
for text in "kelvane-simulator - " "--export-png FILE" "Exit status:" EXAMPLES FILES "SEE ALSO" \
  "Kelvane Simulator $shown"; do
  grep -qF -- "$text" <<<"$page" || fail "the manual page lacks \"$text\""
done

echo "== the installed program, without a display"
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$root" LC_ALL=C.UTF-8 "$@"
}
program=$root/usr/bin/kelvane-simulator
out=$(run "$program" --version) || fail "--version failed"
echo "$out"
[ "$out" = "Kelvane Simulator $shown" ] || fail "--version prints \"$out\", not \"Kelvane Simulator $shown\""
run "$program" --phase 60 --export-png "$root/installed.png" || fail "--export-png failed"
run "$build/app/kelvane-simulator" --phase 60 --export-png "$root/built.png"
if cmp -s "$root/installed.png" "$root/built.png"; then
  file "$root/installed.png" | sed "s|$root/||"
else
  fail "the installed program's figure differs from the build's"
fi

if [ "$failures" -gt 0 ]; then
  echo "check-package: $failures failure(s)" >&2
  exit 1
fi
echo "check-package: $deb is complete"
