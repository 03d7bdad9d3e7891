// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "chip/programmer_report.h"

// Requests and answers spelled out byte by byte, as the programmer's protocol lays them out.
namespace requests {

inline chip::ProgrammerReport header(std::uint8_t code, std::uint8_t select, std::uint8_t byte3,
                                     std::uint8_t byte4) {
  chip::ProgrammerReport report{};
  report[1] = code;
  report[2] = select;
  report[3] = byte3;
  report[4] = byte4;
  return report;
}

// A page whose byte i is 0xC0 + i, at bytes 11 on.
inline chip::ProgrammerReport write(std::uint8_t code, std::uint8_t select, std::uint8_t byte3,
                                    std::uint8_t byte4, std::size_t pageBytes) {
  chip::ProgrammerReport report = header(code, select, byte3, byte4);
  for (std::size_t i = 0; i < pageBytes; ++i) report[11 + i] = static_cast<std::uint8_t>(0xC0 + i);
  return report;
}

// A read or write answer: the code, the markers when `answered`, the address echoed.
inline chip::ProgrammerReport transferAnswer(std::uint8_t code, bool answered, std::uint8_t byte3,
                                             std::uint8_t byte4) {
  chip::ProgrammerReport answer{};
  answer[1] = code;
  if (answered) {
    answer[2] = 0xAA;
    answer[3] = 0x55;
  }
  answer[4] = byte3;
  answer[5] = byte4;
  return answer;
}

// A record answer: `record` holds record bytes 1-9, at 1-9 and again at 11-19.
inline chip::ProgrammerReport recordAnswer(const std::vector<std::uint8_t>& record) {
  chip::ProgrammerReport answer{};
  for (std::size_t i = 0; i < record.size(); ++i) {
    answer[1 + i] = record[i];
    answer[11 + i] = record[i];
  }
  return answer;
}

}  // namespace requests
