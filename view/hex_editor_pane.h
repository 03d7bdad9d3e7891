// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace view {

class HexDocument;
class HexEditor;
class HexFindBar;

// The hex view with its find bar under it in one layout: the bar is an ordinary control of the
// window, reached by Tab and shown to assistive technology like any other.
class HexEditorPane : public QWidget {
  Q_OBJECT

 public:
  explicit HexEditorPane(HexDocument& document, QWidget* parent = nullptr);

  [[nodiscard]] HexEditor* editor() const { return editor_; }
  [[nodiscard]] HexFindBar* findBar() const { return findBar_; }

 private:
  HexEditor* editor_;
  HexFindBar* findBar_;
};

}  // namespace view
