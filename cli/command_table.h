// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <span>

#include "options.h"

namespace cli {

enum class FileUse { none, optional, required };

// One row per command: what the line and a JSON document call it, what help says of it, and
// what it takes. A new command adds a row here and its job.
struct CommandRow {
  Command command;
  const char* name;      // on the command line
  const char* jsonName;  // the "command" of a JSON document
  const char* synopsis;  // the command with its argument, as help shows it
  const char* help;      // untranslated; translated in the "pelnovo-cli" context
  FileUse file;
  bool needsChip;
  bool writes;  // takes --full and --no-verify
};

[[nodiscard]] std::span<const CommandRow> commandRows();
[[nodiscard]] const CommandRow& commandRow(Command command);
// The row named `name`, or null.
[[nodiscard]] const CommandRow* findCommand(QStringView name);
// The commands as help lists them, one row each.
[[nodiscard]] QString commandHelp();

}  // namespace cli
