// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "requests.h"
#include "sim/virtual_programmer.h"

namespace {

using requests::header;
using Bytes = std::vector<std::uint8_t>;
using Changes = std::vector<std::pair<std::size_t, std::uint8_t>>;

// Every byte tells its address apart from the others of its 256-byte block and from the same
// offset in every other block.
std::uint8_t patternAt(std::size_t address) {
  // The multiplier 0x3B is odd, so its product modulo 256 differs for each of the 256 blocks a 64
  // KiB chip can have. For example 0x010 holds 0x10, while 0x110 holds 0x10 ^ 0x3B = 0x2B, so a
  // read that ignores the block bits shows up as wrong data.
  return static_cast<std::uint8_t>((address & 0xFF) ^ ((address >> 8) * 0x3B));
}

Bytes patternChip(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t a = 0; a < size; ++a) bytes[a] = patternAt(a);
  return bytes;
}

// Fills the chip with 0xFF, the value the blank check accepts, and then overwrites the listed
// addresses. The indexing is unchecked, so every address in `changes` must be below `size`.
Bytes blankChip(std::size_t size, const Changes& changes = {}) {
  Bytes bytes(size, 0xFF);
  for (const auto& [address, value] : changes) bytes[address] = value;
  return bytes;
}

// One row of the tables below: the chip to build, the single request to send it, and the outcome
// to compare. The builder functions fill it in, so a table row states just what differs between
// cases.
struct RequestCase {
  std::string name;
  // In bytes. It also picks the chip type through chipTypeOfCapacity, so it must be the size of a
  // real type and equal the length of `contents`.
  std::int32_t capacity;
  std::uint8_t pins;  // A2 A1 A0
  Bytes contents;
  chip::ProgrammerReport request;
  chip::ProgrammerReport answer;
  Changes written;  // (address, value) the chip holds afterwards; all else unchanged
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// failure would dump the raw bytes of the struct instead of the case's name.
void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }

// A read answered from `from` on, wrapping at the chip's size.
RequestCase read(std::string name, std::int32_t capacity, std::uint8_t pins, std::uint8_t code,
                 std::uint8_t select, std::uint8_t byte3, std::uint8_t byte4, std::size_t from) {
  auto answer = requests::transferAnswer(code, true, byte3, byte4);
  // Data occupies answer bytes 11 to 42. With capacity 256 and `from` 0xF0, i = 15 expects address
  // 0xFF and i = 16 wraps to 0x00. `from` is spelled out in each row rather than computed from
  // select and address bytes, so the expectation stays independent of the addressing rule under
  // test.
  for (std::size_t i = 0; i < 32; ++i) answer[11 + i] = patternAt((from + i) % capacity);
  return {
      std::move(name), capacity, pins, patternChip(capacity), header(code, select, byte3, byte4),
      answer,          {}};
}

// For a request no chip acknowledges: the programmer still sends a report, with code and address
// echoed but markers and data left zero. `written` is empty, so a refused page write must also
// leave the contents untouched.
RequestCase unanswered(std::string name, std::int32_t capacity, std::uint8_t pins,
                       chip::ProgrammerReport request) {
  const auto answer = requests::transferAnswer(request[1], false, request[3], request[4]);
  return {std::move(name), capacity, pins, patternChip(capacity), request, answer, {}};
}

// A page write landing at `addresses`, in the order of the page's bytes.
RequestCase write(std::string name, std::int32_t capacity, std::uint8_t pins, std::uint8_t select,
                  std::uint8_t byte3, std::uint8_t byte4,
                  const std::vector<std::size_t>& addresses) {
  // Chips up to 2048 bytes take one address byte and are written with 0xDC; larger ones take two
  // and use 0xDF.
  const std::uint8_t code = capacity <= 2048 ? 0xDC : 0xDF;
  Changes written;
  // requests::write puts 0xC0 + i in page byte i, so the i-th address must end up with that same
  // value. The number of addresses also sets the page length in the request, which keeps the two
  // in step.
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    written.emplace_back(addresses[i], static_cast<std::uint8_t>(0xC0 + i));
  }
  return {std::move(name),
          capacity,
          pins,
          patternChip(capacity),
          requests::write(code, select, byte3, byte4, addresses.size()),
          requests::transferAnswer(code, true, byte3, byte4),
          written};
}

// Consecutive addresses with no wrapping. A page that rolls over is written as two runs joined by
// the operator below.
std::vector<std::size_t> run(std::size_t from, std::size_t count) {
  std::vector<std::size_t> addresses;
  for (std::size_t i = 0; i < count; ++i) addresses.push_back(from + i);
  return addresses;
}

