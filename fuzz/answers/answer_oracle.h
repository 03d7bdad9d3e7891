// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "chip/operation_host.h"
#include "chip/programmer_report.h"

// What the programmer's answers must be judged to be, worked out from the report layout on
// its own, so that the target does not check the judging code against itself.
namespace fuzz {

enum class AnswerKind { read, write, blankCheck, checksum };

// The failing test comes first in this order: byte count, markers or code, copies, status.
// Nothing when the answer passes; otherwise the verdict the user is told.
[[nodiscard]] std::optional<chip::Verdict> expectedFailure(AnswerKind kind,
                                                           const chip::ProgrammerReport& answer,
                                                           int bytesRead, std::uint8_t codeSent);

// What a record that passed reports: the blank check's finding, or the two checksums.
[[nodiscard]] chip::BlankCheckRecord expectedBlankCheck(const chip::ProgrammerReport& answer);
[[nodiscard]] chip::ChecksumComparison expectedChecksums(const chip::ProgrammerReport& answer,
                                                         std::uint32_t imageChecksum);

// Uppercase hex, zero-padded on the left to `digits`, never cut.
[[nodiscard]] std::string paddedHex(std::uint32_t value, unsigned digits);

}  // namespace fuzz
