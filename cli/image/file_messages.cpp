// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image/file_messages.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>

#include "files/file_failure.h"
#include "files/file_reading.h"
#include "files/file_saving.h"
#include "files/file_system.h"
#include "output/terminal.h"

namespace cli {

QString notRegularFileText(const QString& name) {
  return QCoreApplication::translate("pelnovo-cli", "%1: not a regular file").arg(name);
}

// Two steps have wording of their own; every other step is described by the system's text for its
// error number.
QString failureText(const files::FileFailure& failure, const QString& name) {
  switch (failure.step) {
    case files::FileStep::notARegularFile:
      return notRegularFileText(name);
    case files::FileStep::tooLarge:
      return QCoreApplication::translate("pelnovo-cli", "%1: larger than any image").arg(name);
    default:
      // A file that yields less than its size has no error number of its own.
      return QCoreApplication::translate("pelnovo-cli", "%1: %2")
          .arg(name, files::systemText(failure.code != 0 ? failure.code : EIO));
  }
}

namespace {
// Descriptor 0 is standard input by convention, on POSIX systems and in the Windows C runtime
// alike.
constexpr int standardInput = 0;
}  // namespace

// Both branches end with the same variant, either content or a FileFailure. The failure is turned
// into text here, where the name to show is known: the path, or "standard input" in place of "-".
std::variant<QByteArray, QString> readInputFile(const QString& path) {
  if (path == QLatin1String("-")) {
    rawStandardStreams();
    // By its descriptor: Qt on Windows reads a stream that has met its end as a read error.
    QFile file;
    if (!file.open(standardInput, QIODevice::ReadOnly))
      return QCoreApplication::translate("pelnovo-cli", "standard input: cannot read");
    auto content = files::readContent(file, 0, files::largestFileBytes);
    if (const auto* failure = std::get_if<files::FileFailure>(&content))
      return failureText(*failure, QCoreApplication::translate("pelnovo-cli", "standard input"));
    // The failure case has already returned, so the variant must hold the bytes; moving them out
    // avoids copying a whole file.
    return std::get<QByteArray>(std::move(content));
  }
  auto content = files::readWholeFile(path);
  if (const auto* failure = std::get_if<files::FileFailure>(&content))
    return failureText(*failure, path);
  return std::get<QByteArray>(std::move(content));
}

// When kindOf() gives no kind the answer is false, so a path not yet there does not count as an
// obstacle to writing.
bool existsButNotRegular(const QString& path) {
  const auto kind = files::system::kindOf(path);
  return kind && *kind != files::NodeKind::regular;
}

std::optional<QString> writeOutputFile(const QString& path, const QByteArray& bytes) {
  if (path == QLatin1String("-")) {
    rawStandardStreams();
    QFile out;
    // The flush is part of the test because write() may only fill a buffer; an error such as a
    // full disk can show up no earlier than that.
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
      return QCoreApplication::translate("pelnovo-cli", "standard output: cannot write");
    return std::nullopt;
  }
  // saveFile() returns a value only on failure, so an empty result falls through to success.
  if (const auto failure = files::saveFile(path, bytes, files::Backup::none))
    return failureText(*failure, path);
  return std::nullopt;
}

}  // namespace cli
