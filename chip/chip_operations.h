// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "answer_timeouts.h"
#include "chip_transfers.h"
#include "engine_results.h"
#include "images.h"
#include "operation_host.h"
#include "programmer_report.h"

namespace chip {

// Whether a write, fast write or erase reads back the pages it sent before it counts as done.
// Without the read-back a page counts as held once the programmer has answered its write,
// which it also does for a chip whose write-protect pin is high.
enum class WriteCheck { answersOnly, readBack };

// The device operations of the "chip" menu. Each one tests that a programmer is held, opens
// it for itself, exchanges one request and one answer at a time, tells the user the outcome
// through the host, and closes the device before it returns. The first failing answer ends an
// operation; so does the window closing, at the next exchange.
class ChipOperations {
 public:
  ChipOperations(ImageStore& images, OperationHost& host, AnswerTimeouts timeouts = {},
                 WriteCheck writeCheck = WriteCheck::readBack);

  // Read the whole chip into both images, 32 bytes per exchange. True when every block came.
  [[nodiscard]] bool uReadAll();       // two address bytes (24C32 and up)
  [[nodiscard]] bool uReadAllSmall();  // block number in the select byte (24C02-24C16)

  // Write every page of the image (erase: of 0xFF), or with `fast` only the pages that differ
  // from what the chip is known to hold or that it is not known to hold. With the read-back,
  // the pages sent are read again once all are answered: ChipImage takes what they hold, and
  // the user is told when one does not hold what was sent; until then they are unknown.
  void uWriteBuffer(bool erase, bool fast);
  void uWriteBufferSmall(bool erase, bool fast);
  // Marks the pages of `pageSize` bytes where EditImage and ChipImage differ, and those holding
  // a byte ChipImage does not know.
  void MakeDiff(std::size_t pageSize);

  // One exchange each; the command code tells the family.
  void uIsClear(std::uint8_t code);
  void uCompareCS(std::uint8_t code);

  // Reads the whole chip and compares it with EditImage, changing neither image; a byte only
  // differs when two reads agree on it. The addresses that differ, ascending; none when an
  // exchange failed (the user has been told) or no programmer is held.
  [[nodiscard]] std::optional<std::vector<std::size_t>> uCompareChip();

 private:
  [[nodiscard]] std::size_t capacity() const;
  [[nodiscard]] std::uint8_t deviceSelect() const;
  [[nodiscard]] bool readAll(std::uint8_t family);
  [[nodiscard]] bool readBlocks(ReportChannel& channel, std::uint8_t family);
  void storeBlock(std::size_t address, std::span<const std::uint8_t> block);
  void writeBuffer(std::uint8_t family, bool erase, bool fast);
  [[nodiscard]] std::vector<std::size_t> pagesToSend(std::uint8_t family, bool erase, bool fast);
  [[nodiscard]] bool sendPages(ReportChannel& channel, std::uint8_t family,
                               std::span<const std::uint8_t> image,
                               std::span<const std::size_t> pages);
  [[nodiscard]] std::vector<std::size_t> knownPages(std::uint8_t family) const;
  [[nodiscard]] bool holdsWhatWasSent(ReportChannel& channel, std::uint8_t family,
                                      std::span<const std::uint8_t> image,
                                      std::span<const std::size_t> pages,
                                      std::span<const std::size_t> known);
  void tellFailure(const EngineFailure& failure);
  [[nodiscard]] std::uint8_t PageDirty(std::size_t page) const;
  [[nodiscard]] ChipTarget target(std::uint8_t family) const;

  ImageStore& images_;
  OperationHost& host_;
  AnswerTimeouts timeouts_;
  WriteCheck writeCheck_;
};

}  // namespace chip
