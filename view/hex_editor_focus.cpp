// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tab in the hex view: it steps between the two columns and then out of the view, so that a
// keyboard user both reaches the characters and leaves for the next control.
#include "hex_editor.h"

namespace view {

void HexEditor::tabForward() {
  if (caret_.column == HexColumn::hex || !leave(true)) switchColumn();
}

void HexEditor::tabBackward() {
  if (caret_.column == HexColumn::character || !leave(false)) switchColumn();
}

void HexEditor::leaveForward() { leave(true); }
void HexEditor::leaveBackward() { leave(false); }

// False when no other control of the window takes the focus: the view is its only one.
bool HexEditor::leave(bool forward) {
  QAbstractScrollArea::focusNextPrevChild(forward);
  const QWidget* focused = window()->focusWidget();
  return focused != nullptr && focused != this && !isAncestorOf(focused);
}

}  // namespace view
