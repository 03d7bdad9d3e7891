// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <array>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "link/hid_report_channel.h"
#include "sim/virtual_hid_bus.h"

namespace {

using namespace std::chrono_literals;

// One less than the 65-byte report: the payload leaves out the report's leading byte, so answer
// byte n is payload index n - 1.
constexpr std::size_t payloadBytes = 64;

// Shared ownership lets a test keep hold of the programmer after plugging it, to read its log,
// count its exchanges or plug it in again.
std::shared_ptr<sim::VirtualProgrammer> programmerWith24C256() {
  auto programmer = std::make_shared<sim::VirtualProgrammer>();
  programmer->attach(sim::EepromChip(sim::chipTypeOfCapacity(32768), 0));
  return programmer;
}

std::vector<std::string> paths(const std::vector<hidlink::HidDeviceInfo>& devices) {
  std::vector<std::string> listed;
  for (const auto& device : devices) listed.push_back(device.path);
  return listed;
}

// Bytes 3 and 4 stay zero, so this reads from address 0 of the chip at select 0xA0, which is the
// one with all pins low.
chip::ProgrammerReport readRequest() {
  chip::ProgrammerReport request{};
  request[1] = sim::request::readLarge;
  request[2] = 0xA0;
  return request;
}

// Each test gets a fresh bus and a zero count. The handler is set before anything is plugged, so
// no change goes uncounted.
class Bus : public testing::Test {
 protected:
  sim::VirtualHidBus bus;
  int notices = 0;

