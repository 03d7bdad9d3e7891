// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "chip_jobs.h"
#include "chip_names.h"
#include "link/hid_report_channel.h"
#include "sim/virtual_hid_bus.h"
#include "sim/virtual_programmer.h"

// A programmer's job runs on a thread of its own; what it throws ends that job, not the run.
namespace {

using chip::NoProgress;

// A channel whose cable gives out in a way the code below it reports by throwing.
class ThrowingChannel : public chip::ReportChannel {
 public:
  // The index counts from zero: 0 fails the first exchange, 2 would let two succeed first.
  explicit ThrowingChannel(std::size_t at) : at_(at) {}
  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds timeout) override {
    (void)timeout;
    // The counter moves on even when this throws, so just that one exchange fails and a later call
    // would answer with zeros.
    if (count_++ == at_) throw std::runtime_error("cable on fire");
    report.fill(0);
    return 0;
  }

 private:
  std::size_t at_;
  std::size_t count_ = 0;
};

// An exception that leaves a std::thread's function ends the whole process, so runJobCaught has to
// turn it into a result inside the thread.
TEST(JobThreads, AThrowingJobEndsAsItsProgrammersDeviceErrorWhileTheOthersFinish) {
  const chip::ChipType& type = *cli::chipTypeFromName("24C02");
  sim::VirtualHidBus bus;
  std::vector<std::unique_ptr<cli::TracedChannel>> channels;
  for (int i = 0; i < 2; ++i) {
    auto programmer = std::make_shared<sim::VirtualProgrammer>();
    programmer->attach(sim::EepromChip(type, 0, std::vector<std::uint8_t>(256, 0x5A)));
    const std::string path = bus.plugProgrammer(programmer);
    channels.push_back(std::make_unique<cli::TracedChannel>(
        std::make_unique<hidlink::HidReportChannel>(bus.open(path)), "good", nullptr));
  }
  // This one is last, at index 2, and the checks below count on that order.
  channels.push_back(
      std::make_unique<cli::TracedChannel>(std::make_unique<ThrowingChannel>(0), "bad", nullptr));
  const cli::JobOrder order{.command = cli::Command::read,
                            .type = &type,
                            .deviceSelect = 0xA0,
                            .file = nullptr,
                            .full = false,
                            .verify = true,
                            .timeouts = {}};
  // Sized before any thread starts: each thread writes its own element, so no lock is needed, but
  // the vector must not grow while they run.
  std::vector<cli::JobResult> results(channels.size());
  std::vector<NoProgress> progress(channels.size());
  std::vector<std::thread> threads;
  // The index is captured by value because the loop changes it; everything else is by reference
  // and outlives the threads, which are joined below.
  for (std::size_t i = 0; i < channels.size(); ++i)
    threads.emplace_back(
        [&, i] { results[i] = cli::runJobCaught(*channels[i], order, progress[i]); });
  // The results may be read only after the joins.
  for (std::thread& thread : threads) thread.join();

  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(results[i].code, cli::ExitCode::success) << results[i].error.toStdString();
    EXPECT_EQ(results[i].chipBytes, std::vector<std::uint8_t>(256, 0x5A));
  }
  EXPECT_EQ(results[2].code, cli::ExitCode::deviceError);
  EXPECT_TRUE(results[2].error.contains("cable on fire")) << results[2].error.toStdString();
  EXPECT_TRUE(results[2].error.contains("exchange 0 stopped")) << results[2].error.toStdString();
  // The throwing channel never goes through the bus, so only the two good ones count as opened.
  EXPECT_EQ(bus.connections().opened, 2U);
}

}  // namespace
