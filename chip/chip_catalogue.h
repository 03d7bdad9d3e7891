// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace chip {

inline constexpr std::uint8_t LargeFamily = 0;  // two address bytes
inline constexpr std::uint8_t SmallFamily = 1;  // block number in the device select byte

struct ChipType {
  std::string_view name;  // the part number; the front ends spell it as they show it
  std::int32_t capacity;
  std::uint8_t family;
  std::string_view menuItem;
  // How many select-byte bits (A0 first, then A1) a small chip takes as the high bits of the
  // memory address, so that those pins cannot be wired high.
  std::uint8_t blockBits;
};

// Menu order; the program knows no other chips.
inline constexpr std::array<ChipType, 9> chipCatalogue{{
    {"24C02", 256, SmallFamily, "N24021", 0},
    {"24C04", 512, SmallFamily, "N24041", 1},
    {"24C08", 1024, SmallFamily, "N24081", 2},
    {"24C16", 2048, SmallFamily, "N24161", 3},
    {"24C32", 4096, LargeFamily, "N24321", 0},
    {"24C64", 8192, LargeFamily, "N24641", 0},
    {"24C128", 16384, LargeFamily, "N241281", 0},
    {"24C256", 32768, LargeFamily, "N242561", 0},
    {"24C512", 65536, LargeFamily, "N245121", 0},
}};

inline constexpr std::size_t startChipIndex = 7;  // every run starts on the 24C256

}  // namespace chip
