// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace view {

// Asks for an offset: hex with or without "0x", or decimal after "#". Only an offset inside
// the view can be confirmed; the dialog says why any other cannot.
class HexGoToDialog : public QDialog {
  Q_OBJECT

 public:
  explicit HexGoToDialog(QWidget* parent);

  // Opens it window-modal without waiting, empty, for a view of `size` bytes.
  void ask(qsizetype size);

 signals:
  void chosen(qsizetype offset);

 private:
  void check();
  void confirm();

  qsizetype size_ = 0;
  QLineEdit* offset_;
  QLabel* problem_;
  QDialogButtonBox* buttons_;
};

}  // namespace view
