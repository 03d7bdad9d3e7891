// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/capture_names.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace cli {

// Collects the spellings of each path next to its file name once, then swaps them in a text by
// plain substring replacement.
NamesWithoutFolders::NamesWithoutFolders(const QStringList& paths) {
  for (const QString& path : paths) {
    const QString name = QFileInfo(path).fileName();
    // A bare name, "-" included, and a path ending in a slash add no entry.
    if (path.isEmpty() || name.isEmpty() || path == name) continue;
    const QFileInfo info(path);
    // canonicalFilePath() is empty when the file does not exist; an empty search string would
    // match between all characters.
    for (const QString& spelling :
         {path, QDir::toNativeSeparators(path), info.absoluteFilePath(),
          QDir::toNativeSeparators(info.absoluteFilePath()), info.canonicalFilePath()})
      if (!spelling.isEmpty() && spelling != name) replacements_.emplace_back(spelling, name);
  }
  // A longer spelling may hold a shorter one ("/home/u/a/x.bin" holds "a/x.bin").
  std::ranges::sort(replacements_,
                    [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

QString NamesWithoutFolders::operator()(QString text) const {
  // Each pass works on the previous pass's result.
  for (const auto& [spelling, name] : replacements_) text.replace(spelling, name);
  return text;
}

}  // namespace cli
