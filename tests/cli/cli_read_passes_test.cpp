// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// read --passes against a virtual programmer that flips a data byte in a read answer now and
// then, at exchanges its seed picks: the file holds the chip, and every byte a wrong answer
// bent is named.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_process.h"

namespace {

struct PassesRow {
  const char* name;
  const char* programmer;
  const char* passes;
  int exitCode;
  bool changes;  // some read answer was bent
};

class ReadPasses : public CliProcess, public testing::WithParamInterface<PassesRow> {};

TEST_P(ReadPasses, FileHoldsTheChipAndChangesAreNamed) {
  const PassesRow& row = GetParam();
  const QByteArray chip = randomImage(2048, 77);
  writeFile("chip.bin", chip);
  const QStringList arguments{"-c",           "24C16",    "--programmer",
                              row.programmer, "--passes", row.passes};
  const Run json = run(arguments + QStringList{"--json", "read", "json.bin"});
  EXPECT_EQ(json.exitCode, row.exitCode) << json.err.toStdString();
  const QJsonObject programmer =
      QJsonDocument::fromJson(json.rawOut).object()["programmers"].toArray()[0].toObject();
  const QJsonArray changed = programmer["changedAddresses"].toArray();
  EXPECT_TRUE(programmer.contains("changedAddresses"));
  EXPECT_EQ(!changed.isEmpty(), row.changes);
  for (const auto address : changed) {
    EXPECT_GE(address.toInteger(), 0);
    EXPECT_LT(address.toInteger(), chip.size());
  }

  const Run plain = run(arguments + QStringList{"read", "out.bin"});
  EXPECT_EQ(plain.exitCode, row.exitCode);
  if (row.exitCode == 0) {
    EXPECT_EQ(readFile("out.bin"), chip);
    EXPECT_EQ(readFile("json.bin"), chip);
  } else {
    EXPECT_TRUE(plain.err.contains("reads in a row agreed within")) << plain.err.toStdString();
    EXPECT_TRUE(plain.err.contains("unstable: 0x")) << plain.err.toStdString();
    EXPECT_TRUE(readFile("out.bin").isEmpty()) << "no file from a read that did not settle";
  }
  if (!row.changes) {
    EXPECT_TRUE(plain.err.contains("no byte changed between reads")) << plain.err.toStdString();
    return;
  }
  const QString first = QStringLiteral("0x%1").arg(changed[0].toInteger(), 4, 16, QChar('0'));
  EXPECT_TRUE(plain.err.contains("changed between reads: " + first.toUpper().replace("0X", "0x")))
      << plain.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadPasses,
    testing::Values(PassesRow{"Steady", "sim:chip.bin", "2", 0, false},
                    PassesRow{"SteadyManyPasses", "sim:chip.bin", "5", 0, false},
                    PassesRow{"NowAndThen", "sim:chip.bin,garble=11:16", "2", 0, true},
                    PassesRow{"ThreePasses", "sim:chip.bin,garble=12:8", "3", 0, true},
                    PassesRow{"OftenHexNumber", "sim:chip.bin,garble=13:4", "0x2", 0, true},
                    PassesRow{"EveryAnswerBent", "sim:chip.bin,garble=14:1", "2", 5, true}),
    [](const testing::TestParamInfo<PassesRow>& info) { return info.param.name; });

TEST_F(CliProcess, PassesAreForReadAndAtLeastTwo) {
  writeFile("chip.bin", blank(256));
  for (const QStringList& arguments : {QStringList{"--passes", "1", "read", "out.bin"},
                                       QStringList{"--passes", "101", "read", "out.bin"},
                                       QStringList{"--passes", "3", "verify", "chip.bin"}}) {
    const Run result = run(QStringList{"-c", "24C02", "--programmer", "sim:chip.bin"} + arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(result.err.contains("--passes")) << result.err.toStdString();
  }
}

}  // namespace
