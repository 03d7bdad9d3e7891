// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_files.h"

#include <QCoreApplication>

#include "file_messages.h"

namespace cli {

namespace {

// The format given, else the one the extension names; nothing when raw is only a guess.
std::optional<formats::Format> namedFormat(const QString& path,
                                           std::optional<formats::Format> format) {
  if (format) return format;
  if (path == QLatin1String("-")) return std::nullopt;
  return formats::formatFromPath(path.toStdString());
}

formats::Format formatFor(const QString& path, std::optional<formats::Format> format) {
  return namedFormat(path, format).value_or(formats::Format::Binary);
}

// A text image under a name that says nothing of its format would go to the chip as its text.
std::optional<QString> lookalikeProblem(const QString& path, std::optional<formats::Format> format,
                                        std::span<const std::uint8_t> content) {
  if (namedFormat(path, format)) return std::nullopt;
  const auto lookalike = formats::textFormatLookalike(content);
  if (!lookalike) return std::nullopt;
  if (*lookalike == formats::Format::IntelHex)
    return QCoreApplication::translate("pelnovo-cli",
                                       "%1 looks like Intel HEX; name its format with --format "
                                       "ihex, or --format bin to take it byte for byte")
        .arg(path);
  return QCoreApplication::translate("pelnovo-cli",
                                     "%1 looks like an S-record file; name its format with "
                                     "--format srec, or --format bin to take it byte for byte")
      .arg(path);
}

}  // namespace

std::variant<formats::ImageData, QString> loadImageFile(const QString& path,
                                                        std::optional<formats::Format> format,
                                                        std::size_t capacity,
                                                        const QString& chipName) {
  auto read = readInputFile(path);
  if (const auto* error = std::get_if<QString>(&read)) return *error;
  const QByteArray& bytes = std::get<QByteArray>(read);
  const auto content = std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 static_cast<std::size_t>(bytes.size()));
  if (auto problem = lookalikeProblem(path, format, content)) return *problem;
  auto parsed = formats::parseImage(formatFor(path, format), content, formats::addressSpaceBytes);
  if (const auto* error = std::get_if<formats::FormatError>(&parsed)) {
    const QString reason = QString::fromStdString(error->reason);
    if (error->line == 0)
      return QCoreApplication::translate("pelnovo-cli", "%1: %2").arg(path, reason);
    return QCoreApplication::translate("pelnovo-cli", "%1, line %2: %3")
        .arg(path)
        .arg(error->line)
        .arg(reason);
  }
  formats::ImageData image = std::get<formats::ImageData>(std::move(parsed));
  if (image.byteCount() == 0)
    return QCoreApplication::translate("pelnovo-cli", "%1 holds no data for the chip").arg(path);
  if (image.endAddress() > capacity)
    return QCoreApplication::translate("pelnovo-cli",
                                       "%1 reaches address 0x%2, past the end of a %3 (%4 bytes)")
        .arg(path)
        .arg(QString::number(image.endAddress() - 1, 16).toUpper())
        .arg(chipName)
        .arg(capacity);
  return image;
}

std::variant<QByteArray, QString> imageFileBytes(const QString& path,
                                                 std::optional<formats::Format> format,
                                                 std::span<const std::uint8_t> bytes) {
  formats::ImageData image;
  image.segments.push_back({0, {bytes.begin(), bytes.end()}});
  const auto written = formats::serialiseImage(formatFor(path, format), image,
                                               formats::sRecordAddressFromPath(path.toStdString()));
  if (const auto* error = std::get_if<formats::FormatError>(&written))
    return QCoreApplication::translate("pelnovo-cli", "%1: %2")
        .arg(path, QString::fromStdString(error->reason));
  const std::string& text = std::get<std::string>(written);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QString> saveImageFile(const QString& path, std::optional<formats::Format> format,
                                     std::span<const std::uint8_t> bytes) {
  auto content = imageFileBytes(path, format, bytes);
  if (const auto* error = std::get_if<QString>(&content)) return *error;
  return writeOutputFile(path, std::get<QByteArray>(content));
}

}  // namespace cli
