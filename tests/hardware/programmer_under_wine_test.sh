#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine beside the programmer that umockdev emulates: Wine's HID bus
# (winebus) finds the emulated hidraw node through udev and hands it to the program as Windows'
# HID class driver would hand over the USB device, so the program's own HID code meets it.
# Usage: programmer_under_wine_test.sh LAUNCHER DEVICE IOCTL PROGRAM [ARGUMENTS...]
set -euo pipefail
launcher=$1 device=$2 ioctl=$3
shift 3

# A prefix of its own: a Wine server that is already running (outside umockdev) would start
# the HID bus without the emulated device, and the tests' other programs share that one.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/pelnovo-wine-hid.XXXXXX")
export WINEPREFIX
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
# Wine 8 starts its udev HID bus only when its SDL one is switched off, even without SDL.
"$launcher" reg add 'HKLM\System\CurrentControlSet\Services\winebus' /v 'Enable SDL' \
  /t REG_DWORD /d 0 /f >/dev/null
wineserver -k
# The server and the HID bus it starts inherit umockdev's preload from this first program.
umockdev-run -d "$device" -i /dev/hidraw0="$ioctl" -- \
  sh -c '"$@"; status=$?; wineserver -w; exit $status' sh "$launcher" "$@"
