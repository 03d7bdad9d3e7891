// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "cli_process.h"

// Command lines as a careless script or a hurried operator types them: each row says how the
// line ends, what standard error and output tell, and whether the chip was left alone.
namespace {

enum class Start { blank, image };

struct LineRow {
  const char* name;
  Start start;  // what chip.bin (a 24C02) holds first
  QStringList arguments;
  int exitCode;
  const char* err;        // on standard error; "" for any
  const char* out;        // on standard output; "" for any
  const char* forbidden;  // on neither; "" for none
  bool chipUntouched;
};

void PrintTo(const LineRow& row, std::ostream* out) { *out << row.name; }

class Lines : public CliProcess, public testing::WithParamInterface<LineRow> {};

TEST_P(Lines, EndAsTheRowSays) {
  const LineRow& row = GetParam();
  const QByteArray start = row.start == Start::blank ? blank(256) : randomImage(256, 7);
  writeFile("chip.bin", start);
  writeFile("image.bin", randomImage(256, 7));
  // Two bytes from 0xFFFFFFFF: the second lies past the last address any file may name.
  writeFile("wide.hex", ":02000004FFFFFC\n:02FFFF00AABB9B\n:00000001FF\n");
  const Run result = run(row.arguments);

  EXPECT_EQ(result.exitCode, row.exitCode) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains(row.err)) << result.err.toStdString();
  EXPECT_TRUE(result.out.contains(row.out)) << result.out.toStdString();
  if (*row.forbidden != '\0') {
    EXPECT_FALSE(result.err.contains(row.forbidden)) << result.err.toStdString();
    EXPECT_FALSE(result.out.contains(row.forbidden)) << result.out.toStdString();
  }
  if (row.chipUntouched) {
    EXPECT_EQ(readFile("chip.bin"), start);
  }
}

const QStringList sim{"-c", "24C02", "--programmer", "sim:chip.bin"};

INSTANTIATE_TEST_SUITE_P(
    Table, Lines,
    testing::Values(
        LineRow{"WriteEmptyName", Start::blank, sim + QStringList{"write", ""}, 2,
                "write: the FILE name is empty", "", "", true},
        LineRow{"VerifyEmptyName", Start::blank, sim + QStringList{"verify", ""}, 2,
                "verify: the FILE name is empty", "", "", true},
        LineRow{"ChecksumEmptyName", Start::blank, sim + QStringList{"checksum", ""}, 2,
                "checksum: the FILE name is empty", "", "checksum 00FF00", true},
        LineRow{"ShortVIsNoVersion", Start::blank,
                QStringList{"-v"} + sim + QStringList{"write", "image.bin"}, 2,
                "Unknown option 'v'", "", "pelnovo-cli 0", true},
        LineRow{"VersionWithACommand", Start::blank,
                QStringList{"--version"} + sim + QStringList{"write", "image.bin"}, 2,
                "--version is given alone", "", "", true},
        LineRow{"VersionAlone", Start::blank, {"--version"}, 0, "", "pelnovo-cli 0", "", true},
        LineRow{
            "HelpAllAsAdvertised", Start::blank, {"--help-all"}, 0, "", "--programmer", "", true},
        LineRow{"HelpTellsOfDoubleDash",
                Start::blank,
                {"--help"},
                0,
                "",
                "follows --, which ends the options",
                "",
                true},
        LineRow{"RepeatedChip", Start::blank,
                sim + QStringList{"-c", "24C04", "write", "image.bin"}, 2,
                "--chip is given more than once", "", "", true},
        LineRow{"FullWhereNothingIsWritten", Start::blank,
                sim + QStringList{"--full", "verify", "image.bin"}, 2,
                "--full applies only to write and erase, not to verify", "", "", true},
        LineRow{"NoVerifyOnBlank", Start::blank, sim + QStringList{"--no-verify", "blank"}, 2,
                "--no-verify applies only to write and erase, not to blank", "", "", true},
        LineRow{"QuietChecksumStillAnswers", Start::blank, sim + QStringList{"-q", "checksum"}, 0,
                "", "checksum 00FF00", "read 0 bytes", true},
        LineRow{"BlankHasASummary", Start::blank, sim + QStringList{"blank"}, 0,
                "read 0 bytes, wrote 0 pages, verified 0", "the chip is blank", "", true},
        // The checksum also reads the chip, for its CRC-32 and SHA-256.
        LineRow{"ChecksumHasASummary", Start::blank, sim + QStringList{"checksum"}, 0,
                "read 256 bytes, wrote 0 pages, verified 0", "checksum 00FF00", "", true},
        LineRow{"NotBlankNamesTheBlankCheck", Start::image, sim + QStringList{"blank"}, 1,
                "blank check: not blank: 0x", "not blank: 0x", "", true},
        LineRow{"ChecksumsDifferNamesTheChecksum", Start::blank,
                sim + QStringList{"checksum", "image.bin"}, 1, "checksum: chip 00FF00, file ",
                ": differ", "", true},
        LineRow{"BlankCheckWithoutAnswerNamesIt", Start::blank,
                QStringList{"-c", "24C02", "--programmer", "sim:chip.bin,no-answer", "blank"}, 5,
                "blank check (exchange 0): no answer", "", "", true},
        LineRow{"ChecksumWithoutAnswerNamesIt", Start::blank,
                QStringList{"-c", "24C02", "--programmer", "sim:chip.bin,bad-copies", "checksum"},
                5, "checksum (exchange 0): the two copies of the answer differ", "", "", true},
        LineRow{"EraseThatDoesNotTakeTellsTheBlankCheck", Start::image,
                QStringList{"-c", "24C02", "--programmer", "sim:chip.bin,lose-write", "erase"}, 1,
                "after the erase, blank check: not blank: 0x", "not blank: 0x", "differing bytes",
                false},
        LineRow{"AddressPastTheLastOne", Start::blank, sim + QStringList{"write", "wide.hex"}, 3,
                "address 0x100000000 is past the last address 0xFFFFFFFF", "", "", true},
        LineRow{"DoubleDashEndsTheOptions", Start::blank,
                sim + QStringList{"read", "--", "-dash.bin"}, 0, "",
                "read 256 bytes into -dash.bin", "", true}),
    [](const testing::TestParamInfo<LineRow>& info) { return info.param.name; });

