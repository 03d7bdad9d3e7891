// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture_run.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "files/content_digest.h"
#include "image_files.h"
#include "sim_setup.h"

namespace cli {

namespace {

// Every file the command line names: the image, production's state file and log, the
// virtual programmers' chips.
QStringList runFiles(const Options& options) {
  // Options left unset may add empty strings here; NamesWithoutFolders skips those. A new option
  // that names a file has to be added to this list, or its folders stay in the capture.
  QStringList files{options.file, options.serialFile, options.log, options.traceFile};
  for (const SimSetup& sim : options.programmers.sims) files << sim.path;
  return files;
}

}  // namespace

std::variant<std::unique_ptr<CaptureWriter>, QString> startCapture(const Options& options) {
  Capture header;
  header.program =
      QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion();
  // This shortens FILE alone; the writer's constructor shortens the other paths among the
  // arguments.
  header.arguments = replayArguments(options.arguments, options.file);
  if (!options.file.isEmpty()) header.file = QFileInfo(options.file).fileName();
  return CaptureWriter::start(options.traceFile, std::move(header),
                              NamesWithoutFolders(runFiles(options)));
}

void captureInput(CaptureWriter& capture, const Options& options, const QByteArray& content) {
  // The header's input then stays unset, which differs from an empty image.
  if (options.file == QLatin1String("-")) return;
  capture.setInput(content);
}

QString imageDigest(const Options& options, std::span<const std::uint8_t> chip) {
  // The digest covers the bytes encoded for the chosen file name, format and offset, not the raw
  // chip contents. Nothing is read back from disk.
  const QByteArray saved = imageFileBytes(options.file, options.format, chip, options.offset);
  return files::contentDigest({reinterpret_cast<const std::uint8_t*>(saved.constData()),
                               static_cast<std::size_t>(saved.size())})
      .sha256Hex();
}

}  // namespace cli
