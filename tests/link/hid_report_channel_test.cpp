// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>

#include "app/tform1.h"
#include "link/hid_device_controller.h"
#include "link/hid_report_channel.h"
#include "sim/virtual_hid_bus.h"
#include "support/scripted_dialogs.h"

// One exchange with the programmer the window holds, on the virtual bus.
namespace {

using namespace std::chrono_literals;

constexpr auto shortAnswerLimit = 30ms;  // long enough for nothing: no answer is coming

// The members are public because the arrange functions of SilentCase are lambdas outside the class
// that work on a Channel reference.
class Channel : public testing::Test {
 public:
  sim::VirtualHidBus bus;
  ScriptedDialogs dialogs;
  // Shared with the bus, so a test can still add faults to the programmer after it is plugged in.
  std::shared_ptr<sim::VirtualProgrammer> programmer = std::make_shared<sim::VirtualProgrammer>();
  std::string path;
  std::vector<std::uint8_t> contents = std::vector<std::uint8_t>(32768);

  // A window holding a programmer with a 24С256 (pins low) that counts up from 0.
  std::unique_ptr<TForm1> windowWithProgrammer() {
    // The 8-bit counter wraps, so the byte at an address is the address modulo 256: 0x0120 holds
    // 0x20.
    std::iota(contents.begin(), contents.end(), std::uint8_t{0});
    programmer->attach(sim::EepromChip(sim::chipTypeOfCapacity(32768), 0, contents));
    // Plugged in before the window is made, so the programmer is there for its first look at the
    // bus.
    path = bus.plugProgrammer(programmer);
    auto form = std::make_unique<TForm1>(bus, dialogs);
    // The child is looked up as a plain QObject, so the signal is named by the string form
    // SIGNAL().
    QSignalSpy notices(form->findChild<QObject*>(QStringLiteral("HidCtl")), SIGNAL(deviceChange()));
    EXPECT_TRUE(notices.wait());
    EXPECT_TRUE(form->DeviceActive());
    return form;
  }
};

// Sets only the kind; the other fields of the fault keep their defaults.
sim::Fault fault(sim::FaultKind kind) {
  sim::Fault fault;
  fault.kind = kind;
  return fault;
}

// Builds a read request with the address high byte first: 0x0120 puts 0x01 in report[3] and 0x20
// in report[4]. Bytes not set here, report[0] among them, are zero.
chip::ProgrammerReport readRequest(std::uint16_t address) {
  chip::ProgrammerReport report{};
  report[1] = 0xD0;
  report[2] = 0xA0;
  report[3] = static_cast<std::uint8_t>(address >> 8);
  report[4] = static_cast<std::uint8_t>(address & 0xFF);
  return report;
}

TEST_F(Channel, AnswerKeepsTheReportsOwnNumbering) {
  const auto form = windowWithProgrammer();
  const auto channel = form->openProgrammer();
  chip::ProgrammerReport report = readRequest(0x0120);

  // The answer replaces the request in the same array, so report[2], sent as 0xA0, must come back
  // as 0xAA.
  EXPECT_EQ(channel->exchange(report, shortAnswerLimit), 64);
  EXPECT_EQ(report[0], 0);
  EXPECT_EQ(report[2], 0xAA);
  EXPECT_EQ(report[3], 0x55);
  // The 32 data bytes stand in report[11] to report[42] and must equal the chip's bytes 0x120 to
  // 0x13F, that is 0x20 to 0x3F. Neighbouring values differ, so a shift by one position would
  // fail.
  EXPECT_TRUE(std::equal(report.begin() + 11, report.begin() + 43, contents.begin() + 0x120));
}

struct SilentCase {
  const char* name;
  // Makes the situation after the window holds the programmer; returns the channel to try.
  std::function<std::unique_ptr<chip::ReportChannel>(Channel&, TForm1&)> arrange;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }
};

// Channel already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NoAnswer : public Channel, public testing::WithParamInterface<SilentCase> {};

TEST_P(NoAnswer, GivesZeroBytes) {
  const auto form = windowWithProgrammer();
  const auto channel = GetParam().arrange(*this, *form);
  // Even when the device could not be opened there is a channel object. The failure shows only in
  // the 0 that exchange() returns.
  ASSERT_NE(channel, nullptr);
  chip::ProgrammerReport report = readRequest(0);
  EXPECT_EQ(channel->exchange(report, shortAnswerLimit), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, NoAnswer,
    testing::Values(
        // Pulled out after the window looked, before the operation opened it.
        SilentCase{"FailedOpen",
                   [](Channel& c, TForm1& form) {
                     // EXPECT and not ASSERT, because ASSERT returns without a value and this
                     // lambda must return a channel.
                     EXPECT_TRUE(c.bus.unplug(c.path));
                     // No event loop has run since the unplugging, so the window has had no notice
                     // and still tries the path it holds.
                     return form.openProgrammer();
                   }},
        SilentCase{"UnpluggedWhileOpen",
                   [](Channel& c, TForm1& form) {
                     // The order is the reverse of the case above: the channel is opened first and
                     // then loses its device.
                     auto channel = form.openProgrammer();
                     EXPECT_TRUE(c.bus.unplug(c.path));
                     return channel;
                   }},
        SilentCase{"UnpluggedDuringTheExchange",
                   [](Channel& c, TForm1& form) {
                     // The fault is set before opening but strikes in the exchange, so the open
                     // itself finds the device present.
                     c.programmer->addFault(fault(sim::FaultKind::Unplug));
                     return form.openProgrammer();
                   }},
        SilentCase{"NeverAnswers",
                   [](Channel& c, TForm1& form) {
                     c.programmer->addFault(fault(sim::FaultKind::NeverAnswers));
                     return form.openProgrammer();
                   }},
        SilentCase{"AnswerLost",
                   [](Channel& c, TForm1& form) {
                     c.programmer->addFault(fault(sim::FaultKind::NoAnswer));
                     return form.openProgrammer();
                   }},
        // The request's own bytes would stand where the answer's are missing.
        SilentCase{"AnswerCutShort",
                   [](Channel& c, TForm1& form) {
                     // A partial answer must count as 0 bytes, not as its shorter length, since
                     // the report array still holds the request.
                     c.programmer->addFault(fault(sim::FaultKind::ShortAnswer));
                     return form.openProgrammer();
                   }},
        SilentCase{"PathNeverThere",
                   [](Channel& c, TForm1&) -> std::unique_ptr<chip::ReportChannel> {
                     // Goes round the window and wraps the result of opening a path that was never
                     // plugged in, so HidReportChannel itself must cope with it.
                     return std::make_unique<hidlink::HidReportChannel>(
                         c.bus.open("/dev/hidraw-virtual-none"));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowWithoutProgrammer, OpensAChannelThatAnswersNothing) {
  sim::VirtualHidBus bus;
  ScriptedDialogs dialogs;
  TForm1 form(bus, dialogs);
  // Nothing was ever plugged in, yet the caller gets a channel it can use without a null check,
  // and its exchange reports 0 bytes.
  const auto channel = form.openProgrammer();
  ASSERT_NE(channel, nullptr);
  chip::ProgrammerReport report = readRequest(0);
  EXPECT_EQ(channel->exchange(report, shortAnswerLimit), 0);
}

}  // namespace
