// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hex view's context menu: the clipboard, select-all, go-to, find, fill and the changed
// bytes, each with its key.
#include <QContextMenuEvent>
#include <QMenu>
#include <optional>

#include "hex_document.h"
#include "hex_editor.h"
#include "hex_editor_texts.h"

namespace view {

namespace {

QAction* addItem(QMenu& menu, const char* label, std::optional<HexAction> action, bool enabled) {
  QAction* item = menu.addAction(hextext::text(label));
  if (action) item->setShortcut(hexShortcut(*action));
  item->setShortcutContext(Qt::WidgetShortcut);  // shown only: the view's key table acts
  item->setShortcutVisibleInContextMenu(true);
  item->setEnabled(enabled);
  return item;
}

}  // namespace

// Items that would be refused are greyed: cut, paste and fill while the document is locked.
QMenu* HexEditor::createContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  const bool selected = !selection().isEmpty();
  const bool editable = !document_.isLocked();
  const bool bytes = document_.size() > 0;
  const bool changes = document_.markedRunFrom(0, FindDirection::forward).has_value();
  connect(addItem(*menu, hextext::copy, HexAction::copy, selected), &QAction::triggered, this,
          &HexEditor::copy);
  connect(addItem(*menu, hextext::cut, HexAction::cut, selected && editable && insertMode_),
          &QAction::triggered, this, &HexEditor::cut);
  connect(addItem(*menu, hextext::paste, HexAction::paste, canPaste()), &QAction::triggered, this,
          &HexEditor::paste);
  menu->addSeparator();
  connect(addItem(*menu, hextext::selectAll, HexAction::selectAll, bytes), &QAction::triggered,
          this, &HexEditor::selectAll);
  menu->addSeparator();
  connect(addItem(*menu, hextext::goToMenu, HexAction::goTo, bytes), &QAction::triggered, this,
          &HexEditor::goTo);
  connect(addItem(*menu, hextext::findMenu, HexAction::find, bytes), &QAction::triggered, this,
          &HexEditor::find);
  menu->addSeparator();
  connect(addItem(*menu, hextext::fillMenu, std::nullopt, selected && editable),
          &QAction::triggered, this, &HexEditor::fill);
  connect(addItem(*menu, hextext::nextDifference, HexAction::nextDifference, changes),
          &QAction::triggered, this, &HexEditor::nextDifference);
  connect(addItem(*menu, hextext::previousDifference, HexAction::previousDifference, changes),
          &QAction::triggered, this, &HexEditor::previousDifference);
  return menu;
}

void HexEditor::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace view
