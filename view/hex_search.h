// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <optional>

namespace view {

enum class FindDirection { forward, backward };

struct FindResult {
  qsizetype offset = 0;
  bool wrapped = false;  // found only after going round the end (or the start, backwards)
  friend bool operator==(const FindResult&, const FindResult&) = default;
};

// The first match starting at or after `from` (forward), or the last one starting at or
// before it (backward), going round once when there is none that way.
[[nodiscard]] std::optional<FindResult> findWrapping(const QByteArray& bytes,
                                                     const QByteArray& pattern, qsizetype from,
                                                     FindDirection direction);

struct Replaced {
  qsizetype count = 0;
  qsizetype end = 0;  // just past the last match replaced
};

// Replaces every match of `pattern` in `bytes` by `replacement` (as long), first to last, none
// overlapping the one before.
Replaced replaceEach(QByteArray& bytes, const QByteArray& pattern, const QByteArray& replacement);

}  // namespace view
