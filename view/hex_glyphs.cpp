// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_glyphs.h"

#include <QTransform>

namespace view {

namespace {
constexpr std::uint8_t firstShownCode = 0x20;
// DEL and the C1 controls have no glyph in any usual font: they would paint as empty boxes.
constexpr std::uint8_t firstUnshownHigh = 0x7F;
constexpr std::uint8_t lastUnshownHigh = 0x9F;

QStaticText prepared(const QString& text, const QFont& font) {
  QStaticText glyphs(text);
  glyphs.setTextFormat(Qt::PlainText);
  glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
  glyphs.prepare(QTransform(), font);
  return glyphs;
}
}  // namespace

char16_t displayedChar(std::uint8_t byte) {
  const bool control =
      byte < firstShownCode || (byte >= firstUnshownHigh && byte <= lastUnshownHigh);
  return control ? u'.' : char16_t{byte};
}

HexGlyphs::HexGlyphs(const QFont& font) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<std::uint8_t>(byte);
    hex_[code] = prepared(QString::number(byte, 16).toUpper().rightJustified(2, u'0'), font);
    chars_[code] = prepared(QString(QChar(displayedChar(code))), font);
  }
}

}  // namespace view
