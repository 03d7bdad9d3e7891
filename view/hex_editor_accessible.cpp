// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_editor_accessible.h"

#include <QAccessibleWidget>
#include <QScrollBar>

#include "hex_editor.h"
#include "hex_find_bar.h"

namespace view {

namespace {

// Reports the hex view to assistive technology as a client area whose children are computed afresh
// on each query, so count, lookup and index follow the same list and nothing is cached.
class HexEditorAccessible : public QAccessibleWidget {
 public:
  explicit HexEditorAccessible(HexEditor* editor)
      : QAccessibleWidget(editor, QAccessible::Client) {}

  int childCount() const override { return static_cast<int>(children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QWidgetList shown = children();
    if (index < 0 || index >= shown.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(shown[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // A widget that is hidden or not a child is absent from the list, so indexOf gives -1.
    return child ? static_cast<int>(children().indexOf(child->object())) : -1;
  }

 private:
  // The scroll bars' containers, as the stock interface lists them, so each child's parent
  // is this interface.
  QWidgetList children() const {
    const auto* editor = static_cast<const HexEditor*>(widget());
    QWidgetList shown{editor->viewport()};
    for (const QScrollBar* bar : {editor->verticalScrollBar(), editor->horizontalScrollBar()})
      if (bar->parentWidget() && bar->parentWidget()->isVisible()) shown << bar->parentWidget();
    // The find bar comes last, so its index shifts: 2 with one scroll bar shown, 1 with none.
    if (editor->findBar() && editor->findBar()->isVisible()) shown << editor->findBar();
    return shown;
  }
};

}  // namespace

QAccessibleInterface* hexEditorAccessible(const QString& className, QObject* object) {
  // The exact class name is what makes the downcast below valid; null leaves the object to Qt's
  // other factories.
  if (className != QLatin1String("view::HexEditor") || !object || !object->isWidgetType())
    return nullptr;
  return new HexEditorAccessible(static_cast<HexEditor*>(object));
}

}  // namespace view
