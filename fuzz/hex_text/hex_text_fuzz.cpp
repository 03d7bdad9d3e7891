// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes fuzzed values at fuzzed widths in hex and compares each with the C library's own
// rendering of the same value and width.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "chip/hex_text.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"

namespace {

// Wider widths fold back to at most this: a width of two billion asks for a string of two
// gigabytes, a test of memory rather than of padding. Widths of zero and below stay as
// they come, the most negative included.
constexpr std::int32_t widestDigits = 1 << 16;

std::uint32_t fourBytes(fuzz::FuzzInput& input) {
  const std::uint32_t high = input.word();
  return high << 16 | input.word();
}

std::string expectedText(std::uint32_t value, std::int32_t digits) {
  // printf reads a negative width as a left-justified one padded with blanks; the function
  // pads nothing then, as at zero.
  const int width = digits > 0 ? digits : 0;
  std::vector<char> buffer(static_cast<std::size_t>(width) + 2 * sizeof value + 1);
  const int length =
      std::snprintf(buffer.data(), buffer.size(), "%0*X", width, static_cast<unsigned>(value));
  FUZZ_CHECK(length >= 0 && static_cast<std::size_t>(length) < buffer.size());
  return {buffer.data(), static_cast<std::size_t>(length)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  do {
    const std::uint32_t value = fourBytes(input);
    std::int32_t digits = static_cast<std::int32_t>(fourBytes(input));
    if (digits > widestDigits) digits %= widestDigits + 1;
    FUZZ_CHECK(chip::hexText(value, digits) == expectedText(value, digits));
  } while (!input.empty());
  return 0;
}
