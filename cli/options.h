// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "chip/chip_catalogue.h"
#include "exit_codes.h"
#include "formats/image_formats.h"
#include "serial_numbers.h"
#include "sim_setup.h"

namespace cli {

enum class Command { list, read, write, verify, erase, blank, checksum, doctor, program };

struct Options {
  Command command = Command::list;
  QString file;  // empty when the command takes none; "-" for standard input or output
  const chip::ChipType* chip = nullptr;
  bool a0 = false;
  bool a1 = false;
  QStringList devices;           // paths or serial numbers
  bool all = false;              // every programmer present
  ProgrammerChoice programmers;  // --programmer: virtual ones, or one capture to replay
  std::optional<formats::Format> format;
  bool full = false;
  bool verify = true;
  bool trace = false;
  QString traceFile;      // --trace=FILE: a capture written there
  QStringList arguments;  // the command line as given, without the program's name
  bool quiet = false;
  bool json = false;
  // Production: the number stamped into each chip, the loop over chips, the log.
  std::optional<SerialStamp> serial;
  std::uint64_t serialStart = 1;
  std::uint64_t serialStep = 1;
  QString serialFile;
  std::optional<std::uint64_t> repeat;  // none: until stopped, at a terminal
  QString log;
  bool eraseFirst = false;
  bool blankFirst = false;
  bool verifyAll = true;
  bool dryRun = false;
  // A part of the chip: read on its own, or where a raw file goes.
  std::size_t offset = 0;
  bool offsetGiven = false;           // --offset stood on the line, even as 0
  std::optional<std::size_t> length;  // none: to the end of the chip, or of the file
  std::size_t passes = 1;             // read: reads in a row that must agree
  bool progressJson = false;          // progress as JSON Lines on standard error
};

// What the command line asks for: options to run, or a text to print and an exit code (help,
// version, or a usage error with its message).
struct ParsedCommandLine {
  std::optional<Options> options;
  ExitCode code = ExitCode::success;
  QString text;
  bool json = false;  // --json was asked for, even on a line that is otherwise refused
};

[[nodiscard]] ParsedCommandLine parseCommandLine(const QStringList& arguments);

// Whether the command talks to a chip (and so needs --chip).
[[nodiscard]] bool needsChip(Command command);

}  // namespace cli
