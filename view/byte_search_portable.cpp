// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "byte_search.h"

namespace view {

qsizetype indexFrom(const QByteArray& bytes, const QByteArray& pattern, qsizetype from) {
  if (from < 0 || from >= bytes.size()) return -1;
  return bytes.indexOf(pattern, from);
}

}  // namespace view
