#!/usr/bin/env bash
# Builds Pelnovo and starts it. PELNOVO_PROGRAM=pelnovo-demo starts the demo instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
exec "$root/build/app/${PELNOVO_PROGRAM:-pelnovo}"
