#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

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

// Where every match starts, first to last, none overlapping the one before.
[[nodiscard]] std::vector<qsizetype> findAll(const QByteArray& bytes, const QByteArray& pattern);

}  // namespace view
