// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <functional>
#include <string>
#include <vector>

#include "app/operation_texts.h"
#include "operations_fixture.h"

namespace {

using Log = std::vector<std::string>;

// What the window sees of an operation on a 24С02 (8 blocks, 32 pages), step by step.
struct StepsCase {
  // Becomes the last part of the generated test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  // Copied into host.active before the run. In the rows where it is false the expected log is
  // empty: with no programmer the operation neither asks, opens nor shows anything.
  bool deviceActive;
  // Gets the running fixture by reference, so a row can pick the operation and its arguments, and
  // can check the return value where there is one.
  std::function<void(Operations&)> run;
  Log expected;
  friend void PrintTo(const StepsCase& c, std::ostream* out) { *out << c.name; }
};

// Calls step with 0 to count - 1 and joins the logs in that order. Each returned log is a
// temporary that lives until its inner loop ends, so its strings can be moved out. With two
// entries per step and a count of 8 the result has 16 entries.
Log repeated(const std::function<Log(int)>& step, int count) {
  Log log;
  for (int i = 0; i < count; ++i)
    for (std::string& entry : step(i)) log.push_back(std::move(entry));
  return log;
}

// The elements of an initializer_list are const, so the parts are copied here and not moved.
Log concat(std::initializer_list<Log> parts) {
  Log all;
  for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string pos(int i) { return "pos " + std::to_string(i); }
const std::string askWrite = "ask " + std::string(ui::writeQuestionText);
const std::string askErase = "ask " + std::string(ui::eraseQuestionText);

// A parameterised fixture of its own, so the step table runs only with the TEST_P below and the
// plain TEST_F cases on Operations stay unparameterised.
class Steps : public Operations, public testing::WithParamInterface<StepsCase> {};

// The whole log is compared, so an extra, missing or swapped step fails the row, not only a wrong
// final state.
TEST_P(Steps, FollowTheOrderTheWindowExpects) {
  useChip("24С02");
  host.active = GetParam().deviceActive;
  GetParam().run(*this);
  EXPECT_EQ(host.log, GetParam().expected);
}

// The counts follow from the 256 bytes of a 24С02: 256 / 32 = 8 blocks for a read, 256 / 8 = 32
// pages for a write. A fast write with nothing changed still asks, opens and announces all 32
// pages, but logs no position before "fill".
INSTANTIATE_TEST_SUITE_P(
    On24C02, Steps,
    testing::Values(
        StepsCase{"Read", true, [](Operations& o) { EXPECT_TRUE(o.read()); },
                  concat({{"open", "show", "max 8"},
                          repeated(
                              [](int i) {
                                // A read lets the events run first and then moves the position; a
                                // write does it the other way round.
                                return Log{"events", pos(i)};
                              },
                              8),
                          {"pos 0", "close", "hide", "pos 0"}})},
        StepsCase{
            "ReadWithoutProgrammer", false, [](Operations& o) { EXPECT_FALSE(o.read()); }, {}},
        StepsCase{"Write", true, [](Operations& o) { o.write(false, false); },
                  concat({{"pull", askWrite, "open", "show", "max 32"},
                          repeated(
                              [](int i) {
                                // The position moves before the events run, the reverse of a read.
                                return Log{pos(i), "events"};
                              },
                              32),
                          {"fill", "close", "pos 0", "hide"}})},
        StepsCase{"FastWriteWithNothingChanged",
                  true,
                  [](Operations& o) { o.write(false, true); },
                  {"pull", askWrite, "open", "show", "max 32", "fill", "close", "pos 0", "hide"}},
        StepsCase{"EraseAnsweredNo",
                  true,
                  [](Operations& o) {
                    // Calls the operation directly because Operations::write() would first queue a
                    // true answer. The log ends without "open", so a refused erase never gets as
                    // far as the programmer.
                    if (o.large())
                      o.ops.uWriteBuffer(true, false);
                    else
                      o.ops.uWriteBufferSmall(true, false);
                  },
                  {"pull", askErase, "pos 0", "hide"}},
        StepsCase{
            "WriteWithoutProgrammer", false, [](Operations& o) { o.write(false, false); }, {}},
        StepsCase{"BlankCheck",
                  true,
                  [](Operations& o) { o.blankCheck(); },
                  {"open", "message " + std::string(ui::chipBlankText), "close"}},
        StepsCase{"BlankCheckWithoutProgrammer", false, [](Operations& o) { o.blankCheck(); }, {}},
        StepsCase{
            "ChecksumWithoutProgrammer", false, [](Operations& o) { o.compareChecksums(); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes on the wire over a whole operation.
TEST_F(Operations, SmallReadPutsTheBlockNumberIntoTheSelectByteOfEveryRequest) {
  // 2048 bytes in blocks of 32 make the 64 requests expected below.
  useChip("24С16");
  ASSERT_TRUE(read());
  const auto requests = device.requests();
  ASSERT_EQ(requests.size(), 64u);
  for (std::size_t block = 0; block < requests.size(); ++block) {
    const unsigned address = static_cast<unsigned>(block * 32);
    SCOPED_TRACE(address);
    EXPECT_EQ(requests[block][1], 0xD1);
    // Address bits 8 to 10 go into bits 1 to 3 of the select byte, and byte 4 takes the low eight
    // bits. Block 9 is at 288 = 0x120, so its select byte is 0xA0 | (1 << 1) = 0xA2 and byte 4 is
    // 0x20.
    EXPECT_EQ(requests[block][2], 0xA0 | ((address >> 8) << 1));
    EXPECT_EQ(requests[block][3], 0);
    EXPECT_EQ(requests[block][4], address & 0xFF);
  }
}

TEST_F(Operations, EveryRequestCarriesWhatThePreviousAnswerLeftPastItsOwnFields) {
  // Patterned contents make the answers differ from block to block, so a tail left over from an
  // older answer would show up. 32768 / 32 gives the 1024 requests.
  useChip("24С256", pattern(32768));
  ASSERT_TRUE(read());
  const auto requests = device.requests();
  const auto answers = device.answers();
  ASSERT_EQ(requests.size(), 1024u);
  // Nothing has been answered yet, so everything past the five header bytes is still zero.
  EXPECT_EQ(requests[0], (chip::ProgrammerReport{0x00, 0xD0, 0xA0, 0x00, 0x00}));
  for (std::size_t k = 1; k < requests.size(); ++k) {
    SCOPED_TRACE(k);
    // Bytes 0 to 4 are the request's own fields and are left out of the comparison. The loop
    // starts at 1 because request 0 has no answer before it.
    ASSERT_TRUE(std::equal(requests[k].begin() + 5, requests[k].end(), answers[k - 1].begin() + 5));
  }
}

TEST_F(Operations, FullWriteOf24C512EndsAtAddressFFE0) {
  useChip("24С512");
  write(false, false);
  const auto requests = device.requests();
  // 65536 bytes in pages of 32. The last page starts at 65536 - 32 = 65504 = 0xFFE0, which is
  // split into byte 3 (high) and byte 4 (low).
  ASSERT_EQ(requests.size(), 2048u);
  EXPECT_EQ(requests.back()[1], 0xDF);
  EXPECT_EQ(requests.back()[3], 0xFF);
  EXPECT_EQ(requests.back()[4], 0xE0);
}

TEST_F(Operations, EraseOf24C02SendsEightBytesOf0xFFPerPage) {
  useChip("24С02", pattern(256));
  write(true, false);
  const auto requests = device.requests();
  ASSERT_EQ(requests.size(), 32u);
  for (std::size_t page = 0; page < requests.size(); ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(requests[page][1], 0xDC);
    // The highest page address is 31 * 8 = 248, so it fits into this one byte.
    EXPECT_EQ(requests[page][4], page * 8);
    // The page's eight data bytes are at 11 to 18 of the request.
    EXPECT_TRUE(std::all_of(requests[page].begin() + 11, requests[page].begin() + 19,
                            [](std::uint8_t b) { return b == 0xFF; }));
  }
  EXPECT_EQ(chipContents(), std::vector<std::uint8_t>(256, 0xFF));
}

TEST_F(Operations, ClosingTheWindowStopsAReadAtTheNextExchange) {
  useChip("24С256", pattern(32768));
  int exchanges = 0;
  // The assignment binds last: stop becomes true on the third run of the events and false on every
  // other. The read has to notice it right then, because one more run of the events would clear it
  // again.
  host.whileEventsRun = [&] { host.stop = ++exchanges == 3; };
  EXPECT_FALSE(read());
  EXPECT_EQ(device.requests().size(), 3u);
  EXPECT_TRUE(host.messages.empty());
  // The position goes back to the start even when the read is broken off, and no message is shown
  // for a stop the user asked for.
  EXPECT_EQ(host.log.back(), "pos 0");
  EXPECT_EQ(host.count("close"), 1);
}

TEST_F(Operations, ClosingTheWindowStopsAWriteAtTheNextExchange) {
  useChip("24С16");
  int exchanges = 0;
  // The same one-time stop, on the fifth run of the events. A write runs them once per page, so 5
  // of the 256 pages have gone out by then.
  host.whileEventsRun = [&] { host.stop = ++exchanges == 5; };
  write(false, false);
  EXPECT_EQ(device.requests().size(), 5u);
  EXPECT_EQ(host.count("fill"), 0) << "an unfinished write does not refresh the view";
  EXPECT_EQ(host.count("close"), 1);
}

}  // namespace
