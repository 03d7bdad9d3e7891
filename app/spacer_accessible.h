// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAction;

// The menu bar's spacer is a run of blanks that only pushes the last item aside: a screen
// reader should pass over it as over a separator, not read out its caption.
void hideSpacerFromScreenReaders(QAction& spacer);
