// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "record_messages.h"

#include "hex_text.h"
#include "operation_texts.h"

namespace chip {

namespace {
// Builds the blank check and checksum messages by joining fixed texts with zero-padded hex
// numbers.
constexpr int byteDigits = 2;
constexpr int addressDigits = 6;
constexpr int checksumDigits = 6;
}  // namespace

std::string blankCheckMessage(const BlankCheckRecord& record) {
  // A blank chip has no offending byte, so value and address are left out.
  if (record.status == blankStatus) return std::string(chipBlankText);
  return std::string(chipNotBlankText) + hexText(record.value, byteDigits) +
         std::string(atAddressText) + hexText(record.address, addressDigits);
}

std::string checksumMessage(std::uint32_t chipChecksum, std::uint32_t imageChecksum) {
  // Six digits fit a 24-bit sum. A wider image sum is printed uncut and compared in full, so it
  // counts as different.
  return std::string(chipChecksumText) + hexText(chipChecksum, checksumDigits) +
         std::string(bufferChecksumText) + hexText(imageChecksum, checksumDigits) +
         std::string(chipChecksum == imageChecksum ? checksumsEqualText : checksumsDifferText);
}

}  // namespace chip
