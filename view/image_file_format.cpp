// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_file_format.h"

#include <algorithm>
#include <span>
#include <string>

#include "formats/byte_run_text.h"

namespace view {

namespace {

// Translates between the document's buffer and a file's content in either direction. Binary
// content passes through unchanged; the other formats go through the parser or the text writer,
// which take the unsigned view made here. That view owns nothing, so the byte array must outlive
// it and stay unmodified meanwhile.
std::span<const std::uint8_t> unsignedBytes(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

}  // namespace

std::variant<QByteArray, formats::FormatError> bufferWithFile(const QByteArray& buffer,
                                                              const QByteArray& content,
                                                              formats::Format format) {
  if (format == formats::Format::Binary) return content;
  // The buffer's size goes along as the limit for addresses, which the copy below relies on to
  // stay within the result.
  auto parsed = formats::parseImage(format, unsignedBytes(content),
                                    static_cast<std::uint64_t>(buffer.size()));
  if (auto* error = std::get_if<formats::FormatError>(&parsed)) return std::move(*error);
  // Segments are written into a copy: the caller's buffer stays as it was, and bytes between
  // segments keep their value.
  QByteArray result = buffer;
  for (const formats::Segment& segment : std::get<formats::ImageData>(parsed).segments)
    std::ranges::copy(segment.bytes, result.begin() + segment.address);
  return result;
}

QByteArray fileContentOf(const QByteArray& buffer, formats::Format format,
                         formats::SRecordAddress sRecordAddress) {
  if (format == formats::Format::Binary) return buffer;
  const std::string text = formats::byteRunText(format, unsignedBytes(buffer), 0, sRecordAddress);
  return {text.data(), static_cast<qsizetype>(text.size())};
}

}  // namespace view
