// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/content_digest.h"

#include <zlib.h>
#include <QCryptographicHash>

namespace files {

QString ContentDigest::crc32Hex() const {
  // Padded with zeros to 8 digits, so 0x1A2B reads 00001A2B.
  return QStringLiteral("%1").arg(crc32, 8, 16, QLatin1Char('0')).toUpper();
}

QString ContentDigest::sha256Hex() const { return QString::fromLatin1(sha256.toHex()); }

ContentDigest contentDigest(std::span<const std::uint8_t> bytes) {
  ContentDigest digest;
  // crc32_z takes a size_t length, where crc32 takes a 32-bit one on common platforms. The inner
  // call gives zlib's starting value, which is also the result for an empty span.
  digest.crc32 =
      static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), bytes.data(), bytes.size()));
  digest.sha256 =
      QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size())),
                               QCryptographicHash::Sha256);
  return digest;
}

}  // namespace files
