// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

namespace chip {

// The stages an operation goes through, as a front end shows them.
enum class Phase : std::uint8_t { read, write, verify, blankCheck, checksum };

// How far an operation has come, told as it goes, on the operation's own thread. The window's
// bar and the command line's console both take it.
class Progress {
 public:
  virtual ~Progress() = default;
  // A phase starts that moves `totalBytes` (0: one exchange whose length nobody knows).
  virtual void begin(Phase phase, std::size_t totalBytes) = 0;
  // `bytes` more of the phase are done.
  virtual void advance(std::size_t bytes) = 0;
  // Back to nothing done, the indicator still shown.
  virtual void rewind() {}
  // The operation is over, done or not: no indicator any more.
  virtual void end() {}
  // True once the user has asked to stop: the operation ends at its next exchange.
  [[nodiscard]] virtual bool stopRequested() const { return false; }
};

// The bytes of one step of a phase as the window counts them: a block for reads, a page of the
// family for writes, the whole phase for the single exchange of a blank check or a checksum.
[[nodiscard]] std::size_t stepBytes(Phase phase, std::uint8_t family);

// A phase counted as the window's bar shows it: in steps, standing at the step last done.
class StepCount {
 public:
  // The steps of the phase: the bar's maximum.
  [[nodiscard]] int begin(Phase phase, std::size_t totalBytes, std::uint8_t family);
  // The bar's position once `bytes` more are done.
  [[nodiscard]] int advance(std::size_t bytes);
  void rewind() { done_ = 0; }

 private:
  std::size_t step_ = 1;
  std::size_t done_ = 0;
};

// For callers that show nothing.
class NoProgress final : public Progress {
 public:
  void begin(Phase, std::size_t) override {}
  void advance(std::size_t) override {}
};

}  // namespace chip
