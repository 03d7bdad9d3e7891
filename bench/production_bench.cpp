// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "link/hid_report_channel.h"
#include "program_job.h"
#include "sim/virtual_hid_bus.h"

// Production on 24С02s: a fresh blank chip each time, stamped with a serial number, written,
// read back, logged. The host's own cost at zero latency, the real-pace run against the sum of
// its exchanges' model times, and the chips per hour of a gang of four.
namespace {

const chip::ChipType& chip24C02() { return sim::chipTypeOfCapacity(256); }

std::vector<std::uint8_t> randomBytes(unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> bytes(256);
  std::ranges::generate(bytes, [&] { return static_cast<std::uint8_t>(generator()); });
  return bytes;
}

const formats::ImageData image{{{0, randomBytes(5)}}};

using chip::NoProgress;

// One programmer on the virtual bus, with a blank 24С02 put in before each chip.
struct Station {
  std::shared_ptr<sim::VirtualProgrammer> programmer = std::make_shared<sim::VirtualProgrammer>();
  hidlink::HidDeviceInfo info;
  std::unique_ptr<cli::TracedChannel> channel;

  Station(sim::VirtualHidBus& bus, bool realPace) {
    programmer->attach(sim::EepromChip(chip24C02(), 0));
    sim::TimingModel pace;
    pace.enabled = realPace;
    programmer->setTiming(pace);
    info.path = bus.plugProgrammer(programmer);
    channel = std::make_unique<cli::TracedChannel>(
        std::make_unique<hidlink::HidReportChannel>(bus.open(info.path)), "bench",
        cli::TracedChannel::TraceSink{});
  }

  void insertBlankChip() {
    std::ranges::fill(programmer->bus().chip(0).contents(), chip::clearedByte);
    programmer->clearLog();
  }
};

// What the run's opening gave; a bench that cannot open its own files has nothing to measure.
template <typename Opened>
auto opened(Opened result) {
  if (result.index() != 0) std::abort();
  return std::get<0>(std::move(result));
}

constexpr cli::SerialStamp stamp{0x10, 4, cli::SerialEncoding::dec};

struct Line {
  QTemporaryDir dir;
  std::unique_ptr<cli::SerialCounter> counter =
      opened(cli::SerialCounter::open({dir.filePath("state"), stamp, 1, 1}, false));
  std::unique_ptr<cli::ChipLog> log = opened(cli::ChipLog::open(dir.filePath("log.csv")));
  cli::ProductionRun run;

  Line() {
    run.order = cli::JobOrder{.command = cli::Command::write,
                              .type = &chip24C02(),
                              .deviceSelect = 0xA0,
                              .file = &image,
                              .full = false,
                              .verify = true,
                              .verifyAll = true,
                              .dryRun = false,
                              .timeouts = {}};
    run.stamp = stamp;
    run.serial = [counter = counter.get()](bool take) {
      return take ? counter->reserve() : counter->peek();
    };
    run.log = log.get();
    run.repeat = 1;
  }

  cli::ProductionTally oneChip(Station& station) {
    station.insertBlankChip();
    NoProgress progress;
    return cli::runProduction(
        *station.channel, station.info, run, progress, [] { return true; },
        [](const cli::ChipOutcome&) {});
  }
};

// The state file is synced for every number: CPU time leaves that wait out, wall time not.
void productionHostCostPerChip(benchmark::State& state) {
  sim::VirtualHidBus bus;
  Station station(bus, false);
  Line line;
  for (auto _ : state) benchmark::DoNotOptimize(line.oneChip(station));
}
BENCHMARK(productionHostCostPerChip)->Unit(benchmark::kMicrosecond);

// What the real programmer would take for the chip's exchanges, from the same model.
double modelSecondsOf(const sim::VirtualProgrammer& programmer) {
  const sim::TimingModel& pace = programmer.timing();
  std::chrono::microseconds total{0};
  for (const sim::LoggedExchange& exchange : programmer.log()) {
    sim::VirtualProgrammer replay;
    replay.attach(sim::EepromChip(chip24C02(), 0));
    replay.setTiming(pace);
    total += replay.exchange(exchange.request).latency;
  }
  return std::chrono::duration<double>(total).count();
}

void productionRealPacePerChip(benchmark::State& state) {
  sim::VirtualHidBus bus;
  Station station(bus, true);
  Line line;
  double wall = 0;
  double model = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(line.oneChip(station));
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    model = modelSecondsOf(*station.programmer);
    state.ResumeTiming();
  }
  state.counters["model_s"] = model;
  state.counters["wall_s"] = wall;
  state.counters["over_model_pct"] = 100.0 * (wall - model) / model;
}
BENCHMARK(productionRealPacePerChip)->Unit(benchmark::kMillisecond)->UseRealTime();

void productionGangOfFourPerHour(benchmark::State& state) {
  constexpr int chipsEach = 10;
  sim::VirtualHidBus bus;
  std::vector<std::unique_ptr<Station>> stations;
  for (int i = 0; i < 4; ++i) stations.push_back(std::make_unique<Station>(bus, true));
  Line line;
  double perHour = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (auto& station : stations)
      threads.emplace_back([&line, &station] {
        for (int chip = 0; chip < chipsEach; ++chip)
          benchmark::DoNotOptimize(line.oneChip(*station));
      });
    for (std::thread& thread : threads) thread.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    perHour = 4 * chipsEach * 3600.0 / seconds;
  }
  state.counters["chips_per_hour"] = perHour;
}
BENCHMARK(productionGangOfFourPerHour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
