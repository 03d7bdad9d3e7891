// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "read_result.h"

#include <QCoreApplication>

#include "capture_run.h"
#include "file_messages.h"
#include "image_files.h"

namespace cli {

namespace {

// Answers edited in a capture replay without a differing request: the image they give must
// still be the one the recorded run saved.
void checkReplayedRead(const Options& options, const ReplayRig* replay, JobResult& result) {
  if (!replay || replay->readSha256().isEmpty() || result.code != ExitCode::success) return;
  const QString digest = imageDigest(options, result.chipBytes);
  if (digest == replay->readSha256()) return;
  result.code = ExitCode::deviceError;
  result.error = QCoreApplication::translate(
                     "pelnovo-cli", "the image read has SHA-256 %1; the capture recorded %2")
                     .arg(digest, replay->readSha256());
}

void saveReadImage(const Options& options, JobResult& result) {
  if (result.code != ExitCode::success) return;
  if (const auto error =
          saveImageFile(options.file, options.format, result.chipBytes, options.offset)) {
    result.code = ExitCode::fileError;
    result.error = *error;
  }
}

}  // namespace

std::optional<RunProblem> readFileProblem(const Options& options) {
  if (options.file == QLatin1String("-") || !existsButNotRegular(options.file)) return std::nullopt;
  return RunProblem{ExitCode::fileError, notRegularFileText(options.file)};
}

void finishRead(const Options& options, const ReplayRig* replay, JobResult& result) {
  checkReplayedRead(options, replay, result);
  saveReadImage(options, result);
}

}  // namespace cli
