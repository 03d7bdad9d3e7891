#include "hex_document.h"

#include <QIODevice>
#include <QUndoCommand>
#include <algorithm>

namespace view {

namespace {
enum CommandId { overwriteId = 1 };

auto markRange(std::vector<bool>& marks, qsizetype offset, qsizetype count) {
  const auto first = marks.begin() + offset;
  return std::pair{first, first + count};
}
}  // namespace

class OverwriteCommand : public QUndoCommand {
 public:
  OverwriteCommand(HexDocument& document, qsizetype offset, std::uint8_t value)
      : document_(document),
        offset_(offset),
        oldValue_(document.byteAt(offset)),
        newValue_(value),
        oldMark_(document.isMarked(offset)) {}

  int id() const override { return overwriteId; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const OverwriteCommand*>(other);
    if (next->offset_ != offset_) return false;
    newValue_ = next->newValue_;
    return true;
  }
  void redo() override { document_.setByte(offset_, newValue_, true); }
  void undo() override { document_.setByte(offset_, oldValue_, oldMark_); }

 private:
  HexDocument& document_;
  qsizetype offset_;
  std::uint8_t oldValue_;
  std::uint8_t newValue_;
  bool oldMark_;
};

class InsertCommand : public QUndoCommand {
 public:
  InsertCommand(HexDocument& document, qsizetype offset, QByteArray bytes)
      : document_(document), offset_(offset), bytes_(std::move(bytes)) {}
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

// Keeps both sides of every run, bytes and marks, so that undo and redo are plain writes.
class PatchCommand : public QUndoCommand {
 public:
  PatchCommand(HexDocument& document, const std::vector<HexDocument::Patch>& patches)
      : document_(document) {
    for (const auto& patch : patches) {
      const auto [first, last] = markRange(document.marks_, patch.offset, patch.bytes.size());
      HexDocument::Run before{patch.offset, document.bytes().mid(patch.offset, patch.bytes.size()),
                              std::vector<bool>(first, last)};
      HexDocument::Run after{patch.offset, patch.bytes, before.marks};
      for (std::size_t k = 0; k < after.marks.size(); ++k)
        if (after.bytes[static_cast<qsizetype>(k)] != before.bytes[static_cast<qsizetype>(k)])
          after.marks[k] = true;
      before_.push_back(std::move(before));
      after_.push_back(std::move(after));
    }
  }
  void redo() override { document_.writeRuns(after_); }
  void undo() override { document_.writeRuns(before_); }

 private:
  HexDocument& document_;
  std::vector<HexDocument::Run> before_;
  std::vector<HexDocument::Run> after_;
};

// Any step of the history, whatever command made it, changes the data: pushed, merged, undone
// or redone. Edit commands added later inherit the flag without a line of their own.
HexDocument::HexDocument(QObject* parent) : QObject(parent) {
  connect(&undo_, &QUndoStack::indexChanged, this, [this] { modified_ = true; });
}

void HexDocument::load(QByteArray bytes) {
  undo_.clear();
  modified_ = false;
  bytes_ = std::move(bytes);
  marks_.assign(static_cast<std::size_t>(bytes_.size()), false);
  emit reloaded();
  emit changed();
}

bool HexDocument::loadFromStream(QIODevice& stream) {
  QByteArray content = stream.readAll();
  if (!stream.isSequential() && !stream.atEnd()) return false;
  load(std::move(content));
  return true;
}

bool HexDocument::saveToStream(QIODevice& stream) const {
  return stream.write(bytes_) == bytes_.size();
}

void HexDocument::markSaved(const QString& name) {
  fileName_ = name;
  readOnly_ = false;
  undo_.clear();
  modified_ = false;
  std::fill(marks_.begin(), marks_.end(), false);
  emit marksCleared();
}

bool HexDocument::overwriteByte(qsizetype offset, std::uint8_t value) {
  if (locked_ || offset < 0 || offset >= size() || byteAt(offset) == value) return false;
  undo_.push(new OverwriteCommand(*this, offset, value));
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
  if (locked_ || offset < 0 || offset > size() || bytes.isEmpty()) return false;
  undo_.push(new InsertCommand(*this, offset, bytes));
  return true;
}

bool HexDocument::overwriteBytes(const std::vector<Patch>& patches) {
  if (locked_) return false;
  bool changes = false;
  for (const Patch& patch : patches) {
    if (patch.offset < 0 || patch.bytes.size() > size() - patch.offset) return false;
    changes = changes || bytes_.sliced(patch.offset, patch.bytes.size()) != patch.bytes;
  }
  if (!changes) return false;
  undo_.push(new PatchCommand(*this, patches));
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

void HexDocument::insertRaw(qsizetype offset, const QByteArray& bytes,
                            const std::vector<bool>& marks) {
  bytes_.insert(offset, bytes);
  marks_.insert(marks_.begin() + offset, marks.begin(), marks.end());
  emit changed();
}

void HexDocument::writeRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    bytes_.replace(run.offset, run.bytes.size(), run.bytes);
    std::copy(run.marks.begin(), run.marks.end(), marks_.begin() + run.offset);
  }
  emit changed();
}

void HexDocument::removeRaw(qsizetype offset, qsizetype count) {
  bytes_.remove(offset, count);
  const auto [first, last] = markRange(marks_, offset, count);
  marks_.erase(first, last);
  emit changed();
}

}  // namespace view
