// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_file_dialogs.h"

#include "dialog_folder.h"
#include "ui_texts.h"

namespace {

// Caption and pattern in turn, each entry's two parts and the entries divided by '|'.
constexpr char imageFileFilter[] = "binaries(*.bin)|*.bin|All Files(*.*)|*.*";
// The text formats come after, so that the first entry and the order of the others stay.
constexpr char textImageFilter[] =
    "Intel HEX(*.hex;*.ihx)|*.hex;*.ihx|"
    "Motorola S-record(*.srec;*.s19;*.s28;*.s37;*.mot)|*.srec;*.s19;*.s28;*.s37;*.mot";
constexpr char imageFileSuffix[] = "bin";
// By the filter's own convention "*.*" is every file, but Qt matches it only against names
// with a dot, so Qt is given "*" for it.
constexpr char everyFilePattern[] = "*.*";

}  // namespace

QStringList imageFileNameFilters() {
  const QStringList parts = QString::fromLatin1(imageFileFilter).split(u'|') +
                            QString::fromLatin1(textImageFilter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    // One entry may list several patterns, which the filter divides by ';' and Qt by ' '.
    pattern = pattern == QLatin1String(everyFilePattern) ? QStringLiteral("*")
                                                         : pattern.replace(u';', u' ');
    filters << parts[i] + QStringLiteral(" (") + pattern + u')';
  }
  return filters;
}

QString firstFilterPattern(const QString& filter) {
  if (!filter.endsWith(u')')) return {};
  return filter.section(u'(', -1).chopped(1).section(u' ', 0, 0);
}

void prepareImageFileDialog(UserDialogs::FileChoice& dialog, const char* title) {
  dialog.title = ui::text(title);
  dialog.defaultSuffix = QString::fromLatin1(imageFileSuffix);
  dialog.nameFilters = imageFileNameFilters();
  if (!dialog.nameFilters.contains(dialog.selectedNameFilter))
    dialog.selectedNameFilter = dialog.nameFilters.constFirst();
  dialog.directory = imageDialogFolder();
}
