// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_file_format.h"

#include <span>
#include <string>

#include "formats/image_overlay.h"

namespace view {

namespace {

std::span<const std::uint8_t> unsignedBytes(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

}  // namespace

std::variant<QByteArray, formats::FormatError> bufferWithFile(const QByteArray& buffer,
                                                              const QByteArray& content,
                                                              formats::Format format) {
  if (format == formats::Format::Binary) return content;
  auto parsed = formats::parseImage(format, unsignedBytes(content),
                                    static_cast<std::uint64_t>(buffer.size()));
  if (auto* error = std::get_if<formats::FormatError>(&parsed)) return std::move(*error);
  const formats::Overlay laid =
      formats::overlay(std::get<formats::ImageData>(parsed), unsignedBytes(buffer));
  return QByteArray(reinterpret_cast<const char*>(laid.bytes.data()),
                    static_cast<qsizetype>(laid.bytes.size()));
}

QByteArray fileContentOf(const QByteArray& buffer, formats::Format format,
                         formats::SRecordAddress sRecordAddress) {
  if (format == formats::Format::Binary) return buffer;
  formats::ImageData image;
  if (!buffer.isEmpty()) {
    const auto bytes = unsignedBytes(buffer);
    image.segments.push_back({0, {bytes.begin(), bytes.end()}});
  }
  // The buffer is the whole image, so its own length is a limit it always meets.
  const auto written = formats::serialiseImage(format, image, sRecordAddress,
                                               static_cast<std::uint64_t>(buffer.size()));
  const std::string& text = std::get<std::string>(written);
  return {text.data(), static_cast<qsizetype>(text.size())};
}

}  // namespace view
