// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_file_choice.h"

#include <optional>

#include "image_file_dialogs.h"

namespace {

// Settles an image's format from two hints, the file name's extension and the dialog's filter,
// with raw bytes when neither decides. Loading asks the extension first and saving asks the filter
// first. Both hints go through the same extension lookup, as a filter is judged by its first
// pattern.
std::optional<formats::Format> extensionFormat(const QString& fileName) {
  return formats::formatFromPath(fileName.toStdString());
}

// The text format whose files a filter lists, told by its first pattern.
std::optional<formats::Format> filterFormat(const QString& filter) {
  const QString firstPattern = firstFilterPattern(filter);
  // The all-files pattern "*" and an empty pattern stop here, as they name no extension.
  if (!firstPattern.startsWith(QLatin1String("*."))) return std::nullopt;
  // Dropping the star turns "*.hex" into ".hex", which is looked up like a file name.
  const auto format = extensionFormat(firstPattern.mid(1));
  // The binary filter counts as no choice, so when saving under it the name's extension still
  // decides.
  if (format == formats::Format::Binary) return std::nullopt;
  return format;
}

}  // namespace

formats::Format loadFormat(const QString& fileName, const QString& chosenFilter) {
  if (const auto format = extensionFormat(fileName)) return *format;
  return filterFormat(chosenFilter).value_or(formats::Format::Binary);
}

formats::Format saveFormat(const QString& fileName, const QString& chosenFilter) {
  if (const auto format = filterFormat(chosenFilter)) return *format;
  return extensionFormat(fileName).value_or(formats::Format::Binary);
}
