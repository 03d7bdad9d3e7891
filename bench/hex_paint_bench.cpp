// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollBar>

#include "app/tform1.h"
#include "support/no_hid_devices.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"
#include "view/hex_editor.h"

namespace {

const char* sizeLabel(std::int64_t bytes) {
  if (bytes == 256) return "256 bytes";
  return bytes == 65536 ? "64 KiB" : "64 MiB";
}

// One full screen of the hex view in the window, scrolled to the middle of the document, with
// a few changed bytes on screen. The cost must not grow with the document.
void paintScreen(benchmark::State& state, bool wholeWindow) {
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  TForm1 form(hid, dialogs);
  form.show();
  auto* editor = form.findChild<view::HexEditor*>(QStringLiteral("MPHexEditor1"));
  view::HexDocument& document = form.document();
  document.load(QByteArray(static_cast<qsizetype>(state.range(0)), '\x5A'));
  QScrollBar* rows = editor->verticalScrollBar();
  rows->setValue(rows->maximum() / 2);
  const qsizetype firstOnScreen = qsizetype{rows->value()} * editor->bytesPerRow();
  for (qsizetype i = 0; i < 8; ++i) (void)document.overwriteByte(firstOnScreen + i * 17, 0xA5);

  QWidget* target = wholeWindow ? static_cast<QWidget*>(&form) : editor;
  QImage screen(target->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    target->render(&screen);
    benchmark::DoNotOptimize(screen.constBits());
  }
  state.SetLabel(sizeLabel(state.range(0)));
}

void hexViewScreen(benchmark::State& state) { paintScreen(state, false); }
void windowScreen(benchmark::State& state) { paintScreen(state, true); }

BENCHMARK(hexViewScreen)->Arg(256)->Arg(65536)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(windowScreen)->Arg(256)->Arg(65536)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
