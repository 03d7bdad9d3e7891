// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_find_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "announced_name.h"
#include "hex_editor_texts.h"
#include "hex_notice.h"

namespace view {

namespace {

using hextext::text;

// Builds the find and replace bar and turns its clicks and keys into signals; it does no searching
// itself. A listener reads the pattern, the replacement and the mode through the getters, and
// reports back through setStatus(). The bar starts hidden, and open() chooses the mode and whether
// the replace row shows. Closing is only a request too: Escape and the close button emit closed,
// and hiding the bar is left to the listener.
QPushButton* button(const char* label, QWidget* parent) {
  auto* made = new QPushButton(text(label), parent);
  made->setAutoDefault(false);
  made->setFocusPolicy(Qt::TabFocus);
  return made;
}

}  // namespace

HexFindBar::HexFindBar(QWidget* parent)
    : QWidget(parent),
      pattern_(new QLineEdit(this)),
      mode_(new QComboBox(this)),
      status_(new QLabel(this)),
      replacement_(new QLineEdit(this)) {
  setFont(ownFont());
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  pattern_->setObjectName(QStringLiteral("findPattern"));
  mode_->setObjectName(QStringLiteral("findMode"));
  status_->setObjectName(QStringLiteral("findStatus"));
  replacement_->setObjectName(QStringLiteral("replacement"));
  // The order is relied on elsewhere: index 0 is hex and index 1 is text in both open() and
  // searchesHex().
  mode_->addItems({text(hextext::asHex), text(hextext::asText)});
  setAccessibleName(text(hextext::findBarName));
  pattern_->setAccessibleName(text(hextext::find));
  mode_->setAccessibleName(text(hextext::findModeName));
  status_->setAccessibleName(text(hextext::findStatusName));
  replacement_->setAccessibleName(text(hextext::replaceWith));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 2, 4, 2);
  addFindRow(grid);
  addReplaceRow(grid);
  // Only the column of the pattern field stretches, so extra width goes there and not to the
  // buttons.
  grid->setColumnStretch(1, 1);
  // An explicit hide() keeps the bar hidden when its parent is shown; without it, the bar would
  // appear along with the pane.
  hide();
}

// Fills grid row 0 and puts the status in row 2 across all six columns, leaving row 1 to
// addReplaceRow().
void HexFindBar::addFindRow(QGridLayout* grid) {
  auto* previous = button(hextext::findPrevious, this);
  auto* next = button(hextext::findNext, this);
  auto* close = new QToolButton(this);
  close->setText(QStringLiteral("×"));
  close->setToolTip(text(hextext::close));
  close->setAccessibleName(text(hextext::close));
  auto* label = new QLabel(text(hextext::find), this);
  label->setBuddy(pattern_);
  grid->addWidget(label, 0, 0);
  grid->addWidget(pattern_, 0, 1);
  grid->addWidget(mode_, 0, 2);
  grid->addWidget(previous, 0, 3);
  grid->addWidget(next, 0, 4);
  grid->addWidget(close, 0, 5);
  grid->addWidget(status_, 2, 0, 1, 6);
  // Enter reaches keyPressEvent: a line edit passes it on after its returnPressed.
  connect(next, &QPushButton::clicked, this,
          [this] { emit findRequested(FindDirection::forward); });
  connect(previous, &QPushButton::clicked, this,
          [this] { emit findRequested(FindDirection::backward); });
  connect(close, &QToolButton::clicked, this, &HexFindBar::closed);
}

// The replacement field spans columns 1 and 2, since this row has no mode box; that lines its
// buttons up under those of the find row.
void HexFindBar::addReplaceRow(QGridLayout* grid) {
  auto* one = button(hextext::replaceOne, this);
  auto* all = button(hextext::replaceAll, this);
  auto* label = new QLabel(text(hextext::replaceWith), this);
  label->setBuddy(replacement_);
  grid->addWidget(label, 1, 0);
  grid->addWidget(replacement_, 1, 1, 1, 2);
  grid->addWidget(one, 1, 3);
  grid->addWidget(all, 1, 4);
  // open() shows or hides exactly these widgets. One added to the row but not listed here would
  // stay visible when the bar only finds.
  replaceRow_ = {label, replacement_, one, all};
  connect(one, &QPushButton::clicked, this, &HexFindBar::replaceRequested);
  connect(all, &QPushButton::clicked, this, &HexFindBar::replaceAllRequested);
}

// Also works on a bar that is already open, for instance to bring in the replace row. The previous
// pattern is kept but selected, so typing replaces it, and the last search's status is cleared.
void HexFindBar::open(bool replacing, bool asHex) {
  for (QWidget* widget : replaceRow_) widget->setVisible(replacing);
  mode_->setCurrentIndex(asHex ? 0 : 1);
  setStatus({});
  show();
  pattern_->setFocus();
  pattern_->selectAll();
}

bool HexFindBar::searchesHex() const { return mode_->currentIndex() == 0; }
QString HexFindBar::pattern() const { return pattern_->text(); }
QString HexFindBar::replacement() const { return replacement_->text(); }
QString HexFindBar::status() const { return status_->text(); }
// A label with a name of its own hides its text from a screen reader: the text is the name
// while there is one, so that each new text is told as the name's change.
void HexFindBar::setStatus(const QString& status) {
  status_->setText(status);
  setAnnouncedName(*status_, status.isEmpty() ? text(hextext::findStatusName) : status);
}

// Keys the bar's fields leave alone stay in the bar, so that they never edit the bytes.
void HexFindBar::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  const auto direction = shift ? FindDirection::backward : FindDirection::forward;
  // Modifiers other than Shift are not looked at, so Ctrl+F3 searches forward here, though the key
  // map has no binding for it.
  switch (event->key()) {
    case Qt::Key_Escape:
      emit closed();
      break;
    case Qt::Key_F3:
    // Key_Return is the main Enter key and Key_Enter the one on the keypad; both are needed.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit findRequested(direction);
      break;
    default:
      break;
  }
  event->accept();
}

}  // namespace view
