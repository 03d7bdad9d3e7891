// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_text.h"

#include <cstdint>
#include <limits>

#include "hex_glyphs.h"

namespace view {

namespace {

// Converts between bytes and the text forms a user copies, pastes or types. Parsing hex splits the
// text at separators and hands each group to appendGroup(), which strips a prefix and reads digit
// pairs; offsetFromText() shares the prefix and digit helpers. The parsers return nullopt at the
// first character that does not fit, so a caller never receives a partial result.
constexpr int bytesPerLine = 16;

int digitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

bool isSeparator(QChar c) { return c.isSpace() || c == u','; }

QStringView withoutHexPrefix(QStringView group) {
  // A bare "0x" keeps its prefix, and the x is then refused as a digit.
  if (group.size() > 2 && group[0] == u'0' && (group[1] == u'x' || group[1] == u'X'))
    return group.sliced(2);
  return group;
}

// Appends one group's bytes; false when it is not hex or has an odd number of digits.
bool appendGroup(QStringView group, QByteArray& bytes) {
  const QStringView digits = withoutHexPrefix(group);
  // "7" and "0x7" both give the byte 07, while a longer odd group such as "ABC" is refused.
  if (digits.size() == 1) {
    const int value = digitValue(digits[0]);
    if (value >= 0) bytes.append(static_cast<char>(value));
    return value >= 0;
  }
  if (digits.size() % 2 != 0) return false;
  for (qsizetype i = 0; i < digits.size(); i += 2) {
    const int high = digitValue(digits[i]);
    const int low = digitValue(digits[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.append(static_cast<char>(high << 4 | low));
  }
  return true;
}

}  // namespace

QString bytesAsHexText(QByteArrayView bytes) {
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  QString text;
  text.reserve(bytes.size() * 3);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (i > 0) text.append(i % bytesPerLine == 0 ? u'\n' : u' ');
    // Unsigned, so that bytes from 0x80 up do not give a negative index into the digits.
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    text.append(QChar(digits[byte >> 4])).append(QChar(digits[byte & 0x0F]));
  }
  return text;
}

QString bytesAsText(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i)
    text[i] = QChar(displayedChar(static_cast<std::uint8_t>(bytes[i])));
  return text;
}

std::optional<QByteArray> hexTextAsBytes(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size() / 2);
  qsizetype i = 0;
  while (i < text.size()) {
    if (isSeparator(text[i])) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    // The group holds at least one character, as text[i] is no separator, so each pass moves on.
    // Bytes appended before a failure are dropped with the local array.
    if (!appendGroup(text.sliced(i, end - i), bytes)) return std::nullopt;
    i = end;
  }
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> textAsBytes(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].unicode() > 0xFF) return std::nullopt;
    bytes[i] = static_cast<char>(text[i].unicode());
  }
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

std::optional<qsizetype> offsetFromText(QStringView text) {
  text = text.trimmed();
  const bool decimal = text.startsWith(u'#');
  const QStringView digits = decimal ? text.sliced(1) : withoutHexPrefix(text);
  if (digits.isEmpty()) return std::nullopt;
  qsizetype value = 0;
  const int base = decimal ? 10 : 16;
  for (const QChar c : digits) {
    const int digit = digitValue(c);
    // digitValue() also accepts A to F, so the base check is what refuses "#1A".
    if (digit < 0 || digit >= base) return std::nullopt;
    // Tested before multiplying, since signed overflow is undefined. With a 64-bit qsizetype,
    // 7FFFFFFFFFFFFFFF still passes and 8000000000000000 is refused at its last digit.
    if (value > (std::numeric_limits<qsizetype>::max() - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

}  // namespace view
