#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the package's postinst and postrm with every argument dpkg passes them, against a
# udevadm that fails and against none at all: they must always succeed, and call udevadm
# exactly when udev runs here (its control socket exists) and the package is being configured
# or removed.
# Usage: maintainer_scripts_test.sh source-dir
set -euo pipefail
deb=$1/data/deb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/failing" "$work/none"
cat >"$work/failing/udevadm" <<FAKE
#!/bin/sh
echo "\$*" >>"$work/calls"
exit 1
FAKE
chmod +x "$work/failing/udevadm"
# A PATH with a shell but no real udevadm.
ln -s "$(command -v sh)" "$work/none/sh"
cp "$work"/none/* "$work/failing/"

udev_runs=no
[ -S /run/udev/control ] && udev_runs=yes

failures=0
check() {
  local script=$1 argument=$2 path=$3 wants_udev=$4
  rm -f "$work/calls"
  if ! PATH=$work/$path "$deb/$script" "$argument" >/dev/null 2>&1; then
    echo "FAIL: $script $argument fails with udevadm $path" >&2
    failures=$((failures + 1))
  fi
  local called=no
  [ -s "$work/calls" ] && called=yes
  local expected=no
  [ "$path" = failing ] && [ "$udev_runs" = yes ] && [ "$wants_udev" = yes ] && expected=yes
  if [ "$called" != "$expected" ]; then
    echo "FAIL: $script $argument with udevadm $path: udevadm called: $called" >&2
    failures=$((failures + 1))
  fi
}

for path in failing none; do
  check postinst configure "$path" yes
  check postinst abort-upgrade "$path" no
  check postrm remove "$path" yes
  check postrm purge "$path" yes
  check postrm upgrade "$path" no
  check postrm abort-install "$path" no
done

if [ "$failures" -ne 0 ]; then
  echo "maintainer scripts: $failures failure(s)" >&2
  exit 1
fi
echo "maintainer scripts: never fail; udev running here: $udev_runs"
