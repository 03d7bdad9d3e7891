// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hex view's clipboard: the selection as hex text from the hex column, as Latin-1 text
// from the character column, and back.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

#include "hex_document.h"
#include "hex_editor.h"
#include "hex_editor_texts.h"
#include "hex_notice.h"
#include "hex_text.h"

namespace view {

void HexEditor::copy() {
  const ByteRange range = selection();
  if (range.isEmpty()) return;
  const QByteArrayView bytes = QByteArrayView(document_.bytes()).sliced(range.start, range.size());
  const bool asHex = caret_.column == HexColumn::hex;
  QGuiApplication::clipboard()->setText(asHex ? bytesAsHexText(bytes) : bytesAsText(bytes));
}

// Cutting changes N, so it is for insert mode only, where the user has asked for that.
void HexEditor::cut() {
  const ByteRange range = selection();
  if (range.isEmpty()) return;
  if (document_.isLocked()) return say(hextext::lockedNoEdit);
  if (!insertMode_) return say(hextext::cutOnlyInsert);
  copy();
  if (!document_.removeBytes(range.start, range.size())) return;
  selecting_ = false;
  moveCaret(range.start);
}

void HexEditor::paste() {
  if (document_.isLocked()) return say(hextext::lockedNoEdit);
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return say(hextext::clipboardEmpty);
  const bool asHex = caret_.column == HexColumn::hex;
  const auto bytes = asHex ? hexTextAsBytes(text) : textAsBytes(text);
  if (!bytes) return say(asHex ? hextext::clipboardNotHex : hextext::clipboardNotLatin1);
  pasteBytes(*bytes);
}

// From the selection's start, or the caret. Overwriting never grows the view: what would go
// past its end is left out, and the user is told.
void HexEditor::pasteBytes(const QByteArray& bytes) {
  const ByteRange range = selection();
  const qsizetype at = range.isEmpty() ? caret_.offset : range.start;
  if (insertMode_) {
    if (!document_.insertBytes(at, bytes)) return;
    selecting_ = false;
    moveCaret(at + bytes.size());
    return;
  }
  const qsizetype count = std::clamp<qsizetype>(document_.size() - at, 0, bytes.size());
  if (count > 0) {
    selecting_ = false;
    document_.overwriteBytes({{at, bytes.first(count)}});
    moveCaret(at + count);
  }
  if (count < bytes.size()) say(hextext::text(hextext::pastedPart).arg(count).arg(bytes.size()));
}

bool HexEditor::canPaste() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return !document_.isLocked() && data != nullptr && data->hasText();
}

void HexEditor::say(const char* message) { say(hextext::text(message)); }
void HexEditor::say(const QString& message) { notice_->say(message); }

QString HexEditor::notice() const { return notice_->text(); }

}  // namespace view
