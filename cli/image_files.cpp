// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_files.h"

#include <QCoreApplication>

#include "file_messages.h"
#include "formats/byte_run_text.h"

namespace cli {

namespace {

// The format given, else the one the extension names; nothing when raw is only a guess.
std::optional<formats::Format> namedFormat(const QString& path,
                                           std::optional<formats::Format> format) {
  // An explicit format wins even for "-", which has no extension to go by.
  if (format) return format;
  if (path == QLatin1String("-")) return std::nullopt;
  return formats::formatFromPath(path.toStdString());
}

// A text image under a name that says nothing of its format would go to the chip as its text.
std::optional<QString> lookalikeProblem(const QString& path, std::optional<formats::Format> format,
                                        std::span<const std::uint8_t> content) {
  // A format named by option or extension ends the check, which is why --format bin lets a text
  // file through byte for byte.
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

// Gives digits only, without prefix or padding, so 256 becomes "100"; the messages supply the
// "0x".
QString hexAddress(std::uint64_t address) { return QString::number(address, 16).toUpper(); }

}  // namespace

// The fallback to raw is applied here and not in namedFormat(), so that lookalikeProblem() can
// still tell a guess from a choice.
formats::Format imageFormat(const QString& path, std::optional<formats::Format> format) {
  return namedFormat(path, format).value_or(formats::Format::Binary);
}

// The order of checks matters: lookalikes are caught before parsing, an empty file before the
// range is cut, and the chip's capacity is compared last, with what is left after placement.
std::variant<formats::ImageData, QString> parseImageFile(
    const QString& path, std::optional<formats::Format> format, const QByteArray& bytes,
    std::size_t capacity, const QString& chipName, const Placement& placement) {
  // A view of the caller's bytes, not a copy.
  const auto content = std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 static_cast<std::size_t>(bytes.size()));
  if (auto problem = lookalikeProblem(path, format, content)) return *problem;
  // Parsed against the whole address space, not the chip's capacity, so a file with data past the
  // chip's end is still accepted when the length cuts that data off.
  auto parsed = formats::parseImage(imageFormat(path, format), content, formats::addressSpaceBytes);
  if (const auto* error = std::get_if<formats::FormatError>(&parsed)) {
    const QString reason = QString::fromStdString(error->reason);
    if (error->line == 0)
      return QCoreApplication::translate("pelnovo-cli", "%1: %2").arg(path, reason);
    return QCoreApplication::translate("pelnovo-cli", "%1, line %2: %3")
        .arg(path)
        .arg(error->line)
        .arg(reason);
  }
  const formats::ImageData& whole = std::get<formats::ImageData>(parsed);
  if (whole.byteCount() == 0)
    return QCoreApplication::translate("pelnovo-cli", "%1 holds no data for the chip").arg(path);
  formats::ImageData image = placeImage(whole, placement);
  // The file did hold data, but none inside the range. The message gives the last address, not the
  // end: offset 0x100 with length 0x10 reads 0x100 to 0x10F.
  if (image.byteCount() == 0)
    return QCoreApplication::translate("pelnovo-cli", "%1 holds no data from 0x%2 to 0x%3")
        .arg(path, hexAddress(placement.offset),
             hexAddress(placement.offset + placement.length.value_or(1) - 1));
  // The same limit as the next check, but a moved raw file gets a message naming the offset, since
  // that helped to push it past the end.
  if (placement.moves && placement.offset > 0 && image.endAddress() > capacity)
    return QCoreApplication::translate(
               "pelnovo-cli",
               "%1 placed at 0x%2 reaches address 0x%3, past the end of a %4 (%5 bytes)")
        .arg(path, hexAddress(placement.offset), hexAddress(image.endAddress() - 1), chipName)
        .arg(capacity);
  // endAddress() is one past the last byte, so an image ending exactly at the capacity fits: with
  // 0x8000 bytes, the last address allowed is 0x7FFF.
  if (image.endAddress() > capacity)
    return QCoreApplication::translate("pelnovo-cli",
                                       "%1 reaches address 0x%2, past the end of a %3 (%4 bytes)")
        .arg(path)
        .arg(hexAddress(image.endAddress() - 1))
        .arg(chipName)
        .arg(capacity);
  return image;
}

// Takes the format by the same rule as reading, so a file saved under a name is read back in that
// format. The path also settles the S-record address form.
QByteArray imageFileBytes(const QString& path, std::optional<formats::Format> format,
                          std::span<const std::uint8_t> bytes, std::size_t address) {
  const std::string text =
      formats::byteRunText(imageFormat(path, format), bytes, static_cast<std::uint32_t>(address),
                           formats::sRecordAddressFromPath(path.toStdString()));
  // The size is passed along because raw data may contain zero bytes, which would otherwise end
  // the text early. The bytes are copied, as the string dies on return.
  return {text.data(), static_cast<qsizetype>(text.size())};
}

// Conversion finishes in memory before writeOutputFile() touches the target.
std::optional<QString> saveImageFile(const QString& path, std::optional<formats::Format> format,
                                     std::span<const std::uint8_t> bytes, std::size_t address) {
  return writeOutputFile(path, imageFileBytes(path, format, bytes, address));
}

}  // namespace cli
