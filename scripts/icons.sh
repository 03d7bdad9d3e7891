#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Exports the icon's SVG source to the PNG sizes the hicolor theme and the window use, and to
# the .ico that Windows shows for the programs and the installer.
# Run after editing data/icons/*.svg, and commit the PNGs and the .ico with it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" librsvg2-bin icoutils
icons=$root/data/icons
for svg in "$icons"/*.svg; do
  name=$(basename "$svg" .svg)
  for size in 16 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}"
    rsvg-convert --width "$size" --height "$size" "$svg" --output "$icons/${size}x${size}/$name.png"
  done
  # Windows draws the small sizes from their own pictures and keeps the large one compressed.
  icotool -c -o "$icons/$name.ico" "$icons"/{16x16,32x32,48x48}/"$name.png" \
    -r "$icons/256x256/$name.png"
done
