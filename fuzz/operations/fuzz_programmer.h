// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "chip/report_channel.h"
#include "support/fuzz_input.h"

// The programmer at the other end of the report channel. Each answer is a well-behaved
// programmer's, a damaged one, an absent one or raw bytes, with any byte count, as the fuzz
// input says. Everything that crosses the channel is written down.
namespace fuzz {

struct Bar {
  bool visible = false;
  int maximum = 100;
  int position = 0;
  std::vector<int> positionsWhileVisible;
};

struct Exchange {
  chip::ProgrammerReport request{};
  chip::ProgrammerReport after{};  // the buffer as the operation gets it back
  int bytesRead = 0;
  std::chrono::milliseconds timeout{};
  bool barVisible = false;
  int barMaximum = 0;
};

class FuzzProgrammer {
 public:
  FuzzProgrammer(FuzzInput& input, std::uint8_t contentSeed, const Bar& bar)
      : input_(input), contentSeed_(contentSeed), bar_(bar) {}

  // A channel that answers nothing when the open failed.
  [[nodiscard]] std::unique_ptr<chip::ReportChannel> open(bool fails);

  int opens = 0;
  int closes = 0;
  std::vector<Exchange> exchanges;

 private:
  class Channel;
  int answer(chip::ProgrammerReport& report);
  void answerWell(chip::ProgrammerReport& report) const;

  FuzzInput& input_;
  std::uint8_t contentSeed_;
  const Bar& bar_;
};

}  // namespace fuzz
