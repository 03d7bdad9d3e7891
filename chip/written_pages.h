// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "images.h"
#include "operation_host.h"

namespace chip {

// What the program knew the chip to hold before a write: ChipImage and its unknown bytes.
struct KnownChip {
  std::vector<std::uint8_t> bytes;
  std::bitset<imageBytes> unknown;
};
[[nodiscard]] KnownChip knownChip(const ImageStore& images);

// Judges what the pages a write sent read back as. `sent` and `readBack` are chip images,
// `readBack` holding the read bytes of every page in `pages`. None when each of those pages
// holds what was sent. A page took when it reads back as sent and was not known to hold that
// before: when none did, the chip most likely ignored every write.
[[nodiscard]] std::optional<WrittenPagesNotHeld> judgeReadBack(
    std::span<const std::uint8_t> sent, std::span<const std::uint8_t> readBack,
    std::span<const std::size_t> pages, std::size_t pageBytes, const KnownChip& before);

}  // namespace chip
