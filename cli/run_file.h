// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "capture_writer.h"
#include "exit_codes.h"
#include "formats/image_formats.h"
#include "options.h"

namespace cli {

// The image a command takes from FILE, and what the user should know of it before the run.
struct RunFile {
  std::optional<formats::ImageData> image;  // none when the command takes no FILE in
  QString note;                             // a write that leaves part of the chip untouched
};

// FILE read, parsed, placed and checked against the chip and the serial number's place; a
// capture keeps its bytes. Or why the run stops before any programmer is touched.
[[nodiscard]] std::variant<RunFile, RunProblem> loadRunFile(const Options& options,
                                                            CaptureWriter* capture);

}  // namespace cli
