// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "link/hid_report_channel.h"
#include "sim/virtual_hid_bus.h"

namespace {

using namespace std::chrono_literals;

// What a device test pays for the emulator at zero latency: a whole 24С512 read through the
// virtual bus and the report channel, 2048 exchanges, and one blank check of all 64 KiB.
struct Rig {
  sim::VirtualHidBus bus;
  std::shared_ptr<sim::VirtualProgrammer> programmer = std::make_shared<sim::VirtualProgrammer>();
  std::unique_ptr<hidlink::HidReportChannel> channel;

  Rig() {
    programmer->attach(sim::EepromChip(sim::chipTypeOfCapacity(65536), 0));
    channel = std::make_unique<hidlink::HidReportChannel>(bus.open(bus.plugProgrammer(programmer)));
  }
};

void readWhole24C512(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    for (unsigned address = 0; address < 65536; address += 32) {
      chip::ProgrammerReport report{};
      report[1] = sim::request::readLarge;
      report[2] = 0xA0;
      report[3] = static_cast<std::uint8_t>(address >> 8);
      report[4] = static_cast<std::uint8_t>(address);
      benchmark::DoNotOptimize(rig.channel->exchange(report, 100ms));
    }
    rig.programmer->clearLog();
  }
}
BENCHMARK(readWhole24C512)->Unit(benchmark::kMillisecond);

void blankCheck24C512(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    chip::ProgrammerReport report{};
    report[1] = sim::request::blankCheckLarge;
    report[2] = 0xA0;
    benchmark::DoNotOptimize(rig.channel->exchange(report, 100ms));
    rig.programmer->clearLog();
  }
}
BENCHMARK(blankCheck24C512)->Unit(benchmark::kMicrosecond);

}  // namespace
