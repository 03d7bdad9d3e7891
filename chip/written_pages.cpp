// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "written_pages.h"

#include <algorithm>

#include "chip_transfers.h"

namespace chip {

namespace {

// Decides from a read-back whether the pages of a write hold what was sent, without talking to the
// chip itself. knownChip copies the image known beforehand, and judgeReadBack uses that copy to
// tell a page that changed from one that held the sent bytes all along. A single unknown byte is
// enough for knownToHold to answer false.
bool knownToHold(const KnownChip& before, std::span<const std::uint8_t> sent, std::size_t pageBytes,
                 std::size_t page) {
  for (std::size_t address = page * pageBytes; address < (page + 1) * pageBytes; ++address)
    if (before.unknown.test(address)) return false;
  return !pageDiffers(before.bytes, sent, pageBytes, page);
}

// The page must differ: the loop has no end check and would run on past an equal page.
std::size_t firstDifference(std::span<const std::uint8_t> sent,
                            std::span<const std::uint8_t> readBack, std::size_t pageBytes,
                            std::size_t page) {
  std::size_t address = page * pageBytes;
  while (sent[address] == readBack[address]) ++address;
  return address;
}

}  // namespace

KnownChip knownChip(const ImageStore& images) {
  return {{images.ChipImage.begin(), images.ChipImage.end()}, images.chipUnknown};
}

std::optional<WrittenPagesNotHeld> judgeReadBack(std::span<const std::uint8_t> sent,
                                                 std::span<const std::uint8_t> readBack,
                                                 std::span<const std::size_t> pages,
                                                 std::size_t pageBytes, const KnownChip& before) {
  WrittenPagesNotHeld found{.pagesWritten = pages.size()};
  bool anyTook = false;
  for (const std::size_t page : pages) {
    if (!pageDiffers(readBack, sent, pageBytes, page)) {
      // A page already known to hold the sent bytes reads back right even if the write was
      // ignored, so it is no evidence that a write took.
      anyTook = anyTook || !knownToHold(before, sent, pageBytes, page);
      continue;
    }
    // The old count is tested, so only the first failing page in the order of pages sets the
    // address.
    if (found.pagesNotHeld++ == 0)
      found.firstAddress = firstDifference(sent, readBack, pageBytes, page);
  }
  if (found.pagesNotHeld == 0) return std::nullopt;
  found.noPageTook = !anyTook;
  return found;
}

}  // namespace chip
