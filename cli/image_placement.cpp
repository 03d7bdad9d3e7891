// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_placement.h"

#include <QCoreApplication>

#include "image_files.h"

namespace cli {

namespace {

// Decided by imageFormat(), so standard input without --format counts as raw.
bool raw(const Options& options) {
  return imageFormat(options.file, options.format) == formats::Format::Binary;
}

}  // namespace

// Only raw files move: for the others the offset merely marks where the range begins.
Placement placementOf(const Options& options) {
  return {.offset = options.offset, .length = options.length, .moves = raw(options)};
}

std::optional<QString> placementProblem(const Options& options) {
  // An offset of 0 moves nothing, so it is accepted for every format; any other needs a raw file.
  if (options.offset == 0 || raw(options)) return std::nullopt;
  return QCoreApplication::translate("pelnovo-cli",
                                     "%1 carries its own addresses; --offset places raw binary "
                                     "files only (--length alone bounds it from 0x0)")
      .arg(options.file);
}

}  // namespace cli
