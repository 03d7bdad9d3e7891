// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStaticText>
#include <array>
#include <cstdint>

namespace view {

// The character column shows bytes untranslated: 0x20-0x7E and 0xA0-0xFF as the character of
// that code point, the control codes 0x00-0x1F and 0x7F-0x9F as a dot.
[[nodiscard]] char16_t displayedChar(std::uint8_t byte);

// Every text a byte can be drawn as, laid out once per font, so that painting a screen
// allocates nothing per byte.
class HexGlyphs {
 public:
  explicit HexGlyphs(const QFont& font);

  [[nodiscard]] const QStaticText& hexDigits(std::uint8_t byte) const { return hex_[byte]; }
  [[nodiscard]] const QStaticText& character(std::uint8_t byte) const { return chars_[byte]; }

 private:
  std::array<QStaticText, 256> hex_;
  std::array<QStaticText, 256> chars_;
};

}  // namespace view
