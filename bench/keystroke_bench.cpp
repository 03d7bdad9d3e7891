// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/tform1.h"
#include "support/no_hid_devices.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

namespace {

// What every keystroke in the hex view costs the window: the view copied back into the image
// and the checksum panel redrawn. It must not grow with the view.
void keystrokePath(benchmark::State& state) {
  ScriptedDialogs dialogs;
  NoHidDevices hid;
  TForm1 form(hid, dialogs);
  form.N245121Click();
  form.document().load(QByteArray(state.range(0), '\x5A'));
  for (auto _ : state) form.MPHexToArray();
  state.SetLabel(state.range(0) == 65536 ? "view 64 KiB" : "view 64 MiB");
}
BENCHMARK(keystrokePath)->Arg(65536)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
