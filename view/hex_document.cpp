// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_document.h"

#include <QIODevice>
#include <QUndoCommand>
#include <algorithm>

namespace view {

namespace {
// Edits of one byte: overwrites of it merge, and so does the second digit of one inserted.
enum CommandId { byteEditId = 1 };

// Pure iterator arithmetic with no bounds check: callers pass a range already known to lie inside
// the marks. The pair is good only until the vector changes size.
auto markRange(std::vector<bool>& marks, qsizetype offset, qsizetype count) {
  const auto first = marks.begin() + offset;
  return std::pair{first, first + count};
}
}  // namespace

// The constructor reads the old value and mark from the document, so it must be built before the
// byte changes. QUndoStack::push then calls redo, which does the write.
class OverwriteCommand : public QUndoCommand {
  friend class InsertCommand;

 public:
  OverwriteCommand(HexDocument& document, qsizetype offset, std::uint8_t value,
                   HexDocument::Step step)
      : document_(document),
        offset_(offset),
        oldValue_(document.byteAt(offset)),
        newValue_(value),
        oldMark_(document.isMarked(offset)),
        step_(step) {}

  // QUndoStack tries a merge only between commands of equal id. Sharing one with InsertCommand
  // lets an overwrite reach the insert before it; the cast and step_ then decide.
  int id() const override { return byteEditId; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const OverwriteCommand*>(other);
    if (!next || next->step_ != HexDocument::Step::joinsSameByte || next->offset_ != offset_)
      return false;
    // Only the new value moves on; oldValue_ and oldMark_ stay those of the first overwrite. A
    // byte 0x12 typed over as A, then B, goes 0xA2, 0xAB, and one undo gives 0x12 again.
    newValue_ = next->newValue_;
    return true;
  }
  // A byte being inserted is not marked: it has no earlier value to differ from.
  void redo() override {
    document_.setByte(offset_, newValue_, step_ != HexDocument::Step::completesInsert);
  }
  void undo() override { document_.setByte(offset_, oldValue_, oldMark_); }

 private:
  HexDocument& document_;
  qsizetype offset_;
  std::uint8_t oldValue_;
  std::uint8_t newValue_;
  bool oldMark_;
  HexDocument::Step step_;
};

class InsertCommand : public QUndoCommand {
 public:
  InsertCommand(HexDocument& document, qsizetype offset, QByteArray bytes)
      : document_(document), offset_(offset), bytes_(std::move(bytes)) {}
  int id() const override { return byteEditId; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const OverwriteCommand*>(other);
    if (!next || next->step_ != HexDocument::Step::completesInsert || bytes_.size() != 1 ||
        next->offset_ != offset_)
      return false;
    // The overwrite has already run on the document; this brings the record level with it. An
    // insert of 0xA0 completed to 0xAB is redone as 0xAB at once, and its undo removes the whole
    // byte.
    bytes_[0] = static_cast<char>(next->newValue_);
    return true;
  }
  void redo() override {
    // Only an overwrite marks a byte: an inserted one has no earlier value it differs from.
    document_.insertRaw(offset_, bytes_,
                        std::vector<bool>(static_cast<std::size_t>(bytes_.size()), false));
  }
  void undo() override { document_.removeRaw(offset_, bytes_.size()); }

 private:
  HexDocument& document_;
  qsizetype offset_;
  QByteArray bytes_;
};

class RemoveCommand : public QUndoCommand {
 public:
  // Bytes and marks are copied here, before push runs redo and erases them: undo has no other
  // source for either.
  RemoveCommand(HexDocument& document, qsizetype offset, qsizetype count)
      : document_(document), offset_(offset), bytes_(document.bytes().mid(offset, count)) {
    const auto [first, last] = markRange(document.marks_, offset, count);
    marks_.assign(first, last);
  }
  void redo() override { document_.removeRaw(offset_, bytes_.size()); }
  void undo() override { document_.insertRaw(offset_, bytes_, marks_); }

