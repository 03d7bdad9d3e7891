// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

namespace view {

// Where `pattern` first occurs in `bytes` at or after `from`; -1 when nowhere. The platform's
// fastest search, in byte_search_<platform>.cpp.
[[nodiscard]] qsizetype indexFrom(const QByteArray& bytes, const QByteArray& pattern,
                                  qsizetype from);

}  // namespace view
