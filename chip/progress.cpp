// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress.h"

#include "report_protocol.h"

namespace chip {

// Turns byte counts into progress steps. StepCount::begin must come before advance, since it sets
// the step size and clears the running total.
std::size_t stepBytes(Phase phase, std::uint8_t family) {
  switch (phase) {
    case Phase::read:
    case Phase::verify:
      return blockBytes;
    case Phase::write:
      return pageBytes(family);
    case Phase::blankCheck:
    case Phase::checksum:
      break;
  }
  return 1;
}

int StepCount::begin(Phase phase, std::size_t totalBytes, std::uint8_t family) {
  step_ = stepBytes(phase, family);
  done_ = 0;
  return static_cast<int>(totalBytes / step_);
}

int StepCount::advance(std::size_t bytes) {
  done_ += bytes;
  // With 32-byte steps, 32 bytes give position 0 and 96 give 2. The test keeps the unsigned
  // subtraction from wrapping.
  return done_ < step_ ? 0 : static_cast<int>(done_ / step_ - 1);
}

}  // namespace chip
