// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QComboBox>
#include <QLineEdit>

#include "view/hex_document.h"
#include "view/hex_editor.h"
#include "view/hex_editor_pane.h"
#include "view/hex_find_bar.h"

namespace {

constexpr qsizetype mebibytes64 = qsizetype{64} << 20;

// Large blocks are mapped apart from the heap's arena: both count.
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// "Заменить всё" of FF by 00 over 64 MiB of FF, every byte a match, through the find bar;
// undone between runs. Reports the memory the undo step keeps, per byte changed.
void replaceAllOver64MiB(benchmark::State& state) {
  view::HexDocument document;
  view::HexEditorPane pane(document);
  view::HexEditor& editor = *pane.editor();
  pane.resize(656, 495);
  document.load(QByteArray(mebibytes64, '\xFF'));
  editor.replace();
  editor.findBar()->findChild<QComboBox*>(QStringLiteral("findMode"))->setCurrentIndex(0);
  editor.findBar()
      ->findChild<QLineEdit*>(QStringLiteral("findPattern"))
      ->setText(QStringLiteral("FF"));
  editor.findBar()
      ->findChild<QLineEdit*>(QStringLiteral("replacement"))
      ->setText(QStringLiteral("00"));
  double kept = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    QMetaObject::invokeMethod(editor.findBar(), "replaceAllRequested");
    kept = static_cast<double>(heapInUse()) - static_cast<double>(before);
    state.PauseTiming();
    if (document.bytes().front() != '\0' || document.bytes().back() != '\0')
      state.SkipWithError("not replaced");
    document.undo();
    // The step undone would be freed by the next push, inside the next measurement.
    document.undoStack().clear();
    state.ResumeTiming();
  }
  state.counters["bytes_kept_per_byte_changed"] = kept / static_cast<double>(mebibytes64);
}
BENCHMARK(replaceAllOver64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
