// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "jobs/chip_jobs.h"
#include "link/hid_report_channel.h"
#include "model_clock_channel.h"
#include "sim/virtual_hid_bus.h"

// pelnovo-cli's write and verify on a 24С512, timed by the virtual programmer's real-pace
// model in the model's own clock (stable on a busy machine), and the command line's own cost
// per exchange at zero latency.
namespace {

using namespace std::chrono_literals;

const chip::ChipType& chip24C512() { return sim::chipTypeOfCapacity(65536); }

std::vector<std::uint8_t> randomBytes(unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> bytes(65536);
  std::ranges::generate(bytes, [&] { return static_cast<std::uint8_t>(generator()); });
  return bytes;
}

using chip::NoProgress;

// One run of a command on a real-pace 24С512 that starts holding `chip`; the model's seconds.
double modelSeconds(cli::Command command, const std::vector<std::uint8_t>& chip,
                    const std::vector<std::uint8_t>& file, bool full, bool verifyAll,
                    std::uint32_t fileAddress) {
  sim::VirtualProgrammer programmer;
  programmer.attach(sim::EepromChip(chip24C512(), 0, chip));
  sim::TimingModel pace;
  pace.enabled = true;
  programmer.setTiming(pace);
  auto model = std::make_unique<ModelClockChannel>(programmer);
  ModelClockChannel& clock = *model;
  cli::TracedChannel channel(std::move(model), "bench", {});
  const formats::ImageData image{{{fileAddress, file}}};
  const cli::JobOrder order{.command = command,
                            .type = &chip24C512(),
                            .deviceSelect = 0xA0,
                            .file = &image,
                            .full = full,
                            .verify = true,
                            .verifyAll = verifyAll,
                            .dryRun = false,
                            .timeouts = {}};
  NoProgress progress;
  const cli::JobResult result = cli::runJob(channel, order, progress);
  if (result.code != cli::ExitCode::success) return -1;
  return std::chrono::duration<double>(clock.elapsed).count();
}

void runModelled(benchmark::State& state, cli::Command command,
                 const std::vector<std::uint8_t>& chip, const std::vector<std::uint8_t>& file,
                 bool full, bool verifyAll = true, std::uint32_t fileAddress = 0) {
  double seconds = 0;
  for (auto _ : state) seconds = modelSeconds(command, chip, file, full, verifyAll, fileAddress);
  state.counters["model_s"] = seconds;
}

const std::vector<std::uint8_t> fileImage = randomBytes(1);

void cliFullWrite(benchmark::State& state) {
  runModelled(state, cli::Command::write, randomBytes(2), fileImage, true);
}
BENCHMARK(cliFullWrite)->Unit(benchmark::kMillisecond);

void cliSmartWriteOneByteChanged(benchmark::State& state) {
  std::vector<std::uint8_t> chip = fileImage;
  chip[40000] ^= 0xFF;
  runModelled(state, cli::Command::write, chip, fileImage, false);
}
BENCHMARK(cliSmartWriteOneByteChanged)->Unit(benchmark::kMillisecond);

// The read-back of only the pages written: cheaper, but one wrong answer to the first read
// can hide a page that differs.
void cliSmartWriteOneByteChangedVerifyWritten(benchmark::State& state) {
  std::vector<std::uint8_t> chip = fileImage;
  chip[40000] ^= 0xFF;
  runModelled(state, cli::Command::write, chip, fileImage, false, false);
}
BENCHMARK(cliSmartWriteOneByteChangedVerifyWritten)->Unit(benchmark::kMillisecond);

// A file that leaves the chip's first and last byte alone: the bytes its two part-filled pages
// keep are read twice before they go back to the chip.
void cliSmartWriteOneByteChangedPartPages(benchmark::State& state) {
  std::vector<std::uint8_t> chip = fileImage;
  chip[40000] ^= 0xFF;
  const std::vector<std::uint8_t> file(fileImage.begin() + 1, fileImage.end() - 1);
  runModelled(state, cli::Command::write, chip, file, false, true, 1);
}
BENCHMARK(cliSmartWriteOneByteChangedPartPages)->Unit(benchmark::kMillisecond);

void cliSmartWriteEveryPageChanged(benchmark::State& state) {
  runModelled(state, cli::Command::write, randomBytes(2), fileImage, false);
}
BENCHMARK(cliSmartWriteEveryPageChanged)->Unit(benchmark::kMillisecond);

void cliVerify(benchmark::State& state) {
  runModelled(state, cli::Command::verify, fileImage, fileImage, false);
}
BENCHMARK(cliVerify)->Unit(benchmark::kMillisecond);

// The command line's whole read of a 24С512 (2048 exchanges) through the channel the program
// uses, on the virtual bus at zero latency: our cost per exchange, the emulator's included.
void cliReadPerExchange(benchmark::State& state) {
  sim::VirtualHidBus bus;
  auto programmer = std::make_shared<sim::VirtualProgrammer>();
  programmer->attach(sim::EepromChip(chip24C512(), 0, fileImage));
  const std::string path = bus.plugProgrammer(programmer);
  const cli::JobOrder order{.command = cli::Command::read,
                            .type = &chip24C512(),
                            .deviceSelect = 0xA0,
                            .file = nullptr,
                            .full = false,
                            .verify = true,
                            .verifyAll = true,
                            .dryRun = false,
                            .timeouts = {}};
  NoProgress progress;
  for (auto _ : state) {
    cli::TracedChannel channel(std::make_unique<hidlink::HidReportChannel>(bus.open(path)), "bench",
                               {});
    benchmark::DoNotOptimize(cli::runJob(channel, order, progress));
    programmer->clearLog();
  }
  state.counters["per_exchange"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2048,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(cliReadPerExchange)->Unit(benchmark::kMillisecond);

}  // namespace
