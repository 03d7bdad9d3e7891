// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the hex view's keys do: caret moves and edits of the document.
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <string_view>

#include "hex_document.h"
#include "hex_editor.h"

namespace view {

namespace {

constexpr std::uint8_t firstTypedCode = 0x20;
constexpr std::uint8_t lastTypedCode = 0xFF;

// The value of a hex digit, or nothing for any other character.
std::optional<int> hexDigitValue(QChar typed) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  if (typed.unicode() > 0x7F || typed.unicode() == 0) return std::nullopt;
  const auto value = digits.find(typed.toUpper().toLatin1());
  if (value == std::string_view::npos) return std::nullopt;
  return static_cast<int>(value);
}

QByteArray oneByte(int value) { return QByteArray(1, static_cast<char>(value)); }

}  // namespace

// In the order of HexAction.
const std::array<HexEditor::ActionHandler, hexActionCount> HexEditor::actionHandlers{
    &HexEditor::moveLeft,
    &HexEditor::moveRight,
    &HexEditor::moveUp,
    &HexEditor::moveDown,
    &HexEditor::movePageUp,
    &HexEditor::movePageDown,
    &HexEditor::moveRowStart,
    &HexEditor::moveRowEnd,
    &HexEditor::moveDocumentStart,
    &HexEditor::moveDocumentEnd,
    &HexEditor::tabForward,
    &HexEditor::tabBackward,
    &HexEditor::toggleInsert,
    &HexEditor::deleteForward,
    &HexEditor::deleteBackward,
    &HexEditor::undo,
    &HexEditor::redo,
    &HexEditor::selectAll,
    &HexEditor::copy,
    &HexEditor::cut,
    &HexEditor::paste,
    &HexEditor::goTo,
    &HexEditor::find,
    &HexEditor::findNext,
    &HexEditor::findPrevious,
    &HexEditor::replace,
    &HexEditor::zoomIn,
    &HexEditor::zoomOut,
    &HexEditor::zoomReset,
    &HexEditor::nextDifference,
    &HexEditor::previousDifference,
    &HexEditor::leaveForward,
    &HexEditor::leaveBackward,
};

void HexEditor::typeText(const QString& text) {
  for (const QChar typed : text) {
    if (caret_.column == HexColumn::hex) {
      if (const auto digit = hexDigitValue(typed)) typeHexDigit(*digit);
    } else if (typed.unicode() >= firstTypedCode && typed.unicode() <= lastTypedCode) {
      typeCharacter(static_cast<std::uint8_t>(typed.unicode()));
    }
  }
}

// A digit the byte already has is no edit, but the caret still moves on, as over any digit.
// The second digit joins the first one's undo step only when that one changed the byte.
void HexEditor::typeHexDigit(int digit) {
  if (document_.isLocked()) return;
  const qsizetype at = caret_.offset;
  if (insertMode_ && caret_.nibble == 0) {
    if (!document_.insertBytes(at, oneByte(digit << 4))) return;
    moveCaret(at, 1);
    pendingByteIndex_ = document_.undoStack().index();
    return;
  }
  if (at >= document_.size()) return;
  const int old = document_.byteAt(at);
  const int value = caret_.nibble == 0 ? (digit << 4) | (old & 0x0F) : (old & 0xF0) | digit;
  const bool completes = caret_.nibble == 1 && pendingByteIndex_ == document_.undoStack().index();
  if (value != old) {
    using Step = HexDocument::Step;
    const Step step = !completes    ? Step::own
                      : insertMode_ ? Step::completesInsert
                                    : Step::joinsSameByte;
    document_.overwriteByte(at, static_cast<std::uint8_t>(value), step);
  }
  const int edited = document_.undoStack().index();
  const bool firstDigit = caret_.nibble == 0;
  advanceCaret();
  if (firstDigit && value != old) pendingByteIndex_ = edited;
}

