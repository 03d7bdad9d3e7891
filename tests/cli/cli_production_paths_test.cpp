// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRegularExpression>

#include "cli_process.h"
#include "support/odd_nodes.h"

// The log and the serial numbers' state are opened before the first exchange: a name that
// cannot take them stops the run before any chip is written or any number taken, and nothing
// waits on a named pipe.
namespace {

// One case of the table. The options go into the command line ahead of the write command, and the
// run must then end with exitCode and say message on standard error. Options and message both pass
// through local(), so a row can write "/dev/full" in either place.
struct PathRow {
  const char* name;
  QStringList options;
  int exitCode;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the object's bytes.
void PrintTo(const PathRow& row, std::ostream* out) { *out << row.name; }

class BadPaths : public CliProcess, public testing::WithParamInterface<PathRow> {
 public:
  void SetUp() override {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // This folder takes the name the run derives for its lock, the state file's name plus ".lock",
    // which the row with --serial-file locked relies on.
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked.lock"));
    ASSERT_TRUE(fifo.made());
  }

  // The table's "fifo" and "/dev/full" stand for this system's named pipe and device.
  [[nodiscard]] QString local(QString text) const {
    // Only a text that is exactly "fifo" becomes the pipe's path, so the message "fifo: not a
    // regular file" stays as written and is looked for as a part of the output. The device name is
    // replaced anywhere in the text, messages included.
    if (text == QLatin1String("fifo")) return fifo.path();
    return text.replace(QLatin1String("/dev/full"), support::deviceName());
  }

  // The base class and its directory are constructed before this member and destroyed after it, so
  // the pipe's folder exists for the pipe's whole life.
  support::NamedPipe fifo{dir.path(), QStringLiteral("fifo")};
};

TEST_P(BadPaths, StopTheRunBeforeTheFirstExchange) {
  const PathRow& row = GetParam();
  const QByteArray chip = randomImage(256, 3);
  writeFile("chip.bin", chip);
  // Another seed than the chip's, so a write that went ahead would show in chip.bin.
  writeFile("image.bin", randomImage(256, 4));
  QStringList options;
  for (const QString& option : row.options) options << local(option);
  const Run result = run(QStringList{"-c", "24C02", "--programmer", "sim:chip.bin", "--trace",
                                     "--serial", "0x10:4:dec"} +
                         options + QStringList{"write", "image.bin"});
  EXPECT_EQ(result.exitCode, row.exitCode) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains(local(row.message))) << result.err.toStdString();
  // Requests appear in the trace as "#", a number and " > ". Keep --trace above, or this check has
  // nothing to find.
  EXPECT_FALSE(result.err.contains(QRegularExpression(QStringLiteral("#\\d+ > "))))
      << "nothing sent: " << result.err.toStdString();
  EXPECT_EQ(readFile("chip.bin"), chip);
}

// An empty name is a usage error with exit code 2, while a name that cannot be opened as a regular
// file gives 3. For a state file in a missing folder the message names the lock, gone/state.lock,
// and not the state file.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPaths,
    testing::Values(
        PathRow{"LogEmptyName", {"--log", ""}, 2, "--log: the FILE name is empty"},
        PathRow{"LogFolder", {"--log", "folder"}, 3, "folder: not a regular file"},
        PathRow{"LogFullDevice", {"--log", "/dev/full"}, 3, "/dev/full: not a regular file"},
        PathRow{"LogInAMissingFolder",
                {"--log", "gone/log.csv"},
                3,
                "gone/log.csv: No such file or directory"},
        PathRow{"LogNamedPipe", {"--log", "fifo"}, 3, "fifo: not a regular file"},
        PathRow{
            "StateEmptyName", {"--serial-file", ""}, 2, "--serial-file: the FILE name is empty"},
        PathRow{"StateFolder", {"--serial-file", "folder"}, 3, "folder: not a regular file"},
        PathRow{
            "StateFullDevice", {"--serial-file", "/dev/full"}, 3, "/dev/full: not a regular file"},
        PathRow{"StateInAMissingFolder",
                {"--serial-file", "gone/state"},
                3,
                "gone/state.lock: No such file or directory"},
        PathRow{"StateNamedPipe", {"--serial-file", "fifo"}, 3, "fifo: not a regular file"},
        PathRow{"StateLockIsAFolder",
                {"--serial-file", "locked"},
                3,
                "locked.lock: not a regular file"}),
    [](const testing::TestParamInfo<PathRow>& info) { return info.param.name; });

}  // namespace
