// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads and saves a hex document through real files in a fresh folder, with edits, undo and
// outside writes in between, as the fuzz input scripts them.
#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <fstream>

#include "image_file/file_checks.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "view/hex_document.h"

namespace {

using fuzz::FuzzInput;

constexpr int stepsPerInput = 16;
// Names differ in case only, lack an extension, or lie in a folder that does not exist.
constexpr std::array names = {"a.bin", "A.BIN", "image", "missing/c.bin"};

QByteArray bytesFrom(FuzzInput& input, unsigned count) {
  QByteArray bytes;
  for (unsigned i = 0; i < count && !input.empty(); ++i)
    bytes.append(static_cast<char>(input.byte()));
  return bytes;
}

// Another program writes the file.
void writeOutside(const QString& path, const QByteArray& bytes) {
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(bytes.constData(), bytes.size());
}

void edit(view::HexDocument& document, FuzzInput& input, unsigned kind) {
  const qsizetype offset = input.word() % (document.size() + 1);
  switch (kind) {
    case 0:
      (void)document.overwriteByte(offset, input.byte());
      break;
    case 1:
      (void)document.insertBytes(offset, bytesFrom(input, 1 + input.below(64)));
      break;
    case 2:
      (void)document.removeBytes(offset, 1 + input.below(64));
      break;
    default:
      (void)(input.flag() ? document.undo() : document.redo());
      break;
  }
}

// A load takes the special names too, after the ordinary ones; nothing writes to them, as a
// write to a pipe would itself wait for a reader.
void load(view::HexDocument& document, const QDir& folder, unsigned pick) {
  if (pick < names.size())
    fuzz::checkedLoad(document, folder.filePath(QString::fromLatin1(names[pick])));
  else
    fuzz::checkedRefusedLoad(document, folder, fuzz::specialNames[pick - names.size()]);
}

void step(view::HexDocument& document, const QDir& folder, FuzzInput& input) {
  const unsigned kind = input.below(7);
  if (kind == 1) {
    load(document, folder, input.below(names.size() + fuzz::specialNames.size()));
    return;
  }
  const QString path = folder.filePath(QString::fromLatin1(names[input.below(names.size())]));
  switch (kind) {
    case 0:
      writeOutside(path, bytesFrom(input, input.word() % 2048));
      break;
    case 2:
      fuzz::checkedSave(document, path);
      break;
    default:
      edit(document, input, kind - 3);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QTemporaryDir folder;
  FUZZ_CHECK(folder.isValid());
  fuzz::makeSpecialNames(QDir(folder.path()));
  FuzzInput input(data, size);
  view::HexDocument document;
  for (int n = 0; n < stepsPerInput && !input.empty(); ++n)
    step(document, QDir(folder.path()), input);
  return 0;
}
