// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chip_words.h"

#include <algorithm>
#include <array>

#include "chip/hex_text.h"
#include "ui_texts.h"

namespace {

// In the catalogue's order. The Russian names write the series with the Cyrillic Es.
constexpr std::array<const char*, chip::chipCatalogue.size()> captions{
    QT_TRANSLATE_NOOP("Pelnovo", "24С02"),  QT_TRANSLATE_NOOP("Pelnovo", "24С04"),
    QT_TRANSLATE_NOOP("Pelnovo", "24С08"),  QT_TRANSLATE_NOOP("Pelnovo", "24С16"),
    QT_TRANSLATE_NOOP("Pelnovo", "24С32"),  QT_TRANSLATE_NOOP("Pelnovo", "24С64"),
    QT_TRANSLATE_NOOP("Pelnovo", "24С128"), QT_TRANSLATE_NOOP("Pelnovo", "24С256"),
    QT_TRANSLATE_NOOP("Pelnovo", "24С512"),
};

}  // namespace

QString chipCaption(const chip::ChipType& type) {
  const auto found = std::ranges::find(chip::chipCatalogue, type.name, &chip::ChipType::name);
  if (found == chip::chipCatalogue.end())
    return QString::fromLatin1(type.name.data(), static_cast<qsizetype>(type.name.size()));
  return ui::text(captions[static_cast<std::size_t>(found - chip::chipCatalogue.begin())]);
}

QString checksumText(std::uint32_t checksum) {
  return ui::text(ui::checksumPrefix) + QString::fromStdString(chip::hexText(checksum, 6));
}
