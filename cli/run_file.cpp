// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_file.h"

#include "capture_run.h"
#include "chip_names.h"
#include "command_table.h"
#include "file_messages.h"
#include "image_files.h"
#include "image_placement.h"
#include "result_output.h"

namespace cli {

// Loads the image a command takes from FILE, going from the cheapest check to the fullest: the
// placement options, reading, parsing against the chip's capacity, then the serial number's place.
// The first failure ends it as a RunProblem, and past the first line options.chip must be set.
std::variant<RunFile, RunProblem> loadRunFile(const Options& options, CaptureWriter* capture) {
  if (options.file.isEmpty() || savesImage(options.command)) return RunFile{};
  if (const auto refusal = placementProblem(options)) return RunProblem{ExitCode::usage, *refusal};
  auto read = readInputFile(options.file);
  if (auto* error = std::get_if<QString>(&read))
    return RunProblem{ExitCode::fileError, std::move(*error)};
  // A reference into `read`, which therefore has to stay alive and unmoved until the capture below
  // has taken the bytes.
  const QByteArray& content = std::get<QByteArray>(read);
  const auto capacity = static_cast<std::size_t>(options.chip->capacity);
  auto loaded = parseImageFile(options.file, options.format, content, capacity,
                               chipName(*options.chip), placementOf(options));
  if (auto* error = std::get_if<QString>(&loaded))
    return RunProblem{ExitCode::fileError, std::move(*error)};
  RunFile file{std::get<formats::ImageData>(std::move(loaded)), {}};
  if (const auto refusal = stampProblem(options, *file.image))
    return RunProblem{ExitCode::usage, *refusal};
  // Placed after the checks, so a refused file never enters the capture.
  if (capture) captureInput(*capture, options, content);
  if (optionsOf(options.command).writeChoices && !options.quiet)
    file.note = untouchedNote(*file.image, capacity);
  return file;
}

}  // namespace cli
