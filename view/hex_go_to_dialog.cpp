// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_go_to_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hex_editor_texts.h"
#include "hex_text.h"

namespace view {

// Asks for an offset and sends it out through the chosen signal. ask() stores the size that bounds
// the answer, then each edit runs check() to switch the button and explain a problem. confirm()
// parses the text again and tests it against the same stored size, so a change of the document's
// size while the dialog is open is not noticed here.
HexGoToDialog::HexGoToDialog(QWidget* parent)
    : QDialog(parent),
      offset_(new QLineEdit(this)),
      problem_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(hextext::text(hextext::goToTitle));
  offset_->setObjectName(QStringLiteral("offset"));
  offset_->setAccessibleName(hextext::text(hextext::goToFieldName));
  problem_->setObjectName(QStringLiteral("problem"));
  buttons_->button(QDialogButtonBox::Ok)->setText(hextext::text(hextext::goToButton));
  buttons_->button(QDialogButtonBox::Cancel)->setText(hextext::text(hextext::cancelButton));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(hextext::text(hextext::goToPrompt), this));
  layout->addWidget(offset_);
  layout->addWidget(problem_);
  layout->addWidget(buttons_);
  connect(offset_, &QLineEdit::textChanged, this, &HexGoToDialog::check);
  connect(buttons_, &QDialogButtonBox::accepted, this, &HexGoToDialog::confirm);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The size is set first because clear() may run check() through textChanged. Clearing an already
// empty field emits nothing, hence the explicit check() after it.
void HexGoToDialog::ask(qsizetype size) {
  size_ = size;
  offset_->clear();
  check();
  open();
  offset_->setFocus();
}

// With a size of 256, FF is offset 255 and enables the button; 100 is offset 256 and gives the
// message that the last address is 0xFF. Blank text disables the button without a message.
void HexGoToDialog::check() {
  const auto offset = offsetFromText(offset_->text());
  const bool inside = offset && *offset < size_;
  QString problem;
  if (!offset_->text().trimmed().isEmpty() && !offset) {
    problem = hextext::text(hextext::goToNotANumber);
  } else if (offset && !inside) {
    const QString last = QStringLiteral("0x") + QString::number(size_ - 1, 16).toUpper();
    // An empty view has no last address, so "-" takes its place.
    problem = hextext::text(hextext::goToBeyondEnd).arg(size_ > 0 ? last : QStringLiteral("-"));
  }
  problem_->setText(problem);
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(inside);
}

// Enter confirms only what the button would.
void HexGoToDialog::confirm() {
  const auto offset = offsetFromText(offset_->text());
  if (!offset || *offset >= size_) return;
  // Closes first, so that directly connected slots run with the dialog already hidden.
  accept();
  emit chosen(*offset);
}

}  // namespace view
