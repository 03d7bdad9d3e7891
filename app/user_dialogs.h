// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Every modal question and message the window puts to the user. The real one shows Qt
// dialogs; tests script the answers, so no test ever waits on a modal window.
class UserDialogs {
 public:
  // Settings of an open or save dialog, and what the user chose in it.
  struct FileChoice {
    QString title;
    QString defaultSuffix;    // appended to a name typed without one
    QStringList nameFilters;  // "description (patterns)"
    QString selectedNameFilter;
    QString directory;
    QString fileName;  // offered, and on OK the chosen one
  };

  virtual ~UserDialogs() = default;

  virtual void showMessage(const QString& text) = 0;
  // The standard error box: error icon, OK.
  virtual void showError(const QString& text) = 0;
  // True only for Yes; No and closing the box are both no.
  [[nodiscard]] virtual bool askYesNo(const QString& question) = 0;
  // True on OK, with choice.fileName and choice.selectedNameFilter set to what was chosen.
  [[nodiscard]] virtual bool chooseOpenFile(FileChoice& choice) = 0;
  [[nodiscard]] virtual bool chooseSaveFile(FileChoice& choice) = 0;
};
