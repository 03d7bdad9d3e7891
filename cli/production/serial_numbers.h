// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// The number stamped into each chip: where it goes, how many bytes, and how they spell it.
namespace cli {

enum class SerialEncoding {
  le,   // binary, low byte first
  be,   // binary, high byte first
  bcd,  // two decimal digits a byte, high first
  dec,  // ASCII decimal, zero-padded
  hex,  // ASCII upper-case hexadecimal, zero-padded
};

struct SerialStamp {
  std::uint32_t address = 0;
  std::size_t width = 0;
  SerialEncoding encoding = SerialEncoding::le;
};

// A number as the command line takes it: decimal, or hexadecimal after 0x.
[[nodiscard]] std::optional<std::uint64_t> parseNumber(const QString& text);

// ADDR:WIDTH[:ENCODING], or why it is not one.
[[nodiscard]] std::variant<SerialStamp, QString> parseSerialStamp(const QString& text);

// The stamp's bytes for `number`; none when the number does not fit the width.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeSerial(std::uint64_t number,
                                                                    const SerialStamp& stamp);

}  // namespace cli