// Takes `a` by value so that it can be extended and returned without touching the caller's vector.
// Order matters, because position in the list decides which page byte lands at an address.
std::vector<std::size_t> operator+(std::vector<std::size_t> a, const std::vector<std::size_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `expectedRecord` lists record bytes 1 to 9, so its index 0 is the status byte. recordAnswer
// places it twice in the answer. These requests only scan the chip, hence the empty `written`.
RequestCase record(std::string name, std::int32_t capacity, std::uint8_t pins, Bytes contents,
                   chip::ProgrammerReport request, const Bytes& expectedRecord) {
  return {std::move(name),
          capacity,
          pins,
          std::move(contents),
          request,
          requests::recordAnswer(expectedRecord),
          {}};
}

// Columns after the pins are code, select, byte 3, byte 4 and the expected first address. Small
// chips take their upper address bits from the select byte: for the 1024-byte chip, 0xAA has bit 3
// matching the A2 pin and bits 2-1 equal to 01, so byte 4 = 0x00 reads from 0x100. Large chips
// take the address from bytes 3 and 4, modulo the capacity: 0x1FE0 on 4096 bytes reads from 0xFE0.
std::vector<RequestCase> readCases() {
  return {
      read("C02_ReadsItsOneByteAddress", 256, 0, 0xD1, 0xA0, 0, 0x40, 0x40),
      read("C02_SequentialReadWrapsAtItsEnd", 256, 0, 0xD1, 0xA0, 0, 0xF0, 0xF0),
      read("C02_AnswersItsPinsA2A0", 256, 0b101, 0xD1, 0xAA, 0, 0x00, 0x00),
      unanswered("C02_IgnoresAnotherPinSelect", 256, 0b101, header(0xD1, 0xA0, 0, 0)),
      read("C04_BlockBitP0SelectsTheSecondBlock", 512, 0, 0xD1, 0xA2, 0, 0x10, 0x110),
      read("C04_HasNoA0Input", 512, 0b001, 0xD1, 0xA0, 0, 0x00, 0x000),
      read("C04_A1PinWithBlock1", 512, 0b010, 0xD1, 0xA6, 0, 0x00, 0x100),
      unanswered("C04_IgnoresA1Off", 512, 0b010, header(0xD1, 0xA2, 0, 0)),
      read("C08_BlockBitsP1P0", 1024, 0, 0xD1, 0xA6, 0, 0x20, 0x320),
      read("C08_A2Pin", 1024, 0b100, 0xD1, 0xAA, 0, 0x00, 0x100),
      unanswered("C08_IgnoresA2Off", 1024, 0b100, header(0xD1, 0xA0, 0, 0)),
      read("C16_BlockBitsP2P1P0", 2048, 0, 0xD1, 0xAA, 0, 0x00, 0x500),
      read("C16_LastBlock", 2048, 0, 0xD1, 0xAE, 0, 0xE0, 0x7E0),
      read("C16_WrapsFromTheLastBlockToTheFirst", 2048, 0, 0xD1, 0xAE, 0, 0xF0, 0x7F0),
      read("C16_HasNoPinInputs", 2048, 0b111, 0xD1, 0xA0, 0, 0x00, 0x000),
      read("C32_TwoAddressBytes", 4096, 0, 0xD0, 0xA0, 0x0F, 0xE0, 0xFE0),
      read("C32_AddressWrapsAtItsSize", 4096, 0, 0xD0, 0xA0, 0x1F, 0xE0, 0xFE0),
      read("C32_PinsA1A0", 4096, 0b011, 0xD0, 0xA6, 0x01, 0x00, 0x100),
      unanswered("C32_IgnoresAnotherPinSelect", 4096, 0b011, header(0xD0, 0xA2, 0, 0)),
      read("C64_LastBlock", 8192, 0, 0xD0, 0xA0, 0x1F, 0xE0, 0x1FE0),
      read("C128_Address", 16384, 0, 0xD0, 0xA0, 0x2A, 0x40, 0x2A40),
      read("C256_AddressBit15Wraps", 32768, 0, 0xD0, 0xA0, 0x80, 0x00, 0x0000),
      unanswered("C256_IgnoresA2Select", 32768, 0, header(0xD0, 0xA8, 0, 0)),
      read("C512_WrapsAtItsEnd", 65536, 0, 0xD0, 0xA0, 0xFF, 0xF0, 0xFFF0),
      read("C512_PinA2", 65536, 0b100, 0xD0, 0xA8, 0x12, 0x34, 0x1234),
      unanswered("C256_NoEepromAtThatSelect", 32768, 0, header(0xD0, 0x50, 0, 0)),
      // The host's two address bytes reach a one-address-byte chip: the second is taken as
      // data, dropped at the repeated START, and the read goes on after it.
      read("C02_SecondAddressByteIsDataThenAbandoned", 256, 0, 0xD0, 0xA0, 0x10, 0x00, 0x11),
  };
}

// Pages carry 8 bytes for one-address-byte chips and 32 for the others. An address that runs past
// its page end returns to the start of the same page: on the 16384-byte chip with 64-byte pages,
// 0x3FF0 takes 16 bytes up to 0x3FFF and the other 16 go to 0x3FC0, not to 0x0000.
std::vector<RequestCase> writeCases() {
  return {
      write("C02_PageWrite", 256, 0, 0xA0, 0, 0x08, run(0x08, 8)),
      write("C02_RollsOverInsideItsEightBytePage", 256, 0, 0xA0, 0, 0x04,
            run(0x04, 4) + run(0x00, 4)),
      write("C04_RollsOverInsideItsSixteenBytePageInBlock1", 512, 0, 0xA2, 0, 0xFC,
            run(0x1FC, 4) + run(0x1F0, 4)),
      write("C08_BlockBitsAndA2Pin", 1024, 0b100, 0xAC, 0, 0x40, run(0x240, 8)),
      write("C16_RollsOverInBlock3", 2048, 0, 0xA6, 0, 0x0C, run(0x30C, 4) + run(0x300, 4)),
      write("C32_RollsOverInsideItsThirtyTwoBytePage", 4096, 0, 0xA0, 0x00, 0x10,
            run(0x10, 16) + run(0x00, 16)),
      write("C64_LastPage", 8192, 0, 0xA0, 0x1F, 0xE0, run(0x1FE0, 32)),
      write("C128_RollsOverInsideItsSixtyFourBytePage", 16384, 0, 0xA0, 0x3F, 0xF0,
            run(0x3FF0, 16) + run(0x3FC0, 16)),
      write("C256_AlignedPage", 32768, 0b001, 0xA2, 0x00, 0x60, run(0x60, 32)),
      write("C256_AddressBit15Wraps", 32768, 0, 0xA0, 0x80, 0x20, run(0x20, 32)),
      write("C512_RollsOverInsideIts128BytePage", 65536, 0, 0xA0, 0xFF, 0xF0,
            run(0xFFF0, 16) + run(0xFF80, 16)),
      unanswered("C02_WriteToAnotherPinSelect", 256, 0, requests::write(0xDC, 0xA2, 0, 0, 8)),
      unanswered("C256_WriteToAnotherPinSelect", 32768, 0b010,
                 requests::write(0xDF, 0xA0, 0, 0, 32)),
  };
}

// Request bytes 3-4 give the scan length, high byte first, with zero meaning 65536; the record
// echoes them after the select. A blank check puts the find's offset from the scan start in bytes
// 6-7, high byte first, and its value in byte 9. A checksum puts the sum in bytes 6-8, low byte
// first: 32768 × 0xFF = 0x7F8000 gives 00 80 7F. Status is 0x55 for blank or summed, 0xAA for a
// find, and 0 when no chip responds.
std::vector<RequestCase> recordCases() {
  return {
      record("C256_Blank", 32768, 0, blankChip(32768), header(0xE2, 0xA0, 0x80, 0x00),
             {0x55, 0xA0, 0x80, 0x00, 0, 0, 0, 0, 0xFF}),
      record("C256_NotBlankAt0100", 32768, 0, blankChip(32768, {{0x100, 0x3C}}),
             header(0xE2, 0xA0, 0x80, 0x00), {0xAA, 0xA0, 0x80, 0x00, 0, 0x01, 0x00, 0, 0x3C}),
      record("C256_BlankCheckReportsTheFirstFind", 32768, 0,
             blankChip(32768, {{0x2345, 0x00}, {0x7000, 0x11}}), header(0xE2, 0xA0, 0x80, 0x00),
             {0xAA, 0xA0, 0x80, 0x00, 0, 0x23, 0x45, 0, 0x00}),
      record("C512_SizeZeroScansAll65536Bytes", 65536, 0, blankChip(65536, {{0xFFFF, 0x00}}),
             header(0xE2, 0xA0, 0x00, 0x00), {0xAA, 0xA0, 0x00, 0x00, 0, 0xFF, 0xFF, 0, 0x00}),
      record("C512_BlankWithSizeZero", 65536, 0, blankChip(65536), header(0xE2, 0xA0, 0x00, 0x00),
             {0x55, 0xA0, 0x00, 0x00, 0, 0, 0, 0, 0xFF}),
      record("C16_NotBlankInTheLastBlock", 2048, 0, blankChip(2048, {{0x7FF, 0x12}}),
             header(0xE3, 0xA0, 0x08, 0x00), {0xAA, 0xA0, 0x08, 0x00, 0, 0x07, 0xFF, 0, 0x12}),
      // A select with bit 1 set is block 1 to a 24С16: the scan starts at 0x100 and wraps.
      record("C16_SelectA2StartsTheScanInBlock1", 2048, 0, blankChip(2048, {{0x7FF, 0x12}}),
             header(0xE3, 0xA2, 0x08, 0x00), {0xAA, 0xA2, 0x08, 0x00, 0, 0x06, 0xFF, 0, 0x12}),
      record("C32_PinsA2A1A0", 4096, 0b111, blankChip(4096), header(0xE2, 0xAE, 0x10, 0x00),
             {0x55, 0xAE, 0x10, 0x00, 0, 0, 0, 0, 0xFF}),
      record("C02_BlankCheckOfNoChip", 256, 0, blankChip(256), header(0xE3, 0xA2, 0x01, 0x00),
             {0x00, 0xA2, 0x01, 0x00, 0, 0, 0, 0, 0}),
      record("C256_ChecksumOfABlankChip", 32768, 0, blankChip(32768),
             header(0xE0, 0xA0, 0x80, 0x00), {0x55, 0xA0, 0x80, 0x00, 0, 0x00, 0x80, 0x7F, 0}),
      record("C256_ChecksumWithOneZeroByte", 32768, 0, blankChip(32768, {{0x4000, 0x00}}),
             header(0xE0, 0xA0, 0x80, 0x00), {0x55, 0xA0, 0x80, 0x00, 0, 0x01, 0x7F, 0x7F, 0}),
      record("C512_ChecksumWithSizeZero", 65536, 0, blankChip(65536),
             header(0xE0, 0xA0, 0x00, 0x00), {0x55, 0xA0, 0x00, 0x00, 0, 0x00, 0x00, 0xFF, 0}),
      record("C02_Checksum", 256, 0, blankChip(256), header(0xE1, 0xA0, 0x01, 0x00),
             {0x55, 0xA0, 0x01, 0x00, 0, 0x00, 0xFF, 0x00, 0}),
      record("C02_ChecksumPastItsEndWraps", 256, 0, blankChip(256), header(0xE1, 0xA0, 0x02, 0x00),
             {0x55, 0xA0, 0x02, 0x00, 0, 0x00, 0xFE, 0x01, 0}),
      record("C256_ChecksumOfNoChip", 32768, 0, blankChip(32768), header(0xE0, 0xA2, 0x80, 0x00),
             {0x00, 0xA2, 0x80, 0x00, 0, 0, 0, 0, 0}),
  };
}

class ProgrammerRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(ProgrammerRequest, AnswersAndLeavesTheChipAsTheDatasheetSays) {
  const RequestCase& c = GetParam();
  sim::VirtualProgrammer programmer;
  // The contents are inspected through this reference after the exchange, so it has to refer to
  // the chip the programmer holds rather than to a copy.
  const sim::EepromChip& chip =
      programmer.attach(sim::EepromChip(sim::chipTypeOfCapacity(c.capacity), c.pins, c.contents));

  const sim::Outcome outcome = programmer.exchange(c.request);

  // Holds for the unanswered cases too, since there it is the chip that stays silent, not the
  // programmer. Stopping here avoids comparing an answer that was not delivered.
  ASSERT_EQ(outcome.delivery, sim::Delivery::Answer);
  EXPECT_EQ(outcome.answer, c.answer);
  // Comparing the whole chip, not just the written addresses, also catches bytes that landed in a
  // wrong page or block.
  Bytes expected = c.contents;
  for (const auto& [address, value] : c.written) expected[address] = value;
  EXPECT_EQ(Bytes(chip.contents().begin(), chip.contents().end()), expected);
}

// GoogleTest uses this as the test name suffix, so each case name must be unique within its table
// and contain only letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<RequestCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Read, ProgrammerRequest, testing::ValuesIn(readCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Write, ProgrammerRequest, testing::ValuesIn(writeCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Record, ProgrammerRequest, testing::ValuesIn(recordCases()), caseName);

}  // namespace