TEST_F(CliProcess, DoubleDashReadWritesTheFileNamed) {
  writeFile("chip.bin", randomImage(256, 8));
  const Run result =
      run({"-c", "24C02", "--programmer", "sim:chip.bin", "read", "--", "-dash.bin"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(readFile("-dash.bin"), randomImage(256, 8));
  EXPECT_FALSE(QFile::exists(path("ash.bin")));
}

TEST_F(CliProcess, ListLeavesMissingChipFilesUncreated) {
  const Run result = run({"-c", "24C02", "--programmer", "sim:new.bin", "list"});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("new.bin")));
}

// Every refusal is still one JSON document when --json is asked for.
class JsonRefusals : public CliProcess, public testing::WithParamInterface<QStringList> {};

TEST_P(JsonRefusals, AreOneDocumentWithTheExitCodeAndReason) {
  const Run result = run(GetParam());
  EXPECT_EQ(result.exitCode, 2);
  QJsonParseError error{};
  const QJsonObject json = QJsonDocument::fromJson(result.rawOut, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
  EXPECT_EQ(json["exitCode"].toInt(), 2);
  EXPECT_FALSE(json["error"].toString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, JsonRefusals,
                         testing::Values(QStringList{"--json", "--bogus", "list"},
                                         QStringList{"--json", "-c", "24C03", "blank"},
                                         QStringList{"-c", "24C02", "--json", "write", ""},
                                         QStringList{"--json", "--version"}, QStringList{"--json"},
                                         QStringList{"-c", "24C02", "--programmer", "usb:x",
                                                     "--json", "blank"}));

// Output that cannot be delivered (a full disk) is a file error, told on standard error.
class FullOutput : public CliProcess, public testing::WithParamInterface<QStringList> {};

TEST_P(FullOutput, IsAFileError) {
  writeFile("chip.bin", blank(256));
  QProcess process;
  process.setWorkingDirectory(dir.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LC_ALL", "C");
  process.setProcessEnvironment(environment);
  process.setStandardOutputFile("/dev/full");
  process.start(PELNOVO_CLI_PATH,
                QStringList{"-c", "24C02", "--programmer", "sim:chip.bin"} + GetParam());
  ASSERT_TRUE(process.waitForFinished(60'000));
  EXPECT_EQ(process.exitCode(), 3);
  EXPECT_TRUE(process.readAllStandardError().contains("standard output"));
}

INSTANTIATE_TEST_SUITE_P(Table, FullOutput,
                         testing::Values(QStringList{"--json", "checksum"}, QStringList{"checksum"},
                                         QStringList{"read", "-"}, QStringList{"blank"}));

// "-" names standard input for the commands that read a file.
TEST_F(CliProcess, WriteAndVerifyReadStandardInput) {
  writeFile("chip.bin", blank(256));
  const QByteArray image = randomImage(256, 9);
  const auto runWithInput = [&](const QString& command) {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(PELNOVO_CLI_PATH, {"-c", "24C02", "--programmer", "sim:chip.bin", command, "-"});
    process.write(image);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60'000));
    return process.exitCode();
  };
  EXPECT_EQ(runWithInput("verify"), 1);
  EXPECT_EQ(runWithInput("write"), 0);
  EXPECT_EQ(readFile("chip.bin"), image);
  EXPECT_EQ(runWithInput("verify"), 0);
}

}  // namespace
