// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_box_text.h"

QString errorBoxText(QString text) {
  if (!text.isEmpty() && text.back() > u'.') text += u'.';
  return text;
}
