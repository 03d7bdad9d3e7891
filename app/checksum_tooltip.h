// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <span>

class QWidget;

// The checksum panel's tooltip: CRC-32 and SHA-256 of the image and how many bytes were
// changed since the last read or load. Worked out when the tooltip is asked for, never on a
// keystroke, so large images cost nothing while typing.
class ChecksumToolTip : public QObject {
  Q_OBJECT

 public:
  using ImageSource = std::function<std::span<const std::uint8_t>()>;
  using CountSource = std::function<qsizetype()>;

  ChecksumToolTip(QWidget& panel, ImageSource image, CountSource changedBytes);

  [[nodiscard]] static QString text(std::span<const std::uint8_t> image, qsizetype changedBytes);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& panel_;
  ImageSource image_;
  CountSource changedBytes_;
};
