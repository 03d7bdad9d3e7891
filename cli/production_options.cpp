// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "production_options.h"

#include <QCoreApplication>

#include "command_table.h"

namespace cli {

// Declares the command-line options for serial numbers, batch runs, logs and verification, and
// turns what the user gave into fields of Options. Three readers, for the serial stamp, for the
// loop and log, and for the verify mode, each fill their own fields and return the first usage
// error they meet, or nothing when there is none. Which command takes which option is looked up
// with optionsOf, so options.command, options.chip and options.verify have to be settled before
// readProductionOptions runs. After an error Options may be partly filled.
std::optional<QString> readCount(const QCommandLineParser& parser, const QString& name,
                                 std::uint64_t& value) {
  // An absent option leaves `value` alone, so the caller's default stands; so does a number that
  // cannot be parsed.
  if (!parser.isSet(name)) return std::nullopt;
  const auto number = parseNumber(parser.value(name));
  if (!number)
    return QCoreApplication::translate("pelnovo-cli", "--%1 takes a number (decimal or 0x hex): %2")
        .arg(name, parser.value(name));
  value = *number;
  return std::nullopt;
}

namespace {

// An unset shell variable gives an empty name; no file is ever meant by it.
QString emptyName(const char* option) {
  return QCoreApplication::translate("pelnovo-cli", "%1: the FILE name is empty.")
      .arg(QLatin1String(option));
}

// Fills serialStart, serialStep and serialFile first and sets options.serial last, once the stamp
// has parsed. An empty options.serial therefore means no stamping, whatever the other three fields
// hold.
std::optional<QString> readSerial(const QCommandLineParser& parser, Options& options) {
  for (const auto& [name, value] : {std::pair{QStringLiteral("serial-start"), &options.serialStart},
                                    std::pair{QStringLiteral("serial-step"), &options.serialStep}})
    if (const auto error = readCount(parser, name, *value)) return error;
  options.serialFile = parser.value("serial-file");
  // isSet tells an option given with an empty value from one not given, since value() is empty for
  // both.
  if (parser.isSet("serial-file") && options.serialFile.isEmpty())
    return emptyName("--serial-file");
  const bool serialOnly =
      parser.isSet("serial-start") || parser.isSet("serial-step") || parser.isSet("serial-file");
  // The three companion options mean nothing without a stamp, so giving one alone is an error
  // rather than silently ignored.
  if (!parser.isSet("serial")) {
    if (serialOnly)
      return QCoreApplication::translate(
          "pelnovo-cli", "--serial-start, --serial-step and --serial-file need --serial.");
    return std::nullopt;
  }
  if (!optionsOf(options.command).serial)
    return QCoreApplication::translate("pelnovo-cli", "--serial is for write and program.");
  // A step of 0 would give every chip of the run the same number.
  if (options.serialStep == 0)
    return QCoreApplication::translate("pelnovo-cli", "--serial-step must not be 0.");
  auto stamp = parseSerialStamp(parser.value("serial"));
  if (const auto* error = std::get_if<QString>(&stamp)) return *error;
  options.serial = std::get<SerialStamp>(stamp);
  // The end is exclusive: on a chip of 32768 bytes, address 0x7FFC with width 4 ends at exactly
  // 0x8000 and passes, while 0x7FFD ends one byte past and is refused. Without a chip in `options`
  // this check is skipped.
  if (options.chip != nullptr && options.serial->address + options.serial->width >
                                     static_cast<std::size_t>(options.chip->capacity))
    return QCoreApplication::translate("pelnovo-cli",
                                       "--serial %1 reaches past the end of the chip.")
        .arg(parser.value("serial"));
  // With a state file its number may win; the number actually used is checked before the run.
  if (options.serialFile.isEmpty() && !encodeSerial(options.serialStart, *options.serial))
    return QCoreApplication::translate("pelnovo-cli", "serial number %1 does not fit %2")
        .arg(options.serialStart)
        .arg(parser.value("serial"));
  return std::nullopt;
}

// Values are parsed before the command is checked, so `--repeat 0` is reported as a bad number
// even with a command that takes no --repeat.
std::optional<QString> readLoop(const QCommandLineParser& parser, Options& options) {
  options.log = parser.value("log");
  if (parser.isSet("log") && options.log.isEmpty()) return emptyName("--log");
  options.eraseFirst = parser.isSet("erase");
  options.blankFirst = parser.isSet("blank-check");
  const OptionSet& takes = optionsOf(options.command);
  if (parser.isSet("repeat")) {
    // Read into a local so that options.repeat stays empty when the option is absent: empty means
    // the loop runs until it is told to stop, which is not the same as any number. A 0 is refused
    // because runProduction would then end without touching a chip.
    std::uint64_t repeat = 0;
    if (const auto error = readCount(parser, "repeat", repeat)) return error;
    if (repeat == 0)
      return QCoreApplication::translate("pelnovo-cli", "--repeat must be at least 1.");
    options.repeat = repeat;
  }
  if (!takes.loop && (parser.isSet("repeat") || options.eraseFirst || options.blankFirst))
    return QCoreApplication::translate("pelnovo-cli",
                                       "--repeat, --erase and --blank-check are for program.");
  // programChip makes only one pass before the write, an erase or a blank check, so asking for
  // both cannot be honoured.
  if (options.eraseFirst && options.blankFirst)
    return QCoreApplication::translate("pelnovo-cli",
                                       "--erase and --blank-check exclude each other.");
  if (!options.log.isEmpty() && !takes.log)
    return QCoreApplication::translate("pelnovo-cli", "--log is for write and program.");
  return std::nullopt;
}

// Checks --dry-run before the early return below, so it is read with or without --verify. Without
// --verify, verifyAll keeps the value it came with.
std::optional<QString> readVerify(const QCommandLineParser& parser, Options& options) {
  options.dryRun = parser.isSet("dry-run");
  if (options.dryRun && !optionsOf(options.command).dryRun)
    return QCoreApplication::translate("pelnovo-cli", "--dry-run is for write, erase and program.");
  if (!parser.isSet("verify")) return std::nullopt;
  const QString what = parser.value("verify");
  if (what != QLatin1String("all") && what != QLatin1String("written"))
    return QCoreApplication::translate("pelnovo-cli", "--verify takes written or all: %1")
        .arg(what);
  // options.verify must already reflect --no-verify here; false means the user switched
  // verification off, which contradicts choosing what to verify.
  if (!options.verify)
    return QCoreApplication::translate("pelnovo-cli",
                                       "--verify and --no-verify exclude each other.");
  options.verifyAll = what == QLatin1String("all");
  return std::nullopt;
}

}  // namespace

void addProductionOptions(QCommandLineParser& parser) {
  // An entry with a value name at the end takes an argument; one without, such as erase or
  // dry-run, is a plain flag. The names must match the strings the readers above pass to isSet and
  // value: Qt only warns about an unknown name and treats it as not set.
  parser.addOptions({
      {"serial",
       QCoreApplication::translate(
           "pelnovo-cli",
           "Stamp a serial number into each chip at ADDR, WIDTH bytes; ENCODING le, be, "
           "bcd, dec or hex (default le)."),
       "ADDR:WIDTH[:ENCODING]"},
      {"serial-start",
       QCoreApplication::translate("pelnovo-cli", "The first serial number (default 1)."), "N"},
      {"serial-step",
       QCoreApplication::translate("pelnovo-cli", "Between serial numbers (default 1)."), "K"},
      {"serial-file",
       QCoreApplication::translate(
           "pelnovo-cli",
           "Keeps the next serial number between runs; locked while in use, created when "
           "missing."),
       "STATE"},
      {"repeat",
       QCoreApplication::translate(
           "pelnovo-cli", "program: this many chips per programmer (else until q or Ctrl+C)."),
       "N"},
      {"erase",
       QCoreApplication::translate("pelnovo-cli", "program: erase each chip before writing it.")},
      {"blank-check",
       QCoreApplication::translate("pelnovo-cli", "program: refuse a chip that is not blank.")},
      {"log",
       QCoreApplication::translate(
           "pelnovo-cli",
           "Append one record per chip: CSV when FILE ends in .csv, else JSON Lines."),
       "FILE"},
      {"verify",
       QCoreApplication::translate(
           "pelnovo-cli",
           "What a write reads back: all pages the file touches (default) or only those "
           "written."),
       "written|all"},
      {"dry-run",
       QCoreApplication::translate(
           "pelnovo-cli", "Read the chip and tell which pages would be written; write nothing.")},
  });
}

std::optional<QString> readProductionOptions(const QCommandLineParser& parser, Options& options) {
  // The braced list calls all three readers, left to right, before the loop looks at any result. A
  // serial error thus does not stop the later readers from filling Options, but it is the one
  // reported when several fail.
  for (const auto& step :
       {readSerial(parser, options), readLoop(parser, options), readVerify(parser, options)})
    if (step) return step;
  return std::nullopt;
}

}  // namespace cli
