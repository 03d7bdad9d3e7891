#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Pelnovo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Brings the window's English translation up to date with the window's Russian source texts
# (app/ and view/). New texts come in marked unfinished: give each its English in
# app/translations/pelnovo_en.ts (Qt Linguist or any editor); the tests refuse unfinished ones.
set -eu
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" app view -no-obsolete -locations none -source-language ru -target-language en \
  -ts app/translations/pelnovo_en.ts
