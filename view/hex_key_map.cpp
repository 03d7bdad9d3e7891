// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_key_map.h"

#include <array>

namespace view {

namespace {

// Maps key presses to the hex view's actions through one table, and maps actions back to
// shortcuts. hexKeyFor() looks for an exact binding first and only then reads Shift as extending
// the selection, while hexShortcut() searches the same table by action. Both take the first row
// that fits, so a new binding is one more row, but its place decides which shortcut is reported.
struct KeyBinding {
  int key;
  Qt::KeyboardModifiers modifiers;
  HexAction action;
};

constexpr Qt::KeyboardModifiers none{};
constexpr Qt::KeyboardModifiers ctrl{Qt::ControlModifier};
constexpr Qt::KeyboardModifiers shift{Qt::ShiftModifier};
constexpr Qt::KeyboardModifiers ctrlShift{Qt::ControlModifier | Qt::ShiftModifier};

// Where an action has several rows, the first is the one hexShortcut() returns: Ctrl+C before
// Ctrl+Insert for copy, Ctrl+Y before Ctrl+Shift+Z for redo. Qt usually reports Shift+Tab as
// Key_Backtab with Shift still set, which is why the backward rows carry Shift.
constexpr std::array bindings{
    KeyBinding{Qt::Key_Left, none, HexAction::left},
    KeyBinding{Qt::Key_Right, none, HexAction::right},
    KeyBinding{Qt::Key_Up, none, HexAction::up},
    KeyBinding{Qt::Key_Down, none, HexAction::down},
    KeyBinding{Qt::Key_PageUp, none, HexAction::pageUp},
    KeyBinding{Qt::Key_PageDown, none, HexAction::pageDown},
    KeyBinding{Qt::Key_Home, none, HexAction::rowStart},
    KeyBinding{Qt::Key_End, none, HexAction::rowEnd},
    KeyBinding{Qt::Key_Home, ctrl, HexAction::documentStart},
    KeyBinding{Qt::Key_End, ctrl, HexAction::documentEnd},
    KeyBinding{Qt::Key_Tab, none, HexAction::tabForward},
    KeyBinding{Qt::Key_Backtab, shift, HexAction::tabBackward},
    KeyBinding{Qt::Key_Tab, ctrl, HexAction::leaveForward},
    KeyBinding{Qt::Key_Backtab, ctrlShift, HexAction::leaveBackward},
    KeyBinding{Qt::Key_Tab, ctrlShift, HexAction::leaveBackward},
    KeyBinding{Qt::Key_Insert, none, HexAction::toggleInsert},
    KeyBinding{Qt::Key_Delete, none, HexAction::deleteForward},
    KeyBinding{Qt::Key_Backspace, none, HexAction::deleteBackward},
    KeyBinding{Qt::Key_Z, ctrl, HexAction::undo},
    KeyBinding{Qt::Key_Y, ctrl, HexAction::redo},
    KeyBinding{Qt::Key_Z, ctrlShift, HexAction::redo},
    KeyBinding{Qt::Key_A, ctrl, HexAction::selectAll},
    KeyBinding{Qt::Key_C, ctrl, HexAction::copy},
    KeyBinding{Qt::Key_Insert, ctrl, HexAction::copy},
    KeyBinding{Qt::Key_X, ctrl, HexAction::cut},
    KeyBinding{Qt::Key_Delete, shift, HexAction::cut},
    KeyBinding{Qt::Key_V, ctrl, HexAction::paste},
    KeyBinding{Qt::Key_Insert, shift, HexAction::paste},
    KeyBinding{Qt::Key_G, ctrl, HexAction::goTo},
    KeyBinding{Qt::Key_F, ctrl, HexAction::find},
    KeyBinding{Qt::Key_F3, none, HexAction::findNext},
    KeyBinding{Qt::Key_F3, shift, HexAction::findPrevious},
    KeyBinding{Qt::Key_H, ctrl, HexAction::replace},
    KeyBinding{Qt::Key_Plus, ctrl, HexAction::zoomIn},
    KeyBinding{Qt::Key_Plus, ctrlShift, HexAction::zoomIn},  // "+" shares a key with "="
    KeyBinding{Qt::Key_Equal, ctrl, HexAction::zoomIn},
    KeyBinding{Qt::Key_Minus, ctrl, HexAction::zoomOut},
    KeyBinding{Qt::Key_0, ctrl, HexAction::zoomReset},
    KeyBinding{Qt::Key_F8, none, HexAction::nextDifference},
    KeyBinding{Qt::Key_F8, shift, HexAction::previousDifference},
};

// Drops modifiers that do not change the meaning of a key, such as KeypadModifier: without this,
// Ctrl with the keypad's plus would match no row. Alt and Meta are kept although no row uses them,
// so that Alt+Left is not taken for Left.
constexpr Qt::KeyboardModifiers relevant{Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                         Qt::MetaModifier};

}  // namespace

// The remaining modifiers must match exactly, not merely include those of the row; otherwise
// Ctrl+Home could be taken for plain Home.
std::optional<HexAction> hexActionFor(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers pressed = modifiers & relevant;
  for (const KeyBinding& binding : bindings)
    if (binding.key == key && binding.modifiers == pressed) return binding.action;
  return std::nullopt;
}

// Exact bindings win, so Shift+Insert pastes and Shift+F3 finds the previous match. Ctrl+Shift+End
// has no row of its own: without Shift it is Ctrl+End, and the result is documentEnd with the
// selection extended.
std::optional<HexKey> hexKeyFor(int key, Qt::KeyboardModifiers modifiers) {
  if (const auto action = hexActionFor(key, modifiers)) return HexKey{*action};
  if (!modifiers.testFlag(Qt::ShiftModifier)) return std::nullopt;
  const auto move = hexActionFor(key, modifiers & ~Qt::ShiftModifier);
  // Relies on HexAction listing the caret moves up to documentEnd, as HexEditor::runKey() does
  // too. A new move declared after it could not extend the selection.
  if (!move || *move > HexAction::documentEnd) return std::nullopt;
  return HexKey{*move, true};
}

// An action without a row gives an empty key sequence.
QKeySequence hexShortcut(HexAction action) {
  for (const KeyBinding& binding : bindings)
    if (binding.action == action) return QKeySequence(binding.modifiers | binding.key);
  return {};
}

}  // namespace view
