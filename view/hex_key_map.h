// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <Qt>
#include <cstddef>
#include <optional>

namespace view {

// What a key does in the hex view, apart from typing. The caret moves come first, up to
// documentEnd: Shift with any of them extends the selection.
enum class HexAction {
  left,
  right,
  up,
  down,
  pageUp,
  pageDown,
  rowStart,
  rowEnd,
  documentStart,
  documentEnd,
  tabForward,   // to the character column, or out of the view from it
  tabBackward,  // to the hex column, or out of the view from it
  toggleInsert,
  deleteForward,
  deleteBackward,
  undo,
  redo,
  selectAll,
  copy,
  cut,
  paste,
  goTo,
  find,
  findNext,
  findPrevious,
  replace,
  zoomIn,
  zoomOut,
  zoomReset,
  nextDifference,
  previousDifference,
  leaveForward,  // to the next control, whichever the column
  leaveBackward,
};
inline constexpr std::size_t hexActionCount =
    static_cast<std::size_t>(HexAction::leaveBackward) + 1;

// The action bound to a key with exactly these modifiers (the keypad flag aside), if any.
[[nodiscard]] std::optional<HexAction> hexActionFor(int key, Qt::KeyboardModifiers modifiers);

// A key of the view: its action and whether Shift extends the selection with it.
struct HexKey {
  HexAction action;
  bool extendsSelection = false;
};

// As hexActionFor, and Shift with any caret move is that move extending the selection.
[[nodiscard]] std::optional<HexKey> hexKeyFor(int key, Qt::KeyboardModifiers modifiers);

// The first key bound to an action, as a menu shows it.
[[nodiscard]] QKeySequence hexShortcut(HexAction action);

}  // namespace view
