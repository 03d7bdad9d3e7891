// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announced_name.h"

#include <QAccessible>
#include <QWidget>

namespace view {

// Qt sends no change notice for a name set by the program in every version we build with.
void setAnnouncedName(QWidget& widget, const QString& name) {
  if (widget.accessibleName() == name) return;
  widget.setAccessibleName(name);
  QAccessibleEvent changed(&widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace view
