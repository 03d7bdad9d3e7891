// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "block_cover.h"

#include <algorithm>

#include "report_protocol.h"

namespace chip {

// Turns ranges and page lists into byte masks, then walks a mask to find the read blocks it
// touches. Both mask builders clip at the capacity, so whatever lies past the chip's end marks
// nothing. The page form of blocksCovering only builds a mask and leaves the search to the mask
// form.
ByteMask rangeMask(std::size_t capacity, std::size_t first, std::size_t end) {
  ByteMask marked(capacity);
  std::fill(marked.begin() + static_cast<std::ptrdiff_t>(std::min(first, capacity)),
            marked.begin() + static_cast<std::ptrdiff_t>(std::min(end, capacity)), true);
  return marked;
}

ByteMask pagesMask(std::span<const std::size_t> pages, std::size_t pageBytes,
                   std::size_t capacity) {
  ByteMask marked(capacity);
  for (const std::size_t page : pages)
    for (std::size_t address = page * pageBytes;
         address < (page + 1) * pageBytes && address < capacity; ++address)
      marked[address] = true;
  return marked;
}

std::vector<std::size_t> blocksCovering(const ByteMask& marked) {
  std::vector<std::size_t> blocks;
  // Addresses ascend, so comparing with the last block pushed keeps each block once: with bytes
  // 30, 31 and 40 marked, 30 pushes block 0, 31 adds nothing and 40 pushes block 1.
  for (std::size_t address = 0; address < marked.size(); ++address)
    if (const std::size_t block = address / blockBytes;
        marked[address] && (blocks.empty() || blocks.back() < block))
      blocks.push_back(block);
  return blocks;
}

std::vector<std::size_t> blocksCovering(std::span<const std::size_t> pages, std::size_t pageBytes,
                                        std::size_t capacity) {
  return blocksCovering(pagesMask(pages, pageBytes, capacity));
}

}  // namespace chip
