// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QAction>
#include <QCoreApplication>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/tform1.h"
#include "chip/report_protocol.h"
#include "link/hid_device_controller.h"
#include "sim/virtual_hid_bus.h"
#include "sim/virtual_programmer.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

// A thousand chip commands, each on a random chip type with a random fault at a random
// exchange, through the window on the virtual programmer. Seeded: every run is the same run.
// What it shows is that nothing piles up: resident memory and open descriptors stay where the
// first commands left them, to the end; and how many commands a second the window gets through.
namespace {

constexpr unsigned soakSeed = 20261216;
constexpr int soakCommands = 1000;
constexpr int soakWarmUp = 100;
constexpr std::array commandItems{"mRead",     "mWriteBuffer", "mFastWrite",
                                  "mClearAll", "mIsClear",     "mCompareCS"};
// The faults that end a command at once; a silent or late programmer would hold each command
// for the window's whole answer limit.
constexpr std::array soakFaults{sim::FaultKind::NoAnswer,        sim::FaultKind::WrongMarkers,
                                sim::FaultKind::DifferingCopies, sim::FaultKind::BadStatus,
                                sim::FaultKind::Unplug,          sim::FaultKind::OtherCode,
                                sim::FaultKind::ShortAnswer,     sim::FaultKind::FailedWrite};

double residentKiB() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

double openDescriptors() {
  const std::filesystem::directory_iterator fds("/proc/self/fd");
  return static_cast<double>(std::distance(begin(fds), end(fds)));
}

std::uint8_t randomByte(std::mt19937& random) {
  return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
}

std::size_t exchangesOf(const chip::ChipType& type, std::size_t command) {
  const auto capacity = static_cast<std::size_t>(type.capacity);
  if (command == 0) return capacity / chip::blockBytes;
  if (command <= 3) return capacity / chip::pageBytes(type.family);
  return 1;
}

class Soak {
 public:
  Soak() : form_(bus_, dialogs_) { form_.show(); }

  void runOne(std::mt19937& random) {
    const auto typeIndex = std::uniform_int_distribution<std::size_t>(0, 8)(random);
    const chip::ChipType& type = chip::chipCatalogue.at(typeIndex);
    plugChipOf(type, random);
    trigger(type.menuItem);
    QByteArray view(type.capacity, '\0');
    for (char& byte : view) byte = static_cast<char>(randomByte(random));
    form_.document().load(view);
    form_.MPHexToArray();

    const auto command = std::uniform_int_distribution<std::size_t>(0, 5)(random);
    const auto faultIndex =
        std::uniform_int_distribution<std::size_t>(0, soakFaults.size())(random);
    if (faultIndex < soakFaults.size()) {
      const auto exchanges = exchangesOf(type, command);
      const auto at = std::uniform_int_distribution<std::size_t>(0, exchanges - 1)(random);
      programmer_->addFault({soakFaults.at(faultIndex), programmer_->exchangeCount() + at});
    }
    dialogs_.answers = {true};
    trigger(commandItems.at(command));
    // Back in the window's event loop, what the command left for later deletion goes; here no
    // loop runs, so it would pile up and be counted as a leak.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogs_.messages.clear();
    dialogs_.questions.clear();
    dialogs_.saveSetups.clear();
    programmer_->clearFaults();
    programmer_->clearLog();
  }

 private:
  void trigger(std::string_view name) {
    if (auto* action = form_.findChild<QAction*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))))
      action->trigger();
  }

  // A fresh programmer with a chip of that type whenever the type changes or the last one
  // was pulled out; the window takes it up from the device notice.
  void plugChipOf(const chip::ChipType& type, std::mt19937& random) {
    if (programmer_ && bus_.isPlugged(path_) && chipCapacity_ == type.capacity) return;
    if (programmer_) (void)bus_.unplug(path_);
    std::vector<std::uint8_t> contents(static_cast<std::size_t>(type.capacity));
    for (auto& byte : contents) byte = randomByte(random);
    programmer_ = std::make_shared<sim::VirtualProgrammer>();
    programmer_->attach(sim::EepromChip(type, 0, std::move(contents)));
    path_ = bus_.plugProgrammer(programmer_);
    chipCapacity_ = type.capacity;
    for (int rounds = 0; rounds < 10000 && !holdsTheNewPlug(); ++rounds)
      QCoreApplication::processEvents();  // the notice of the new plug
  }

  [[nodiscard]] bool holdsTheNewPlug() const {
    return form_.programmerDevice() != nullptr && form_.programmerDevice()->path() == path_;
  }

  sim::VirtualHidBus bus_;
  ScriptedDialogs dialogs_;
  TForm1 form_;
  std::shared_ptr<sim::VirtualProgrammer> programmer_;
  std::string path_;
  std::int32_t chipCapacity_ = 0;
};

// Memory and descriptors before the first command, once the first commands have made what
// they make once (caches, lazily opened files), and at the end.
void soakRandomCommandsWithFaults(benchmark::State& state) {
  Soak soak;
  std::mt19937 random(soakSeed);
  state.counters["rss_start_KiB"] = residentKiB();
  state.counters["fds_start"] = openDescriptors();
  int done = 0;
  for (auto _ : state) {
    soak.runOne(random);
    if (++done != soakWarmUp) continue;
    state.counters["rss_warm_KiB"] = residentKiB();
    state.counters["fds_warm"] = openDescriptors();
  }
  state.counters["commands_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rss_end_KiB"] = residentKiB();
  state.counters["fds_end"] = openDescriptors();
}
BENCHMARK(soakRandomCommandsWithFaults)
    ->Iterations(soakCommands)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
