#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Started where there is no display, each window program says so in one line on standard error
# and ends with exit status 1, instead of Qt's abort.
# Usage: no_display_test.sh program...
set -uo pipefail
failures=0
for program in "$@"; do
  name=$(basename "$program")
  errors=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$errors" | wc -l)" -ne 1 ] ||
    [[ "$errors" != "$name: "*DISPLAY* ]]; then
    echo "FAIL: $name ended with status $status and said:" >&2
    printf '%s\n' "$errors" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "every window program names the missing display in one line"
