#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file lands in its standard
# place, is the file it should be, and that nothing else is installed.
# Usage: install_tree_test.sh build-dir source-dir project-version cli-built(yes|no)
# With INSTALL_TREE set it checks that tree instead (the usr/ of an unpacked package).
set -euo pipefail
build=$1
source=$2
version=$3
cli=$4
id=io.github.pelnovo.Pelnovo

if [ -n "${INSTALL_TREE:-}" ]; then
  prefix=$INSTALL_TREE
else
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' EXIT
  cmake --install "$build" --prefix "$prefix" >/dev/null
fi

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The whole tree, and nothing more (translations may come with the command line).
expected=(
  bin/pelnovo
  bin/pelnovo-demo
  lib/udev/rules.d/70-pelnovo-programmer.rules
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/pelnovo.1.gz
  share/man/man1/pelnovo-demo.1.gz
  share/doc/pelnovo/copyright
  share/doc/pelnovo/changelog.gz
  share/lintian/overrides/pelnovo
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
if [ "$cli" = yes ]; then expected+=(bin/pelnovo-cli); fi
if [ -f "$source/docs/pelnovo-cli.1" ]; then expected+=(share/man/man1/pelnovo-cli.1.gz); fi

actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' |
  grep -v '^share/pelnovo/translations/[^/]*\.qm$' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  fail "the installed tree differs from the expected one (< installed, > expected):"
  diff <(echo "$actual") <(echo "$wanted") >&2 || true
fi

for program in bin/pelnovo bin/pelnovo-demo; do
  [ -x "$prefix/$program" ] || fail "$program is not executable"
  if ldd "$prefix/$program" | grep -q 'not found'; then fail "$program misses a library"; fi
done

cmp -s "$source/link/linux/70-pelnovo-programmer.rules" \
  "$prefix/lib/udev/rules.d/70-pelnovo-programmer.rules" || fail "the udev rule differs"

# The desktop entry starts an installed program and names an installed icon.
desktop=$prefix/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "the desktop entry's Exec= is not installed: $exec_line"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the desktop entry's Icon= is not $id"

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

# The man pages are the sources, and the demo's page is the window's.
man=$prefix/share/man/man1
cmp -s <(gzip -dc "$man/pelnovo.1.gz") "$source/docs/pelnovo.1" || fail "pelnovo.1.gz differs"
[ "$(readlink "$man/pelnovo-demo.1.gz")" = pelnovo.1.gz ] || fail "pelnovo-demo.1.gz is no link"
if [ -f "$source/docs/pelnovo-cli.1" ]; then
  cmp -s <(gzip -dc "$man/pelnovo-cli.1.gz") "$source/docs/pelnovo-cli.1" ||
    fail "pelnovo-cli.1.gz differs"
fi

# The package's changelog names this version, so a version bump cannot forget it.
gzip -dc "$prefix/share/doc/pelnovo/changelog.gz" | head -1 | grep -q "^pelnovo ($version)" ||
  fail "changelog.gz does not start with version $version"

if [ "$failures" -ne 0 ]; then
  echo "install tree: $failures failure(s)" >&2
  exit 1
fi
echo "install tree: every file in its place under $prefix"
