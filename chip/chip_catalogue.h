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
  std::string_view caption;
  std::int32_t capacity;
  std::uint8_t family;
  std::string_view menuItem;
  // How many select-byte bits (A0 first, then A1) a small chip takes as the high bits of the
  // memory address, so that those pins cannot be wired high.
  std::uint8_t blockBits;
};

// Menu order; the program knows no other chips.
inline constexpr std::array<ChipType, 9> chipCatalogue{{
    {"24С02", 256, SmallFamily, "N24021", 0},
    {"24С04", 512, SmallFamily, "N24041", 1},
    {"24С08", 1024, SmallFamily, "N24081", 2},
    {"24С16", 2048, SmallFamily, "N24161", 3},
    {"24С32", 4096, LargeFamily, "N24321", 0},
    {"24С64", 8192, LargeFamily, "N24641", 0},
    {"24С128", 16384, LargeFamily, "N241281", 0},
    {"24С256", 32768, LargeFamily, "N242561", 0},
    {"24С512", 65536, LargeFamily, "N245121", 0},
}};

inline constexpr std::size_t startChipIndex = 7;  // every run starts on the 24C256

}  // namespace chip
