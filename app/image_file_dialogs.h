// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

#include "user_dialogs.h"

// The settings of the image file dialogs, given anew before every showing. What the user
// chose last time in that dialog, the filter and the file name, stays and is offered again.
void prepareImageFileDialog(UserDialogs::FileChoice& dialog, const char* title);

// The dialogs' filter as Qt name filters, one per entry: "caption (patterns)", of which the
// dialogs show the caption. The entry for all files matches every name, also one without a
// dot.
[[nodiscard]] QStringList imageFileNameFilters();

// The first pattern a name filter lists: "*.hex" of "Intel HEX(*.hex;*.ihx) (*.hex *.ihx)";
// empty when it lists none.
[[nodiscard]] QString firstFilterPattern(const QString& filter);
