#include "hex_search.h"

#include <algorithm>

#include "byte_search.h"

namespace view {

std::optional<FindResult> findWrapping(const QByteArray& bytes, const QByteArray& pattern,
                                       qsizetype from, FindDirection direction) {
  if (pattern.isEmpty() || pattern.size() > bytes.size()) return std::nullopt;
  const bool forward = direction == FindDirection::forward;
  qsizetype at = -1;
  if (forward) at = indexFrom(bytes, pattern, std::max<qsizetype>(0, from));
  if (!forward && from >= 0) at = bytes.lastIndexOf(pattern, from);
  if (at >= 0) return FindResult{at, false};
  at = forward ? indexFrom(bytes, pattern, 0) : bytes.lastIndexOf(pattern);
  if (at < 0) return std::nullopt;
  return FindResult{at, true};
}

std::vector<qsizetype> findAll(const QByteArray& bytes, const QByteArray& pattern) {
  std::vector<qsizetype> matches;
  if (pattern.isEmpty()) return matches;
  for (qsizetype at = indexFrom(bytes, pattern, 0); at >= 0;
       at = indexFrom(bytes, pattern, at + pattern.size()))
    matches.push_back(at);
  return matches;
}

}  // namespace view
