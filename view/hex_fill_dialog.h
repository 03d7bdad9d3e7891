// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace view {

// Asks for the bytes to fill a selection with: one byte or a pattern, as hex. Only bytes can
// be confirmed; the dialog says why any other text cannot.
class HexFillDialog : public QDialog {
  Q_OBJECT

 public:
  explicit HexFillDialog(QWidget* parent);

  // Opens it window-modal without waiting, with the pattern last confirmed.
  void ask();

 signals:
  void chosen(const QByteArray& pattern);

 private:
  void check();
  void confirm();

  QLineEdit* pattern_;
  QLabel* problem_;
  QDialogButtonBox* buttons_;
};

}  // namespace view
