#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Screenshots under a virtual X server.
#
# scripts/screenshot.sh
#   Makes the README's docs/screenshot.png: pelnovo-demo after it has read its virtual chip and
#   the offer to save has been declined, in a window manager's frame. Every step waits for what
#   it needs (the save dialog, its closing, a still picture), never for a guessed time.
# scripts/screenshot.sh out.png [program, default build/app/pelnovo] [seconds to wait]
#   Starts a built program, waits, and saves the whole screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" xvfb xauth imagemagick openbox xdotool x11-utils

if [ $# -gt 0 ]; then
  out=$1
  program=${2:-build/app/pelnovo}
  wait=${3:-2}
  xvfb-run -a -s "-screen 0 800x650x24" bash -c "
    '$program' & pid=\$!
    sleep $wait
    import -window root '$out'
    kill \$pid"
  exit 0
fi

build=${PELNOVO_BUILD:-$root/build}
"$root/scripts/build.sh" "$build" >/dev/null
export PELNOVO_DEMO=$build/app/pelnovo-demo PELNOVO_SHOT=$root/docs/screenshot.png
# shellcheck disable=SC2016 # the script expands its own variables, under Xvfb
xvfb-run -a -s "-screen 0 1024x768x24" bash -euo pipefail -c '
  # Polls a check every tenth of a second, for at most 60 seconds.
  until_true() {
    for _ in $(seq 600); do
      if eval "$1"; then return 0; fi
      sleep 0.1
    done
    echo "screenshot: timed out waiting for: $1" >&2
    return 1
  }
  openbox & wm=$!
  until_true "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window"
  xdotool mousemove 0 0
  LC_ALL=C.UTF-8 "$PELNOVO_DEMO" --read & demo=$!
  trap "kill $demo $wm 2>/dev/null || true" EXIT

  # The read is over when its offer to save shows; decline it.
  dialog=$(timeout 60 xdotool search --sync --name "Сохранить буфер в файл" | head -1)
  xdotool windowactivate --sync "$dialog" key --clearmodifiers Escape
  until_true "! xdotool search --name \"Сохранить буфер в файл\" >/dev/null"

  # The window, framed, once two pictures a moment apart are the same.
  window=$(xdotool search --sync --class pelnovo-demo | head -1)
  shot=$(mktemp -d)
  import -window "$window" -frame "$shot/a.png"
  until_true "sleep 0.2; import -window $window -frame $shot/b.png;
    compare -metric AE $shot/a.png $shot/b.png null: 2>/dev/null || { mv $shot/b.png $shot/a.png; false; }"
  # Strip the PNG time stamps so the same picture makes the same file.
  convert "$shot/a.png" -strip "$PELNOVO_SHOT"
  rm -rf "$shot"
'
echo "screenshot: $PELNOVO_SHOT"
