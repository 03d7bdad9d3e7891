// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "hex_search.h"

class QIODevice;

namespace view {

// The bytes the hex view shows and edits: N of them, one changed mark per byte, the undo
// history, the modified state, and the file name and read-only flag of the last file.
// Every edit goes through the undo stack, so undo and redo restore bytes and marks alike.
// The modified state is a flag of its own, not the stack's clean point: an edit undone is
// still a change since the load, and the backup rule must see it.
class HexDocument : public QObject {
  Q_OBJECT

 public:
  static inline const QString noFileName = QStringLiteral("---");

  explicit HexDocument(QObject* parent = nullptr);

  [[nodiscard]] qsizetype size() const { return bytes_.size(); }
  [[nodiscard]] const QByteArray& bytes() const { return bytes_; }
  [[nodiscard]] std::uint8_t byteAt(qsizetype offset) const {
    return static_cast<std::uint8_t>(bytes_[offset]);
  }
  [[nodiscard]] bool isMarked(qsizetype offset) const {
    return marks_[static_cast<std::size_t>(offset)];
  }
  // The first offset past the run of marked bytes that holds `offset`, looking that way;
  // `offset` itself when that byte is not marked.
  [[nodiscard]] qsizetype pastMarkedRun(qsizetype offset, FindDirection direction) const;
  // The run of marked bytes nearest to `from`, `from` included, looking that way: its first
  // byte and its length. None when no byte that way is marked.
  [[nodiscard]] std::optional<std::pair<qsizetype, qsizetype>> markedRunFrom(
      qsizetype from, FindDirection direction) const;
  [[nodiscard]] qsizetype markedCount() const;
  [[nodiscard]] bool isModified() const { return modified_; }
  [[nodiscard]] QUndoStack& undoStack() { return undo_; }

  [[nodiscard]] const QString& fileName() const { return fileName_; }
  void setFileName(const QString& name) { fileName_ = name; }
  [[nodiscard]] bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // While locked (a chip operation runs) every edit is refused.
  void setLocked(bool locked) { locked_ = locked; }
  [[nodiscard]] bool isLocked() const { return locked_; }

  // Replaces every byte; drops marks, undo history and the modified state; one change notice.
  void load(QByteArray bytes);
  // Loads the device's whole remaining content. False, with nothing changed, when it fails.
  [[nodiscard]] bool loadFromStream(QIODevice& stream);
  // Writes all N bytes at the device's position. False when fewer were stored.
  [[nodiscard]] bool saveToStream(QIODevice& stream) const;
  // After a save: the name is the document's from now on, and it is clean and writable. The
  // marks go, so views redraw (marksCleared); the bytes did not change, so no change notice.
  void markSaved(const QString& name);
  // Marks exactly the given bytes (offsets past the end are left out), as the bytes found to
  // differ from somewhere else, for the walk from mark to mark. Every other mark goes; the
  // bytes, the undo history and the modified state stay; allowed while locked, being no edit.
  void markOnly(const std::vector<qsizetype>& offsets);

  // Edits. Each returns false and changes nothing when locked or out of range; an overwrite
  // with the value already there is no edit. An overwrite of the byte the step before
  // overwrote joins that undo step, so both digits of a typed byte undo together, unless it
  // starts a step of its own (a new byte typed over the same offset). The second digit of a
  // byte the step before inserted completes that insert: one step, one change notice.
  enum class Step { joinsSameByte, own, completesInsert };
  bool overwriteByte(qsizetype offset, std::uint8_t value, Step step = Step::joinsSameByte);
  bool insertBytes(qsizetype offset, const QByteArray& bytes);
  // Overwrites runs of bytes in place, all of them one undo step and one change notice; the
  // bytes whose value changes are marked. Refused as a whole when any run leaves the bytes;
  // no edit when no value changes.
  struct Patch {
    qsizetype offset = 0;
    QByteArray bytes;
  };
  bool overwriteBytes(const std::vector<Patch>& patches);
  // Overwrites the bytes from `offset` with `bytes`, as overwriteBytes does with one run. The
  // undo step keeps one record of the range whatever the number of bytes changed in it.
  bool overwriteRange(qsizetype offset, QByteArray bytes);
  bool removeBytes(qsizetype offset, qsizetype count);
  bool undo();
  bool redo();

 signals:
  // The bytes changed: an edit, undo, redo or load. Raised before the call that caused it ends.
  void changed();
  // The whole content was replaced: views put the caret back on the first byte.
  void reloaded();
  // Every changed mark was dropped while the bytes stayed as they were.
  void marksCleared();
  // The marks were set anew while the bytes stayed as they were.
  void marksReplaced();

 private:
  friend class OverwriteCommand;
  friend class InsertCommand;
  friend class RemoveCommand;
  friend class RangeCommand;

  void setByte(qsizetype offset, std::uint8_t value, bool mark);
  void insertRaw(qsizetype offset, const QByteArray& bytes, const std::vector<bool>& marks);
  void removeRaw(qsizetype offset, qsizetype count);
  // Flips the bits `difference` gives from `offset` and sets the marks, one change notice.
  void applyDifference(qsizetype offset, const QByteArray& difference,
                       const std::vector<bool>& marks);

  QByteArray bytes_;
  std::vector<bool> marks_;
  QUndoStack undo_;
  QString fileName_ = noFileName;
  bool readOnly_ = true;
  bool modified_ = false;
  bool locked_ = false;
};

}  // namespace view
