// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <span>
#include <variant>

#include "formats/image_formats.h"
#include "image_range.h"

namespace cli {

// The format FILE is taken in: `format`, else the one its extension names, else raw binary.
[[nodiscard]] formats::Format imageFormat(const QString& path,
                                          std::optional<formats::Format> format);

// The image in `content`, read from FILE ("-": standard input), in imageFormat(), placed as
// `placement` says. Refused, with the reason naming the file, when it cannot be parsed, holds
// nothing for the range, or reaches past the chip's `capacity`.
[[nodiscard]] std::variant<formats::ImageData, QString> parseImageFile(
    const QString& path, std::optional<formats::Format> format, const QByteArray& content,
    std::size_t capacity, const QString& chipName, const Placement& placement = {});

// The bytes read from the chip at `address` on as saveImageFile() writes them.
[[nodiscard]] QByteArray imageFileBytes(const QString& path, std::optional<formats::Format> format,
                                        std::span<const std::uint8_t> bytes,
                                        std::size_t address = 0);

// Saves bytes read from the chip at `address` on atomically ("-": standard output); HEX and
// S-record files name the chip's addresses. The reason on failure.
[[nodiscard]] std::optional<QString> saveImageFile(const QString& path,
                                                   std::optional<formats::Format> format,
                                                   std::span<const std::uint8_t> bytes,
                                                   std::size_t address = 0);

}  // namespace cli
