// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "hex_colors.h"
#include "hex_key_map.h"
#include "hex_layout.h"
#include "hex_search.h"

class QMenu;

namespace view {

class HexDocument;
class HexGlyphs;
class HexFindBar;
class HexGoToDialog;
class HexFillDialog;
class HexNotice;

// The hex view of a HexDocument: offsets, hex digits and characters, a caret that edits in
// place. Paints only the rows on screen, so a screen costs the same for any document size;
// the vertical scroll bar counts rows. Typing overwrites by default; Insert toggles inserting.
class HexEditor : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int fontPixelSize = 13;

  explicit HexEditor(HexDocument& document, QWidget* parent = nullptr);
  ~HexEditor() override;

  void setBytesPerRow(int bytesPerRow);
  [[nodiscard]] int bytesPerRow() const { return layout_.bytesPerRow(); }
  [[nodiscard]] const HexLayout& hexLayout() const { return layout_; }
  [[nodiscard]] const HexColors& colors() const { return colors_; }
  [[nodiscard]] HexPosition caret() const { return caret_; }
  [[nodiscard]] bool isInsertMode() const { return insertMode_; }
  [[nodiscard]] qsizetype firstVisibleRow() const;

  // The selection: from the anchor's byte to the caret's, both included. Empty when nothing
  // is selected; `end` is one past the last selected byte.
  struct ByteRange {
    qsizetype start = 0;
    qsizetype end = 0;
    [[nodiscard]] qsizetype size() const { return end - start; }
    [[nodiscard]] bool isEmpty() const { return end <= start; }
    [[nodiscard]] bool contains(qsizetype offset) const { return start <= offset && offset < end; }
  };
  [[nodiscard]] ByteRange selection() const;
  // Selects `count` bytes from `start`, the caret on the last of them, in view.
  void select(qsizetype start, qsizetype count);
  void clearSelection();

  // Copies the selection: as hex text from the hex column, as text from the character column.
  void copy();
  // Pastes at the selection's start or the caret, as one undo step; refused while locked.
  void paste();
  // Insert mode only: copies the selection and removes it, as one undo step.
  void cut();
  [[nodiscard]] bool canPaste() const;
  // The message last shown over the view (why a paste did nothing, say), empty once gone.
  [[nodiscard]] QString notice() const;

  // Opens the go-to dialog without waiting for it; goToOffset is what it confirms.
  void goTo();
  void goToOffset(qsizetype offset);
  [[nodiscard]] HexGoToDialog* goToDialog() const;

  // The bar that finds and replaces, which the view's owner lays out beside it (HexEditorPane).
  // Without one, the find keys do nothing.
  void setFindBar(HexFindBar* bar);
  // Opens the find bar; find next and previous open it too while it has no pattern yet.
  void find();
  void replace();
  void findNext();
  void findPrevious();
  [[nodiscard]] HexFindBar* findBar() const { return findBar_; }
  [[nodiscard]] QString findStatus() const;

  // With a selection: asks for a byte or a pattern and repeats it over the selection.
  void fill();
  void fillWith(const QByteArray& pattern);
  [[nodiscard]] HexFillDialog* fillDialog() const;

  // Select the next or previous run of changed bytes (changed since the last read or load).
  void nextDifference();
  void previousDifference();

  void zoomIn();
  void zoomOut();
  // Back to the view's own font size.
  void zoomReset();

  // The context menu as a right click shows it; the caller owns it.
  [[nodiscard]] QMenu* createContextMenu(QWidget* parent);

 signals:
  // The focus went to another control of the same window (not to a menu, a popup or another
  // window): the moment to take the view's bytes.
  void exited();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  using ActionHandler = void (HexEditor::*)();
  static const std::array<ActionHandler, hexActionCount> actionHandlers;

  void applyFont();
  void applyPalette();
  void documentChanged();
  void documentReloaded();
  void updateScrollBars();
  [[nodiscard]] int visibleRows() const;
  [[nodiscard]] qsizetype lastCaretOffset() const;
  void moveCaret(qsizetype offset, int nibble = 0);
  void ensureCaretVisible();

  [[nodiscard]] bool isTyping(const QKeyEvent& event) const;
  void typeText(const QString& text);
  void typeHexDigit(int digit);
  void typeCharacter(std::uint8_t code);
  void advanceCaret();

  void moveLeft();
  void moveRight();
  void moveUp();
  void moveDown();
  void movePageUp();
  void movePageDown();
  void moveRowStart();
  void moveRowEnd();
  void moveDocumentStart();
  void moveDocumentEnd();
  void switchColumn();
  void tabForward();
  void tabBackward();
  void leaveForward();
  void leaveBackward();
  bool leave(bool forward);
  void toggleInsert();
  void deleteForward();
  void deleteBackward();
  void undo();
  void redo();

  void runKey(HexKey key);
  void selectAll();
  [[nodiscard]] HexPosition positionAt(QPoint point) const;
  void dragTo(QPoint point);
  void autoScroll();

  void pasteBytes(const QByteArray& bytes);
  void say(const char* message);
  void say(const QString& message);

  void openFindBar(bool replacing);
  void closeFindBar();
  void findIn(FindDirection direction);
  [[nodiscard]] std::optional<QByteArray> findBarBytes(const QString& typed);
  [[nodiscard]] std::optional<std::pair<QByteArray, QByteArray>> replacePair();
  void replaceMatch();
  void replaceAll();

  void setFontPixelSize(int pixels);

  void paintRow(QPainter& painter, qsizetype row, qsizetype firstRow,
                const ByteRange& selected) const;
  void paintSelection(QPainter& painter, qsizetype offset, qsizetype firstRow,
                      const ByteRange& selected) const;
  void paintOffset(QPainter& painter, qsizetype row, qsizetype firstRow) const;
  void paintCaret(QPainter& painter, qsizetype firstRow) const;

  HexDocument& document_;
  HexLayout layout_;
  HexColors colors_;
  HexPens pens_;
  std::unique_ptr<HexGlyphs> glyphs_;
  HexPosition caret_;
  bool insertMode_ = false;
  int pendingByteIndex_ = -1;  // undo index after a first digit inserted or changed a byte
  qsizetype anchor_ = 0;
  bool selecting_ = false;
  bool dragging_ = false;
  QPoint dragPoint_;  // where the mouse is while dragging, in viewport pixels
  QTimer* autoScroll_;
  HexNotice* notice_;
  HexFindBar* findBar_ = nullptr;
  HexGoToDialog* goToDialog_ = nullptr;
  HexFillDialog* fillDialog_ = nullptr;
  int wheelZoom_ = 0;  // wheel angle not yet turned into a zoom step
};

}  // namespace view