 private:
  HexDocument& document_;
  qsizetype offset_;
  QByteArray bytes_;
  std::vector<bool> marks_;
};

// One range however many bytes of it change: the bitwise difference of both sides turns
// either into the other, and the marks before are kept; a byte that differs is marked after.
// About one byte and one bit per byte, where a record per change would cost hundreds.
class RangeCommand : public QUndoCommand {
 public:
  // `after` must fit inside the document from `offset`. It arrives as the new bytes and is turned
  // in place into the difference.
  RangeCommand(HexDocument& document, qsizetype offset, QByteArray after)
      : document_(document), offset_(offset), difference_(std::move(after)) {
    const char* before = document.bytes().constData() + offset;
    const auto [first, last] = markRange(document.marks_, offset, difference_.size());
    marksBefore_.assign(first, last);
    marksAfter_ = marksBefore_;
    char* difference = difference_.data();
    for (qsizetype k = 0; k < difference_.size(); ++k) {
      // With 0x12 before and 0x1F after, the difference is 0x0D: 0x12 ^ 0x0D gives 0x1F, and 0x1F
      // ^ 0x0D gives 0x12. This holds only if the range has its recorded content whenever the step
      // runs.
      difference[k] = static_cast<char>(difference[k] ^ before[k]);
      // A zero difference leaves the mark as it was, so a byte marked by an earlier edit stays
      // marked.
      if (difference[k] != 0) marksAfter_[static_cast<std::size_t>(k)] = true;
    }
  }
  void redo() override { document_.applyDifference(offset_, difference_, marksAfter_); }
  void undo() override { document_.applyDifference(offset_, difference_, marksBefore_); }

