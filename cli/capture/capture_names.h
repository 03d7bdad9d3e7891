// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace cli {

// The run's own files by their names alone: a capture is sent to others, and the folders a
// user keeps files in (their home, their user name) are none of theirs to know. Every way a
// path was written (as given, made absolute) becomes its file name wherever it stands.
class NamesWithoutFolders {
 public:
  explicit NamesWithoutFolders(const QStringList& paths);

  [[nodiscard]] QString operator()(QString text) const;

 private:
  std::vector<std::pair<QString, QString>> replacements_;  // the longest spelling first
};

}  // namespace cli