  void SetUp() override {
    bus.setChangeHandler([this] { ++notices; });
  }
  // Runs the events already queued and returns without waiting for more. Notices reach the handler
  // only through this call, which lets a test check the count before and after.
  void deliverNotices() { QCoreApplication::processEvents(); }
};

TEST_F(Bus, ListsDevicesInArrivalOrderWithTheirIdentities) {
  const std::string keyboard = bus.plugDecoy(sim::keyboardIdentity);
  const std::string programmer = bus.plugProgrammer(programmerWith24C256());
  const std::string lookalike = bus.plugDecoy(sim::otherUsagePageIdentity);

  const auto devices = bus.enumerate();
  // Has to stop the test on a mismatch, because the lines below index three devices.
  ASSERT_EQ(paths(devices), (std::vector{keyboard, programmer, lookalike}));
  EXPECT_EQ(devices[0].vendorId, 0x046D);
  EXPECT_EQ(devices[0].usagePage, 0x0001);
  EXPECT_EQ(devices[1].vendorId, 0x16C0);
  EXPECT_EQ(devices[1].productId, 0x0480);
  EXPECT_EQ(devices[1].usagePage, 0xFFAB);
  EXPECT_EQ(devices[1].usage, 0x0200);
  EXPECT_EQ(devices[2].usagePage, 0xFF00);
}

// The same programmer object is plugged twice and must get a fresh path and a place at the end of
// the list, so a stale path cannot reach the replugged device.
TEST_F(Bus, LaterArrivalsComeAfterTheListedOnesAndEveryPlugHasANewPath) {
  auto programmer = programmerWith24C256();
  const std::string first = bus.plugProgrammer(programmer);
  const std::string keyboard = bus.plugDecoy(sim::keyboardIdentity);
  ASSERT_TRUE(bus.unplug(first));
  const std::string again = bus.plugProgrammer(programmer);

  EXPECT_EQ(paths(bus.enumerate()), (std::vector{keyboard, again}));
  EXPECT_EQ(std::set<std::string>({first, keyboard, again}).size(), 3U);
  EXPECT_FALSE(bus.isPlugged(first));
  EXPECT_FALSE(bus.unplug(first)) << "already gone";
}

TEST_F(Bus, DeliversOneNoticePerChangeFromTheEventLoopOnly) {
  const std::string path = bus.plugProgrammer(programmerWith24C256());
  EXPECT_EQ(notices, 0) << "not inside plug()";
  deliverNotices();
  EXPECT_EQ(notices, 1);

  // Two changes are made before the loop runs, and the count must go from 1 to 3: pending notices
  // are not merged into one.
  ASSERT_TRUE(bus.unplug(path));
  bus.plugDecoy(sim::keyboardIdentity);
  EXPECT_EQ(notices, 1) << "not inside unplug() or plug()";
  deliverNotices();
  EXPECT_EQ(notices, 3);
}

// The bus is destroyed with a notice still queued. Running the loop afterwards must not call the
// handler, whose captures could be gone by then in real use.
TEST_F(Bus, NoNoticeReachesAHandlerAfterTheBusIsGone) {
  int lateNotices = 0;
  {
    sim::VirtualHidBus shortLived;
    shortLived.setChangeHandler([&] { ++lateNotices; });
    shortLived.plugDecoy(sim::keyboardIdentity);
  }
  deliverNotices();
  EXPECT_EQ(lateNotices, 0);
}

TEST_F(Bus, OpensOnlyPluggedPaths) {
  const std::string path = bus.plugDecoy(sim::keyboardIdentity);
  EXPECT_NE(bus.open(path), nullptr);
  EXPECT_EQ(bus.open("/dev/hidraw-virtual-99"), nullptr);
  ASSERT_TRUE(bus.unplug(path));
  EXPECT_EQ(bus.open(path), nullptr);
}

TEST_F(Bus, AProgrammerAnswersWithThePayloadOfItsAnswer) {
  auto programmer = programmerWith24C256();
  // Address 0 is where readRequest starts, so this value must come back as the first data byte.
  programmer->bus().chip(0).contents()[0] = 0x42;
  auto connection = bus.open(bus.plugProgrammer(programmer));
  ASSERT_NE(connection, nullptr);

  const chip::ProgrammerReport request = readRequest();
  ASSERT_EQ(connection->write(request), 65);
  std::array<std::uint8_t, payloadBytes> payload{};
  ASSERT_EQ(connection->read(payload, 100ms), 64);
  EXPECT_EQ(payload[0], sim::request::readLarge) << "answer byte 1";
  EXPECT_EQ(payload[1], 0xAA);
  EXPECT_EQ(payload[2], 0x55);
  EXPECT_EQ(payload[10], 0x42) << "answer byte 11";
  // A read returning 0 means the wait ran out with nothing to deliver, as opposed to -1 for a
  // failed connection.
  EXPECT_EQ(connection->read(payload, 100ms), 0) << "one answer per request";
  ASSERT_EQ(programmer->log().size(), 1U);
  EXPECT_EQ(programmer->log()[0].request, request);
}

// A full report is 65 bytes including the leading byte; passing just the 64 payload bytes must
// fail rather than be padded.
TEST_F(Bus, RejectsReportsOfAnotherLength) {
  auto connection = bus.open(bus.plugProgrammer(programmerWith24C256()));
  const std::array<std::uint8_t, 64> shortReport{};
  EXPECT_EQ(connection->write(shortReport), -1);
}

// Each decoy accepts the write, so the exchange ends in a timeout, 0, and not in an error. The
// decoys differ in identity, which must not change this.
TEST_F(Bus, ADecoyTakesRequestsAndNeverAnswers) {
  for (const sim::DeviceIdentity& identity :
       {sim::keyboardIdentity, sim::otherUsagePageIdentity, sim::otherUsageIdentity}) {
    hidlink::HidReportChannel channel(bus.open(bus.plugDecoy(identity)));
    chip::ProgrammerReport report = readRequest();
    EXPECT_EQ(channel.exchange(report, 50ms), 0);
  }
}

// Unplugging wins over an answer already queued. The exchange count stays at 1 because the second
// write must not reach the programmer, and replugging the same object must not revive the old
// connection.
TEST_F(Bus, AnUnpluggedProgrammerFailsItsOpenConnection) {
  auto programmer = programmerWith24C256();
  const std::string path = bus.plugProgrammer(programmer);
  auto connection = bus.open(path);
  ASSERT_EQ(connection->write(readRequest()), 65);
  ASSERT_TRUE(bus.unplug(path));

  std::array<std::uint8_t, payloadBytes> payload{};
  EXPECT_EQ(connection->read(payload, 100ms), -1) << "even with an answer queued";
  EXPECT_EQ(connection->write(readRequest()), -1);
  EXPECT_EQ(programmer->exchangeCount(), 1U);

  bus.plugProgrammer(programmer);
  EXPECT_EQ(connection->read(payload, 100ms), -1) << "a replug is another device";
}

// The connection is declared outside the block so that it survives the bus. Its read must then
// report failure, -1, instead of touching the destroyed bus.
TEST_F(Bus, ConnectionsOutliveTheBusAsUnpluggedDevices) {
  std::unique_ptr<hidlink::HidConnection> connection;
  {
    sim::VirtualHidBus shortLived;
    connection = shortLived.open(shortLived.plugProgrammer(programmerWith24C256()));
  }
  std::array<std::uint8_t, payloadBytes> payload{};
  EXPECT_EQ(connection->read(payload, 100ms), -1);
}

}  // namespace
