// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "view/hex_document.h"
#include "view/hex_editor_pane.h"
#include "view/image_file.h"
#include "view/image_file_format.h"

namespace {

constexpr qsizetype kibibytes64 = qsizetype{64} << 10;

// "Загрузить из файла" of a whole 24С512 image in Intel HEX, as the view takes it: the file
// read, its records checked and laid over the buffer, the document reloaded and the view
// beside it told so.
void loadIntelHex64KiB(benchmark::State& state) {
  QByteArray image(kibibytes64, '\0');
  std::mt19937 random(5);
  for (char& byte : image) byte = static_cast<char>(random());
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("image.hex"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(view::fileContentOf(image, formats::Format::IntelHex)) < 0)
    return state.SkipWithError("no file to load");
  file.close();

  view::HexDocument document;
  view::HexEditorPane pane(document);
  pane.resize(656, 495);
  document.load(QByteArray(kibibytes64, '\xFF'));
  for (auto _ : state) {
    if (view::loadFromFile(document, path, formats::Format::IntelHex))
      return state.SkipWithError("refused");
  }
  if (document.bytes() != image) state.SkipWithError("loaded other bytes");
}
BENCHMARK(loadIntelHex64KiB)->Unit(benchmark::kMillisecond);

}  // namespace
