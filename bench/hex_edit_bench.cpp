// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>

#include "view/hex_document.h"
#include "view/hex_editor.h"
#include "view/hex_editor_pane.h"
#include "view/hex_find_bar.h"
#include "view/hex_text.h"

namespace {

constexpr qsizetype mebibytes64 = qsizetype{64} << 20;

// Find next through the view's find bar: 8 bytes that occur only at the end of 64 MiB,
// found from the first byte, selected and scrolled to.
void findAtTheEndOf64MiB(benchmark::State& state) {
  view::HexDocument document;
  view::HexEditorPane pane(document);
  view::HexEditor& editor = *pane.editor();
  pane.resize(656, 495);
  QByteArray bytes(mebibytes64, '\x5A');
  bytes.replace(mebibytes64 - 8, 8, "Pelnovo!");
  document.load(std::move(bytes));
  editor.find();  // its mode follows the hex column: the pattern is hex text
  editor.findBar()
      ->findChild<QLineEdit*>(QStringLiteral("findPattern"))
      ->setText(view::bytesAsHexText(QByteArray("Pelnovo!")));
  for (auto _ : state) {
    editor.goToOffset(0);
    editor.findNext();
  }
  if (editor.selection().start != mebibytes64 - 8) state.SkipWithError("not found at the end");
}
BENCHMARK(findAtTheEndOf64MiB)->Unit(benchmark::kMillisecond);

// Ctrl+V of 64 KiB written as hex text ("0A 1B ...", 16 a line) over a 64 KiB view: parsing,
// one undo step and one change notice. Two texts take turns so that every paste changes bytes.
void pasteHexText64KiB(benchmark::State& state) {
  view::HexDocument document;
  view::HexEditor editor(document);
  document.undoStack().setUndoLimit(4);
  document.load(QByteArray(65536, '\0'));
  const QString texts[] = {view::bytesAsHexText(QByteArray(65536, '\x11')),
                           view::bytesAsHexText(QByteArray(65536, '\x22'))};
  int turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QGuiApplication::clipboard()->setText(texts[turn ^= 1]);
    editor.goToOffset(0);
    state.ResumeTiming();
    editor.paste();
  }
  if (document.byteAt(65535) == 0) state.SkipWithError("nothing pasted");
}
BENCHMARK(pasteHexText64KiB)->Unit(benchmark::kMillisecond);

// One screen of the view with everything selected, scrolled to the middle: flat with N.
void paintSelectedScreen(benchmark::State& state) {
  view::HexDocument document;
  view::HexEditor editor(document);
  editor.resize(656, 495);
  document.load(QByteArray(static_cast<qsizetype>(state.range(0)), '\x5A'));
  editor.select(0, document.size());
  QScrollBar* rows = editor.verticalScrollBar();
  rows->setValue(rows->maximum() / 2);
  QImage screen(editor.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    editor.render(&screen);
    benchmark::DoNotOptimize(screen.constBits());
  }
  state.SetLabel(state.range(0) == 256     ? "256 bytes"
                 : state.range(0) == 65536 ? "64 KiB"
                                           : "64 MiB");
}
BENCHMARK(paintSelectedScreen)->Arg(256)->Arg(65536)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
