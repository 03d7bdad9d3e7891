#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine inside umockdev's emulated machine: Wine's HID bus then
# finds the emulated hidraw programmer and hands it to the program as a HID device.
#   wine_umockdev.sh LAUNCHER PREFIX DEVICE IOCTL [SCRIPT] -- PROGRAM [ARGUMENT...]
# LAUNCHER runs a Windows program (wine, or the build's launcher that finds its DLLs).
# SCRIPT is the hidraw node's umockdev script, or a pelnovo-cli capture whose first
# programmer's exchanges become one.
# PREFIX is a Wine prefix of the tests' own: its Wine processes must start inside the
# emulation, and its HID bus must look at hidraw nodes, which it does only with SDL off.
set -eu
launcher=$1 prefix=$2 device=$3 ioctl=$4
shift 4
script=
if [ "$1" != "--" ]; then
  script=$1
  shift
fi
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all
if [ ! -e "$prefix/.hidraw-bus" ]; then
  mkdir -p "$prefix"
  "$launcher" reg add 'HKLM\System\CurrentControlSet\Services\winebus' /v 'Enable SDL' \
    /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$prefix/.hidraw-bus"
fi
# A Wine of this prefix still running from before sees the real machine, not the emulated one.
wineserver -k 2>/dev/null || true
wineserver -w
# Each request as written (65 bytes, the ID 0 first), each answer as read (64); bytes below
# 0x20 as ^ and the byte plus 0x40, ^ itself as ^`.
from_capture() {
  LC_ALL=C awk '
    function data(first,   i, b, out) {
      out = ""
      for (i = first; i <= NF; i++) {
        b = hex[toupper($i)]
        if (b < 32) out = out "^" sprintf("%c", b + 64)
        else if (b == 94) out = out "^`"
        else out = out sprintf("%c", b)
      }
      return out
    }
    BEGIN { for (i = 0; i < 256; i++) hex[sprintf("%02X", i)] = i }
    /^#/ || $2 != 0 || $4 == "none" { next }
    $3 == ">" { print "w 0 " data(4) }
    $3 == "<" { print "r 0 " data(5) }
  ' "$1"
}
case "$script" in
  *.capture)
    converted=$(mktemp)
    trap 'rm -f "$converted"' EXIT
    from_capture "$script" >"$converted"
    script=$converted
    ;;
esac
if [ -n "$script" ]; then
  set -- -s "/dev/hidraw0=$script" -- "$launcher" "$@"
else
  set -- -- "$launcher" "$@"
fi
# The Wine server and its HID bus start with the program, inside the emulation.
umockdev-run -d "$device" -i "/dev/hidraw0=$ioctl" "$@"
