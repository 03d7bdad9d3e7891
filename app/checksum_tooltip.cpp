// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "checksum_tooltip.h"

#include <QEvent>
#include <QWidget>
#include <utility>

#include "files/content_digest.h"
#include "ui_texts.h"

// Computes the digests at the moment the panel is about to show its tooltip. As an event filter on
// the panel it catches the tooltip request, asks both callbacks for current values and sets the
// resulting text. Being the panel's child, it is destroyed with the panel, so the stored reference
// does not outlive it.
ChecksumToolTip::ChecksumToolTip(QWidget& panel, ImageSource image, CountSource changedBytes)
    : QObject(&panel),
      panel_(panel),
      image_(std::move(image)),
      changedBytes_(std::move(changedBytes)) {
  panel.installEventFilter(this);
}

// The two digests fill the two lowest placeholders in one pass, and the count then takes the
// lowest one left.
QString ChecksumToolTip::text(std::span<const std::uint8_t> image, qsizetype changedBytes) {
  const files::ContentDigest digest = files::contentDigest(image);
  return ui::text(ui::checksumToolTipText)
      .arg(digest.crc32Hex(), digest.sha256Hex())
      .arg(changedBytes);
}

// Sets the text just before the label shows it in its own way.
bool ChecksumToolTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &panel_ && event->type() == QEvent::ToolTip)
    panel_.setToolTip(text(image_(), changedBytes_()));
  // The base filter returns false, so the event still reaches the panel, which shows the text just
  // set.
  return QObject::eventFilter(watched, event);
}
