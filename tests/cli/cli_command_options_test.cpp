// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which option a command takes is said once, in its row of the command table: every command
// line that gives an option is accepted exactly where the row says so.

#include <gtest/gtest.h>

#include <QStringList>

#include "command_table.h"
#include "options.h"

namespace {

// An option as typed, with its value where it has one, and the OptionSet member that decides
// whether a command takes it.
struct OptionCase {
  const char* name;
  QStringList given;
  bool cli::OptionSet::*family;
};

// Options that share a member are accepted or refused together, yet each has its own row, so one
// that the parser treats differently shows up by name.
const OptionCase optionCases[] = {
    {"Full", {"--full"}, &cli::OptionSet::writeChoices},
    {"NoVerify", {"--no-verify"}, &cli::OptionSet::writeChoices},
    {"Serial", {"--serial", "0:2"}, &cli::OptionSet::serial},
    {"Log", {"--log", "chips.csv"}, &cli::OptionSet::log},
    {"Repeat", {"--repeat", "2"}, &cli::OptionSet::loop},
    {"Erase", {"--erase"}, &cli::OptionSet::loop},
    {"BlankCheck", {"--blank-check"}, &cli::OptionSet::loop},
    {"DryRun", {"--dry-run"}, &cli::OptionSet::dryRun},
    {"Offset", {"--offset", "0x10"}, &cli::OptionSet::range},
    {"Length", {"--length", "16"}, &cli::OptionSet::range},
    {"Passes", {"--passes", "2"}, &cli::OptionSet::passes},
};

TEST(CommandTable, EachOptionIsAcceptedWhereTheRowSaysAndNowhereElse) {
  for (const cli::CommandRow& row : cli::commandRows()) {
    QStringList line{"pelnovo-cli", "-c", "24C02", QLatin1String(row.name)};
    if (row.file != cli::FileUse::none) line << "image.bin";
    // The line has to parse without the option first; otherwise a refusal below would say nothing
    // about the option.
    ASSERT_TRUE(cli::parseCommandLine(line).options) << row.name;
    for (const OptionCase& option : optionCases) {
      const auto parsed = cli::parseCommandLine(line + option.given);
      // The pointer to member reads the row's own answer for this option, so a new command is
      // tested as soon as it is in the table.
      EXPECT_EQ(parsed.options.has_value(), row.takes.*option.family)
          << row.name << " " << option.name << ": " << parsed.text.toStdString();
    }
  }
}

TEST(CommandTable, OnlyTheCommandThatSavesAnImageRefusesJsonWithStandardOutput) {
  for (const cli::CommandRow& row : cli::commandRows()) {
    // A command without a file has no place for "-", so the question does not arise.
    if (row.file == cli::FileUse::none) continue;
    const auto parsed = cli::parseCommandLine(
        {"pelnovo-cli", "-c", "24C02", "--json", QLatin1String(row.name), "-"});
    // For an output file, "-" would put image bytes and JSON on the same stream; an input file
    // named "-" leaves standard output free.
    EXPECT_EQ(parsed.options.has_value(), row.file != cli::FileUse::output) << row.name;
  }
}

}  // namespace
