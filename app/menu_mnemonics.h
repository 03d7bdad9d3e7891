// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QList>
#include <QString>

class QAction;
class QMenuBar;

// Gives the menu bar's items and the items of its menus a mnemonic each, underlined where the
// style underlines mnemonics, without an '&' in their texts: the texts stay the captions as
// written. Alt with the letter opens a menu of the bar (an item of the bar with no menu is
// triggered); in an open menu, or in the bar reached with Alt or F10, the letter alone does.
// A group of items whose captions do not all start with a letter, or that cannot each get a
// letter of their own, gets none.
void giveMenuMnemonics(QMenuBar& bar);

// The mnemonic letters of a group of captions, in their order: a word's first letter where it
// is free, else another letter of the caption. Empty when the group gets none.
[[nodiscard]] QList<QChar> mnemonicLetters(const QList<QString>& captions);

// The mnemonic of an item, as giveMenuMnemonics gave it; a null QChar for none.
[[nodiscard]] QChar menuMnemonic(const QAction& item);
