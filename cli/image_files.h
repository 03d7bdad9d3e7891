// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <span>
#include <variant>

#include "formats/image_formats.h"

namespace cli {

// The image in FILE ("-": standard input), in `format` or else the one its extension names
// (raw binary when none does). Refused, with the reason naming the file, when it cannot be
// read or parsed or reaches past the chip's `capacity`.
[[nodiscard]] std::variant<formats::ImageData, QString> loadImageFile(
    const QString& path, std::optional<formats::Format> format, std::size_t capacity,
    const QString& chipName);

// The chip's bytes as saveImageFile() writes them, or why they cannot be written.
[[nodiscard]] std::variant<QByteArray, QString> imageFileBytes(
    const QString& path, std::optional<formats::Format> format,
    std::span<const std::uint8_t> bytes);

// Saves the chip's bytes atomically ("-": standard output); the reason on failure.
[[nodiscard]] std::optional<QString> saveImageFile(const QString& path,
                                                   std::optional<formats::Format> format,
                                                   std::span<const std::uint8_t> bytes);

}  // namespace cli
