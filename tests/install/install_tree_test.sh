#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a temporary prefix and checks that every file lands in its standard
# place, is the file it should be, and that nothing else is installed.
# Usage: install_tree_test.sh build-dir source-dir project-version
# With INSTALL_TREE set it checks that tree instead (the usr/ of an unpacked package), which
# also holds Debian's own documents.
set -euo pipefail
build=$1
source=$2
version=$3
id=io.github.pelnovo.Pelnovo
programs=(bin/pelnovo bin/pelnovo-demo bin/pelnovo-cli)

if [ -n "${INSTALL_TREE:-}" ]; then
  prefix=$INSTALL_TREE
  debian=(share/doc/pelnovo/copyright share/doc/pelnovo/changelog.gz)
else
  debian=()
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' EXIT
  cmake --install "$build" --prefix "$prefix" >/dev/null
fi

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The whole tree, and nothing more.
expected=(
  "${programs[@]}"
  lib/udev/rules.d/70-pelnovo-programmer.rules
  "share/applications/$id.desktop"
  "share/applications/$id.Demo.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/doc/pelnovo/README.md
  share/doc/pelnovo/docs/screenshot.png
  share/doc/pelnovo/NEWS
  "${debian[@]}"
)
for man in share/man/man1 share/man/ru/man1; do
  expected+=("$man/pelnovo.1.gz" "$man/pelnovo-demo.1.gz" "$man/pelnovo-cli.1.gz")
done
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done

actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  fail "the installed tree differs from the expected one (< installed, > expected):"
  diff <(echo "$actual") <(echo "$wanted") >&2 || true
fi

for program in "${programs[@]}"; do
  [ -x "$prefix/$program" ] || fail "$program is not executable"
  # Read whole before grep: grep -q may close the pipe early, which pipefail reads as a failure.
  libraries=$(ldd "$prefix/$program" 2>&1) || fail "ldd cannot read $program: $libraries"
  if grep -q 'not found' <<<"$libraries"; then fail "$program misses a library"; fi
done

cmp -s "$source/link/linux/70-pelnovo-programmer.rules" \
  "$prefix/lib/udev/rules.d/70-pelnovo-programmer.rules" || fail "the udev rule differs"

# Each desktop entry starts its installed program and names the installed icon.
for entry in "$id:pelnovo" "$id.Demo:pelnovo-demo"; do
  desktop=$prefix/share/applications/${entry%%:*}.desktop
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  [ "${exec_line%% *}" = "${entry#*:}" ] || fail "$desktop starts $exec_line, not ${entry#*:}"
  [ -x "$prefix/bin/${exec_line%% *}" ] || fail "$desktop's Exec= is not installed: $exec_line"
  [ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "$desktop's Icon= is not $id"
done

# The metainfo is the one of this id, launches this desktop entry and has this release.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

# Each PNG is as large as the folder it sits in says.
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width x $height" = "$size x $size" ] || fail "$png is $width x $height"
done

# The man pages are the sources, in each language, and the demo's page is the window's.
for language in en ru; do
  man=$prefix/share/man/man1 pages=$source/docs
  if [ "$language" = ru ]; then man=$prefix/share/man/ru/man1 pages=$source/docs/ru; fi
  for page in pelnovo.1 pelnovo-cli.1; do
    cmp -s <(gzip -dc "$man/$page.gz") "$pages/$page" || fail "$man/$page.gz differs"
  done
  [ "$(readlink "$man/pelnovo-demo.1.gz")" = pelnovo.1.gz ] ||
    fail "$man/pelnovo-demo.1.gz is no link"
done

doc=$prefix/share/doc/pelnovo
cmp -s "$doc/README.md" "$source/README.md" || fail "README.md differs"
# Every picture the README shows is there, by the README's own relative link.
for picture in $(grep -o '](docs/[^)]*\.png)' "$doc/README.md" | sed 's/^](//; s/)$//'); do
  cmp -s "$doc/$picture" "$source/$picture" || fail "the README's $picture is not beside it"
done
grep -q "^Pelnovo $version " "$doc/NEWS" || fail "NEWS does not tell version $version"
if [ ${#debian[@]} -gt 0 ]; then
  # The package's changelog names this version, so a version bump cannot forget it.
  gzip -dc "$doc/changelog.gz" | head -1 | grep -q "^pelnovo ($version)" ||
    fail "changelog.gz does not start with version $version"
fi

if [ "$failures" -ne 0 ]; then
  echo "install tree: $failures failure(s)" >&2
  exit 1
fi
echo "install tree: every file in its place under $prefix"
