// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options/trace_option.h"

#include <QCoreApplication>

namespace cli {

// Everything else, the program's name included, goes into rest in its old order.
TraceFileArgument takeTraceFile(const QStringList& arguments) {
  static const QString prefix = QStringLiteral("--trace=");
  TraceFileArgument result;
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    // The -- itself is kept for the parser, and a --trace=x after it stays a positional argument.
    if (argument == QLatin1String("--")) optionsEnded = true;
    if (optionsEnded || !argument.startsWith(prefix)) {
      result.rest << argument;
      continue;
    }
    const QString file = argument.mid(prefix.size());
    if (!result.file.isEmpty())
      result.error =
          QCoreApplication::translate("pelnovo-cli", "--trace=FILE is given more than once.");
    else if (file.isEmpty() || file == QLatin1String("-"))
      result.error = QCoreApplication::translate(
          "pelnovo-cli", "--trace=FILE needs a file name; plain --trace writes to standard error.");
    // Stored after the checks, so the next --trace=FILE finds it and is refused as a repeat.
    result.file = file;
  }
  return result;
}

}  // namespace cli
