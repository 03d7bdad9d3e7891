#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Pelnovo and starts it. PELNOVO_PROGRAM=pelnovo-demo starts the demo instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
exec "$root/build/app/${PELNOVO_PROGRAM:-pelnovo}"
