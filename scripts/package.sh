#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the .deb from a build folder and checks it with Debian's and freedesktop's own
# validators: desktop-file-validate, appstreamcli, groff on the man pages in each language and
# the Russian pages' sections, lintian, the install-tree check on the package's contents, and
# reuse on the licence of every file; and that a second package of the same build is the same
# file, byte for byte.
# Usage: scripts/package.sh [build-dir, default build-package]
# A new build folder is configured with Debian's build flags; an existing one (CI's) is reused.
# A packager names themself with -DPELNOVO_DEB_MAINTAINER="Name <address>" (see README.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}
# Every time in the package is this one: the last commit's unless the caller chose one.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi

"$root/scripts/deps.sh" dpkg-dev file lintian appstream desktop-file-utils groff-base reuse
if [ ! -f "$build/CMakeCache.txt" ]; then
  "$root/scripts/debian-flags.sh" "$root/scripts/build.sh" "$build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELNOVO_TESTS=OFF -DPELNOVO_BENCH=OFF
else
  "$root/scripts/build.sh" "$build"
fi

echo "== desktop-file-validate"
desktop-file-validate "$root"/data/*.desktop
echo "desktop-file-validate: no errors"
echo "== appstreamcli validate --no-net --pedantic"
appstreamcli validate --no-net --pedantic "$root"/data/*.metainfo.xml
echo "== groff -ww on the man pages"
for page in "$root"/docs/*.[1-8] "$root"/docs/ru/*.[1-8]; do
  warnings=$(groff -k -Tutf8 -ww -man -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$warnings" >&2
    exit 1
  fi
  echo "${page#"$root/docs/"}: no warnings"
done
"$root/tests/install/man_sections_test.sh" "$root/docs"

echo "== cpack"
rm -f "$build"/pelnovo_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/pelnovo_*.deb)
basename "$deb"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

echo "== reproducible: a second cpack makes the same file"
cp "$deb" "$unpacked/first.deb"
(cd "$build" && cpack -G DEB >/dev/null)
if ! cmp "$unpacked/first.deb" "$deb"; then
  echo "two packages of one build differ" >&2
  exit 1
fi
echo "the same, byte for byte"

echo "== lintian"
lintian --display-info --pedantic --fail-on error,warning "$deb"
echo "lintian: no error and no warning"

echo "== the package's tree"
rm "$unpacked/first.deb"
dpkg-deb -x "$deb" "$unpacked"
version=$(dpkg-deb -f "$deb" Version)
INSTALL_TREE=$unpacked/usr "$root/tests/install/install_tree_test.sh" "$build" "$root" "$version"

echo "== one maintainer, and hidapi as CMake requires it"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
doc=$unpacked/usr/share/doc/pelnovo
grep -qxF "Upstream-Contact: $maintainer" "$doc/copyright" ||
  { echo "copyright: its contact is not $maintainer" >&2; exit 1; }
changelog=$(gzip -dc "$doc/changelog.gz")
grep -qF " -- $maintainer  " <<<"$changelog" ||
  { echo "changelog: its maintainer is not $maintainer" >&2; exit 1; }
hidapi=$(sed -n 's/^ *set(PELNOVO_HIDAPI_MINIMUM \(.*\))$/\1/p' "$root/CMakeLists.txt")
depends=$(dpkg-deb -f "$deb" Depends)
relations=$(grep -o 'libhidapi[^,]*' <<<"$depends" || true)
[ "$relations" = "libhidapi-hidraw0 (>= $hidapi)" ] ||
  { echo "Depends: $depends; wanted libhidapi-hidraw0 (>= $hidapi) alone" >&2; exit 1; }
echo "$maintainer; libhidapi-hidraw0 (>= $hidapi)"

echo "== reuse lint"
(cd "$root" && reuse lint)
