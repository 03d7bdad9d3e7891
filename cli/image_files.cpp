#include "image_files.h"

#include <QCoreApplication>

#include "file_access.h"

namespace cli {

namespace {

formats::Format formatFor(const QString& path, std::optional<formats::Format> format) {
  if (format) return *format;
  if (path == QLatin1String("-")) return formats::Format::Binary;
  return formats::formatFromPath(path.toStdString()).value_or(formats::Format::Binary);
}

constexpr std::uint64_t anyAddress = std::uint64_t{1} << 32;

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
  auto parsed = formats::parseImage(formatFor(path, format), content, anyAddress);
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
  if (image.endAddress() > capacity)
    return QCoreApplication::translate("pelnovo-cli",
                                       "%1 reaches address 0x%2, past the end of a %3 (%4 bytes)")
        .arg(path)
        .arg(QString::number(image.endAddress() - 1, 16).toUpper())
        .arg(chipName)
        .arg(capacity);
  return image;
}

std::optional<QString> saveImageFile(const QString& path, std::optional<formats::Format> format,
                                     std::span<const std::uint8_t> bytes) {
  formats::ImageData image;
  image.segments.push_back({0, {bytes.begin(), bytes.end()}});
  const std::string text = formats::serialiseImage(formatFor(path, format), image);
  return writeOutputFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace cli
