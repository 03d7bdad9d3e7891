#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# How long the window takes to show: from the start of the program to its first visible window
# on a virtual X server, the median of a few starts.
# Usage: scripts/window-start-time.sh [--runs N] program [launcher...]
#   scripts/window-start-time.sh build/app/pelnovo
#   scripts/window-start-time.sh build-windows/app/pelnovo.exe build-windows/run-under-wine.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" xvfb xauth xdotool

runs=5
if [ "${1:-}" = --runs ]; then
  runs=$2
  shift 2
fi
program=$1
shift
export PELNOVO_PROGRAM=$program PELNOVO_RUNS=$runs
# shellcheck disable=SC2016 # the script expands its own variables, under Xvfb
xvfb-run -a -s "-screen 0 1024x768x24" bash -euo pipefail -c '
  times=()
  for _ in $(seq "$PELNOVO_RUNS"); do
    start=$(date +%s%N)
    "$@" "$PELNOVO_PROGRAM" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^Pelnovo" >/dev/null 2>&1; do
      kill -0 "$pid" 2>/dev/null || { echo "the program ended before it showed a window" >&2; exit 1; }
      sleep 0.02
    done
    times+=($((($(date +%s%N) - start) / 1000000)))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # Wine leaves the program to its server for a moment; the next start waits for it to go.
    while xdotool search --name "^Pelnovo" >/dev/null 2>&1; do sleep 0.05; done
  done
  printf "%s\n" "${times[@]}" | sort -n | awk "{ t[NR] = \$1 } END {
    printf \"first window after %d ms (median of %d starts; %d ms to %d ms)\n\",
      t[int((NR + 1) / 2)], NR, t[1], t[NR] }"
' bash "$@"
