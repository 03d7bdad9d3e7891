#pragma once

#include <Qt>
#include <cstddef>
#include <optional>

namespace view {

// What a key does in the hex view, apart from typing.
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
  switchColumn,
  toggleInsert,
  deleteForward,
  deleteBackward,
  undo,
  redo,
};
inline constexpr std::size_t hexActionCount = static_cast<std::size_t>(HexAction::redo) + 1;

// The action bound to a key with exactly these modifiers (the keypad flag aside), if any.
[[nodiscard]] std::optional<HexAction> hexActionFor(int key, Qt::KeyboardModifiers modifiers);

}  // namespace view
