// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chip/chip_catalogue.h"
#include "sim/virtual_programmer.h"

// The fault matrix: which cells there are, and how each one must end.
namespace matrix {

using Bytes = std::vector<std::uint8_t>;

enum class Command { read, write, fastWrite, erase, blankCheck, checksum };

// How the faults are set up in every cell.
inline constexpr std::size_t flippedRecordByte = 5;  // DifferingCopies flips answer byte 15
inline constexpr std::uint8_t badStatus = 0x00;      // BadStatus writes it to bytes 1 and 11
inline constexpr std::size_t shortAnswerBytes = 3;   // the code and both markers

struct Cell {
  std::size_t catalogueIndex = 0;
  Command command = Command::read;
  std::size_t exchange = 0;  // counted from the command's first request
  sim::FaultKind fault = sim::FaultKind::NoAnswer;

  [[nodiscard]] const chip::ChipType& type() const {
    return chip::chipCatalogue.at(catalogueIndex);
  }
};

// Every exchange of a 24С02, and the first, middle and last of a 24С256, under every fault.
[[nodiscard]] std::vector<Cell> cells();
[[nodiscard]] std::string name(const Cell& cell);
[[nodiscard]] std::string_view commandItem(Command command);

// What the chip holds, and what the view holds when the command starts: every byte differs.
struct Contents {
  Bytes chip;
  Bytes edit;
};
[[nodiscard]] Contents contentsFor(const chip::ChipType& type);

struct Outcome {
  std::string message;  // empty: none
  std::size_t requests = 0;
  Bytes editImage;  // and the view
  Bytes chipImage;
  Bytes chip;
  bool saveOffered = false;
};
[[nodiscard]] Outcome expect(const Cell& cell, const Contents& contents);

}  // namespace matrix
