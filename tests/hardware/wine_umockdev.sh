#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine inside umockdev's emulated machine: Wine's HID bus then
# finds the emulated hidraw programmer and hands it to the program as a HID device.
#   wine_umockdev.sh PREFIX DEVICE IOCTL [SCRIPT] -- PROGRAM [ARGUMENT...]
# PREFIX is a Wine prefix of the tests' own: its Wine processes must start inside the
# emulation, and its HID bus must look at hidraw nodes, which it does only with SDL off.
set -eu
prefix=$1 device=$2 ioctl=$3
shift 3
script=
if [ "$1" != "--" ]; then
  script=$1
  shift
fi
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all
if [ ! -e "$prefix/.hidraw-bus" ]; then
  mkdir -p "$prefix"
  wine reg add 'HKLM\System\CurrentControlSet\Services\winebus' /v 'Enable SDL' \
    /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$prefix/.hidraw-bus"
fi
# A Wine of this prefix still running from before sees the real machine, not the emulated one.
wineserver -k 2>/dev/null || true
wineserver -w
if [ -n "$script" ]; then
  set -- -s "/dev/hidraw0=$script" -- wine "$@"
else
  set -- -- wine "$@"
fi
exec umockdev-run -d "$device" -i "/dev/hidraw0=$ioctl" "$@" 2>&1
