// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "localised_file_columns.h"

#include <QFileSystemModel>
#include <QLocale>

#include "ui_texts.h"

namespace {

enum Column { sizeColumn = 1, typeColumn = 2, dateColumn = 3 };

}  // namespace

QVariant LocalisedFileColumns::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
    return QIdentityProxyModel::data(index, role);
  const QFileInfo info = files->fileInfo(mapToSource(index));
  const QLocale locale;  // the program's default, not the environment's
  switch (index.column()) {
    case sizeColumn:
      // Traditional units: the locales name them ("КБ"), where IEC ones often stay "KiB".
      if (info.isFile())
        return locale.formattedDataSize(info.size(), 2, QLocale::DataSizeTraditionalFormat);
      break;
    case typeColumn:
      if (info.isDir()) return ui::text(ui::folderTypeText);
      break;
    case dateColumn:
      return locale.toString(info.lastModified(), QLocale::ShortFormat);
    default:
      break;
  }
  return QIdentityProxyModel::data(index, role);
}