 private:
  HexDocument& document_;
  qsizetype offset_;
  QByteArray difference_;
  std::vector<bool> marksBefore_;
  std::vector<bool> marksAfter_;
};

// Any step of the history, whatever command made it, changes the data: pushed, merged, undone
// or redone. Edit commands added later inherit the flag without a line of their own.
HexDocument::HexDocument(QObject* parent) : QObject(parent) {
  connect(&undo_, &QUndoStack::indexChanged, this, [this] { modified_ = true; });
}

void HexDocument::load(QByteArray bytes) {
  // The old commands hold offsets into the bytes about to be replaced, so they go first.
  undo_.clear();
  // Must follow the clear: emptying a stack that holds steps emits indexChanged, and the
  // constructor's connection would set the flag again.
  modified_ = false;
  bytes_ = std::move(bytes);
  marks_.assign(static_cast<std::size_t>(bytes_.size()), false);
  emit reloaded();
  emit changed();
}

// Bytes of a run behind `from` are not counted. With 3 to 5 marked, starting at 4 gives {4, 2}
// forward and {3, 2} backward.
std::optional<std::pair<qsizetype, qsizetype>> HexDocument::markedRunFrom(
    qsizetype from, FindDirection direction) const {
  if (from < 0 || from >= size()) return std::nullopt;
  const auto start = marks_.begin() + from;
  if (direction == FindDirection::forward) {
    const auto first = std::find(start, marks_.end(), true);
    if (first == marks_.end()) return std::nullopt;
    const auto end = std::find(first, marks_.end(), false);
    return std::pair{first - marks_.begin(), end - first};
  }
  // A reverse iterator refers to the element before its base, so the + 1 makes the search include
  // `from` itself.
  const auto before = std::make_reverse_iterator(start + 1);
  const auto last = std::find(before, marks_.rend(), true);
  if (last == marks_.rend()) return std::nullopt;
  const auto rfirst = std::find(last, marks_.rend(), false);
  // The distance to rend is the index just after the unmarked byte found, which is where the run
  // starts; it is 0 when the run reaches the first byte.
  const qsizetype runStart = marks_.rend() - rfirst;
  return std::pair{runStart, (marks_.rend() - last) - runStart};
}

// With 3 to 5 marked, any of them gives 6 forward and 2 backward. A run touching an edge gives
// size() or -1, which markedRunFrom answers with none.
qsizetype HexDocument::pastMarkedRun(qsizetype offset, FindDirection direction) const {
  if (offset < 0 || offset >= size() || !isMarked(offset)) return offset;
  const auto at = marks_.begin() + offset;
  if (direction == FindDirection::forward)
    return std::find(at, marks_.end(), false) - marks_.begin();
  const auto before = std::make_reverse_iterator(at + 1);
  return (marks_.rend() - std::find(before, marks_.rend(), false)) - 1;
}

qsizetype HexDocument::markedCount() const {
  return std::count(marks_.begin(), marks_.end(), true);
}

bool HexDocument::loadFromStream(QIODevice& stream) {
  QByteArray content = stream.readAll();
  // readAll reports no error of its own, so a device with a position is checked for having reached
  // its end. The test comes before load, which keeps the current content on failure.
  if (!stream.isSequential() && !stream.atEnd()) return false;
  load(std::move(content));
  return true;
}

bool HexDocument::saveToStream(QIODevice& stream) const {
  // A failed write returns -1, which matches no size; an empty document writes 0 bytes and
  // succeeds.
  return stream.write(bytes_) == bytes_.size();
}

void HexDocument::markSaved(const QString& name) {
  fileName_ = name;
  readOnly_ = false;
  undo_.clear();
  // After the clear for the same reason as in load.
  modified_ = false;
  std::fill(marks_.begin(), marks_.end(), false);
  emit marksCleared();
}

void HexDocument::markOnly(const std::vector<qsizetype>& offsets) {
  std::fill(marks_.begin(), marks_.end(), false);
  for (const qsizetype offset : offsets)
    if (offset >= 0 && offset < size()) marks_[static_cast<std::size_t>(offset)] = true;
  emit marksReplaced();
}

bool HexDocument::overwriteByte(qsizetype offset, std::uint8_t value, Step step) {
  // The range tests come before byteAt, which does not check its offset.
  if (locked_ || offset < 0 || offset >= size() || byteAt(offset) == value) return false;
  undo_.push(new OverwriteCommand(*this, offset, value, step));
  return true;
}

bool HexDocument::undo() {
  if (locked_ || !undo_.canUndo()) return false;
  undo_.undo();
  return true;
}

bool HexDocument::redo() {
  if (locked_ || !undo_.canRedo()) return false;
  undo_.redo();
  return true;
}

bool HexDocument::insertBytes(qsizetype offset, const QByteArray& bytes) {
  // An offset equal to size() is accepted and appends.
  if (locked_ || offset < 0 || offset > size() || bytes.isEmpty()) return false;
  undo_.push(new InsertCommand(*this, offset, bytes));
  return true;
}

// The runs become one range from the first to the end of the last, the bytes between them
// as they are.
bool HexDocument::overwriteBytes(const std::vector<Patch>& patches) {
  if (locked_ || patches.empty()) return false;
  qsizetype first = size();
  qsizetype end = 0;
  for (const Patch& patch : patches) {
    // An offset past the end makes the right side negative, so even an empty patch there is
    // refused.
    if (patch.offset < 0 || patch.bytes.size() > size() - patch.offset) return false;
    first = std::min(first, patch.offset);
    end = std::max(end, patch.offset + patch.bytes.size());
  }
  // True when the patches are all empty at one offset; there is no range to write.
  if (end <= first) return false;
  // Runs of 2 bytes at 2 and 1 byte at 6 give first 2, end 7 and a range of 5 bytes. Where patches
  // overlap, the later one wins.
  QByteArray range = bytes_.mid(first, end - first);
  for (const Patch& patch : patches)
    range.replace(patch.offset - first, patch.bytes.size(), patch.bytes);
  return overwriteRange(first, std::move(range));
}

bool HexDocument::overwriteRange(qsizetype offset, QByteArray bytes) {
  if (locked_ || offset < 0 || bytes.size() > size() - offset) return false;
  // Equal content is refused here, so no undo step is pushed that changes nothing. sliced needs
  // the bounds checked above.
  if (bytes.isEmpty() || bytes_.sliced(offset, bytes.size()) == bytes) return false;
  undo_.push(new RangeCommand(*this, offset, std::move(bytes)));
  return true;
}

bool HexDocument::removeBytes(qsizetype offset, qsizetype count) {
  if (locked_ || offset < 0 || count <= 0 || offset + count > size()) return false;
  undo_.push(new RemoveCommand(*this, offset, count));
  return true;
}

void HexDocument::setByte(qsizetype offset, std::uint8_t value, bool mark) {
  bytes_[offset] = static_cast<char>(value);
  marks_[static_cast<std::size_t>(offset)] = mark;
  emit changed();
}

// `marks` must hold one entry per inserted byte, or bytes_ and marks_ fall out of step. Both are
// updated before the signal, so its receivers see them agree.
void HexDocument::insertRaw(qsizetype offset, const QByteArray& bytes,
                            const std::vector<bool>& marks) {
  bytes_.insert(offset, bytes);
  marks_.insert(marks_.begin() + offset, marks.begin(), marks.end());
  emit changed();
}

void HexDocument::applyDifference(qsizetype offset, const QByteArray& difference,
                                  const std::vector<bool>& marks) {
  // data() detaches bytes_ from any copy sharing its buffer, once for the whole loop.
  char* bytes = bytes_.data() + offset;
  for (qsizetype k = 0; k < difference.size(); ++k)
    bytes[k] = static_cast<char>(bytes[k] ^ difference[k]);
  std::copy(marks.begin(), marks.end(), marks_.begin() + offset);
  emit changed();
}

void HexDocument::removeRaw(qsizetype offset, qsizetype count) {
  bytes_.remove(offset, count);
  // marks_ still has its old length here, so the range is valid although the bytes are already
  // gone.
  const auto [first, last] = markRange(marks_, offset, count);
  marks_.erase(first, last);
  emit changed();
}

}  // namespace view
