// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "native_name.h"

namespace files {

namespace {

// Turns raw name bytes into a QString and back without losing a byte. nameFromNative alternates
// between stretches of well-formed UTF-8, decoded whole, and single bad bytes, each added to
// 0xDC00. nativeName finds those units, encodes the text between them and subtracts the base
// again. An ASCII byte is always well formed, so escapes start at 0xDC80, the lower bound isEscape
// tests.
constexpr char16_t escapeBase = 0xDC00;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `at`, or 0 when there is none.
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return 1;
  qsizetype length = 0;
  char32_t least = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 lie past U+10FFFF, so both
  // keep length 0, as a stray continuation byte does.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2, least = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3, least = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4, least = 0x10000;
  if (length == 0 || at + length > bytes.size()) return 0;
  char32_t code = lead & (0x7F >> length);
  for (qsizetype i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[at + i]);
    if (!isContinuation(byte)) return 0;
    code = (code << 6) | (byte & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // E0 80 80 decodes to 0, below 0x800, and is refused as overlong. Encoded surrogates must fail
  // too: ED B2 80 would become U+DC80 and be written back as the single byte 0x80.
  return code < least || surrogate || code > 0x10FFFF ? 0 : length;
}

bool isEscape(char16_t unit) { return unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF; }

}  // namespace

QString nameFromNative(QByteArrayView bytes) {
  QString name;
  qsizetype at = 0;
  while (at < bytes.size()) {
    qsizetype valid = 0;
    while (at + valid < bytes.size()) {
      const qsizetype length = sequenceLength(bytes, at + valid);
      if (length == 0) break;
      valid += length;
    }
    name += QString::fromUtf8(bytes.sliced(at, valid));
    at += valid;
    if (at < bytes.size()) name += QChar(escapeBase + static_cast<unsigned char>(bytes[at++]));
  }
  return name;
}

QByteArray nativeName(const QString& name) {
  QByteArray bytes;
  qsizetype start = 0;
  // The extra pass at i == size writes the text after the last escape.
  for (qsizetype i = 0; i <= name.size(); ++i) {
    // A low surrogate behind a high one is half of a real character: U+1F480 is D83D DC80 and must
    // not become a byte.
    const bool escape = i < name.size() && isEscape(name[i].unicode()) &&
                        (i == 0 || !name[i - 1].isHighSurrogate());
    if (i < name.size() && !escape) continue;
    bytes += name.sliced(start, i - start).toUtf8();
    if (escape) bytes += static_cast<char>(name[i].unicode() - escapeBase);
    start = i + 1;
  }
  return bytes;
}

}  // namespace files
