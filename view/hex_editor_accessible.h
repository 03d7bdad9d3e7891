// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace view {

// The hex view as assistive technology sees it: a scroll area whose children are also the
// find bar under its rows, which the stock scroll area interface leaves out.
QAccessibleInterface* hexEditorAccessible(const QString& className, QObject* object);

}  // namespace view
