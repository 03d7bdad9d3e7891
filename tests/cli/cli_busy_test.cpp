// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFileInfo>

#include "cli_process.h"
#include "link/programmer_lock.h"

// Two runs on one virtual programmer's chip file: the second is turned away while the first
// holds it, and neither loses the other's pages.
namespace {

class CliBusy : public CliProcess {
 protected:
  void SetUp() override {
    // This test's own locks, inherited by the runs it starts.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    writeFile("chip.bin", blank(256));
  }
};

TEST_F(CliBusy, ARunOnAChipFileAnotherRunHoldsEndsWithADeviceErrorAndLeavesTheFile) {
  const auto held = hidlink::ProgrammerLock::forProgrammer(
      QStringLiteral("sim:") + QFileInfo(path("chip.bin")).canonicalFilePath());
  ASSERT_EQ(held.outcome(), hidlink::ProgrammerLock::Outcome::taken);
  writeFile("image.bin", randomImage(256, 1));
  // Reached by another name: the lock is the file's, not the spelling's.
  const Run write = run({"-c", "24C02", "--programmer", "sim:./chip.bin", "write", "image.bin"});
  EXPECT_EQ(write.exitCode, 5);
  EXPECT_TRUE(write.err.contains("programmer busy")) << write.err.toStdString();
  EXPECT_EQ(readFile("chip.bin"), blank(256));
}

TEST_F(CliBusy, TheChipFileIsFreeAgainOnceTheOtherRunEnds) {
  {
    const auto held = hidlink::ProgrammerLock::forProgrammer(
        QStringLiteral("sim:") + QFileInfo(path("chip.bin")).canonicalFilePath());
    ASSERT_EQ(held.outcome(), hidlink::ProgrammerLock::Outcome::taken);
  }
  writeFile("image.bin", randomImage(256, 1));
  EXPECT_EQ(run({"-c", "24C02", "--programmer", "sim:chip.bin", "write", "image.bin"}).exitCode, 0);
  EXPECT_EQ(readFile("chip.bin"), randomImage(256, 1));
}

}  // namespace
