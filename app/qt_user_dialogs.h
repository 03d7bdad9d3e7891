// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "user_dialogs.h"

class QWidget;

// UserDialogs on Qt's own message boxes and file dialogs.
class QtUserDialogs : public UserDialogs {
 public:
  void setParentWindow(QWidget* window) { window_ = window; }

  void showMessage(const QString& text) override;
  void showError(const QString& text) override;
  bool askYesNo(const QString& question) override;
  bool chooseOpenFile(FileChoice& choice) override;
  bool chooseSaveFile(FileChoice& choice) override;

 private:
  QWidget* window_ = nullptr;
};
