// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The digests people compare a chip's content by: CRC-32 (as zlib, srec_cat and most
// programmer tools print it) and SHA-256.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

namespace files {

struct ContentDigest {
  std::uint32_t crc32 = 0;
  QByteArray sha256;  // 32 bytes

  [[nodiscard]] QString crc32Hex() const;   // 8 upper-case digits
  [[nodiscard]] QString sha256Hex() const;  // 64 lower-case digits, as sha256sum prints it
};

[[nodiscard]] ContentDigest contentDigest(std::span<const std::uint8_t> bytes);

}  // namespace files
