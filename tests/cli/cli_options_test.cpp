// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QString>

#include "chip_names.h"
#include "options.h"
#include "sim_setup.h"

// The command line's words: chip names, the pins a chip type refuses, the sim's options.
namespace {

// Calls the parsing functions directly, without starting a process, mostly from tables in which
// each row pairs an input with the result it must give. Refusal has a different shape in each
// function: a null chip type, a non-empty pin text, a QString held in the variant instead of the
// parsed value, or a usage exit code. The tests therefore settle first whether a row is refused
// and return early or assert before they touch the parsed value. Row names become test names, so
// they must be unique within a table.
struct ChipNameRow {
  const char* name;
  const char* given;
  std::int32_t capacity;  // 0: refused
};

class ChipNames : public testing::TestWithParam<ChipNameRow> {};

// The name is decoded as UTF-8 because the Cyrillic letter takes two bytes there. A refused row
// returns before the capacity check, which would read through a null pointer.
TEST_P(ChipNames, LatinOrCyrillicAnyCase) {
  const chip::ChipType* type = cli::chipTypeFromName(QString::fromUtf8(GetParam().given));
  if (GetParam().capacity == 0) {
    EXPECT_EQ(type, nullptr);
    return;
  }
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->capacity, GetParam().capacity);
}

// Capacities are in bytes while the digits in the name are kilobits: 24C16 is 16 * 1024 / 8 =
// 2048. The Cyrillic С looks just like the Latin C but is another character, so those rows fail if
// only Latin is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, ChipNames,
    testing::Values(ChipNameRow{"Latin", "24C02", 256}, ChipNameRow{"LowerCase", "24c16", 2048},
                    ChipNameRow{"Cyrillic", "24С32", 4096},
                    ChipNameRow{"CyrillicLowerCase", "24с512", 65536},
                    ChipNameRow{"Spaces", " 24C256 ", 32768}, ChipNameRow{"NoSuchChip", "24C03", 0},
                    ChipNameRow{"TooLarge", "24C1024", 0}, ChipNameRow{"Empty", "", 0}),
    [](const testing::TestParamInfo<ChipNameRow>& info) { return std::string(info.param.name); });

// The two flags say which address pins are set, and the last field whether that setting must be
// turned down for this chip.
struct PinRow {
  const char* chip;
  bool a0;
  bool a1;
  bool refused;
};

class Pins : public testing::TestWithParam<PinRow> {};

// Chips with one address byte reach further 256-byte blocks through select bits. The 24C04 has two
// blocks and uses up A0, so A0 is refused and A1 taken; the 24C08 and 24C16 use up both. The 24C32
// and larger send two address bytes and leave the pins free. An empty text means no refusal.
TEST_P(Pins, RefusedWhereTheSelectBitIsABlockBit) {
  const PinRow& row = GetParam();
  const chip::ChipType* type = cli::chipTypeFromName(row.chip);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(!cli::pinRefusal(*type, row.a0, row.a1).isEmpty(), row.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Pins,
    testing::Values(PinRow{"24C02", true, true, false}, PinRow{"24C04", true, false, true},
                    PinRow{"24C04", false, true, false}, PinRow{"24C08", false, true, true},
                    PinRow{"24C08", true, false, true}, PinRow{"24C16", false, true, true},
                    PinRow{"24C16", false, false, false}, PinRow{"24C32", true, true, false},
                    PinRow{"24C512", true, true, false}),
    [](const testing::TestParamInfo<PinRow>& info) {
      // The name is built from all four fields because a chip appears in several rows: 24C04 gives
      // 24C04A0Refused and 24C04A1Taken.
      return std::string(info.param.chip) + (info.param.a0 ? "A0" : "") +
             (info.param.a1 ? "A1" : "") + (info.param.refused ? "Refused" : "Taken");
    });

// Three options give two faults, since the pace is a setting of its own. A fault with "@12"
// carries that exchange number, and one without "@" leaves the number empty.
TEST(SimSetup, FaultsAtExchangesAndPace) {
  const auto parsed = cli::parseSimSetup("sim:dir/chip.bin,unplug@12,lose-write,pace=real");
  ASSERT_TRUE(std::holds_alternative<cli::SimSetup>(parsed));
  const auto& setup = std::get<cli::SimSetup>(parsed);
  EXPECT_EQ(setup.path, "dir/chip.bin");
  EXPECT_TRUE(setup.realPace);
  // Asserted, not merely expected, because the lines below index into the list.
  ASSERT_EQ(setup.faults.size(), 2U);
  EXPECT_EQ(setup.faults[0].kind, sim::FaultKind::Unplug);
  EXPECT_EQ(setup.faults[0].atExchange, std::optional<std::size_t>(12));
  EXPECT_EQ(setup.faults[1].kind, sim::FaultKind::LosesWrite);
  EXPECT_FALSE(setup.faults[1].atExchange.has_value());
}

struct BadSimSetup {
  const char* given;
  const char* reason;
};

class BadSimSetups : public testing::TestWithParam<BadSimSetup> {};

// The whole text is compared: the given word, a colon, then the reason. That is why "sim:" yields
// a double colon.
TEST_P(BadSimSetups, AreRefusedWithTheReason) {
  const auto parsed = cli::parseSimSetup(GetParam().given);
  ASSERT_TRUE(std::holds_alternative<QString>(parsed));
  EXPECT_EQ(std::get<QString>(parsed), GetParam().reason);
}

// The option rows cover a number that is no number, an unknown fault with a good number, an
// unknown pace and a second "@". Each message quotes the entire option, not just its bad part.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSimSetups,
    testing::Values(
        BadSimSetup{"sim:", "sim:: no FILE"},
        BadSimSetup{"usb:x", "Unknown programmer: usb:x (only sim:FILE)"},
        BadSimSetup{"sim:a.bin,unplug@x", "sim:a.bin,unplug@x: unknown option unplug@x"},
        BadSimSetup{"sim:a.bin,melt@3", "sim:a.bin,melt@3: unknown option melt@3"},
        BadSimSetup{"sim:a.bin,pace=slow", "sim:a.bin,pace=slow: unknown option pace=slow"},
        BadSimSetup{"sim:a.bin,unplug@1@2", "sim:a.bin,unplug@1@2: unknown option unplug@1@2"}));

