// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <functional>
#include <string>

#include "chip/verified_write.h"
#include "engine_fixture.h"

namespace {

// What a file holds: its bytes over the chip and which of them it holds.
struct File {
  std::vector<std::uint8_t> bytes;
  std::vector<bool> held;
};

// The chip's starting bytes with `changes` laid over them, the file holding [first, end).
File fileOver(const std::vector<std::uint8_t>& chip, std::size_t first, std::size_t end,
              std::initializer_list<std::pair<std::size_t, std::uint8_t>> changes = {}) {
  File file{chip, std::vector<bool>(chip.size())};
  for (std::size_t address = first; address < end; ++address) file.held[address] = true;
  for (const auto& [address, value] : changes) file.bytes[address] = value;
  return file;
}

struct WriteRow {
  const char* name;
  std::int32_t capacity;
  std::function<File(const std::vector<std::uint8_t>& chip)> file;
  chip::WriteOptions options;
  std::function<void(Engine&)> faults;
  // What came of it.
  std::size_t planned;
  std::size_t written;
  std::size_t readBack;
  std::size_t differingPages;
  bool noWriteTook;
  Ended ended;
  friend void PrintTo(const WriteRow& row, std::ostream* out) { *out << row.name; }
};

File oneByteChanged(const std::vector<std::uint8_t>& chip) {
  return fileOver(chip, 0, chip.size(), {{0x13, 0x5A}});
}

const chip::WriteOptions smart{};
const chip::WriteOptions smartWrittenOnly{.verifyAll = false};
const chip::WriteOptions full{.full = true};
const chip::WriteOptions unverified{.verify = false};
void none(Engine&) {}

// On a 24С02 (32 pages of 8, 8 read blocks) a smart write of the whole chip reads 8 blocks
// (exchanges 0-7), writes at exchange 8 and reads back from exchange 9.
class VerifiedWrite : public Engine, public testing::WithParamInterface<WriteRow> {};

TEST_P(VerifiedWrite, SendsThePlannedPagesAndProvesThem) {
  const WriteRow& row = GetParam();
  const std::vector<std::uint8_t> before = pattern(static_cast<std::size_t>(row.capacity));
  plug(row.capacity, before);
  const File file = row.file(before);
  row.faults(*this);

  const chip::VerifiedWrite write =
      chip::writeVerified(*channel, target, file.bytes, file.held, row.options, timeouts, progress);

  EXPECT_EQ(write.plan.planned.size(), row.planned);
  EXPECT_EQ(write.sent.pagesWritten + (write.proof ? write.proof->pagesWritten : 0), row.written);
  EXPECT_EQ(write.proof ? write.proof->checked.size() : 0, row.readBack);
  EXPECT_EQ(write.proof ? write.proof->differing.size() : 0, row.differingPages);
  EXPECT_EQ(write.proof && write.proof->noWriteTook, row.noWriteTook);
  EXPECT_EQ(endOf(write.failure()), row.ended);
  if (row.ended == Ended::done && row.differingPages == 0 && row.options.verify) {
    EXPECT_TRUE(write.holdsImage());
    EXPECT_EQ(contents(), file.bytes) << "the chip holds the file, its other bytes kept";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VerifiedWrite,
    testing::Values(
        WriteRow{"OneByteChanged", 256, oneByteChanged, smart, none, 1, 1, 32, 0, false,
                 Ended::done},
        WriteRow{"OneByteChangedReadBackWrittenOnly", 256, oneByteChanged, smartWrittenOnly, none,
                 1, 1, 1, 0, false, Ended::done},
        WriteRow{"OneByteChangedUnverified", 256, oneByteChanged, unverified, none, 1, 1, 0, 0,
                 false, Ended::done},
        WriteRow{"NothingChanged", 256, [](const auto& chip) { return fileOver(chip, 0, 256); },
                 smart, none, 0, 0, 32, 0, false, Ended::done},
        WriteRow{"FullWriteSendsEveryTouchedPage", 256, oneByteChanged, full, none, 32, 32, 32, 0,
                 false, Ended::done},
        // The file fills half of page 2: the other half keeps the chip's bytes.
        WriteRow{"PartOfAPage", 256,
                 [](const auto& chip) {
                   return fileOver(chip, 0x10, 0x14, {{0x11, 0x00}});
                 },
                 smart, none, 1, 1, 1, 0, false, Ended::done},
        WriteRow{"LargeChipOneByteChanged", 4096, oneByteChanged, smart, none, 1, 1, 128, 0, false,
                 Ended::done},
        WriteRow{"WriteProtectPinHigh", 256, oneByteChanged, smart,
                 [](Engine& e) { e.writeProtect(); }, 1, 1, 32, 1, true, Ended::done},
        WriteRow{"WriteProtectPinHighOnTwoPages", 256,
                 [](const auto& chip) {
                   return fileOver(chip, 0, 256, {{0x13, 0x5A}, {0x91, 0x00}});
                 },
                 smart, [](Engine& e) { e.writeProtect(); }, 2, 2, 32, 2, true, Ended::done},
        // A full write does not learn the pages the file fills, so it cannot tell a refusal.
        WriteRow{"WriteProtectPinHighOnAFullWrite", 256, oneByteChanged, full,
                 [](Engine& e) { e.writeProtect(); }, 32, 32, 32, 1, false, Ended::done},
        // Page 2 keeps its first byte inverted: one page took badly, which is no refusal.
        WriteRow{"AByteThatDoesNotTake", 256,
                 [](const auto& chip) {
                   return fileOver(chip, 0, 256, {{0x10, 0x5A}});
                 },
                 smart, [](Engine& e) { e.fault(sim::FaultKind::LosesWrite, 8); }, 1, 1, 32, 1,
                 false, Ended::done},
        // The read-back of block 0 is garbled once: read again twice, the chip is found good.
        WriteRow{"FlakyReadBack", 256, oneByteChanged, smart, [](Engine& e) { e.garbleRead(9); }, 1,
                 1, 32, 0, false, Ended::done},
        // The plan's read of block 0 is garbled: page 2's bytes the file leaves out are read
        // again until two reads agree, so the write keeps the chip's true bytes.
        WriteRow{"FlakyReadOfKeptBytes", 256,
                 [](const auto& chip) {
                   return fileOver(chip, 0x10, 0x14, {{0x11, 0x00}});
                 },
                 smart, [](Engine& e) { e.garbleRead(0); }, 1, 1, 1, 0, false, Ended::done},
        WriteRow{"NoAnswerToThePlansRead", 256, oneByteChanged, smart,
                 [](Engine& e) { e.fault(sim::FaultKind::NoAnswer, 3); }, 0, 0, 0, 0, false,
                 Ended::readFailed},
        WriteRow{"BadStatusToThePageWrite", 256, oneByteChanged, smart,
                 [](Engine& e) { e.badStatusAt(8); }, 1, 0, 0, 0, false, Ended::writeFailed},
        WriteRow{"NoAnswerToTheReadBack", 256, oneByteChanged, smart,
                 [](Engine& e) { e.fault(sim::FaultKind::NoAnswer, 12); }, 1, 1, 32, 0, false,
                 Ended::readFailed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
