// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_fill_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hex_editor_texts.h"
#include "hex_text.h"

namespace view {

using hextext::text;

// Asks for a fill pattern and sends it out as bytes through the chosen signal. Each edit runs
// check(), which switches the confirming button and the problem text; confirming runs confirm(),
// which parses the field again before it closes the dialog and emits. No parsed bytes are stored
// between the two, so the field's text is the only state they share.
HexFillDialog::HexFillDialog(QWidget* parent)
    : QDialog(parent),
      pattern_(new QLineEdit(QStringLiteral("FF"), this)),
      problem_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(text(hextext::fillTitle));
  auto* prompt = new QLabel(text(hextext::fillPrompt), this);
  prompt->setBuddy(pattern_);
  pattern_->setObjectName(QStringLiteral("fillPattern"));
  pattern_->setAccessibleName(text(hextext::fillPrompt));
  problem_->setObjectName(QStringLiteral("problem"));
  buttons_->button(QDialogButtonBox::Ok)->setText(text(hextext::fillButton));
  buttons_->button(QDialogButtonBox::Cancel)->setText(text(hextext::cancelButton));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(pattern_);
  layout->addWidget(problem_);
  layout->addWidget(buttons_);
  connect(pattern_, &QLineEdit::textChanged, this, &HexFillDialog::check);
  connect(buttons_, &QDialogButtonBox::accepted, this, &HexFillDialog::confirm);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The constructor puts FF in the field before textChanged is connected, so check() is called by
// hand to bring the button and message into line with the text.
void HexFillDialog::ask() {
  check();
  open();
  pattern_->selectAll();
  pattern_->setFocus();
}

void HexFillDialog::check() {
  const auto bytes = hexTextAsBytes(pattern_->text());
  const bool usable = bytes && !bytes->isEmpty();
  // A blank field counts as not yet filled in: the button is off, but no problem is shown.
  problem_->setText(usable || pattern_->text().trimmed().isEmpty() ? QString()
                                                                   : text(hextext::fillNotHex));
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(usable);
}

// Enter confirms only what the button would.
void HexFillDialog::confirm() {
  const auto bytes = hexTextAsBytes(pattern_->text());
  if (!bytes || bytes->isEmpty()) return;
  // Closes before emitting, so directly connected slots run once the dialog is hidden and no
  // longer blocks its window. The bytes are a local value and do not depend on the field.
  accept();
  emit chosen(*bytes);
}

}  // namespace view