// --programmer is parsed once, on the command line; the run takes the parsed choice.
struct ProgrammerLine {
  // Also the test's name, so letters and digits only.
  const char* name;
  QStringList given;
  QStringList simPaths;
  QString replayFile;
  QString badSim;   // the first sim: that is no setup
  QString refusal;  // the whole line refused
};

class ProgrammerChoices : public testing::TestWithParam<ProgrammerLine> {};

// A refused line has no choice to look into, so the other fields of such a row are not compared.
// Otherwise the sims must come in the order given.
TEST_P(ProgrammerChoices, CarryWhatTheLineNamed) {
  const ProgrammerLine& row = GetParam();
  const auto parsed = cli::parseProgrammerChoice(row.given);
  if (!row.refusal.isEmpty()) {
    ASSERT_TRUE(std::holds_alternative<QString>(parsed));
    EXPECT_EQ(std::get<QString>(parsed), row.refusal);
    return;
  }
  ASSERT_TRUE(std::holds_alternative<cli::ProgrammerChoice>(parsed));
  const auto& choice = std::get<cli::ProgrammerChoice>(parsed);
  QStringList paths;
  for (const cli::SimSetup& sim : choice.sims) paths << sim.path;
  EXPECT_EQ(paths, row.simPaths);
  EXPECT_EQ(choice.replayFile, row.replayFile);
  // A missing bad setup and an empty expected text count as equal here.
  EXPECT_EQ(choice.badSim.value_or(QString()), row.badSim);
  // Real machines are meant only when the line names no programmer at all.
  EXPECT_EQ(choice.machines(), row.given.isEmpty());
}

// A faulty sim: setup does not refuse the line: in FirstBadSimKept the good a.bin is still listed
// and only the first of two complaints is kept. An unknown kind of programmer, or a replay beside
// another one, refuses the whole line.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgrammerChoices,
    testing::Values(
        ProgrammerLine{"None", {}, {}, {}, {}, {}},
        ProgrammerLine{
            "SimsInOrder", {"sim:b.bin,pace=real", "sim:a.bin"}, {"b.bin", "a.bin"}, {}, {}, {}},
        ProgrammerLine{"Replay", {"replay:run.capture"}, {}, "run.capture", {}, {}},
        ProgrammerLine{"FirstBadSimKept",
                       {"sim:a.bin", "sim:", "sim:b.bin,melt@3"},
                       {"a.bin"},
                       {},
                       "sim:: no FILE",
                       {}},
        ProgrammerLine{"Unknown",
                       {"sim:a.bin", "usb:x"},
                       {},
                       {},
                       {},
                       "Unknown programmer: usb:x (sim:FILE or replay:FILE)"},
        ProgrammerLine{"ReplayWithOthers",
                       {"replay:run.capture", "sim:a.bin"},
                       {},
                       {},
                       {},
                       "replay:FILE stands alone: one capture holds every programmer of its run."}),
    [](const auto& info) { return std::string(info.param.name); });

// The first word is the program's own name. Usage errors here are a missing chip, a write without
// its file, and a command that does not exist.
TEST(CommandLine, DeviceCommandsNeedAChipAndListDoesNot) {
  EXPECT_EQ(cli::parseCommandLine({"pelnovo-cli", "blank"}).code, cli::ExitCode::usage);
  EXPECT_TRUE(cli::parseCommandLine({"pelnovo-cli", "list"}).options.has_value());
  EXPECT_EQ(cli::parseCommandLine({"pelnovo-cli", "-c", "24C02", "write"}).code,
            cli::ExitCode::usage);
  EXPECT_EQ(cli::parseCommandLine({"pelnovo-cli", "-c", "24C02", "format"}).code,
            cli::ExitCode::usage);
}

}  // namespace
