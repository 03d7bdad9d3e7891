// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include "files/file_failure.h"

// The command line's files on the shared file layer, with its own words for what went wrong.
namespace cli {

// What went wrong with the file called `name`, in the command line's words.
[[nodiscard]] QString notRegularFileText(const QString& name);

[[nodiscard]] QString failureText(const files::FileFailure& failure, const QString& name);

// The whole of a regular file, or standard input for "-"; else the reason, naming the file.
// Anything that is not a regular file (a FIFO, a device, a directory) is refused unread.
[[nodiscard]] std::variant<QByteArray, QString> readInputFile(const QString& path);

// Whether `path` names an existing file that is not a regular one.
[[nodiscard]] bool existsButNotRegular(const QString& path);

// Replaces the file atomically (standard output for "-"); the reason on failure.
[[nodiscard]] std::optional<QString> writeOutputFile(const QString& path, const QByteArray& bytes);

}  // namespace cli
