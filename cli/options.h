#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "chip/chip_catalogue.h"
#include "exit_codes.h"
#include "formats/image_formats.h"

namespace cli {

enum class Command { list, read, write, verify, erase, blank, checksum, doctor };

struct Options {
  Command command = Command::list;
  QString file;  // empty when the command takes none; "-" for standard input or output
  const chip::ChipType* chip = nullptr;
  bool a0 = false;
  bool a1 = false;
  QStringList devices;      // paths or serial numbers
  bool all = false;         // every programmer present
  QStringList programmers;  // "sim:FILE[,...]" specifications
  std::optional<formats::Format> format;
  bool full = false;
  bool verify = true;
  bool trace = false;
  bool quiet = false;
  bool json = false;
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
