#include "hex_glyphs.h"

#include <QTransform>

namespace view {

namespace {
constexpr std::uint8_t firstShownCode = 0x20;

QStaticText prepared(const QString& text, const QFont& font) {
  QStaticText glyphs(text);
  glyphs.setTextFormat(Qt::PlainText);
  glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
  glyphs.prepare(QTransform(), font);
  return glyphs;
}
}  // namespace

char16_t displayedChar(std::uint8_t byte) { return byte < firstShownCode ? u'.' : char16_t{byte}; }

HexGlyphs::HexGlyphs(const QFont& font) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<std::uint8_t>(byte);
    hex_[code] = prepared(QString::number(byte, 16).toUpper().rightJustified(2, u'0'), font);
    chars_[code] = prepared(QString(QChar(displayedChar(code))), font);
  }
}

}  // namespace view
