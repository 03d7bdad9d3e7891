// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Filling the selection with a byte or a repeated pattern, and walking the changed bytes.
#include <algorithm>

#include "hex_document.h"
#include "hex_editor.h"
#include "hex_editor_texts.h"
#include "hex_fill_dialog.h"

namespace view {

void HexEditor::fill() {
  if (selection().isEmpty()) return;
  if (document_.isLocked()) return say(hextext::lockedNoEdit);
  if (!fillDialog_) {
    fillDialog_ = new HexFillDialog(this);
    connect(fillDialog_, &HexFillDialog::chosen, this, &HexEditor::fillWith);
  }
  fillDialog_->ask();
}

// The pattern starts again at the selection's first byte; its last repeat may be cut short.
void HexEditor::fillWith(const QByteArray& pattern) {
  const ByteRange range = selection();
  if (range.isEmpty() || pattern.isEmpty()) return;
  if (document_.isLocked()) return say(hextext::lockedNoEdit);
  QByteArray bytes(range.size(), Qt::Uninitialized);
  for (qsizetype at = 0; at < bytes.size(); at += pattern.size())
    std::copy_n(pattern.begin(), std::min(pattern.size(), bytes.size() - at), bytes.begin() + at);
  document_.overwriteRange(range.start, std::move(bytes));
}

HexFillDialog* HexEditor::fillDialog() const { return fillDialog_; }

// The walk goes run by run: it starts past the run the caret or the selection's end is in, so
// that it never selects the rest of a run.
void HexEditor::nextDifference() {
  const ByteRange selected = selection();
  const qsizetype at = selected.isEmpty() ? caret_.offset : selected.end - 1;
  const qsizetype from = document_.pastMarkedRun(at, FindDirection::forward);
  const auto run = document_.markedRunFrom(from, FindDirection::forward);
  if (!run) return say(hextext::noNextDifference);
  select(run->first, run->second);
}

void HexEditor::previousDifference() {
  const ByteRange selected = selection();
  const qsizetype at = selected.isEmpty() ? caret_.offset : selected.start;
  // A caret past the last byte is in no run: the run just before it is the previous one.
  const qsizetype from = at < document_.size()
                             ? document_.pastMarkedRun(at, FindDirection::backward)
                             : document_.size() - 1;
  const auto run = document_.markedRunFrom(from, FindDirection::backward);
  if (!run) return say(hextext::noPreviousDifference);
  select(run->first, run->second);
}

}  // namespace view
