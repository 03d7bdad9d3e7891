// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>

#include "chip/chip_catalogue.h"
#include "cli_process.h"
#include "link/programmer_lock.h"
#include "support/odd_nodes.h"
#include "virtual/sim_rig.h"

// Two runs on one virtual programmer's chip file: the second is turned away while the first
// holds it, and neither loses the other's pages.
namespace {

class CliBusy : public CliProcess {
 protected:
  void SetUp() override { writeFile("chip.bin", blank(256)); }
};

// The other run reaches the held file by another name: the lock is the file's, not the name's.
struct OtherName {
  const char* name;
  const char* chipFile;  // as the other run names it
  bool (*make)(const QString& chip, const QString& other);
  friend void PrintTo(const OtherName& other, std::ostream* out) { *out << other.name; }
};

class CliBusyByAnotherName : public CliBusy, public testing::WithParamInterface<OtherName> {};

TEST_P(CliBusyByAnotherName, ARunOnAChipFileAnotherRunHoldsEndsWithADeviceErrorAndLeavesTheFile) {
  const OtherName& other = GetParam();
  if (!other.make(path("chip.bin"), path(QString::fromUtf8(other.chipFile))))
    GTEST_SKIP() << "this system makes no " << other.name << " for this user";
  const auto held = hidlink::ProgrammerLock::onFile(path("chip.bin"));
  ASSERT_EQ(held.outcome(), hidlink::ProgrammerLock::Outcome::taken);
  writeFile("image.bin", randomImage(256, 1));
  const Run write =
      run({"-c", "24C02", "--programmer",
           QStringLiteral("sim:") + QString::fromUtf8(other.chipFile), "write", "image.bin"});
  EXPECT_EQ(write.exitCode, 5);
  EXPECT_TRUE(write.err.contains("programmer busy")) << write.err.toStdString();
  EXPECT_EQ(readFile("chip.bin"), blank(256));
}

INSTANTIATE_TEST_SUITE_P(
    Names, CliBusyByAnotherName,
    testing::Values(OtherName{"DotSlash", "./chip.bin",
                              [](const QString&, const QString&) { return true; }},
                    OtherName{"HardLink", "hard.bin", support::makeHardLink},
                    OtherName{"SymbolicLink", "soft.bin", support::makeSymbolicLink}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliBusy, TheChipFileIsFreeAgainOnceTheOtherRunEnds) {
  {
    const auto held = hidlink::ProgrammerLock::onFile(path("chip.bin"));
    ASSERT_EQ(held.outcome(), hidlink::ProgrammerLock::Outcome::taken);
  }
  writeFile("image.bin", randomImage(256, 1));
  EXPECT_EQ(run({"-c", "24C02", "--programmer", "sim:chip.bin", "write", "image.bin"}).exitCode, 0);
  EXPECT_EQ(readFile("chip.bin"), randomImage(256, 1));
}

// A chip file that is not there yet is as much one run's as any other: the run makes it blank
// and holds it, and takes it away again when it never used the chip.
TEST_F(CliBusy, AMissingChipFileIsHeldByTheRunThatMadeItAndGoesWhenUnused) {
  const std::vector<cli::SimSetup> setups{{"sim:new.bin", path("new.bin"), {}, false}};
  const chip::ChipType& type = chip::chipCatalogue.front();
  {
    auto first = cli::SimRig::create(setups, &type, 0);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<cli::SimRig>>(first));
    EXPECT_EQ(readFile("new.bin"), blank(256));
    const auto second = cli::SimRig::create(setups, &type, 0);
    ASSERT_TRUE(std::holds_alternative<cli::SimRig::Failure>(second));
    EXPECT_EQ(std::get<cli::SimRig::Failure>(second).code, cli::ExitCode::deviceError);
  }
  EXPECT_FALSE(QFile::exists(path("new.bin")));
}

}  // namespace
