#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds every fuzz target (fuzz/corpus/NAME/ -> fuzz_NAME) with clang, libFuzzer, ASan and
# UBSan, and runs each for a fixed time from its seed corpus. Fails on the first crash, leak
# or hang, and names the input that caused it; add that input to the target's seed corpus
# once the fault is mended, so that the test run replays it from then on.
# Usage: scripts/fuzz.sh [seconds per target, default 45] [build-dir, default build-fuzz]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-45}
build=${2:-$root/build-fuzz}

"$root/scripts/deps.sh" clang
version=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\)\..*/\1/p' | head -n 1)
"$root/scripts/deps.sh" "libclang-rt-$version-dev" "libfuzzer-$version-dev"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELNOVO_FUZZ=ON -DPELNOVO_TESTS=OFF -DPELNOVO_BENCH=OFF
fi

targets=()
for corpus in "$root"/fuzz/corpus/*/; do
  targets+=("fuzz_$(basename "$corpus")")
done
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

mkdir -p "$build/crashes"
# Saves sync to disk; in memory the file target runs several times faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  found="$build/found/$name"  # what the fuzzer adds stays out of the checked-in corpus
  mkdir -p "$found"
  echo "== $target: $seconds s"
  # Each new input found would be a line of the log; the rest, a crash included, is kept.
  if ! UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
    "$found" "$root/fuzz/corpus/$name" 2>&1 | grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE)|^[[:space:]]+NEW_FUNC'; then
    echo "$target failed; the input is in $build/crashes/" >&2
    exit 1
  fi
done
