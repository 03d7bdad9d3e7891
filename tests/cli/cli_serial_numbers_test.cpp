// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QStringList>

#include "options/options.h"
#include "production/serial_numbers.h"

// The number stamped into each chip: its encodings, and the command lines that are refused
// before anything is written.
namespace {

// Checks the per-chip serial number at two levels, by calling the `cli` functions directly and
// starting no process. The first table parses a stamp such as "0x10:4" (address, width, optional
// encoding), encodes a number with the result and compares the bytes. The second puts whole
// command lines through the parser and expects a usage error with its reason. In both, a row's
// name becomes the test's name, so it must be unique in its table and fit an identifier.
struct EncodingRow {
  const char* name;
  const char* stamp;
  std::uint64_t number;
  std::vector<std::uint8_t> bytes;  // empty: does not fit
};

// GoogleTest finds this overload through the argument's type and prints the name when a row fails,
// instead of a dump of the struct's raw bytes.
void PrintTo(const EncodingRow& row, std::ostream* out) { *out << row.name; }

class Encodings : public testing::TestWithParam<EncodingRow> {};

TEST_P(Encodings, BytesOrRefusal) {
  const auto stamp = cli::parseSerialStamp(GetParam().stamp);
  // A fatal check, because std::get below throws when the stamp did not parse.
  ASSERT_TRUE(std::holds_alternative<cli::SerialStamp>(stamp));
  const auto bytes = cli::encodeSerial(GetParam().number, std::get<cli::SerialStamp>(stamp));
  // An empty optional never equals a vector, so the other branch also fails when a number that
  // should fit is refused.
  if (GetParam().bytes.empty())
    EXPECT_FALSE(bytes.has_value());
  else
    EXPECT_EQ(bytes, GetParam().bytes);
}

// The width counts bytes in the chip. Binary holds 256 values per byte, so two bytes end at
// 0xFFFF. BCD holds two digits per byte: 12345 in three bytes is 01 23 45, while 10000 has five
// digits and two bytes hold four. Decimal and hex are ASCII with one digit per byte, padded with
// '0' on the left.
INSTANTIATE_TEST_SUITE_P(
    Table, Encodings,
    testing::Values(
        EncodingRow{"LittleEndianByDefault", "0x10:4", 0x12345678, {0x78, 0x56, 0x34, 0x12}},
        EncodingRow{"BigEndian", "16:3:be", 0x0A0B0C, {0x0A, 0x0B, 0x0C}},
        EncodingRow{"BinaryTooLarge", "0:2:le", 0x10000, {}},
        EncodingRow{"BinaryLargest", "0:2:be", 0xFFFF, {0xFF, 0xFF}},
        EncodingRow{"EightBytesTakeAnything", "0:8:le", UINT64_MAX,
                    std::vector<std::uint8_t>(8, 0xFF)},
        EncodingRow{"Bcd", "0:3:bcd", 12345, {0x01, 0x23, 0x45}},
        EncodingRow{"BcdTooLarge", "0:2:bcd", 10000, {}},
        EncodingRow{"DecimalZeroPadded", "0x10:6:dec", 42, {'0', '0', '0', '0', '4', '2'}},
        EncodingRow{"DecimalExactWidth", "0:4:dec", 9999, {'9', '9', '9', '9'}},
        EncodingRow{"DecimalTooLarge", "0:4:dec", 10000, {}},
        EncodingRow{"HexUpperCase", "0:4:hex", 0xBEEF, {'B', 'E', 'E', 'F'}},
        EncodingRow{"HexPadded", "0:3:hex", 0xA, {'0', '0', 'A'}},
        EncodingRow{"HexTooLarge", "0:2:hex", 0x100, {}}),
    [](const testing::TestParamInfo<EncodingRow>& info) { return info.param.name; });

// The arguments follow a fixed program name and chip; the message is a fragment that the error
// text must contain, not the whole text.
struct RefusalRow {
  const char* name;
  QStringList arguments;
  const char* message;
};

void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class Refusals : public testing::TestWithParam<RefusalRow> {};

TEST_P(Refusals, UsageErrorWithTheReason) {
  // The chip is fixed at 24C02, whose 256 bytes decide the row "254:4": it would cover 254 to 257,
  // and the last address is 255.
  const auto parsed =
      cli::parseCommandLine(QStringList{"pelnovo-cli", "-c", "24C02"} + GetParam().arguments);
  EXPECT_FALSE(parsed.options.has_value());
  EXPECT_EQ(parsed.code, cli::ExitCode::usage);
  EXPECT_TRUE(parsed.text.contains(GetParam().message)) << parsed.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    testing::Values(
        RefusalRow{"StartDoesNotFit",
                   {"--serial", "0x10:2:dec", "--serial-start", "100", "write", "a.bin"},
                   "serial number 100 does not fit"},
        RefusalRow{"PastTheChip", {"--serial", "254:4", "write", "a.bin"}, "past the end"},
        RefusalRow{"UnknownEncoding", {"--serial", "0:4:oct", "write", "a.bin"}, "expected ADDR"},
        RefusalRow{"TooWide", {"--serial", "0:9:le", "write", "a.bin"}, "WIDTH of 1 to 8"},
        RefusalRow{"NotANumber", {"--serial", "0x1G:4", "write", "a.bin"}, "expected ADDR"},
        RefusalRow{"NegativeStart",
                   {"--serial", "0:4", "--serial-start", "-1", "write", "a.bin"},
                   "--serial-start takes a number"},
        RefusalRow{"ZeroStep",
                   {"--serial", "0:4", "--serial-step", "0", "program", "a.bin"},
                   "--serial-step must not be 0"},
        RefusalRow{"StateWithoutSerial", {"--serial-file", "s", "write", "a.bin"}, "need --serial"},
        RefusalRow{"SerialOnRead", {"--serial", "0:4", "read", "a.bin"}, "for write and program"},
        RefusalRow{"RepeatOnWrite", {"--repeat", "3", "write", "a.bin"}, "are for program"},
        RefusalRow{"ZeroRepeat", {"--repeat", "0", "program", "a.bin"}, "at least 1"},
        RefusalRow{"EraseAndBlankCheck",
                   {"--erase", "--blank-check", "--repeat", "1", "program", "a.bin"},
                   "exclude each other"},
        RefusalRow{"VerifyWhat", {"--verify", "some", "write", "a.bin"}, "written or all"},
        RefusalRow{"DryRunOnVerify", {"--dry-run", "verify", "a.bin"}, "--dry-run is for"}),
    [](const testing::TestParamInfo<RefusalRow>& info) { return info.param.name; });

}  // namespace
