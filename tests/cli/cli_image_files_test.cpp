// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli_process.h"

// Image files as an attack on the command line found them taken: each row a file the run
// must refuse as a file error, naming the file, with the chip left as it was.
namespace {

constexpr char hexImage[] = ":0400000001020304F2\n:00000001FF\n";
constexpr char sRecordImage[] = "S107000001020304EE\nS9030000FC\n";

struct RefusedFileRow {
  const char* name;
  const char* file;
  const char* content;
  QStringList command;  // "FILE" is the file above
  const char* message;  // on standard error
  friend void PrintTo(const RefusedFileRow& row, std::ostream* out) { *out << row.name; }
};

class RefusedFile : public CliProcess, public testing::WithParamInterface<RefusedFileRow> {};

TEST_P(RefusedFile, IsAFileErrorAndLeavesTheChip) {
  const RefusedFileRow& row = GetParam();
  writeFile("chip.bin", blank(256));
  writeFile(row.file, row.content);
  QStringList arguments{"-c", "24C02", "--programmer", "sim:chip.bin"};
  for (const QString& word : row.command) arguments << (word == "FILE" ? row.file : word);
  const Run result = run(arguments);

  EXPECT_EQ(result.exitCode, 3);
  EXPECT_TRUE(result.err.contains(row.message)) << result.err.toStdString();
  EXPECT_EQ(readFile("chip.bin"), blank(256));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFile,
    testing::Values(
        RefusedFileRow{
            "EmptyBinaryOnWrite", "empty.bin", "", {"write", "FILE"}, "empty.bin holds no data"},
        RefusedFileRow{
            "EmptyBinaryOnVerify", "empty.bin", "", {"verify", "FILE"}, "empty.bin holds no data"},
        RefusedFileRow{"HexWithOnlyItsEndRecord",
                       "end.hex",
                       ":00000001FF\n",
                       {"write", "FILE"},
                       "end.hex holds no data"},
        RefusedFileRow{"IntelHexUnderAnUnlistedExtension",
                       "fw.eep",
                       hexImage,
                       {"write", "FILE"},
                       "fw.eep looks like Intel HEX; name its format with "
                       "--format ihex"},
        RefusedFileRow{"SRecordWithoutAnExtension",
                       "firmware",
                       sRecordImage,
                       {"verify", "FILE"},
                       "firmware looks like an S-record file; name its format with --format "
                       "srec"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same text is taken when its format is named.
TEST_F(CliProcess, TextUnderAnUnlistedExtensionIsTakenWithItsFormatNamed) {
  writeFile("chip.bin", blank(256));
  writeFile("fw.eep", hexImage);
  const Run result =
      run({"-c", "24C02", "--programmer", "sim:chip.bin", "--format", "ihex", "write", "fw.eep"});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(readFile("chip.bin").first(5), QByteArray("\x01\x02\x03\x04\xFF", 5));
}

// A file under /proc takes no image: the reason is what is true of it, not "no such file".
TEST_F(CliProcess, ReadIntoAKernelFileGivesTheTrueReason) {
  if (!QFile::exists("/proc/version")) GTEST_SKIP() << "no /proc here";
  writeFile("chip.bin", blank(256));
  const Run result = run({"-c", "24C02", "--programmer", "sim:chip.bin", "read", "/proc/version"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_TRUE(result.err.contains("/proc/version: Permission denied")) << result.err.toStdString();
  EXPECT_FALSE(result.err.contains("No such file")) << result.err.toStdString();
}

struct RecordTypeRow {
  const char* file;
  const char* dataRecord;  // how every data line begins
  friend void PrintTo(const RecordTypeRow& row, std::ostream* out) { *out << row.file; }
};

class RecordType : public CliProcess, public testing::WithParamInterface<RecordTypeRow> {};

// The extension names the address width, and the data records have it.
TEST_P(RecordType, FollowsTheExtension) {
  writeFile("chip.bin", randomImage(256, 3));
  const Run result = run({"-c", "24C02", "--programmer", "sim:chip.bin", "read", GetParam().file});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QList<QByteArray> lines = readFile(GetParam().file).split('\n');
  ASSERT_GT(lines.size(), 3);
  for (qsizetype i = 1; i < lines.size() - 3; ++i)
    EXPECT_TRUE(lines[i].startsWith(GetParam().dataRecord)) << lines[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Extensions, RecordType,
                         testing::Values(RecordTypeRow{"out.s19", "S1"},
                                         RecordTypeRow{"out.s28", "S2"},
                                         RecordTypeRow{"out.s37", "S3"}),
                         [](const auto& info) { return std::string(info.param.file).substr(4); });

// Names are bytes: one that is no UTF-8 reaches the file it names, through a shell as a script
// would pass it.
class ByteName : public CliProcess {
 public:
  int runThroughShell(const QString& command, const QString& name) {
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.start("/bin/sh", {"-c",
                            "exec \"$0\" -c 24C02 --programmer sim:chip.bin " + command +
                                " \"$(printf " + name + ")\"",
                            PELNOVO_CLI_PATH});
    EXPECT_TRUE(shell.waitForFinished(60'000));
    return shell.exitCode();
  }
  [[nodiscard]] std::filesystem::path native(const std::string& bytes) const {
    return std::filesystem::path(QFile::encodeName(dir.path()).toStdString()) / bytes;
  }
};

TEST_F(ByteName, ReadLandsUnderTheNameGiven) {
  writeFile("chip.bin", randomImage(256, 4));
  ASSERT_EQ(runThroughShell("read", "'r\\377.bin'"), 0);
  ASSERT_EQ(runThroughShell("read", "'r\\376.bin'"), 0);
  EXPECT_TRUE(std::filesystem::exists(native("r\xFF.bin")));
  EXPECT_TRUE(std::filesystem::exists(native("r\xFE.bin")));
  EXPECT_FALSE(std::filesystem::exists(native("r\xEF\xBF\xBD.bin")));
}

TEST_F(ByteName, WriteFindsTheFileNamed) {
  writeFile("chip.bin", blank(256));
  const QByteArray image = randomImage(256, 5);
  std::ofstream(native("w\xFF.bin"), std::ios::binary).write(image.constData(), image.size());
  ASSERT_EQ(runThroughShell("write", "'w\\377.bin'"), 0);
  EXPECT_EQ(readFile("chip.bin"), image);
}

}  // namespace
