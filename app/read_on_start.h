// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TForm1;

// Chooses "Чтение" from the menu as soon as the window has found its programmer, as a person
// would once "Микросхема" turns on. pelnovo-demo does it for its --read option, so that a
// screenshot after a read needs no guessed waits.
void readOnceConnected(TForm1& form);
