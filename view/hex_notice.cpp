// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_notice.h"

#include <QApplication>

#include <algorithm>
#include <chrono>

namespace view {

namespace {
// A label that places itself in its parent's corner and runs its own timer: say() shows a message
// and starts the countdown, and dismiss() ends both, whether called directly or by the timeout.
constexpr std::chrono::seconds shownFor{4};
constexpr int gap = 4;  // pixels around the text and from the corner
}  // namespace

QFont ownFont() {
  QFont font = QApplication::font();
  // With every property marked as set, none is inherited from the parent's font.
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

HexNotice::HexNotice(QWidget* parent) : QLabel(parent) {
  setFont(ownFont());
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setFrameShape(QFrame::Box);
  setMargin(gap);
  hide();
  expiry_.setSingleShot(true);
  expiry_.setInterval(shownFor);
  connect(&expiry_, &QTimer::timeout, this, &HexNotice::dismiss);
}

void HexNotice::say(const QString& message) {
  setText(message);
  // After setText(), since the width that place() aligns by depends on the text.
  place();
  show();
  raise();
  // Restarts a running countdown, so a new message gets its full time.
  expiry_.start();
}

void HexNotice::dismiss() {
  expiry_.stop();
  clear();
  hide();
}

void HexNotice::place() {
  adjustSize();
  const QWidget* area = parentWidget();
  move(std::max(0, area->width() - width() - gap), gap);
}

}  // namespace view
