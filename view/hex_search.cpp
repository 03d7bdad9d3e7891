// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_search.h"

#include <algorithm>
#include <string_view>

#include "byte_search.h"

namespace view {

namespace {

// The last match starting at or before `from`, among the bytes only: QByteArray's own
// lastIndexOf also matches a zero byte against the array's terminator.
qsizetype lastIndexFrom(const QByteArray& bytes, const QByteArray& pattern, qsizetype from) {
  const std::string_view haystack(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const std::string_view needle(pattern.constData(), static_cast<std::size_t>(pattern.size()));
  const auto at = haystack.rfind(needle, static_cast<std::size_t>(from));
  return at == std::string_view::npos ? -1 : static_cast<qsizetype>(at);
}

}  // namespace

std::optional<FindResult> findWrapping(const QByteArray& bytes, const QByteArray& pattern,
                                       qsizetype from, FindDirection direction) {
  if (pattern.isEmpty() || pattern.size() > bytes.size()) return std::nullopt;
  const bool forward = direction == FindDirection::forward;
  qsizetype at = -1;
  if (forward) at = indexFrom(bytes, pattern, std::max<qsizetype>(0, from));
  if (!forward && from >= 0) at = lastIndexFrom(bytes, pattern, from);
  if (at >= 0) return FindResult{at, false};
  at = forward ? indexFrom(bytes, pattern, 0) : lastIndexFrom(bytes, pattern, bytes.size());
  if (at < 0) return std::nullopt;
  return FindResult{at, true};
}

Replaced replaceEach(QByteArray& bytes, const QByteArray& pattern, const QByteArray& replacement) {
  Replaced done;
  if (pattern.isEmpty()) return done;
  char* data = bytes.data();
  // One value over a whole image is the common case: a plain loop, no search call per match.
  if (pattern.size() == 1) {
    for (qsizetype at = 0; at < bytes.size(); ++at) {
      if (data[at] != pattern[0]) continue;
      data[at] = replacement[0];
      ++done.count;
      done.end = at + 1;
    }
    return done;
  }
  // The search goes on past each match, so the bytes just replaced are never searched again.
  for (qsizetype at = indexFrom(bytes, pattern, 0); at >= 0;
       at = indexFrom(bytes, pattern, at + pattern.size())) {
    std::copy(replacement.begin(), replacement.end(), data + at);
    ++done.count;
    done.end = at + pattern.size();
  }
  return done;
}

}  // namespace view
