// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>
#include <vector>

#include "chip/chip_catalogue.h"
#include "chip/report_protocol.h"

namespace {

using chip::ProgrammerReport;
using Bytes = std::vector<std::uint8_t>;

// A report whose first bytes are `prefix` and the rest zero.
ProgrammerReport reportOf(const Bytes& prefix) {
  // Zeroed first, so a short expected prefix also demands zeros in all later bytes. The copy has
  // no bound of its own: prefix must not be longer than the report.
  ProgrammerReport report{};
  std::ranges::copy(prefix, report.begin());
  return report;
}

// Rising values make a byte that lands one place off visible: counting(0x20, 32) runs from 0x20 to
// 0x3F.
Bytes counting(std::uint8_t first, std::size_t count) {
  Bytes bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

// Joins the parts in order, so an expected buffer reads as header, gap and data: 5 bytes and then
// 6 put the page at byte 11.
Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// What a read answer leaves in the buffer: markers, junk in 5-10, a block in 11-42.
const Bytes readAnswer =
    concat({{0x00, 0x17, 0xAA, 0x55, 0x99}, counting(0x51, 6), counting(0x80, 32)});
// The page values stay clear of the block in readAnswer, which runs from 0x80 to 0x9F, so a wrong
// byte in the data area tells whether it is new or left over.
const Bytes page32 = counting(0x20, 32);
const Bytes page8 = counting(0x40, 8);

struct RequestCase {
  const char* name;
  Bytes before;  // what the buffer held: zero after the clear, else the previous answer
  // Writes one request into the buffer in place; as a function it lets a single test body serve
  // the read, write and whole-chip setters.
  std::function<void(ProgrammerReport&)> set;
  Bytes expected;
  friend void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }
};

class RequestBytes : public testing::TestWithParam<RequestCase> {};

// Compares the whole report, not just the header, so a setter that clears or overwrites bytes
// outside its own fields fails the rows that start from readAnswer.
TEST_P(RequestBytes, SetOnlyTheRequestsOwnFields) {
  ProgrammerReport report = reportOf(GetParam().before);
  GetParam().set(report);
  EXPECT_EQ(report, reportOf(GetParam().expected));
}

// The family decides the command byte in the rows below: reads carry 0xD0 for large and 0xD1 for
// small, page writes 0xDF and 0xDC.
constexpr auto large = chip::LargeFamily;
constexpr auto small = chip::SmallFamily;
// Gives the select byte 0xA0; the first argument adds 0x02 and the second 0x04.
const std::uint8_t noPins = chip::DeviceSelectByte(false, false);

// Large requests carry the address in bytes 3 and 4, high byte first. Small ones keep only its low
// byte, in byte 4, and put the 256-byte block number into the select byte, shifted left by one:
// 1280 is block 5, offset 0, so 0xA0 becomes 0xAA; 2016 is block 7, offset 0xE0, so it becomes
// 0xAE.
INSTANTIATE_TEST_SUITE_P(
    EveryRequest, RequestBytes,
    testing::Values(
        RequestCase{"FirstReadOf24C256",
                    {},
                    [](auto& r) { chip::setReadRequest(r, large, noPins, 0); },
                    {0x00, 0xD0, 0xA0, 0x00, 0x00}},
        RequestCase{"LastReadOf24C512",
                    {},
                    [](auto& r) { chip::setReadRequest(r, large, noPins, 0xFFE0); },
                    {0x00, 0xD0, 0xA0, 0xFF, 0xE0}},
        RequestCase{"SmallReadCarriesBlock5In24C16SelectByte",
                    {},
                    [](auto& r) { chip::setReadRequest(r, small, noPins, 1280); },
                    {0x00, 0xD1, 0xAA, 0x00, 0x00}},
        RequestCase{"SmallReadLastBlockOf24C16",
                    {},
                    [](auto& r) { chip::setReadRequest(r, small, noPins, 2016); },
                    {0x00, 0xD1, 0xAE, 0x00, 0xE0}},
        RequestCase{
            "PinA0On24C04Address0",
            {},
            [](auto& r) { chip::setReadRequest(r, small, chip::DeviceSelectByte(true, false), 0); },
            {0x00, 0xD1, 0xA2, 0x00, 0x00}},
        RequestCase{"PinA0On24C04Address256KeepsThePinBit",
                    {},
                    [](auto& r) {
                      // Address 256 is block 1, whose bit 0x02 is the one the pin has already set.
                      // The two must be combined with OR, giving 0xA2; adding them would give
                      // 0xA4.
                      chip::setReadRequest(r, small, chip::DeviceSelectByte(true, false), 256);
                    },
                    {0x00, 0xD1, 0xA2, 0x00, 0x00}},
        RequestCase{"PinA1OnLargeRead",
                    {},
                    [](auto& r) {
                      // The address travels whole as 0x12 and 0x34, so the select byte shows the
                      // pin alone.
                      chip::setReadRequest(r, large, chip::DeviceSelectByte(false, true), 0x1234);
                    },
                    {0x00, 0xD0, 0xA4, 0x12, 0x34}},
        RequestCase{"BlankCheckOf24C512SendsSizeModulo65536",
                    {},
                    [](auto& r) { chip::setWholeChipRequest(r, 0xE2, noPins, 65536); },
                    {0x00, 0xE2, 0xA0, 0x00, 0x00}},
        RequestCase{"BlankCheckOf24C256",
                    {},
                    [](auto& r) { chip::setWholeChipRequest(r, 0xE2, noPins, 32768); },
                    {0x00, 0xE2, 0xA0, 0x80, 0x00}},
        RequestCase{"SmallChecksumOf24C16HasNoBlockBits",
                    {},
                    [](auto& r) {
                      // A whole-chip request sends the size where others send the address: 2048 is
                      // 0x0800, high byte first even for a small chip, and the select byte 0xA6
                      // holds just the two pins.
                      chip::setWholeChipRequest(r, 0xE1, chip::DeviceSelectByte(true, true), 2048);
                    },
                    {0x00, 0xE1, 0xA6, 0x08, 0x00}},
        RequestCase{"LargePageWrite",
                    {},
                    [](auto& r) { chip::setWriteRequest(r, large, noPins, 96, page32); },
                    concat({{0x00, 0xDF, 0xA0, 0x00, 0x60}, Bytes(6, 0), page32})},
        RequestCase{"SmallPageWriteOfLast24C16Page",
                    {},
                    [](auto& r) {
                      // 2040 is block 7, offset 0xF8. Block 7 sets 0x0E, which already includes
                      // the pin's 0x04, so the select byte is 0xAE.
                      chip::setWriteRequest(r, small, chip::DeviceSelectByte(false, true), 2040,
                                            page8);
                    },
                    concat({{0x00, 0xDC, 0xAE, 0x00, 0xF8}, Bytes(6, 0), page8})},
        RequestCase{"ReadAfterAnswerKeepsBytes5To42", readAnswer,
                    [](auto& r) { chip::setReadRequest(r, large, noPins, 32); },
                    concat({{0x00, 0xD0, 0xA0, 0x00, 0x20},
                            Bytes(readAnswer.begin() + 5, readAnswer.end())})},
        RequestCase{"SmallWriteAfterAnswerKeepsBytes5To10And19To42", readAnswer,
                    [](auto& r) { chip::setWriteRequest(r, small, noPins, 8, page8); },
                    concat({{0x00, 0xDC, 0xA0, 0x00, 0x08},
                            Bytes(readAnswer.begin() + 5, readAnswer.begin() + 11),
                            page8,
                            Bytes(readAnswer.begin() + 19, readAnswer.end())})},
        RequestCase{"ChecksumAfterAnswerKeepsEverythingPastByte4", readAnswer,
                    [](auto& r) { chip::setWholeChipRequest(r, 0xE0, noPins, 4096); },
                    concat({{0x00, 0xE0, 0xA0, 0x10, 0x00},
                            Bytes(readAnswer.begin() + 5, readAnswer.end())})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
