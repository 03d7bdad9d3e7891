// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_editor.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include "hex_document.h"
#include "hex_editor_texts.h"
#include "hex_find_bar.h"
#include "hex_glyphs.h"
#include "hex_notice.h"

namespace view {

namespace {

// Liberation Mono has Courier New's metrics, so the view keeps its designed row count.
QFont hexFont() {
  const std::array wanted{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")};
  const auto found = std::ranges::find_if(wanted, &QFontDatabase::hasFamily);
  QFont font =
      found != wanted.end() ? QFont(*found) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(HexEditor::fontPixelSize);
  return font;
}

constexpr std::chrono::milliseconds autoScrollInterval{40};

int clampedToInt(qsizetype value) {
  return static_cast<int>(std::min<qsizetype>(value, std::numeric_limits<int>::max()));
}

}  // namespace

HexEditor::HexEditor(HexDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent),
      document_(document),
      colors_(HexColors::fromPalette(palette())),
      pens_(colors_),
      autoScroll_(new QTimer(this)),
      notice_(new HexNotice(viewport())) {
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(hextext::text(hextext::viewName));
  verticalScrollBar()->setAccessibleName(hextext::text(hextext::rowsScrollName));
  horizontalScrollBar()->setAccessibleName(hextext::text(hextext::columnsScrollName));
  viewport()->setCursor(Qt::IBeamCursor);
  setFont(hexFont());
  if (!glyphs_) applyFont();  // setFont reports no change when the font was already this one
  layout_.setDocumentSize(document_.size());
  connect(&document_, &HexDocument::changed, this, &HexEditor::documentChanged);
  connect(&document_, &HexDocument::reloaded, this, &HexEditor::documentReloaded);
  connect(&document_, &HexDocument::marksCleared, viewport(), qOverload<>(&QWidget::update));
  connect(&document_, &HexDocument::marksReplaced, viewport(), qOverload<>(&QWidget::update));
  autoScroll_->setInterval(autoScrollInterval);
  connect(autoScroll_, &QTimer::timeout, this, &HexEditor::autoScroll);
  updateScrollBars();
}

HexEditor::~HexEditor() = default;

void HexEditor::setBytesPerRow(int bytesPerRow) {
  layout_.setBytesPerRow(bytesPerRow);
  updateScrollBars();
  ensureCaretVisible();
  viewport()->update();
}

qsizetype HexEditor::firstVisibleRow() const { return verticalScrollBar()->value(); }

void HexEditor::applyFont() {
  glyphs_ = std::make_unique<HexGlyphs>(font());
  const QFontMetrics metrics(font());
  layout_.setCell({metrics.horizontalAdvance(u'0'), metrics.height()});
  updateScrollBars();
  viewport()->update();
}

void HexEditor::applyPalette() {
  colors_ = HexColors::fromPalette(palette());
  pens_ = HexPens(colors_);
  viewport()->update();
}

void HexEditor::documentChanged() {
  layout_.setDocumentSize(document_.size());
  if (caret_.offset > lastCaretOffset()) caret_ = {lastCaretOffset(), caret_.column, 0};
  updateScrollBars();
  viewport()->update();
}

void HexEditor::documentReloaded() {
  layout_.setDocumentSize(document_.size());
  caret_ = {};
  pendingByteIndex_ = -1;
  selecting_ = false;
  updateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

// Rows are the vertical scroll unit. The caret may sit one row past the bytes (appending in
// insert mode), so that row counts too.
void HexEditor::updateScrollBars() {
  const qsizetype rows = std::max(layout_.rowCount(), layout_.rowOf(lastCaretOffset()) + 1);
  const int pageRows = visibleRows();
  verticalScrollBar()->setRange(0, clampedToInt(std::max<qsizetype>(0, rows - pageRows)));
  verticalScrollBar()->setPageStep(pageRows);
  verticalScrollBar()->setSingleStep(1);
  const int width = viewport()->width();
  horizontalScrollBar()->setRange(0, std::max(0, layout_.totalWidth() - width));
  horizontalScrollBar()->setPageStep(width);
  horizontalScrollBar()->setSingleStep(layout_.cell().charWidth);
}

int HexEditor::visibleRows() const {
  return std::max(1, viewport()->height() / layout_.cell().lineHeight);
}

qsizetype HexEditor::lastCaretOffset() const {
  const qsizetype size = document_.size();
  return insertMode_ ? size : std::max<qsizetype>(0, size - 1);
}

void HexEditor::moveCaret(qsizetype offset, int nibble) {
  caret_.offset = std::clamp<qsizetype>(offset, 0, lastCaretOffset());
  const bool onDigits = caret_.column == HexColumn::hex && caret_.offset < document_.size();
  caret_.nibble = onDigits ? nibble : 0;
  pendingByteIndex_ = -1;
  ensureCaretVisible();
  viewport()->update();
}

void HexEditor::ensureCaretVisible() {
  const qsizetype row = layout_.rowOf(caret_.offset);
  const qsizetype first = firstVisibleRow();
  if (row < first) verticalScrollBar()->setValue(clampedToInt(row));
  if (row >= first + visibleRows())
    verticalScrollBar()->setValue(clampedToInt(row - visibleRows() + 1));

  const QRect cell = layout_.byteRect(caret_.offset, caret_.column, row);
  QScrollBar* across = horizontalScrollBar();
  if (cell.left() < across->value()) across->setValue(cell.left());
  if (cell.right() >= across->value() + viewport()->width())
    across->setValue(cell.right() - viewport()->width() + 1);
}

bool HexEditor::event(QEvent* event) {
  // Keys the view uses are its own, even where a window shortcut would claim them.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (hexKeyFor(key->key(), key->modifiers()) || isTyping(*key)) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void HexEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) applyFont();
  if (event->type() == QEvent::PaletteChange) applyPalette();
  QAbstractScrollArea::changeEvent(event);
}

void HexEditor::keyPressEvent(QKeyEvent* event) {
  if (const auto key = hexKeyFor(event->key(), event->modifiers())) {
    runKey(*key);
    return;
  }
  if (isTyping(*event)) {
    clearSelection();
    typeText(event->text());
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

// Text typed as such: not a Ctrl or Alt combination (AltGr, which some systems report as
// Ctrl+Alt, still types).
bool HexEditor::isTyping(const QKeyEvent& event) const {
  const Qt::KeyboardModifiers mods = event.modifiers();
  const bool ctrl = mods.testFlag(Qt::ControlModifier);
  const bool alt = mods.testFlag(Qt::AltModifier);
  return !event.text().isEmpty() && ctrl == alt && !mods.testFlag(Qt::MetaModifier) &&
         event.text().front() >= u' ';
}

// Reached by Tab, the view starts in its first column; by Shift+Tab, in its last, so that
// the walk back crosses both columns as the walk forward does.
void HexEditor::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    caret_.column = event->reason() == Qt::TabFocusReason ? HexColumn::hex : HexColumn::character;
    moveCaret(caret_.offset);
  }
  viewport()->update();
}

// Leaving for a popup, the menu bar or another window is not leaving the view: the focus
// comes straight back. Any other reason means another control of the window took it.
void HexEditor::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
  // The find bar beside the view is part of it.
  const QWidget* focused = QApplication::focusWidget();
  if (isAncestorOf(focused) || (findBar_ && findBar_->isAncestorOf(focused))) return;
  switch (event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason:
      return;
    default:
      emit exited();
  }
}

// The rows shrink when a scroll bar or the find bar appears, often right after an edit moved
// the caret into view: a caret that was on screen stays there.
void HexEditor::resizeEvent(QResizeEvent* event) {
  const qsizetype caretRow = layout_.rowOf(caret_.offset);
  const qsizetype oldRows = std::max(1, event->oldSize().height() / layout_.cell().lineHeight);
  const bool caretShown = caretRow >= firstVisibleRow() && caretRow < firstVisibleRow() + oldRows;
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
  if (caretShown) ensureCaretVisible();
}

// Tab and Shift+Tab are the view's own keys: they cross its columns before they leave it.
bool HexEditor::focusNextPrevChild(bool) { return false; }

}  // namespace view
