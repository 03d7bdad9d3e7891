// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QTimer>

namespace view {

// The application's font, kept when the hex view zooms its own.
[[nodiscard]] QFont ownFont();

// A short message over the top right corner of a widget, gone after a few seconds: why a
// paste or a replace did nothing, or that a search went round the end.
class HexNotice : public QLabel {
  Q_OBJECT

 public:
  explicit HexNotice(QWidget* parent);

  void say(const QString& message);
  void dismiss();

 private:
  void place();

  QTimer expiry_;
};

}  // namespace view
