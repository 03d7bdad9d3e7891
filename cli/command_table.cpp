// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_table.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <array>

#include "help_text.h"

namespace cli {

namespace {

// Keeps the command line's commands as one table and answers from it: a row by enum value, a row
// by typed name, and the list of commands shown in help. The rows are compile-time constants, so
// the references, pointers and span handed out stay valid for the whole run and no setup call has
// to come first. Help texts are merely marked for extraction here; commandHelp translates them at
// each call, so a translator must be installed before it runs.
constexpr OptionSet changes{
    .writeChoices = true, .serial = true, .log = true, .dryRun = true, .range = true};

// Help lists the commands in this order. The count is part of the type: a tenth row needs the 9
// raised, and with fewer rows than the count the rest would be zeroed rows whose null name matches
// an empty command name.
constexpr std::array<CommandRow, 9> rows{{
    {Command::list,
     "list",
     "list",
     "list",
     QT_TRANSLATE_NOOP("pelnovo-cli", "every programmer found, and whether it can be opened"),
     FileUse::none,
     false,
     {},
     false},
    {Command::read,
     "read",
     "read",
     "read FILE",
     QT_TRANSLATE_NOOP("pelnovo-cli", "the whole chip into FILE"),
     FileUse::output,
     true,
     {.range = true, .passes = true},
     false},
    {Command::write, "write", "write", "write FILE",
     QT_TRANSLATE_NOOP("pelnovo-cli",
                       "only the pages that differ, then read back (--full, --no-verify)"),
     FileUse::input, true, changes, false},
    {Command::verify,
     "verify",
     "verify",
     "verify FILE",
     QT_TRANSLATE_NOOP("pelnovo-cli", "compare the chip with the file's bytes"),
     FileUse::input,
     true,
     {.range = true},
     false},
    {Command::erase,
     "erase",
     "erase",
     "erase",
     QT_TRANSLATE_NOOP("pelnovo-cli",
                       "every byte 0xFF (only pages not yet blank unless --full), then the "
                       "programmer's blank check (--no-verify: none)"),
     FileUse::none,
     true,
     {.writeChoices = true, .dryRun = true},
     false},
    {Command::blank,
     "blank",
     "blank",
     "blank",
     QT_TRANSLATE_NOOP("pelnovo-cli", "the programmer's blank check"),
     FileUse::none,
     true,
     {},
     false},
    {Command::checksum,
     "checksum",
     "checksum",
     "checksum [FILE]",
     QT_TRANSLATE_NOOP("pelnovo-cli", "the programmer's checksum, compared with FILE's when given"),
     FileUse::optional,
     true,
     {},
     true},
    {Command::doctor,
     "doctor",
     "doctor",
     "doctor",
     QT_TRANSLATE_NOOP("pelnovo-cli", "why no programmer can be used here, and the fix"),
     FileUse::none,
     false,
     {},
     false},
    {Command::program,
     "program",
     "program",
     "program FILE",
     QT_TRANSLATE_NOOP("pelnovo-cli",
                       "chip after chip: optional erase or blank check, write, verify, serial "
                       "number (--serial), one log record each (--log)"),
     FileUse::input,
     true,
     {.writeChoices = true,
      .serial = true,
      .log = true,
      .loop = true,
      .dryRun = true,
      .range = true},
     false},
}};

// The longest is "checksum [FILE]" with 15 characters, and 15 + 2 = 17. A longer synopsis needs
// this raised, since padding does not cut it and its help text would start further right than the
// others.
constexpr qsizetype synopsisWidth = 17;  // the longest synopsis and two spaces

}  // namespace

std::span<const CommandRow> commandRows() { return rows; }

const CommandRow& commandRow(Command command) {
  // The search result is dereferenced without a test for the end, so each Command value must have
  // its row in the table.
  return *std::ranges::find(rows, command, &CommandRow::command);
}

const CommandRow* findCommand(QStringView name) {
  // The comparison is exact and case-sensitive: "read" finds its row, while "Read" or "rea" gives
  // null.
  const auto found = std::ranges::find_if(
      rows, [&](const CommandRow& row) { return name == QLatin1String(row.name); });
  return found == rows.end() ? nullptr : &*found;
}

QString commandHelp() {
  QStringList lines;
  // Two spaces of indent and the padded synopsis put the help text at column 2 + 17 = 19, the same
  // number that wrapped receives.
  for (const CommandRow& row : rows)
    lines << wrapped(QStringLiteral("  ") +
                         QString::fromLatin1(row.synopsis).leftJustified(synopsisWidth) +
                         QCoreApplication::translate("pelnovo-cli", row.help),
                     2 + synopsisWidth);
  return lines.join('\n');
}

}  // namespace cli
