// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>

#include "app/tform1.h"
#include "sim/virtual_hid_bus.h"
#include "sim/virtual_programmer.h"
#include "support/scripted_dialogs.h"

namespace {

constexpr std::size_t chip24C512 = 8;
constexpr int exchangesPerChip = 2048;  // 32-byte blocks or pages of a 24С512

// The shown window on a virtual bus whose programmer answers at once, so that what is
// measured is the program's own cost per exchange: request, answer check, copy, progress bar
// and event pumping.
struct WindowOnVirtualProgrammer {
  sim::VirtualHidBus bus;
  std::shared_ptr<sim::VirtualProgrammer> programmer = std::make_shared<sim::VirtualProgrammer>();
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;

  WindowOnVirtualProgrammer() {
    programmer->attach(sim::EepromChip(chip::chipCatalogue[chip24C512], 0, {}));
    (void)bus.plugProgrammer(programmer);
    form = std::make_unique<TForm1>(bus, dialogs);
    form->show();
    form->N245121Click();
    while (!form->DeviceActive()) QCoreApplication::processEvents();
  }
};

void perExchange(benchmark::State& state) {
  state.counters["per_exchange"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * exchangesPerChip,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void fullRead24C512(benchmark::State& state) {
  WindowOnVirtualProgrammer window;
  for (auto _ : state) {
    window.form->mReadClick();
    state.PauseTiming();
    window.programmer->clearLog();
    state.ResumeTiming();
  }
  perExchange(state);
}
BENCHMARK(fullRead24C512)->Unit(benchmark::kMillisecond)->UseRealTime();

void fullWrite24C512(benchmark::State& state) {
  WindowOnVirtualProgrammer window;
  for (auto _ : state) {
    window.dialogs.answers.push_back(true);
    window.form->mWriteBufferClick();
    state.PauseTiming();
    window.programmer->clearLog();
    state.ResumeTiming();
  }
  perExchange(state);
}
BENCHMARK(fullWrite24C512)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
