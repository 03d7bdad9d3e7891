// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Debian's srecord tools judge both directions: srec_cat writes random images in many record
// sizes and address widths for our readers, and srec_cmp reads what our writers write.

#include "formats/image_formats.h"

#include "image_test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace formats {
namespace {

namespace fs = std::filesystem;

// Checks the text formats against srec_cat and srec_cmp as independent judges. A random image is
// saved as binary parts, srec_cat turns them into the format under test for our reader, and
// srec_cmp compares our writer's output with an S-record reference made from the same parts. A
// second table asks both sides about count records, and a control test shows that srec_cmp can
// report a difference. Files live in a TempFolder per test, and a test is skipped with this
// message when the tools are absent.
constexpr const char* kMissingTools =
    "srec_cat and srec_cmp are not installed: Debian package srecord (scripts/deps.sh installs it)";

// The shell's command -v looks the names up without running the tools, and && makes the status 0
// only when both are found.
bool toolsPresent() {
  return std::system(
             "command -v srec_cat >/dev/null 2>&1 && command -v srec_cmp >/dev/null 2>&1") == 0;
}

// Owns one scratch folder and deletes it with its contents on destruction, also when an ASSERT
// leaves the test early.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "pelnovo-formats-XXXXXX").string();
    // mkdtemp replaces the six X in place, hence the writable string. On failure path_ stays
    // empty, and the destructor then deletes nothing.
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    }
  }
  ~TempFolder() {
    if (!path_.empty()) {
      fs::remove_all(path_);
    }
  }
  // A copy would delete the folder while the first object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// The temporary stream closes at the end of the statement, so the content is written out before a
