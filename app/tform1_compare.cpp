// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Compare with the chip": the chip read against the buffer, its differing bytes marked in the
// view for the walk with F8 and Shift+F8.
#include <vector>

#include "operation_words.h"
#include "tform1.h"
#include "view/hex_document.h"

void TForm1::mCompareChipClick() {
  runOperation([this] {
    const auto differing = operations_.uCompareChip();
    if (!differing) return;
    // Marked before the message, so that the user sees them behind it.
    document_->markOnly(std::vector<qsizetype>(differing->begin(), differing->end()));
    chip::ComparedWithChip comparison{.differingBytes = differing->size()};
    if (!differing->empty()) comparison.firstAddress = differing->front();
    dialogs_.showMessage(reportWords(comparison));
  });
}
