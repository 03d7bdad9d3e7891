// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_editor_pane.h"

#include <QVBoxLayout>

#include "hex_editor.h"
#include "hex_find_bar.h"

namespace view {

// Stacks the hex editor above its find bar in one column without margins; the editor takes the
// spare height, is handed the bar, and receives any focus given to the pane.
HexEditorPane::HexEditorPane(HexDocument& document, QWidget* parent)
    : QWidget(parent), editor_(new HexEditor(document, this)), findBar_(new HexFindBar(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(editor_, 1);
  column->addWidget(findBar_);
  editor_->setFindBar(findBar_);
  setFocusProxy(editor_);
}

}  // namespace view
