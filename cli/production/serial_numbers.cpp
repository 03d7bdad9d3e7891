// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "production/serial_numbers.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace cli {

namespace {

// Reads the ADDR:WIDTH[:ENCODING] text of a serial stamp and turns numbers into the bytes to be
// stamped. parseSerialStamp() looks the encoding up in a table that also limits the width, and
// encodeSerial() passes the number to binary(), text() or bcd(), the last built on text(). Nothing
// is kept between calls. A number too large for its width gives no bytes instead of being cut, and
// the encoders count on widths within the table's limits.
struct EncodingName {
  const char* name;
  SerialEncoding encoding;
  std::size_t maxWidth;  // wider adds nothing a 64-bit number could fill
};

// The largest 64-bit number, 18446744073709551615, has 20 decimal digits, which take 20 bytes as
// dec and 10 as bcd; in hexadecimal it has 16.
constexpr std::array<EncodingName, 5> encodingNames{{
    {"le", SerialEncoding::le, 8},
    {"be", SerialEncoding::be, 8},
    {"bcd", SerialEncoding::bcd, 10},
    {"dec", SerialEncoding::dec, 20},
    {"hex", SerialEncoding::hex, 16},
}};

// For 0x1234 in two bytes this gives 34 12 low byte first and 12 34 otherwise. The width must not
// exceed 8, or the shifts would reach the size of the number.
std::optional<std::vector<std::uint8_t>> binary(std::uint64_t number, std::size_t width,
                                                bool lowFirst) {
  // At width 8 every number fits, and the test is skipped because shifting a 64-bit value by 64 is
  // undefined. At width 2, 0x10000 leaves 1 after the shift and is refused.
  if (width < 8 && (number >> (8 * width)) != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(width);
  for (std::size_t i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
  if (!lowFirst) std::ranges::reverse(bytes);
  return bytes;
}

// Pads with zeros on the left: 255 in base 16 and width 4 gives 00FF. The length check must come
// first, or the padding size would wrap below zero.
std::optional<std::vector<std::uint8_t>> text(std::uint64_t number, std::size_t width, int base) {
  const QByteArray digits = QByteArray::number(static_cast<qulonglong>(number), base).toUpper();
  if (static_cast<std::size_t>(digits.size()) > width) return std::nullopt;
  std::vector<std::uint8_t> bytes(width - static_cast<std::size_t>(digits.size()), '0');
  bytes.insert(bytes.end(), digits.begin(), digits.end());
  return bytes;
}

// Asks text() for two digits a byte, then packs each pair with the first digit in the high half:
// 1234 in three bytes becomes 001234, then 00 12 34.
std::optional<std::vector<std::uint8_t>> bcd(std::uint64_t number, std::size_t width) {
  const auto digits = text(number, 2 * width, 10);
  if (!digits) return std::nullopt;
  std::vector<std::uint8_t> bytes(width);
  for (std::size_t i = 0; i < width; ++i)
    bytes[i] =
        static_cast<std::uint8_t>(((*digits)[2 * i] - '0') << 4 | ((*digits)[2 * i + 1] - '0'));
  return bytes;
}

}  // namespace

std::optional<std::uint64_t> parseNumber(const QString& text) {
  bool ok = false;
  const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
  const QString digits = hex ? text.mid(2) : text;
  // Qt would take a sign or spaces; a count or an address has neither.
  if (digits.isEmpty() || !std::ranges::all_of(digits, [&](QChar c) {
        return hex ? c.isDigit() || QStringLiteral("abcdefABCDEF").contains(c) : c.isDigit();
      }))
    return std::nullopt;
  const qulonglong value = digits.toULongLong(&ok, hex ? 16 : 10);
  // Fails when the digits pass 64 bits.
  if (!ok) return std::nullopt;
  return value;
}

std::variant<SerialStamp, QString> parseSerialStamp(const QString& text) {
  const QStringList parts = text.split(':');
  const auto invalid = [&] {
    return QCoreApplication::translate("pelnovo-cli",
                                       "--serial %1: expected ADDR:WIDTH[:le|be|bcd|dec|hex]")
        .arg(text);
  };
  // Empty parts are kept by the split, so a trailing colon gives an empty encoding name, which is
  // refused rather than read as le.
  if (parts.size() < 2 || parts.size() > 3) return invalid();
  const auto address = parseNumber(parts[0]);
  const auto width = parseNumber(parts[1]);
  const QString name = parts.size() == 3 ? parts[2] : QStringLiteral("le");
  const auto found = std::ranges::find_if(
      encodingNames, [&](const EncodingName& e) { return name == QLatin1String(e.name); });
  // An unknown encoding has to be turned away before found is read below, and the address limit
  // keeps the cast to 32 bits from cutting it.
  if (!address || !width || found == encodingNames.end() || *address > UINT32_MAX) return invalid();
  // For example, bcd with a width of 11 is refused with its limit of 10.
  if (*width == 0 || *width > found->maxWidth)
    return QCoreApplication::translate("pelnovo-cli", "--serial %1: %2 takes a WIDTH of 1 to %3")
        .arg(text, name)
        .arg(found->maxWidth);
  return SerialStamp{static_cast<std::uint32_t>(*address), static_cast<std::size_t>(*width),
                     found->encoding};
}

std::optional<std::vector<std::uint8_t>> encodeSerial(std::uint64_t number,
                                                      const SerialStamp& stamp) {
  switch (stamp.encoding) {
    case SerialEncoding::le:
      return binary(number, stamp.width, true);
    case SerialEncoding::be:
      return binary(number, stamp.width, false);
    case SerialEncoding::bcd:
      return bcd(number, stamp.width);
    case SerialEncoding::dec:
      return text(number, stamp.width, 10);
    case SerialEncoding::hex:
      return text(number, stamp.width, 16);
  }
  // Reached only by a value outside the enumeration.
  return std::nullopt;
}

}  // namespace cli