// tool opens the file.
void writeFile(const std::string& path, std::string_view content) {
  std::ofstream(path, std::ios::binary).write(content.data(), std::ssize(content));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tool's exit status; what it said on standard error joins a failure's message.
int run(const std::string& command, const TempFolder& folder, std::string& said) {
  const std::string errors = folder.file("stderr.txt");
  // A shell runs the command, so paths stand in single quotes. Standard error goes to a file that
  // the next run in the same folder overwrites, which is why it is read back at once.
  const int status = std::system((command + " 2>'" + errors + "'").c_str());
  said = command + "\n" + readFile(errors);
  // std::system returns a wait status, not an exit code. -1 stands for a shell that did not exit
  // normally, so it cannot pass for the success value 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// srec_cat's inputs for an image: one binary file per segment, moved to its address.
std::string writeParts(const ImageData& image, const TempFolder& folder) {
  std::string inputs;
  for (std::size_t i = 0; i < image.segments.size(); ++i) {
    const Segment& segment = image.segments[i];
    const std::string part = folder.file("part" + std::to_string(i) + ".bin");
    writeFile(part, {reinterpret_cast<const char*>(segment.bytes.data()), segment.bytes.size()});
    // The leading space lets the result follow the tool's name directly. The address goes in as
    // decimal: a segment at 0x3000 gets -offset 12288.
    inputs += " '" + part + "' -Binary -offset " + std::to_string(segment.address);
  }
  return inputs;
}

// Anything but Intel HEX is taken for S-record, so Format::Binary must not be passed.
const char* toolFlag(Format format) { return format == Format::IntelHex ? "-Intel" : "-Motorola"; }

struct OracleCase {
  const char* name;
  Format format;
  const char* options;  // srec_cat's output format and its details
  std::vector<std::pair<std::uint32_t, std::size_t>> places;
};

class SrecordOracle : public ::testing::TestWithParam<OracleCase> {};

TEST_P(SrecordOracle, ReadsWhatSrecCatWritesAndSrecCmpReadsWhatWeWrite) {
  if (!toolsPresent()) {
    GTEST_SKIP() << kMissingTools;
  }
  const OracleCase& c = GetParam();
  const TempFolder folder;
  const ImageData image = testing::randomImage(5, c.places);
  const std::string parts = writeParts(image, folder);
  const std::string theirs = folder.file("theirs.txt");
  std::string said;
  ASSERT_EQ(run("srec_cat" + parts + " -o '" + theirs + "' " + c.options, folder, said), 0) << said;
  // The limit of 4 GiB admits every 32-bit address; the shift needs a 64-bit operand, as 1 << 32
  // does not fit an int.
  EXPECT_EQ(testing::parsed(c.format, readFile(theirs), std::uint64_t{1} << 32), image);

  // srec_cmp also compares start addresses, which some rows set and our writer has no notion of.
  const std::string reference = folder.file("reference.srec");
  ASSERT_EQ(run("srec_cat" + parts + " -o '" + reference + "' -Motorola", folder, said), 0) << said;
  const std::string ours = folder.file("ours.txt");
  writeFile(ours, testing::written(c.format, image));
  EXPECT_EQ(run("srec_cmp '" + ours + "' " + toolFlag(c.format) + " '" + reference + "' -Motorola",
                folder, said),
            0)
      << said;
}

const std::vector<std::pair<std::uint32_t, std::size_t>> kWholeChip = {{0, 0x10000}};
// Awkward places that still fit 16-bit addresses, so rows with two-byte addresses can use them: a
// lone byte, a run from 0x7FF9 to 0x8018 across the middle of the range, and one that ends exactly
// at 0xFFFF.
const std::vector<std::pair<std::uint32_t, std::size_t>> kSparse = {
    {5, 100}, {0x3000, 1}, {0x7FF9, 0x20}, {0xFFF0, 16}};

// Rows with their own places need addresses past 64 KiB. 0x40 bytes from 0xFFF0 run to 0x1002F and
// cross 0x10000, where Intel HEX needs a base record, and 0x12345678 does not fit the three
// address bytes of S2, which leaves S3.
INSTANTIATE_TEST_SUITE_P(
    Table, SrecordOracle,
    ::testing::Values(
        OracleCase{"IntelDefault", Format::IntelHex, "-Intel", kWholeChip},
        OracleCase{"IntelRecordsOf7", Format::IntelHex, "-Intel -Output_Block_Size=7", kSparse},
        OracleCase{"IntelRecordsOf255", Format::IntelHex, "-Intel -Output_Block_Size=255",
                   kWholeChip},
        OracleCase{"Intel16BitAddresses", Format::IntelHex, "-Intel -Address_Length=2", kSparse},
        OracleCase{"IntelSegmentAddresses",
                   Format::IntelHex,
                   "-Intel -Address_Length=3 -Output_Block_Size=32",
                   {{0xFFF0, 0x40}, {0x80000, 100}}},
        OracleCase{"IntelLinearRecordsRunningOn",
                   Format::IntelHex,
                   "-Intel -Output_Block_Size=5",
                   {{0xFFF8, 0x20}, {0x1234560, 300}}},
        OracleCase{"IntelWithStartAddress", Format::IntelHex,
                   "-Intel -Execution_Start_Address=0x100", kSparse},
        OracleCase{"S19Default", Format::SRecord, "-Motorola", kWholeChip},
        OracleCase{"S19RecordsOf7", Format::SRecord, "-Motorola -Output_Block_Size=7", kSparse},
        OracleCase{"S28RecordsOf32", Format::SRecord,
                   "-Motorola -Address_Length=3 -Output_Block_Size=32", kSparse},
        OracleCase{"S37RecordsOf250", Format::SRecord,
                   "-Motorola -Address_Length=4 -Output_Block_Size=250", kWholeChip},
        OracleCase{"S37Above16MiB", Format::SRecord, "-Motorola", {{0x12345678, 1000}}},
        OracleCase{"S19WithTerminatorAndNoHeader", Format::SRecord,
                   "-Motorola -Execution_Start_Address=0x100 -DISable=Header", kSparse}),
    [](const auto& info) { return std::string(info.param.name); });

// A count record in each width srec_cat knows, right and wrong: we accept what it accepts, with
// the same bytes, and refuse what it refuses.
struct CountCase {
  const char* name;
  const char* countRecord;  // after one data record of 16 bytes
  // GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
  // raw bytes.
  friend void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }
};

class CountRecordOracle : public ::testing::TestWithParam<CountCase> {};

// srec_cat decides at run time what parseImage must do with the same text, so the table holds no
// expected verdicts.
TEST_P(CountRecordOracle, AcceptsTheCountRecordsSrecCatAccepts) {
  if (!toolsPresent()) {
    GTEST_SKIP() << kMissingTools;
  }
  const TempFolder folder;
  const std::string text = std::string("S1130000000102030405060708090A0B0C0D0E0F74\n") +
                           GetParam().countRecord + "\nS9030000FC\n";
  const std::string counted = folder.file("counted.s19");
  const std::string theirs = folder.file("theirs.bin");
  writeFile(counted, text);
  std::string said;
  const bool theyAccept =
      run("srec_cat '" + counted + "' -Motorola -o '" + theirs + "' -Binary", folder, said) == 0;
  const auto ours = parseImage(Format::SRecord, testing::bytesOf(text), 0x10000);
  ASSERT_EQ(std::holds_alternative<ImageData>(ours), theyAccept) << said;
  if (theyAccept) {
    const std::vector<std::uint8_t>& bytes = std::get<ImageData>(ours).segments.at(0).bytes;
    // The data record starts at address 0, so srec_cat's binary file has no gap in front and must
    // equal the first segment byte for byte.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), readFile(theirs));
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, CountRecordOracle,
                         ::testing::Values(CountCase{"S5InTwoBytes", "S5030001FB"},
                                           CountCase{"S5InThreeBytes", "S504000001FA"},
                                           CountCase{"S5InFourBytes", "S50500000001F9"},
                                           CountCase{"S5InFiveBytes", "S5060000000001F8"},
                                           CountCase{"S5WrongInFourBytes", "S50500000002F8"},
                                           CountCase{"S5WrongInTheHighBytes", "S50500010000F9"},
                                           CountCase{"S6InThreeBytes", "S604000001FA"},
                                           CountCase{"S6InFourBytes", "S60500000001F9"},
                                           CountCase{"S6InTwoBytes", "S6030001FB"}),
                         [](const auto& info) { return std::string(info.param.name); });

// srec_cmp's verdict only counts if it can fail: one changed byte must make it do so.
TEST(SrecordOracleControl, SrecCmpNoticesOneChangedByte) {
  if (!toolsPresent()) {
    GTEST_SKIP() << kMissingTools;
  }
  const TempFolder folder;
  ImageData image = testing::randomImage(5, kSparse);
  const std::string before = folder.file("before.hex");
  const std::string after = folder.file("after.hex");
  writeFile(before, testing::written(Format::IntelHex, image));
  // Flipping the lowest bit changes the byte whatever random value it holds.
  image.segments[2].bytes[7] ^= 1;
  writeFile(after, testing::written(Format::IntelHex, image));
  std::string said;
  EXPECT_NE(run("srec_cmp '" + before + "' -Intel '" + after + "' -Intel", folder, said), 0)
      << said;
}

}  // namespace
}  // namespace formats
