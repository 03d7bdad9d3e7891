// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "chip_catalogue.h"
#include "images.h"
#include "programmer_answers.h"
#include "report_channel.h"

// The exchanges both front ends run, returning what happened as values. Each call keeps one
// report for all of its requests, as the programmer's protocol expects, and stops at the first
// answer that fails its test.
namespace chip {

// The chip an operation addresses: its family, the bytes in use and its select byte (pins set).
struct ChipTarget {
  std::uint8_t family = LargeFamily;
  std::size_t capacity = 0;
  std::uint8_t deviceSelect = 0xA0;
};

// The exchange that ended a transfer: its place in the transfer (from 0), the address it named
// and the verdict on its answer.
struct TransferFailure {
  std::size_t exchange = 0;
  std::size_t address = 0;
  Verdict verdict = Verdict::noAnswer;
};

struct TransferResult {
  std::size_t answered = 0;  // exchanges whose answer passed its test
  std::optional<TransferFailure> failure;
  // The first block or page index past the chip (or past the image given): the whole transfer
  // is refused before its first exchange, since a plan naming such an index is wrong.
  std::optional<std::size_t> outOfRange;
  bool stopped = false;  // the caller's sink asked to stop
  [[nodiscard]] bool complete() const { return !failure && !outOfRange && !stopped; }
};

// Called after each answered read with the block's address and bytes; false stops the read.
using BlockSink = std::function<bool(std::size_t address, std::span<const std::uint8_t> block)>;
// Called after each confirmed page with its index and the bytes sent; false stops the write.
using PageSink = std::function<bool(std::size_t page, std::span<const std::uint8_t> bytes)>;

[[nodiscard]] std::size_t blockCount(const ChipTarget& target);
[[nodiscard]] std::size_t pageCount(const ChipTarget& target);
// Every index from 0 to count - 1.
[[nodiscard]] std::vector<std::size_t> allIndices(std::size_t count);

// Reads the named 32-byte blocks in the order given; nothing when one lies past the chip.
[[nodiscard]] TransferResult readBlocks(ReportChannel& channel, const ChipTarget& target,
                                        std::span<const std::size_t> blocks,
                                        std::chrono::milliseconds answerTimeout,
                                        const BlockSink& sink);
// Writes the named pages of `image` in the order given; nothing when one lies past the chip
// or past the image.
[[nodiscard]] TransferResult writePages(ReportChannel& channel, const ChipTarget& target,
                                        std::span<const std::uint8_t> image,
                                        std::span<const std::size_t> pages,
                                        std::chrono::milliseconds answerTimeout,
                                        const PageSink& sink);

struct BlankCheckResult {
  Verdict verdict = Verdict::noAnswer;
  BlankCheckRecord record;  // only with `answered`
};
struct ChecksumResult {
  Verdict verdict = Verdict::noAnswer;
  std::uint32_t checksum = 0;  // only with `answered`
};

// One exchange each, with the request code given (the family's, or the caller's own).
[[nodiscard]] BlankCheckResult blankCheck(ReportChannel& channel, std::uint8_t code,
                                          std::uint8_t deviceSelect, std::int32_t capacity,
                                          std::chrono::milliseconds answerTimeout);
[[nodiscard]] ChecksumResult chipChecksum(ReportChannel& channel, std::uint8_t code,
                                          std::uint8_t deviceSelect, std::int32_t capacity,
                                          std::chrono::milliseconds answerTimeout);

// Whether page `page` of `pageBytes` differs between the two images; both cover it.
[[nodiscard]] bool pageDiffers(std::span<const std::uint8_t> current,
                               std::span<const std::uint8_t> wanted, std::size_t pageBytes,
                               std::size_t page);

// The pages of `pageBytes` where the two images differ, ascending: what a write that sends only
// changes sends. Both images cover the same bytes.
[[nodiscard]] std::vector<std::size_t> differingPages(std::span<const std::uint8_t> current,
                                                      std::span<const std::uint8_t> wanted,
                                                      std::size_t pageBytes);

// An image of 0xFF, what an erase writes.
[[nodiscard]] const Image& erasedImage();

}  // namespace chip
