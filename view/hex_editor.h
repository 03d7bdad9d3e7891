#pragma once

#include <QAbstractScrollArea>
#include <array>
#include <memory>

#include "hex_colors.h"
#include "hex_key_map.h"
#include "hex_layout.h"

namespace view {

class HexDocument;
class HexGlyphs;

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
  void toggleInsert();
  void deleteForward();
  void deleteBackward();
  void undo();
  void redo();

  void paintRow(QPainter& painter, qsizetype row, qsizetype firstRow) const;
  void paintOffset(QPainter& painter, qsizetype row, qsizetype firstRow) const;
  void paintCaret(QPainter& painter, qsizetype firstRow) const;

  HexDocument& document_;
  HexLayout layout_;
  HexColors colors_;
  HexPens pens_;
  std::unique_ptr<HexGlyphs> glyphs_;
  HexPosition caret_;
  bool insertMode_ = false;
  int pendingInsertIndex_ = -1;  // undo index after a first digit inserted a byte
};

}  // namespace view
