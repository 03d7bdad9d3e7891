#pragma once

#include <QFileDevice>
#include <QString>
#include <filesystem>
#include <optional>
#include <system_error>

// How the file operations word a failure: the message with its arguments, and the reason in
// the system's words.
namespace view::failure {

template <typename... Texts>
QString formatted(const char* format, const Texts&... arguments) {
  return QString::asprintf(format, arguments.toUtf8().constData()...);
}

[[nodiscard]] QString fullPath(const QString& fileName);
[[nodiscard]] std::filesystem::path nativePath(const QString& fileName);
[[nodiscard]] QString systemMessage(const std::error_code& error);
// Why the call just made on `device` failed, given errno as it was right after the call.
[[nodiscard]] QString systemReason(int code, const QFileDevice& device);
// Opens the device; the reason in the system's words when it fails.
[[nodiscard]] std::optional<QString> openFailure(QFileDevice& device, QIODevice::OpenMode mode);

}  // namespace view::failure
