#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The command line's threaded runs under ThreadSanitizer: only the command line, its tests and
# what they link are built, into build-tsan (or the folder given).
# Usage: scripts/tsan.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-tsan}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPELNOVO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target pelnovo_cli_tests
# The child pelnovo-cli inherits the options: a race it finds fails its exit code, so the test.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
QT_QPA_PLATFORM=offscreen "$build/tests/cli/pelnovo_cli_tests" \
  --gtest_filter='JobThreads.*:*Gang*:*DeviceNamesOneOfSeveral*'
