// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

#include "programmer_report.h"

// How the program judges and reads the programmer's answers. Only fixed positions of the
// 65-byte report are read, so nothing an answer holds can reach outside it.
namespace chip {

enum class Verdict {
  answered,        // the answer passed every test of its kind
  noAnswer,        // nothing came back: no device, a failed read, or no answer in time
  badReadAnswer,   // a read answer without its markers
  pageNotWritten,  // a write answer without the code sent or without its markers
  copiesDiffer,    // the two copies of a blank check or checksum record disagree
  badStatus,       // a blank check status that is neither blank nor not blank
};

inline constexpr std::uint8_t blankStatus = 0x55;
inline constexpr std::uint8_t notBlankStatus = 0xAA;

[[nodiscard]] Verdict judgeReadAnswer(const ProgrammerReport& answer, int bytesRead);
[[nodiscard]] Verdict judgeWriteAnswer(const ProgrammerReport& answer, int bytesRead,
                                       std::uint8_t codeSent);
[[nodiscard]] Verdict judgeChecksumAnswer(const ProgrammerReport& answer, int bytesRead);
[[nodiscard]] Verdict judgeBlankCheckAnswer(const ProgrammerReport& answer, int bytesRead);

// The 32 bytes of a read answer, first address first.
[[nodiscard]] std::span<const std::uint8_t> readAnswerData(const ProgrammerReport& answer);

struct BlankCheckRecord {
  std::uint8_t status = 0;
  std::uint16_t address = 0;  // of the first byte found not blank
  std::uint8_t value = 0;     // what that byte holds

  friend bool operator==(const BlankCheckRecord&, const BlankCheckRecord&) = default;
};
[[nodiscard]] BlankCheckRecord decodeBlankCheck(const ProgrammerReport& answer);
// The programmer's 24-bit byte sum of the chip, low byte first in the record.
[[nodiscard]] std::uint32_t decodeChecksum(const ProgrammerReport& answer);

}  // namespace chip
