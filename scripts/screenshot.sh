#!/usr/bin/env bash
# Starts a built program under a virtual X server and saves a screenshot of the screen.
# Usage: scripts/screenshot.sh out.png [program, default build/app/pelnovo] [seconds to wait]
set -euo pipefail
out=$1
program=${2:-build/app/pelnovo}
wait=${3:-2}
command -v xvfb-run >/dev/null && command -v import >/dev/null ||
  { echo "needs xvfb and imagemagick: apt-get install xvfb xauth imagemagick" >&2; exit 1; }
xvfb-run -a -s "-screen 0 800x650x24" bash -c "
  '$program' & pid=\$!
  sleep $wait
  import -window root '$out'
  kill \$pid"
