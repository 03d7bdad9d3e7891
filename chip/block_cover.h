// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine_results.h"

// Which 32-byte read blocks cover which bytes, worked out here alone: a range, pages and a
// file's bytes all become a mask first.
namespace chip {

// The bytes of [first, end) marked in a mask of `capacity` bytes.
[[nodiscard]] ByteMask rangeMask(std::size_t capacity, std::size_t first, std::size_t end);
// The bytes of the given pages of `pageBytes` marked in a mask of `capacity` bytes.
[[nodiscard]] ByteMask pagesMask(std::span<const std::size_t> pages, std::size_t pageBytes,
                                 std::size_t capacity);
// The blocks holding at least one marked byte, ascending.
[[nodiscard]] std::vector<std::size_t> blocksCovering(const ByteMask& marked);
[[nodiscard]] std::vector<std::size_t> blocksCovering(std::span<const std::size_t> pages,
                                                      std::size_t pageBytes, std::size_t capacity);

}  // namespace chip
