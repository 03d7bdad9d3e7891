// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

// --trace=FILE taken out of the arguments before they are parsed: Qt's parser has no option
// whose value may be left out, and plain --trace stays the flag for standard error.
struct TraceFileArgument {
  QStringList rest;  // the arguments without it
  QString file;      // empty when not given
  std::optional<QString> error;
};

[[nodiscard]] TraceFileArgument takeTraceFile(const QStringList& arguments);

}  // namespace cli
