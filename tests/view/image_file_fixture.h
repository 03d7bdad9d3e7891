// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <system_error>

#include "support/qt_printers.h"
#include "view/hex_document.h"
#include "view/image_file.h"

// Gives the load and save tests a temporary folder, a document and the helpers to fill and compare
// them. writeBytes puts a known pattern on disk, loadEdited turns it into a loaded document with
// one edit, and state and contentsOf take the snapshots a test compares before and after an
// operation. expectLoadChangesNothing runs that whole path for a load that must fail.
inline QByteArray pattern(qsizetype size, int seed) {
  QByteArray bytes(size, '\0');
  // The cast keeps the low eight bits, so pattern(64, 1) starts 1, 8, 15; as 7 is odd, the values
  // repeat only after 256 bytes.
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + seed);
  return bytes;
}

inline QString systemReason(int code) {
  return QString::fromLocal8Bit(std::generic_category().message(code));
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry of a folder with its content; a folder in it shows as "<folder>".
inline std::map<QString, QByteArray> contentsOf(const QString& folder) {
  std::map<QString, QByteArray> contents;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System)) {
    QFile file(entry.filePath());
    // A file that cannot be opened shows with empty content, just like an empty file.
    contents[entry.fileName()] =
        entry.isDir() ? QByteArray("<folder>")
                      : (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
  }
  return contents;
}

// What a failed operation must leave as it was.
struct DocumentState {
  QByteArray bytes;
  QString fileName;
  bool readOnly;
  bool modified;
  bool marked0;
  bool operator==(const DocumentState&) const = default;
  friend void PrintTo(const DocumentState& s, std::ostream* out) {
    *out << s.bytes.size() << " bytes, " << s.fileName.toStdString() << (s.readOnly ? ", ro" : "")
         << (s.modified ? ", modified" : "") << (s.marked0 ? ", byte 0 marked" : "");
  }
};

class ImageFile : public testing::Test {
 public:
  QTemporaryDir folder;
  view::HexDocument document;

  QString path(const QString& name) const { return folder.filePath(name); }
  DocumentState state() const {
    // The size is checked first, so byte 0 is never asked for in an empty document, which counts
    // as unmarked.
    return {document.bytes(), document.fileName(), document.isReadOnly(), document.isModified(),
            document.size() > 0 && document.isMarked(0)};
  }
  // A document loaded from `name` and then edited in its first byte.
  void loadEdited(const QString& name, const QByteArray& bytes) {
    writeBytes(path(name), bytes);
    ASSERT_EQ(view::loadFromFile(document, path(name)), std::nullopt);
    // Inverting every bit makes sure the value really changes: 1 becomes 0xFE. It needs `bytes` to
    // hold at least one byte.
    ASSERT_TRUE(document.overwriteByte(0, static_cast<std::uint8_t>(~bytes[0])));
  }
  void expectLoadChangesNothing(const QString& file, const QString& expectedError) {
    // The edit gives the document something to lose, so a load that resets it before failing is
    // noticed.
    loadEdited(QStringLiteral("earlier.bin"), pattern(64, 1));
    const DocumentState before = state();
    EXPECT_EQ(view::loadFromFile(document, file), expectedError);
    EXPECT_EQ(state(), before);
  }
};