void HexEditor::typeCharacter(std::uint8_t code) {
  if (document_.isLocked()) return;
  const qsizetype at = caret_.offset;
  if (insertMode_) {
    if (!document_.insertBytes(at, oneByte(code))) return;
  } else {
    if (at >= document_.size()) return;
    // A character is a whole byte: it never joins the step of the byte typed before.
    document_.overwriteByte(at, code, HexDocument::Step::own);
  }
  advanceCaret();
}

void HexEditor::advanceCaret() {
  if (caret_.column == HexColumn::hex && caret_.nibble == 0)
    moveCaret(caret_.offset, 1);
  else
    moveCaret(caret_.offset + 1);
}

// In the hex column the caret steps over digits, in the character column over bytes.
void HexEditor::moveLeft() {
  if (caret_.nibble == 1)
    moveCaret(caret_.offset, 0);
  else if (caret_.offset > 0)
    moveCaret(caret_.offset - 1, caret_.column == HexColumn::hex ? 1 : 0);
}

void HexEditor::moveRight() {
  const bool onDigits = caret_.column == HexColumn::hex && caret_.offset < document_.size();
  if (onDigits && caret_.nibble == 0)
    moveCaret(caret_.offset, 1);
  else if (caret_.offset < lastCaretOffset())
    moveCaret(caret_.offset + 1);
}

void HexEditor::moveUp() {
  if (caret_.offset >= bytesPerRow()) moveCaret(caret_.offset - bytesPerRow(), caret_.nibble);
}

void HexEditor::moveDown() {
  if (caret_.offset + bytesPerRow() <= lastCaretOffset())
    moveCaret(caret_.offset + bytesPerRow(), caret_.nibble);
}

// A page moves the caret and the rows under it alike, so the caret keeps its place on screen.
void HexEditor::movePageUp() {
  const qsizetype step = qsizetype{visibleRows()} * bytesPerRow();
  verticalScrollBar()->setValue(verticalScrollBar()->value() - visibleRows());
  moveCaret(caret_.offset >= step ? caret_.offset - step : layout_.columnOf(caret_.offset),
            caret_.nibble);
}

void HexEditor::movePageDown() {
  const qsizetype step = qsizetype{visibleRows()} * bytesPerRow();
  verticalScrollBar()->setValue(verticalScrollBar()->value() + visibleRows());
  moveCaret(std::min(caret_.offset + step, lastCaretOffset()), caret_.nibble);
}

void HexEditor::moveRowStart() { moveCaret(layout_.rowOf(caret_.offset) * bytesPerRow()); }

void HexEditor::moveRowEnd() { moveCaret((layout_.rowOf(caret_.offset) + 1) * bytesPerRow() - 1); }

void HexEditor::moveDocumentStart() { moveCaret(0); }
void HexEditor::moveDocumentEnd() { moveCaret(lastCaretOffset()); }

void HexEditor::switchColumn() {
  caret_.column = caret_.column == HexColumn::hex ? HexColumn::character : HexColumn::hex;
  moveCaret(caret_.offset);
}

void HexEditor::toggleInsert() {
  insertMode_ = !insertMode_;
  updateScrollBars();
  moveCaret(caret_.offset, caret_.nibble);
}

void HexEditor::deleteForward() {
  clearSelection();
  if (caret_.offset < document_.size() && document_.removeBytes(caret_.offset, 1))
    moveCaret(caret_.offset);
}

// Backspace takes the byte before the caret, or the one being typed when only its first
// digit has been entered.
void HexEditor::deleteBackward() {
  clearSelection();
  const qsizetype at = caret_.nibble == 1 ? caret_.offset : caret_.offset - 1;
  if (at >= 0 && at < document_.size() && document_.removeBytes(at, 1)) moveCaret(at);
}

void HexEditor::undo() {
  if (document_.undo()) moveCaret(caret_.offset);
}

void HexEditor::redo() {
  if (document_.redo()) moveCaret(caret_.offset);
}

}  // namespace view
