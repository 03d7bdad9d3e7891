// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractFileIconProvider>
#include <QIcon>
#include <QMimeDatabase>

// Icons and types for the file dialogs from the name alone. Qt's own provider reads a file's
// first bytes to guess its type, and a file that blocks on read (/proc/kmsg) would hang the
// dialog's listing and then the window for good.
class NameOnlyFileIcons : public QAbstractFileIconProvider {
 public:
  NameOnlyFileIcons();

  [[nodiscard]] QIcon icon(IconType type) const override;
  [[nodiscard]] QIcon icon(const QFileInfo& info) const override;
  [[nodiscard]] QString type(const QFileInfo& info) const override;

 private:
  // Made once on the window's thread: the dialog asks from a thread of its own.
  QIcon folder_, drive_, computer_, file_;
  QMimeDatabase mimeTypes_;
};
