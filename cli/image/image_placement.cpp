// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image/image_placement.h"

#include <QCoreApplication>

#include "chip/hex_text.h"

#include "image/image_files.h"

namespace cli {

namespace {

// Asks imageFormat(), so an explicit --format wins over the extension, and a name that tells
// nothing counts as raw.
bool raw(const Options& options) {
  return imageFormat(options.file, options.format) == formats::Format::Binary;
}

QString hex(std::uint64_t address) {
  return "0x" + QString::fromStdString(chip::hexText(static_cast<std::uint32_t>(address), 4));
}

}  // namespace

Placement placementOf(const Options& options) {
  return {.offset = options.offset, .length = options.length, .moves = raw(options)};
}

std::optional<QString> placementProblem(const Options& options) {
  // Tests whether --offset was given, not its value: "--offset 0" with a HEX file is refused too.
  if (!options.offsetGiven || raw(options)) return std::nullopt;
  return QCoreApplication::translate("pelnovo-cli",
                                     "%1 carries its own addresses; --offset places raw binary "
                                     "files only (--length alone bounds it from 0x0)")
      .arg(options.file);
}

std::optional<QString> stampProblem(const Options& options, const formats::ImageData& placed) {
  if (!options.serial || (!options.offsetGiven && !options.length)) return std::nullopt;
  const std::uint64_t first = options.offset;
  // Exclusive end. Without a length, the range ends where the placed file does.
  const std::uint64_t end = options.length ? first + *options.length : placed.endAddress();
  // Widened to 64 bits before adding, so an address near the top of 32 bits cannot wrap round and
  // seem to fit.
  const std::uint64_t stampEnd = std::uint64_t{options.serial->address} + options.serial->width;
  // With offset 0x100 and length 0x10 the range ends at 0x110: 4 bytes at 0x10C just fit, at 0x10D
  // they do not. The message shows last addresses, hence the "- 1" there.
  if (options.serial->address >= first && stampEnd <= end) return std::nullopt;
  return QCoreApplication::translate("pelnovo-cli",
                                     "--serial at %1-%2 lies outside the range %3-%4; with "
                                     "--offset or --length nothing outside the range is written")
      .arg(hex(options.serial->address), hex(stampEnd - 1), hex(first), hex(end - 1));
}

}  // namespace cli
