// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include "hex_search.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace view {

// The bar beside the hex view that finds bytes or text, and replaces them. Enter and
// F3 find the next match, Shift with them the previous one, Escape closes the bar.
class HexFindBar : public QWidget {
  Q_OBJECT

 public:
  explicit HexFindBar(QWidget* parent);

  // Shows it, with the replace row or without, searching hex bytes or text.
  void open(bool replacing, bool asHex);
  [[nodiscard]] bool searchesHex() const;
  [[nodiscard]] QString pattern() const;
  [[nodiscard]] QString replacement() const;
  [[nodiscard]] QString status() const;
  void setStatus(const QString& status);

 signals:
  void findRequested(FindDirection direction);
  void replaceRequested();
  void replaceAllRequested();
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void addFindRow(QGridLayout* grid);
  void addReplaceRow(QGridLayout* grid);

  QLineEdit* pattern_;
  QComboBox* mode_;
  QLabel* status_;
  QList<QWidget*> replaceRow_;
  QLineEdit* replacement_;
};

}  // namespace view
