// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chip_words.h"

#include <string_view>

#include "chip/hex_text.h"
#include "ui_texts.h"

namespace {

// The series the catalogue's part numbers begin with, as the window writes it: the Russian
// names with the Cyrillic Es.
constexpr std::string_view latinSeries = "24C";
constexpr char seriesText[] = QT_TRANSLATE_NOOP("Pelnovo", "24С");

}  // namespace

QString chipCaption(const chip::ChipType& type) {
  const QString name =
      QString::fromLatin1(type.name.data(), static_cast<qsizetype>(type.name.size()));
  if (!type.name.starts_with(latinSeries)) return name;
  return ui::text(seriesText) + name.mid(static_cast<qsizetype>(latinSeries.size()));
}

QString checksumText(std::uint32_t checksum) {
  return ui::text(ui::checksumPrefix) + QString::fromStdString(chip::hexText(checksum, 6));
}
