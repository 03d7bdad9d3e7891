#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages Pelnovo builds, tests and runs with, and any packages given as
# arguments, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  qt6-base-dev qt6-translations-l10n libgl-dev
  qt6-tools-dev qt6-l10n-tools
  libhidapi-dev libudev-dev
  libgtest-dev libbenchmark-dev
  srecord
  umockdev libumockdev-dev
  fonts-liberation fonts-dejavu-core
)
packages+=("$@")  # what a calling script needs besides, e.g. the fuzzing toolchain

# Scripts running side by side (CI's Windows leg beside the Linux ones) install one after the
# other: apt takes no second install while one runs.
exec 9>"${TMPDIR:-/tmp}/pelnovo-deps.lock"
flock 9

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
