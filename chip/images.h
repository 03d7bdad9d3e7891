// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>

#include "chip_catalogue.h"

namespace chip {

inline constexpr std::size_t imageBytes = 65536;
inline constexpr std::size_t pageMapEntries =
    2048;                                          // one entry per 32-byte page of the largest chip
inline constexpr std::uint8_t clearedByte = 0xFF;  // what an erased EEPROM cell reads

using Image = std::array<std::uint8_t, imageBytes>;

// What every chip and file command works on. The program keeps exactly one of these in static
// storage (programImages), so no image is ever allocated or resized while it runs.
struct ImageStore {
  Image EditImage{};  // what the user sees, edits, writes and saves
  Image ChipImage{};  // what the program knows the chip holds
  std::array<std::uint8_t, pageMapEntries> PageDirtyMap{};
  std::int32_t ChipCapacity = chipCatalogue[startChipIndex].capacity;
  std::uint8_t ChipFamily = chipCatalogue[startChipIndex].family;
  // The bytes of ChipImage that say nothing of the chip: all of them once the pins address
  // another chip, and the pages a write sent until a read-back shows what they hold. A fast
  // write sends every page holding such a byte.
  std::bitset<imageBytes> chipUnknown;

  [[nodiscard]] std::span<std::uint8_t> editInUse() {
    return std::span(EditImage).first(static_cast<std::size_t>(ChipCapacity));
  }
  [[nodiscard]] std::span<const std::uint8_t> editInUse() const {
    return std::span(EditImage).first(static_cast<std::size_t>(ChipCapacity));
  }
};

ImageStore& programImages();

// What a chip type selection does to the images: both cleared, no page marked, and the new
// chip taken to be blank.
void clearAllImages(ImageStore& store);

// After a pin option changed: ChipImage describes the chip at the old address.
void forgetChipImage(ImageStore& store);
// The bytes of ChipImage from `address` on: now what the chip was seen to hold, or unknown.
void learnChipBytes(ImageStore& store, std::size_t address, std::span<const std::uint8_t> bytes);
void forgetChipBytes(ImageStore& store, std::size_t address, std::size_t count);

void clearEditImage(ImageStore& store);

}  // namespace chip
