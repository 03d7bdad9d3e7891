// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "chip/operation_host.h"
#include "operations/fuzz_programmer.h"
#include "operations/scenario.h"

// What each chip operation must do, worked out from the protocol's rules and not from the
// operations' code: the requests byte for byte, the images, what the user is told, the bar.
namespace fuzz {

struct Expected {
  bool readResult = false;
  int opens = 0;
  std::size_t exchanges = 0;
  bool wholeChipTimeout = false;  // the blank check and checksum wait longer
  std::vector<chip::Question> questions;
  std::vector<chip::OperationReport> reports;
  int barMaximum = -1;  // -1: the bar is never shown
  std::vector<int> positions;
  unsigned events = 0;
  int fills = 0;
  int pulls = 0;
  std::string mismatch;  // the first request that is not the one expected
};

class OperationModel {
 public:
  explicit OperationModel(const Setup& setup);

  // Runs one operation on the model's world, taking the programmer's answers from what the
  // real operation was given.
  Expected run(const OperationScript& script, std::span<const Exchange> exchanges);

  World world;

 private:
  struct Run;
  void read(Run& run);
  void write(Run& run, bool erase, bool fast);
  bool sendPage(Run& run, std::size_t page, bool erase);
  void markDirtyPages();
  void wholeChip(Run& run, bool blankCheck);
  [[nodiscard]] bool exchange(Run& run);
  void setAddressed(Run& run, std::uint8_t code, unsigned address) const;

  std::size_t capacity_;
  bool small_;
  std::uint8_t select_;
};

}  // namespace fuzz
