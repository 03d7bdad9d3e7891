// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstring>

#include "byte_search.h"

namespace view {

// The C library's memmem scans a large view several times faster than QByteArray::indexOf.
qsizetype indexFrom(const QByteArray& bytes, const QByteArray& pattern, qsizetype from) {
  if (from < 0 || from >= bytes.size()) return -1;
  const void* hit = memmem(bytes.constData() + from, static_cast<std::size_t>(bytes.size() - from),
                           pattern.constData(), static_cast<std::size_t>(pattern.size()));
  return hit != nullptr ? static_cast<const char*>(hit) - bytes.constData() : -1;
}

}  // namespace view
