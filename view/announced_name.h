// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

namespace view {

// Gives a widget its accessible name and tells assistive technology that it changed, so that
// a screen reader reads out a status that changes while the focus is elsewhere.
void setAnnouncedName(QWidget& widget, const QString& name);

}  // namespace view
