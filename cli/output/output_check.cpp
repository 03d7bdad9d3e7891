// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "output/output_check.h"

#include <QCoreApplication>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "output/terminal.h"

namespace cli {

namespace {

// Whether the stream lost a write, now or earlier (the error flag stays set).
bool failed(std::FILE* stream, int& error) {
  errno = 0;
  const bool flushed = std::fflush(stream) == 0;
  error = errno;
  return !flushed || std::ferror(stream) != 0;
}

}  // namespace

ExitCode checkedOutput(ExitCode code) {
  int error = 0;
  if (failed(stdout, error)) {
    const QString reason = error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                      : QCoreApplication::translate("pelnovo-cli", "write error");
    writeText(
        stderr,
        QCoreApplication::translate("pelnovo-cli", "pelnovo-cli: standard output: %1").arg(reason) +
            '\n');
    code = worst(code, ExitCode::fileError);
  }
  if (failed(stderr, error)) code = worst(code, ExitCode::fileError);
  return code;
}

}  // namespace cli
