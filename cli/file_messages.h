#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

namespace cli {

// At most this many bytes are read from any file: an image in text form of the largest chip
// is far smaller, and a wrong path (a device, an endless stream) must not fill memory.
inline constexpr qint64 inputLimitBytes = 16 * 1024 * 1024;

// The whole of a regular file, or standard input for "-"; else the reason, naming the file.
// Anything that is not a regular file (a FIFO, a device, a directory) is refused before a
// byte is read.
[[nodiscard]] std::variant<QByteArray, QString> readInputFile(const QString& path);

// Whether `path` names an existing file that is not a regular one.
[[nodiscard]] bool existsButNotRegular(const QString& path);

// Replaces the file atomically (standard output for "-"); the reason on failure.
[[nodiscard]] std::optional<QString> writeOutputFile(const QString& path, const QByteArray& bytes);

}  // namespace cli
