// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a programmer for one operation, as the window and the command line both do: the
// lock first, then the device, and the lock held for as long as the channel lives.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "link/operation_open.h"
#include "link/programmer_lock.h"
#include "sim/virtual_hid_bus.h"

namespace {

using Outcome = hidlink::OperationOpen::Outcome;

// The virtual bus as the machine's devices are: shared with other processes, each device a
// node file that a lock can be taken on.
class SharedBus : public hidlink::HidBackend {
 public:
  SharedBus(sim::VirtualHidBus& bus, std::string busPath)
      : bus_(bus), busPath_(std::move(busPath)) {}

  std::vector<hidlink::HidDeviceInfo> enumerate() override { return {}; }
  std::unique_ptr<hidlink::HidConnection> open(const std::string&) override {
    return bus_.open(busPath_);
  }
  void setChangeHandler(std::function<void()>) override {}
  [[nodiscard]] bool sharedWithOtherProcesses() const override { return true; }

 private:
  sim::VirtualHidBus& bus_;
  std::string busPath_;
};

// Counts the layers a front end puts between the device and the lock.
class Layer : public chip::ReportChannel {
 public:
  explicit Layer(std::unique_ptr<chip::ReportChannel> inner) : inner_(std::move(inner)) {}
  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds timeout) override {
    ++exchanges;
    return inner_->exchange(report, timeout);
  }
  static inline int exchanges = 0;

 private:
  std::unique_ptr<chip::ReportChannel> inner_;
};

class OperationOpenTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  QString node = dir.filePath("hidraw5");
  sim::VirtualHidBus bus;
  std::string busPath = bus.plugProgrammer(std::make_shared<sim::VirtualProgrammer>());
  SharedBus backend{bus, busPath};

  void SetUp() override {
    QFile file(node);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    Layer::exchanges = 0;
  }

  hidlink::OperationOpen open(const hidlink::ChannelLayers& layers = {}) {
    return hidlink::openForOperation(backend, node.toStdString(), layers);
  }
};

TEST_F(OperationOpenTest, HoldsTheLockAsLongAsTheChannelLives) {
  auto opened = open();
  ASSERT_EQ(opened.outcome, Outcome::opened);
  ASSERT_NE(opened.channel, nullptr);
  EXPECT_TRUE(hidlink::ProgrammerLock::onFile(node).busy());
  opened.channel.reset();
  EXPECT_EQ(hidlink::ProgrammerLock::onFile(node).outcome(),
            hidlink::ProgrammerLock::Outcome::taken);
}

TEST_F(OperationOpenTest, ABusyProgrammerIsNeverOpened) {
  const auto other = hidlink::ProgrammerLock::onFile(node);
  ASSERT_EQ(other.outcome(), hidlink::ProgrammerLock::Outcome::taken);
  const auto opened = open();
  EXPECT_EQ(opened.outcome, Outcome::busy);
  EXPECT_EQ(opened.channel, nullptr);
  EXPECT_EQ(bus.connections().opened, 0u);
}

TEST_F(OperationOpenTest, ALockThatCannotBeTakenOpensNothingAndSaysWhy) {
  node = dir.filePath("gone");
  const auto opened = open();
  EXPECT_EQ(opened.outcome, Outcome::lockFailed);
  EXPECT_EQ(opened.channel, nullptr);
  EXPECT_TRUE(opened.lockProblem.startsWith(node)) << opened.lockProblem.toStdString();
  EXPECT_EQ(bus.connections().opened, 0u);
}

TEST_F(OperationOpenTest, AnUnpluggedProgrammerLeavesItsLockFree) {
  ASSERT_TRUE(bus.unplug(busPath));
  const auto opened = open();
  EXPECT_EQ(opened.outcome, Outcome::openFailed);
  EXPECT_EQ(opened.channel, nullptr);
  EXPECT_EQ(hidlink::ProgrammerLock::onFile(node).outcome(),
            hidlink::ProgrammerLock::Outcome::taken);
}

TEST_F(OperationOpenTest, TheFrontEndsLayersSitUnderTheLock) {
  auto opened = open([](std::unique_ptr<chip::ReportChannel> device) {
    return std::make_unique<Layer>(std::move(device));
  });
  ASSERT_NE(opened.channel, nullptr);
  chip::ProgrammerReport report{};
  (void)opened.channel->exchange(report, std::chrono::milliseconds(50));
  EXPECT_EQ(Layer::exchanges, 1);
}

}  // namespace
