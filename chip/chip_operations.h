// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "answer_timeouts.h"
#include "chip_transfers.h"
#include "images.h"
#include "operation_host.h"
#include "programmer_report.h"

namespace chip {

// The device operations of the "chip" menu. Each one tests that a programmer is held, opens
// it for itself, exchanges one request and one answer at a time, tells the user the outcome
// through the host, and closes the device before it returns. The first failing answer ends an
// operation; so does the window closing, at the next exchange.
class ChipOperations {
 public:
  ChipOperations(ImageStore& images, OperationHost& host, AnswerTimeouts timeouts = {});

  // Read the whole chip into both images, 32 bytes per exchange. True when every block came.
  [[nodiscard]] bool uReadAll();       // two address bytes (24C32 and up)
  [[nodiscard]] bool uReadAllSmall();  // block number in the select byte (24C02-24C16)

  // Write every page of the image (erase: of 0xFF), or with `fast` only the pages that differ
  // from what the chip is known to hold. Each confirmed page updates ChipImage.
  void uWriteBuffer(bool erase, bool fast);
  void uWriteBufferSmall(bool erase, bool fast);
  // Marks the pages of `pageSize` bytes where EditImage and ChipImage differ; every page while
  // the chip's content is not known.
  void MakeDiff(std::size_t pageSize);

  // One exchange each; the command code tells the family.
  void uIsClear(std::uint8_t code);
  void uCompareCS(std::uint8_t code);

 private:
  [[nodiscard]] std::size_t capacity() const;
  [[nodiscard]] std::uint8_t deviceSelect() const;
  [[nodiscard]] bool readAll(std::uint8_t family);
  [[nodiscard]] bool readBlocks(ReportChannel& channel, std::uint8_t family);
  void storeBlock(std::size_t address, std::span<const std::uint8_t> block);
  void writeBuffer(std::uint8_t family, bool erase, bool fast);
  [[nodiscard]] bool sendPages(ReportChannel& channel, std::uint8_t family, bool erase, bool fast);
  [[nodiscard]] std::uint8_t PageDirty(std::size_t page) const;
  [[nodiscard]] ChipTarget target(std::uint8_t family) const;

  ImageStore& images_;
  OperationHost& host_;
  AnswerTimeouts timeouts_;
};

}  // namespace chip
