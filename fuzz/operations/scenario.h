// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

#include "chip/images.h"
#include "support/fuzz_input.h"

// What a fuzz input sets up around the chip operations: the chip, the images, the view, and
// for each operation what the window does while it runs.
namespace fuzz {

enum class OpKind { read, write, fastWrite, erase, blankCheck, checksum };

struct OperationScript {
  OpKind kind = OpKind::read;
  bool active = true;      // a programmer is held when the command starts
  bool openFails = false;  // the open yields a channel that never answers
  bool yes = true;         // the answer to the write question
  bool unplugWhileAsking = false;
  bool stopWhileAsking = false;  // the user closes the window during the question
  unsigned stopAtEvent = 0;      // the window closes in this event pumping (from 1; 0 never)
  unsigned unplugAtEvent = 0;    // the programmer goes in this event pumping (from 1; 0 never)
};

[[nodiscard]] OperationScript readOperationScript(FuzzInput& input);

// The state every operation of one input works on; the target keeps a real one and the
// model its own.
struct World {
  chip::Image edit{};
  chip::Image chipImage{};
  std::array<std::uint8_t, chip::pageMapEntries> dirty{};
  chip::Image view{};  // what the hex view shows; a write takes its image from here
};

struct Setup {
  unsigned chipIndex = 7;  // into the nine chip types, smallest first
  bool a0 = false;
  bool a1 = false;
  std::uint8_t chipContentSeed = 0;  // what a well-behaved programmer reads back
  World world;
};

[[nodiscard]] Setup readSetup(FuzzInput& input);

// Bytes of a recognisable image: all 0xFF for seed 0.
[[nodiscard]] std::uint8_t patternByte(std::uint8_t seed, std::size_t offset);

}  // namespace fuzz
