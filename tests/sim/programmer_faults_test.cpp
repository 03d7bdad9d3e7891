// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <array>
#include <bit>
#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "link/hid_report_channel.h"
#include "requests.h"
#include "sim/virtual_hid_bus.h"

namespace {

using namespace std::chrono_literals;
using sim::Delivery;
using sim::Fault;
using sim::FaultKind;
using Changes = std::vector<std::pair<std::size_t, std::uint8_t>>;

// Reads the 32 bytes at address 0, which are blank.
const chip::ProgrammerReport readBlock0 = requests::header(0xD0, 0xA0, 0x00, 0x00);
// Unlike a read, its answer carries a record with repeated fields, which the DifferingCopies and
// BadStatus rows need.
const chip::ProgrammerReport blankCheck = requests::header(0xE2, 0xA0, 0x80, 0x00);

// A 24С256 that is blank but for 0x3C at 0x0100, so every answer has something to corrupt.
std::shared_ptr<sim::VirtualProgrammer> programmer(std::vector<Fault> faults = {}) {
  // attach() returns a reference to the chip the programmer now holds, so the byte set through it
  // is the one later exchanges see.
  auto made = std::make_shared<sim::VirtualProgrammer>();
  sim::EepromChip& chip = made->attach(sim::EepromChip(sim::chipTypeOfCapacity(32768), 0));
  chip.contents()[0x100] = 0x3C;
  for (const Fault& fault : faults) made->addFault(fault);
  return made;
}

struct FaultCase {
  std::string name;
  std::vector<Fault> faults;
  chip::ProgrammerReport request;  // sent three times
  // One entry per exchange, in order; the test loop takes its length from this array.
  std::array<Delivery, 3> deliveries;
  // Matters only when corruption has entries. In rows without any it stays 0, and every answer
  // must match the faultless one.
  std::size_t corruptedExchange = 0;
  Changes corruption;  // answer bytes that differ there from a faultless programmer's answer
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// An exchange number limits a fault to that exchange, except for NeverAnswers, which lasts from
// there on: NoAnswer at 1 gives answer, dropped, answer, while NeverAnswers at 1 gives answer,
// hang, hang. Empty braces in its place make the fault hold from the first exchange on.
// DifferingCopies changes one answer byte, so two copies disagree; BadStatus puts the same value
// into bytes 1 and 11. After Unplug the third exchange still answers, because these cases call the
// programmer directly and not through the bus.
std::vector<FaultCase> faultCases() {
  constexpr auto A = Delivery::Answer;
  return {
      {"NoAnswerAtExchange1",
       {{FaultKind::NoAnswer, 1}},
       readBlock0,
       {A, Delivery::Dropped, A},
       0,
       {}},
      {"NoAnswerAtAll",
       {{FaultKind::NoAnswer, {}}},
       readBlock0,
       {Delivery::Dropped, Delivery::Dropped, Delivery::Dropped},
       0,
       {}},
      {"WrongMarkersAtExchange2",
       {{FaultKind::WrongMarkers, 2}},
       readBlock0,
       {A, A, A},
       2,
       {{2, 0x55}, {3, 0xAA}}},
      {"DifferingCopiesOfRecordByte6",
       {{FaultKind::DifferingCopies, 0, 6}},
       blankCheck,
       {A, A, A},
       0,
       {{16, 0x00}}},
      {"DifferingCopiesOfRecordByte9",
       {{FaultKind::DifferingCopies, 1, 9}},
       blankCheck,
       {A, A, A},
       1,
       {{19, 0x3D}}},
      {"BadStatusAtExchange1",
       {{FaultKind::BadStatus, 1, 5, 0x00}},
       blankCheck,
       {A, A, A},
       1,
       {{1, 0x00}, {11, 0x00}}},
      {"BadStatusOfAnyValue",
       {{FaultKind::BadStatus, 0, 5, 0x5A}},
       blankCheck,
       {A, A, A},
       0,
       {{1, 0x5A}, {11, 0x5A}}},
      {"UnplugAtExchange1", {{FaultKind::Unplug, 1}}, readBlock0, {A, Delivery::Unplug, A}, 0, {}},
      {"NeverAnswersFromExchange1",
       {{FaultKind::NeverAnswers, 1}},
       readBlock0,
       {A, Delivery::Hang, Delivery::Hang},
       0,
       {}},
      {"NeverAnswersFromTheStart",
       {{FaultKind::NeverAnswers, {}}},
       readBlock0,
       {Delivery::Hang, Delivery::Hang, Delivery::Hang},
       0,
       {}},
      {"OtherCodeAtExchange1", {{FaultKind::OtherCode, 1}}, readBlock0, {A, A, A}, 1, {{1, 0xD1}}},
      {"FailedWriteAtExchange1",
       {{FaultKind::FailedWrite, 1}},
       readBlock0,
       {A, Delivery::WriteFailed, A},
       0,
       {}},
      {"WrongMarkersThenNoAnswer",
       {{FaultKind::WrongMarkers, 0}, {FaultKind::NoAnswer, 2}},
       readBlock0,
       {A, A, Delivery::Dropped},
       0,
       {{2, 0x55}, {3, 0xAA}}},
  };
}

class ProgrammerFault : public testing::TestWithParam<FaultCase> {};

// Runs a faulty and a faultless programmer side by side with the same request and compares them
// exchange by exchange.
TEST_P(ProgrammerFault, HitsExactlyItsExchanges) {
  const FaultCase& c = GetParam();
  auto faultless = programmer();
  auto faulty = programmer(c.faults);

  for (std::size_t i = 0; i < c.deliveries.size(); ++i) {
    SCOPED_TRACE("exchange " + std::to_string(i));
    // Done for every exchange, even one the faulty programmer drops, so that both have handled the
    // same number of requests.
    const sim::Outcome clean = faultless->exchange(c.request);
    const sim::Outcome outcome = faulty->exchange(c.request);
    ASSERT_EQ(outcome.delivery, c.deliveries[i]);
    // Nothing came back, so there is no answer to compare.
    if (outcome.delivery != Delivery::Answer) continue;
    // Starts from the true answer and changes only the listed bytes. The full comparison below
    // then also catches a fault that alters some other byte, or that hits an exchange it should
    // leave alone.
    chip::ProgrammerReport expected = clean.answer;
    if (i == c.corruptedExchange) {
      for (const auto& [byte, value] : c.corruption) expected[byte] = value;
    }
    EXPECT_EQ(outcome.answer, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ProgrammerFault, testing::ValuesIn(faultCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ProgrammerFaults, ALostRequestLeavesTheChipAlone) {
  auto lost = programmer({{FaultKind::NoAnswer, 0}});
  // A copy taken before the exchange, since the chip's own contents are what the request might
  // change.
  const auto before =
      std::vector(lost->bus().chip(0).contents().begin(), lost->bus().chip(0).contents().end());
  (void)lost->exchange(requests::write(0xDF, 0xA0, 0x00, 0x00, 32));
  EXPECT_TRUE(std::ranges::equal(lost->bus().chip(0).contents(), before));
}

// A protected chip's page write is confirmed as usual and changes nothing.
TEST(ProgrammerFaults, AWriteProtectedChipConfirmsAndKeepsNothing) {
  // Without an exchange number the protection holds for every write.
  auto protectedChip = programmer({{FaultKind::WriteProtected, {}}});
  const auto before = std::vector(protectedChip->bus().chip(0).contents().begin(),
                                  protectedChip->bus().chip(0).contents().end());
  const auto request = requests::write(0xDF, 0xA0, 0x00, 0x00, 32);
  const sim::Outcome outcome = protectedChip->exchange(request);
  // The same confirmation an unprotected chip's write gets, so the answer alone does not tell that
  // the page was lost.
  EXPECT_EQ(outcome.answer, requests::transferAnswer(0xDF, true, 0x00, 0x00));
  EXPECT_TRUE(std::ranges::equal(protectedChip->bus().chip(0).contents(), before));
}

// Garbled reads: one data bit flipped, at the same exchanges for the same seed, about one in
// N, and never in an answer other than a read.
TEST(ProgrammerFaults, GarbledReadsFollowTheirSeed) {
  // Returns the numbers of the exchanges whose read was garbled, out of 400, for one seed.
  const auto garbled = [](std::uint64_t seed) {
    Fault fault{FaultKind::GarbledRead, {}};
    fault.seed = seed;
    fault.oneIn = 4;
    auto faulty = programmer({fault});
    // Gets the same requests and supplies the true answers to compare with.
    auto clean = programmer();
    std::vector<std::size_t> hit;
    for (std::size_t i = 0; i < 400; ++i) {
      const auto answer = faulty->exchange(readBlock0).answer;
      const auto truth = clean->exchange(readBlock0).answer;
      if (answer == truth) continue;
      hit.push_back(i);
      // XOR leaves a 1 in every bit that differs, and popcount adds them up over the whole answer.
      // Exactly one is allowed, so a garbled read still looks well formed and only its data is
      // wrong.
      std::size_t bitsFlipped = 0;
      for (std::size_t byte = 0; byte < answer.size(); ++byte)
        bitsFlipped += static_cast<std::size_t>(std::popcount(
            static_cast<unsigned>(static_cast<std::uint8_t>(answer[byte] ^ truth[byte]))));
      EXPECT_EQ(bitsFlipped, 1U) << "exchange " << i;
      EXPECT_EQ(answer[2], truth[2]) << "the markers pass";
    }
    // The fault is still armed here, yet a blank check comes back unchanged.
    EXPECT_EQ(faulty->exchange(blankCheck).answer, clean->exchange(blankCheck).answer);
    return hit;
  };
  const auto first = garbled(7);
  // The same seed must give the same list of exchanges, so a failure seen once can be repeated.
  EXPECT_EQ(garbled(7), first);
  EXPECT_NE(garbled(8), first);
  // One in 4 of 400 reads is about 100 hits. The limits allow 61 to 139, and as the seed is fixed
  // the count does not vary between runs.
  EXPECT_GT(first.size(), 60U);
  EXPECT_LT(first.size(), 140U);
}

TEST(ProgrammerFaults, AOneTimeFaultWithoutANumberHitsTheNextExchange) {
  for (const FaultKind kind : {FaultKind::Unplug, FaultKind::NeverAnswers}) {
    auto later = programmer();
    (void)later->exchange(readBlock0);
    (void)later->exchange(readBlock0);
    // Added after two exchanges and without a number, so it has to hit the next one; taking the
    // missing number as exchange 0 would make it miss.
    later->addFault({kind, {}});
    // Unplug and NeverAnswers deliver differently, so the check asks only that no answer came.
    EXPECT_NE(later->exchange(readBlock0).delivery, Delivery::Answer);
  }
}

TEST(ProgrammerFaults, ClearingTheFaultsEndsAHang) {
  auto hanging = programmer({{FaultKind::NeverAnswers, {}}});
  // Makes sure the programmer really hangs first; otherwise the answer after clearFaults() would
  // prove nothing.
  ASSERT_EQ(hanging->exchange(readBlock0).delivery, Delivery::Hang);
  hanging->clearFaults();
  EXPECT_EQ(hanging->exchange(readBlock0).delivery, Delivery::Answer);
}

TEST(ProgrammerFaults, TheLogHoldsEveryRequestWithTheAnswerAsSent) {
  // One altered answer and one missing answer, to see how the log keeps each.
  auto logged = programmer({{FaultKind::WrongMarkers, 0}, {FaultKind::NoAnswer, 1}});
  const sim::Outcome first = logged->exchange(readBlock0);
  (void)logged->exchange(blankCheck);

  const auto& log = logged->log();
  // Stops the test before the indexing below if an entry is missing.
  ASSERT_EQ(log.size(), 2U);
  EXPECT_EQ(log[0].index, 0U);
  EXPECT_EQ(log[0].request, readBlock0);
  // The log keeps the answer with its wrong markers, as the caller got it, not the one the
  // programmer would have sent without the fault.
  EXPECT_EQ(log[0].answer, first.answer);
  EXPECT_EQ(log[1].index, 1U);
  EXPECT_EQ(log[1].request, blankCheck);
  // A dropped answer leaves the optional empty, while the request is still logged.
  EXPECT_FALSE(log[1].answer.has_value());

  logged->clearLog();
  (void)logged->exchange(readBlock0);
  ASSERT_EQ(logged->log().size(), 1U);
  EXPECT_EQ(logged->log()[0].index, 2U) << "exchanges keep their numbers across a cleared log";
}

// The faults as a chip operation meets them: through the bus and the report channel.
class FaultOnTheBus : public testing::Test {
 protected:
  sim::VirtualHidBus bus;
  // Runs of the change handler. The bus calls it from the event loop, so the count moves only
  // after processEvents().
  int notices = 0;

  void SetUp() override {
    bus.setChangeHandler([this] { ++notices; });
  }
  // Returns the number of payload bytes that came: 64 for a full answer, 0 when none came in time.
  int exchange(hidlink::HidReportChannel& channel, chip::ProgrammerReport request,
               std::chrono::milliseconds timeout = 100ms) {
    return channel.exchange(request, timeout);
  }
};

TEST_F(FaultOnTheBus, UnplugAtAnExchangeTakesTheDeviceOffTheBusWithANotice) {
  auto unplugging = programmer({{FaultKind::Unplug, 1}});
  const std::string path = bus.plugProgrammer(unplugging);
  // Delivers the notice of the plugging, so the counter stands at 1 before the unplug.
  QCoreApplication::processEvents();
  auto connection = bus.open(path);
  // Taken before the connection is moved into the channel. The channel owns the object from then
  // on, so this reference is good only while the channel lives.
  hidlink::HidConnection& raw = *connection;
  hidlink::HidReportChannel channel(std::move(connection));

  EXPECT_EQ(exchange(channel, readBlock0), 64);
  // Exchange 1 pulls the plug. The channel reports 0, as for a missing answer, while the raw read
  // below tells the two apart with -1.
  EXPECT_EQ(exchange(channel, readBlock0), 0);
  EXPECT_FALSE(bus.isPlugged(path));
  EXPECT_TRUE(bus.enumerate().empty());
  std::array<std::uint8_t, 64> payload{};
  EXPECT_EQ(raw.read(payload, 10ms), -1);
  EXPECT_EQ(notices, 1) << "the notice waits for the event loop";
  QCoreApplication::processEvents();
  EXPECT_EQ(notices, 2);
  // Both exchanges reached the programmer; the raw read afterwards did not add one.
  EXPECT_EQ(unplugging->exchangeCount(), 2U) << "nothing reaches an unplugged programmer";
}

TEST_F(FaultOnTheBus, LostAndNeverComingAnswersAreNoAnswer) {
  for (const FaultKind kind : {FaultKind::NoAnswer, FaultKind::NeverAnswers}) {
    // Each round plugs a new programmer, so the fault at exchange 0 meets its first request.
    hidlink::HidReportChannel channel(bus.open(bus.plugProgrammer(programmer({{kind, 0}}))));
    EXPECT_EQ(exchange(channel, readBlock0, 20ms), 0);
  }
}

TEST_F(FaultOnTheBus, AnAnswerLaterThanTheTimeoutIsReadByTheNextRead) {
  auto slow = programmer();
  // The round trip is far longer than the first read waits and far shorter than the second one
  // does.
  slow->setTiming({.enabled = true, .usbRoundTrip = 500ms});
  auto connection = bus.open(bus.plugProgrammer(slow));
  // The request is 65 bytes long, one more than the 64 of an answer's payload.
  ASSERT_EQ(connection->write(readBlock0), 65);

  std::array<std::uint8_t, 64> payload{};
  EXPECT_EQ(connection->read(payload, 0ms), 0);
  // 10 s is only an upper limit; the answer is due after about half a second.
  EXPECT_EQ(connection->read(payload, 10s), 64);
  // The payload lacks the report's leading byte, so its byte 1 is byte 2 of a ProgrammerReport,
  // the first marker.
  EXPECT_EQ(payload[1], 0xAA);
}

TEST_F(FaultOnTheBus, AFailedWriteNeverReachesTheChip) {
  auto failing = programmer({{FaultKind::FailedWrite, 0}});
  auto connection = bus.open(bus.plugProgrammer(failing));
  // Aimed at 0x0100, where programmer() put 0x3C, so the last check looks at the very page the
  // request names.
  EXPECT_EQ(connection->write(requests::write(0xDF, 0xA0, 0x01, 0x00, 32)), -1);
  std::array<std::uint8_t, 64> payload{};
  // A request that failed to go out leaves no answer waiting.
  EXPECT_EQ(connection->read(payload, 0ms), 0);
  EXPECT_EQ(failing->bus().chip(0).contents()[0x100], 0x3C);
}

TEST_F(FaultOnTheBus, AShortAnswerCarriesOnlyItsFirstBytes) {
  sim::Fault cut{FaultKind::ShortAnswer, 0};
  // Only the code and the two markers fit into these three bytes.
  cut.answerBytes = 3;
  auto connection = bus.open(bus.plugProgrammer(programmer({cut})));
  ASSERT_EQ(connection->write(readBlock0), 65);
  std::array<std::uint8_t, 64> payload{};
  // A value the three expected bytes do not have, so a byte the read left alone can be recognised.
  payload.fill(0x77);
  EXPECT_EQ(connection->read(payload, 0ms), 3);
  EXPECT_EQ(payload[0], 0xD0);
  EXPECT_EQ(payload[1], 0xAA);
  EXPECT_EQ(payload[2], 0x55);
  EXPECT_EQ(payload[3], 0x77) << "nothing past the bytes that came";
}

// The device holds an answer nobody read; the next connection to the same plug gets it.
TEST_F(FaultOnTheBus, ALateAnswerIsReadByTheNextConnectionToThePlug) {
  const std::string path = bus.plugProgrammer(programmer({{FaultKind::LateAnswer, 0}}));
  std::array<std::uint8_t, 64> payload{};
  {
    // Lives only inside this block, so it is closed before the next connection opens while the
    // plug stays in.
    auto first = bus.open(path);
    ASSERT_EQ(first->write(readBlock0), 65);
    EXPECT_EQ(first->read(payload, 20ms), 0) << "it comes after the read gave up";
  }
  auto next = bus.open(path);
  // Needs no waiting: the answer to the first connection's request is already there, although this
  // connection has sent nothing.
  EXPECT_EQ(next->read(payload, 0ms), 64);
  EXPECT_EQ(payload[1], 0xAA);
  // The late answer is handed out once and then gone.
  EXPECT_EQ(next->read(payload, 0ms), 0);
  EXPECT_EQ(bus.connections().opened, 2u);
  // Only the first connection has been closed; next is still open here.
  EXPECT_EQ(bus.connections().closed, 1u);
}

struct TimingCase {
  const char* name;
  sim::TimingModel timing;
  chip::ProgrammerReport request;
  // The full time expected for one exchange, in whole microseconds.
  std::chrono::microseconds latency;
};

void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

class Timing : public testing::TestWithParam<TimingCase> {};

// A 32-byte read moves 36 bytes on the bus (two selects, two address bytes), a 32-byte page
// write 35 (one select), 9 clocks each.
TEST_P(Timing, AnswersAfterUsbI2cAndWriteCycleTime) {
  // Has a single chip with its pins at 0, which answers to select byte 0xA0 but not to 0xA2.
  auto timed = programmer();
  timed->setTiming(GetParam().timing);
  EXPECT_EQ(timed->exchange(GetParam().request).latency, GetParam().latency);
}

// The sums start with 1000 us for the USB round trip. A read takes 36 * 9 = 324 clocks, which is
// 810 us at 400 kHz and 3240 us at 100 kHz. A page write takes 35 * 9 = 315 clocks, 787.5 us cut
// to 787, plus 5000 us for the write cycle. With no chip at 0xA2 only the select byte goes out: 9
// clocks, 22.5 us cut to 22, and no write cycle.
INSTANTIATE_TEST_SUITE_P(
    Model, Timing,
    testing::Values(TimingCase{"Off", {}, readBlock0, 0us},
                    TimingCase{"ReadAt400kHz", {.enabled = true}, readBlock0, 1000us + 810us},
                    TimingCase{"ReadAt100kHz",
                               {.enabled = true, .i2cClockHz = sim::standardModeClockHz},
                               readBlock0,
                               1000us + 3240us},
                    TimingCase{"PageWrite",
                               {.enabled = true},
                               requests::write(0xDF, 0xA0, 0, 0, 32),
                               1000us + 787us + 5000us},
                    TimingCase{"WriteToNoChipHasNoWriteCycle",
                               {.enabled = true},
                               requests::write(0xDF, 0xA2, 0, 0, 32),
                               1000us + 22us}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
