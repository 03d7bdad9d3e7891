// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/help_text.h"

#include <QStringList>

namespace cli {

namespace {

// The longest line in characters, not counting the line break.
constexpr qsizetype helpWidth = 79;  // Qt's own, for the options

qsizetype endWithoutSpaces(const QString& line, qsizetype end) {
  while (end > 0 && line[end - 1] == ' ') --end;
  return end;
}

}  // namespace

QString wrapped(const QString& text, qsizetype indent) {
  QStringList lines;
  for (QString line : text.split('\n')) {
    while (line.size() > helpWidth) {
      // The search starts at index 79, so a space right after 79 characters still counts and the
      // line before it is full.
      const qsizetype space = line.lastIndexOf(' ', helpWidth);
      // Also covers a result of -1, when there is no space. Breaking inside the indent would put
      // the same indent back in front of the same text, and the loop would never end.
      if (space <= indent || endWithoutSpaces(line, space) <= indent) break;
      lines << line.left(endWithoutSpaces(line, space));
      qsizetype next = space;
      while (next < line.size() && line[next] == ' ') ++next;
      line = QString(indent, ' ') + line.mid(next);
    }
    lines << line;
  }
  return lines.join('\n');
}

}  // namespace cli
