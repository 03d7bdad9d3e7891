// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding and replacing in the hex view, through the find bar beside it.
#include <QLayout>

#include "byte_search.h"
#include "hex_document.h"
#include "hex_editor.h"
#include "hex_editor_texts.h"
#include "hex_find_bar.h"
#include "hex_text.h"

namespace view {

using hextext::text;

void HexEditor::find() { openFindBar(false); }
void HexEditor::replace() { openFindBar(true); }

void HexEditor::setFindBar(HexFindBar* bar) {
  findBar_ = bar;
  connect(findBar_, &HexFindBar::findRequested, this, &HexEditor::findIn);
  connect(findBar_, &HexFindBar::replaceRequested, this, &HexEditor::replaceMatch);
  connect(findBar_, &HexFindBar::replaceAllRequested, this, &HexEditor::replaceAll);
  connect(findBar_, &HexFindBar::closed, this, &HexEditor::closeFindBar);
}

void HexEditor::openFindBar(bool replacing) {
  if (!findBar_) return;
  findBar_->open(replacing, caret_.column == HexColumn::hex);
  // The bar takes rows from the view at once, not at the next layout pass, and resizeEvent
  // keeps the caret's row in sight.
  if (QLayout* layout = findBar_->parentWidget()->layout()) layout->activate();
}

void HexEditor::closeFindBar() {
  findBar_->hide();
  setFocus(Qt::OtherFocusReason);
}

void HexEditor::findNext() { findIn(FindDirection::forward); }
void HexEditor::findPrevious() { findIn(FindDirection::backward); }

// The bar's pattern as bytes, or nothing, with the reason shown, when it is none.
std::optional<QByteArray> HexEditor::findBarBytes(const QString& typed) {
  const bool asHex = findBar_->searchesHex();
  auto bytes = asHex ? hexTextAsBytes(typed) : textAsBytes(typed);
  if (!bytes) findBar_->setStatus(text(asHex ? hextext::badHexPattern : hextext::badTextPattern));
  return bytes;
}

// From the match selected, or the caret, so that repeating steps from match to match.
void HexEditor::findIn(FindDirection direction) {
  if (!findBar_ || findBar_->pattern().isEmpty()) return openFindBar(false);
  const auto pattern = findBarBytes(findBar_->pattern());
  if (!pattern) return;
  const ByteRange selected = selection();
  const qsizetype here = selected.isEmpty() ? caret_.offset : selected.start;
  const bool forward = direction == FindDirection::forward;
  const qsizetype from = forward ? here + (selected.isEmpty() ? 0 : 1) : here - 1;
  const auto found = findWrapping(document_.bytes(), *pattern, from, direction);
  if (!found) return findBar_->setStatus(text(hextext::notFound));
  const char* note = forward ? hextext::wrappedToStart : hextext::wrappedToEnd;
  findBar_->setStatus(found->wrapped ? text(note) : QString());
  select(found->offset, pattern->size());
}

// The pattern and its replacement when a replace may run; otherwise nothing, and why.
std::optional<std::pair<QByteArray, QByteArray>> HexEditor::replacePair() {
  if (!findBar_) return std::nullopt;
  const auto refuse = [this](const char* why) {
    findBar_->setStatus(text(why));
    return std::nullopt;
  };
  if (document_.isLocked()) return refuse(hextext::lockedNoEdit);
  if (insertMode_) return refuse(hextext::replaceOnlyOverwrite);
  const auto pattern = findBarBytes(findBar_->pattern());
  if (!pattern) return std::nullopt;
  const auto replacement = findBarBytes(findBar_->replacement());
  if (!replacement) return std::nullopt;
  if (replacement->size() != pattern->size()) return refuse(hextext::replacementLength);
  return std::pair{*pattern, *replacement};
}

// Replaces the match selected, if it is one, then goes on to the next.
void HexEditor::replaceMatch() {
  const auto pair = replacePair();
  if (!pair) return;
  const ByteRange selected = selection();
  const QByteArray& bytes = document_.bytes();
  if (selected.size() == pair->first.size() &&
      bytes.sliced(selected.start, selected.size()) == pair->first)
    document_.overwriteBytes({{selected.start, pair->second}});
  findIn(FindDirection::forward);
}

// One copy of the range from the first match to the end of the last, written as one edit:
// no record per match, so a whole image of one value is replaced at the speed of a copy.
void HexEditor::replaceAll() {
  const auto pair = replacePair();
  if (!pair) return;
  const QByteArray& bytes = document_.bytes();
  const qsizetype first = indexFrom(bytes, pair->first, 0);
  if (first < 0) return findBar_->setStatus(text(hextext::notFound));
  QByteArray range = bytes.sliced(first);
  const Replaced done = replaceEach(range, pair->first, pair->second);
  range.truncate(done.end);
  range.squeeze();  // the undo step keeps this copy
  document_.overwriteRange(first, std::move(range));
  findBar_->setStatus(text(hextext::replacedCount).arg(done.count));
}

QString HexEditor::findStatus() const { return findBar_ ? findBar_->status() : QString(); }

}  // namespace view
