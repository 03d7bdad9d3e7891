// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "range_options.h"

#include <QCoreApplication>

#include "chip_names.h"
#include "command_table.h"
#include "production_options.h"
#include "settled_reads.h"

namespace cli {

namespace {

// Turns --offset, --length, --passes and --progress into fields of Options, or gives the sentence
// that refuses them. addRangeOptions declares the four options, which has to happen before the
// parser parses; readRangeOptions then runs one reader for the range, one for the passes and one
// for the progress form. The readers expect options.command to be set already, and a range is
// stored only when options.chip is set too. An option that is not given leaves its field alone,
// except that --length alone stores offset 0.
QString hex(std::uint64_t value) { return "0x" + QString::number(value, 16).toUpper(); }

// The option's number, none when it is not given; `error` says when it is no number.
std::optional<std::uint64_t> numberOf(const QCommandLineParser& parser, const QString& name,
                                      QString& error) {
  std::uint64_t value = 0;
  if (const auto problem = readCount(parser, name, value)) error = *problem;
  // An error left by an earlier call ends here too, so a caller can read several options into one
  // `error` and test it once at the end.
  if (!parser.isSet(name) || !error.isEmpty()) return std::nullopt;
  return value;
}

// Checked against the chip here, so a range past its end never reaches the programmer.
std::optional<QString> readRange(const QCommandLineParser& parser, Options& options) {
  QString error;
  const auto offset = numberOf(parser, "offset", error);
  const auto length = numberOf(parser, "length", error);
  if (!error.isEmpty()) return error;
  // Comes before the check of the command, so commands that take no range pass as long as neither
  // option is given.
  if (!offset && !length) return std::nullopt;
  if (options.chip == nullptr) return std::nullopt;  // the missing chip is told instead
  if (!optionsOf(options.command).range)
    return QCoreApplication::translate("pelnovo-cli",
                                       "--offset and --length apply to read, write, verify and "
                                       "program, not to %1.")
        .arg(QLatin1String(commandRow(options.command).name));
  // An absent --length does not equal 0 and passes on; only a typed 0 is refused.
  if (length == std::uint64_t{0})
    return QCoreApplication::translate("pelnovo-cli", "--length must be at least 1.");
  const auto capacity = static_cast<std::uint64_t>(options.chip->capacity);
  const std::uint64_t first = offset.value_or(0);
  // Offsets count from 0: with a capacity of 2048 the last one accepted is 2047. The subtraction
  // in the length check below relies on this bound.
  if (first >= capacity)
    return QCoreApplication::translate(
               "pelnovo-cli", "--offset %1 lies past the end of a %2 (%3 bytes, up to %4).")
        .arg(hex(first), chipName(*options.chip))
        .arg(capacity)
        .arg(hex(capacity - 1));
  // Compared by subtraction, since offset plus a huge length could wrap round and pass. With
  // capacity 2048 and offset 2000, 48 bytes remain: --length 48 fits, 49 is refused.
  if (length && *length > capacity - first)
    return QCoreApplication::translate("pelnovo-cli",
                                       "--offset %1 and --length %2 reach %3, past the end of a %4 "
                                       "(%5 bytes, up to %6).")
        .arg(hex(first), hex(*length), hex(first + *length - 1), chipName(*options.chip))
        .arg(capacity)
        .arg(hex(capacity - 1));
  options.offset = static_cast<std::size_t>(first);
  // Tells a typed --offset 0 from none at all; both store offset 0.
  options.offsetGiven = offset.has_value();
  if (length) options.length = static_cast<std::size_t>(*length);
  return std::nullopt;
}

std::optional<QString> readPasses(const QCommandLineParser& parser, Options& options) {
  QString error;
  const auto passes = numberOf(parser, "passes", error);
  if (!error.isEmpty()) return error;
  if (!passes) return std::nullopt;
  if (!optionsOf(options.command).passes)
    return QCoreApplication::translate("pelnovo-cli", "--passes is for read.");
  // One read has nothing to agree with, so the least is 2.
  if (*passes < 2 || *passes > maxPasses)
    return QCoreApplication::translate("pelnovo-cli", "--passes takes 2 to %1: %2")
        .arg(maxPasses)
        .arg(parser.value("passes"));
  options.passes = static_cast<std::size_t>(*passes);
  return std::nullopt;
}

std::optional<QString> readProgress(const QCommandLineParser& parser, Options& options) {
  if (!parser.isSet("progress")) return std::nullopt;
  if (parser.value("progress") != QLatin1String("json"))
    return QCoreApplication::translate("pelnovo-cli", "--progress takes json: %1")
        .arg(parser.value("progress"));
  options.progressJson = true;
  return std::nullopt;
}

}  // namespace

void addRangeOptions(QCommandLineParser& parser) {
  parser.addOptions({
      {"offset",
       QCoreApplication::translate(
           "pelnovo-cli",
           "Where the range begins: read it alone, or place a raw binary FILE there."),
       "N"},
      {"length",
       QCoreApplication::translate("pelnovo-cli",
                                   "How many bytes from --offset are read, written or verified."),
       "N"},
      {"passes",
       QCoreApplication::translate(
           "pelnovo-cli",
           "read: read each block until N reads in a row agree (at most N + 8 reads)."),
       "N"},
      {"progress",
       QCoreApplication::translate(
           "pelnovo-cli",
           "json: progress as JSON Lines on standard error, for programs that run this one."),
       "json"},
  });
}

std::optional<QString> readRangeOptions(const QCommandLineParser& parser, Options& options) {
  // The list is built before the loop starts, so the three readers run in this order even when the
  // first refuses. The first refusal is returned, and options may by then be partly filled.
  for (const auto& step :
       {readRange(parser, options), readPasses(parser, options), readProgress(parser, options)})
    if (step) return step;
  return std::nullopt;
}

}  // namespace cli
