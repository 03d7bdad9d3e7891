// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>
#include <random>

#include "app/tform1.h"
#include "chip/chip_operations.h"
#include "model_clock_channel.h"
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

// The window's side of an operation, answering Yes and showing nothing; its channel adds the
// modelled time of every exchange to one clock.
class ModelHost : public chip::OperationHost {
 public:
  explicit ModelHost(ModelClockChannel& clock) : clock_(clock) {}

  bool DeviceActive() const override { return true; }
  std::unique_ptr<chip::ReportChannel> openProgrammer() override {
    return std::make_unique<Forwarding>(clock_);
  }
  bool pinA0() const override { return false; }
  bool pinA1() const override { return false; }
  void begin(chip::Phase, std::size_t) override {}
  void advance(std::size_t) override {}
  void tell(const chip::OperationReport&) override { ++told; }
  bool confirm(chip::Question) override { return true; }
  void processEvents() override {}
  bool stopRequested() const override { return false; }
  void FillBuffer() override {}
  void MPHexToArray() override {}

  int told = 0;

 private:
  class Forwarding : public chip::ReportChannel {
   public:
    explicit Forwarding(ModelClockChannel& clock) : clock_(clock) {}
    int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds timeout) override {
      return clock_.exchange(report, timeout);
    }

   private:
    ModelClockChannel& clock_;
  };

  ModelClockChannel& clock_;
};

// A write of a whole 24С512 holding other bytes, as the window runs it, at the real
// programmer's modelled pace; the model's seconds, or -1 when the write did not end well.
double modelWriteSeconds(chip::WriteCheck check) {
  std::mt19937 generator(1);
  std::vector<std::uint8_t> before(65536);
  for (auto& byte : before) byte = static_cast<std::uint8_t>(generator());
  sim::VirtualProgrammer programmer;
  programmer.attach(sim::EepromChip(chip::chipCatalogue[chip24C512], 0, before));
  programmer.setTiming({.enabled = true});
  ModelClockChannel clock(programmer);
  ModelHost host(clock);
  auto images = std::make_unique<chip::ImageStore>();
  images->ChipCapacity = chip::chipCatalogue[chip24C512].capacity;
  images->ChipFamily = chip::chipCatalogue[chip24C512].family;
  for (auto& byte : images->EditImage) byte = static_cast<std::uint8_t>(generator());
  chip::ChipOperations operations(*images, host, {}, check);
  operations.uWriteBuffer(false, false);
  if (host.told != 0) return -1;
  return std::chrono::duration<double>(clock.elapsed).count();
}

void modelledWrite(benchmark::State& state, chip::WriteCheck check) {
  double seconds = 0;
  for (auto _ : state) seconds = modelWriteSeconds(check);
  state.counters["model_s"] = seconds;
}

// The write as it was, a page counted as written once the programmer answered it.
void writeAlone24C512AtRealPace(benchmark::State& state) {
  modelledWrite(state, chip::WriteCheck::answersOnly);
}
BENCHMARK(writeAlone24C512AtRealPace)->Unit(benchmark::kMillisecond);

// The window's write with the read-back of every page it sent.
void writeChecked24C512AtRealPace(benchmark::State& state) {
  modelledWrite(state, chip::WriteCheck::readBack);
}
BENCHMARK(writeChecked24C512AtRealPace)->Unit(benchmark::kMillisecond);

}  // namespace
