// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spacer_accessible.h"

#include <QAccessibleObject>
#include <QAction>
#include <QVariant>
#include <QWidget>

namespace {

// Makes a marked action appear to screen readers as an invisible, disabled separator with no text.
// hideSpacerFromScreenReaders installs the factory and sets this property on the action; when Qt
// asks for an accessible interface, the factory looks for the property and makes a
// SpacerAccessible.
const char spacerProperty[] = "pelnovoSpacer";

// A separator without a name, unseen; its place in the bar stays the bar's own.
class SpacerAccessible : public QAccessibleObject {
 public:
  explicit SpacerAccessible(QAction* action) : QAccessibleObject(action) {}

  [[nodiscard]] QAccessibleInterface* parent() const override {
    // The cast holds because the constructor takes nothing but a QAction.
    const auto* action = static_cast<const QAction*>(object());
    const QList<QObject*> owners = action->associatedObjects();
    // The parent is the first object the action was added to; an action added nowhere has none.
    return owners.isEmpty() ? nullptr : QAccessible::queryAccessibleInterface(owners.first());
  }
  [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  [[nodiscard]] QString text(QAccessible::Text) const override { return {}; }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Separator; }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    state.disabled = true;
    return state;
  }
};

QAccessibleInterface* spacerFactory(const QString&, QObject* object) {
  if (auto* action = qobject_cast<QAction*>(object);
      action != nullptr && action->property(spacerProperty).toBool())
    return new SpacerAccessible(action);
  // Null lets Qt go on to its other factories, so unmarked actions keep their usual interface.
  return nullptr;
}

}  // namespace

void hideSpacerFromScreenReaders(QAction& spacer) {
  // The initialiser runs on the first call only, so further spacers share one factory.
  static const bool installed = [] {
    QAccessible::installFactory(spacerFactory);
    return true;
  }();
  (void)installed;
  spacer.setProperty(spacerProperty, true);
}
