// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIdentityProxyModel>

// The file dialog's size, type and date columns in the program's locale. Qt's file model
// writes sizes and dates in the locale of the environment, and leaves "Folder" untranslated,
// so a Russian window would show English columns wherever the session is not Russian.
class LocalisedFileColumns : public QIdentityProxyModel {
  Q_OBJECT

 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
};
