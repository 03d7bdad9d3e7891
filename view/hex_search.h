// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <functional>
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

// Calls `visit` with where every match starts, first to last, none overlapping the one before.
void forEachMatch(const QByteArray& bytes, const QByteArray& pattern,
                  const std::function<void(qsizetype)>& visit);

}  // namespace view
