// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <span>

#include "options.h"

namespace cli {

// FILE: none, one to compare with when given, an image to put on the chip, or where the
// chip's image goes.
enum class FileUse { none, optional, input, output };

// The options a command takes beyond those every command takes (--chip and its pins, the
// programmers, --format, --trace, --quiet, --json, --progress).
struct OptionSet {
  bool writeChoices = false;  // --full, --no-verify
  bool serial = false;        // --serial, --serial-start, --serial-step, --serial-file
  bool log = false;           // --log
  bool loop = false;          // --repeat, --erase, --blank-check: chip after chip
  bool dryRun = false;        // --dry-run
  bool range = false;         // --offset, --length
  bool passes = false;        // --passes
};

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
  OptionSet takes;
  bool answers;  // its result is the answer to a question: --quiet keeps it
};

[[nodiscard]] std::span<const CommandRow> commandRows();
[[nodiscard]] const CommandRow& commandRow(Command command);
// The row named `name`, or null.
[[nodiscard]] const CommandRow* findCommand(QStringView name);
// What the command's row says, for the option or trait asked.
[[nodiscard]] inline const OptionSet& optionsOf(Command command) {
  return commandRow(command).takes;
}
// The chip after chip loop, which tells each chip as it goes and a summary at the end.
[[nodiscard]] inline bool loopsOverChips(Command command) { return optionsOf(command).loop; }
// The chip's image goes to FILE.
[[nodiscard]] inline bool savesImage(Command command) {
  return commandRow(command).file == FileUse::output;
}
// The commands as help lists them, one row each.
[[nodiscard]] QString commandHelp();

}  // namespace cli
