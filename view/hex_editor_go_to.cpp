// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Going to an offset in the hex view, through a dialog that does not block the caller.
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "hex_document.h"
#include "hex_editor.h"
#include "hex_go_to_dialog.h"

namespace view {

void HexEditor::goTo() {
  if (!goToDialog_) {
    goToDialog_ = new HexGoToDialog(this);
    connect(goToDialog_, &HexGoToDialog::chosen, this, &HexEditor::goToOffset);
  }
  goToDialog_->ask(document_.size());
}

// A row out of sight comes to the top of the view, where the eye looks first.
void HexEditor::goToOffset(qsizetype offset) {
  if (offset < 0 || offset >= document_.size()) return;
  clearSelection();
  const qsizetype row = layout_.rowOf(offset);
  const qsizetype first = firstVisibleRow();
  if (row < first || row >= first + visibleRows())
    verticalScrollBar()->setValue(static_cast<int>(std::min<qsizetype>(row, INT_MAX)));
  moveCaret(offset);
}

HexGoToDialog* HexEditor::goToDialog() const { return goToDialog_; }

}  // namespace view
