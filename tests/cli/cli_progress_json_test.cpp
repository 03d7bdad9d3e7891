// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// --progress=json for programs that wrap this one: standard error carries one JSON object a
// line, and within each phase of each programmer `done` rises to `total`.

#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "cli_process.h"

namespace {

// One command line and the number of simulated programmers to run it on. The test puts its own
// options and the --programmer list before these arguments, then follows the JSON lines on
// standard error, keeping the last report of each programmer to judge the next one by.
struct ProgressRow {
  const char* name;
  QStringList arguments;
  int programmers;
};

class ProgressJson : public CliProcess, public testing::WithParamInterface<ProgressRow> {};

TEST_P(ProgressJson, EveryLineParsesAndEachPhaseEnds) {
  const ProgressRow& row = GetParam();
  // Each line of standard error has to parse as JSON below, so -q goes along to keep other
  // messages out.
  QStringList arguments{"-c", "24C16", "-q", "--progress=json"};
  for (int i = 0; i < row.programmers; ++i) {
    // Chip 0 gets seed 20, the same as image.bin, which is why the Verify row can end with exit
    // code 0. The other chips of a gang differ from the image.
    writeFile(QStringLiteral("chip%1.bin").arg(i), randomImage(2048, 20 + i));
    arguments << "--programmer" << QStringLiteral("sim:chip%1.bin").arg(i);
  }
  if (row.programmers > 1) arguments << "--all";
  writeFile("image.bin", randomImage(2048, 20));
  const Run result = run(arguments + row.arguments);
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

  struct Phase {
    QString name;
    qint64 done = 0;
    qint64 total = 0;
  };
  // The lines of a gang may interleave, so progress is compared only with the same programmer's
  // last line.
  std::map<QString, Phase> current;  // by programmer
  std::map<QString, int> phases;
  const QStringList lines = result.err.split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  for (const QString& line : lines) {
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(line.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    const QString programmer = object["programmer"].toString();
    EXPECT_TRUE(programmer.startsWith("sim:chip")) << line.toStdString();
    // A missing or non-integer field becomes -1, which the two checks below then reject.
    const Phase next{object["phase"].toString(), object["done"].toInteger(-1),
                     object["total"].toInteger(-1)};
    EXPECT_GE(next.done, 0);
    EXPECT_LE(next.done, next.total) << line.toStdString();
    auto known = current.find(programmer);
    // A new phase shows by a new name or by done falling back. The second sign is needed when two
    // phases in a row share a name: after read 2048 of 2048, a line with read 0 of 2048 begins
    // another.
    const bool begins =
        known == current.end() || next.name != known->second.name || next.done < known->second.done;
    if (begins) {
      if (known != current.end()) {
        EXPECT_EQ(known->second.done, known->second.total) << "a phase left unfinished";
      }
      EXPECT_EQ(next.done, 0) << line.toStdString();
      ++phases[programmer];
    }
    current[programmer] = next;
  }
  // Each programmer must have reported at least once, and under one name throughout; a second name
  // would add an entry.
  EXPECT_EQ(static_cast<int>(current.size()), row.programmers);
  for (const auto& [programmer, phase] : current) {
    // The loop checks that a phase is complete only when the next one begins, so each programmer's
    // last phase is checked here.
    EXPECT_EQ(phase.done, phase.total) << programmer.toStdString();
    EXPECT_TRUE(
        QStringList({"read", "write", "verify", "blank check", "checksum"}).contains(phase.name))
        << phase.name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressJson,
    testing::Values(ProgressRow{"Read", {"read", "out.bin"}, 1},
                    ProgressRow{"ReadInPasses", {"--passes", "2", "read", "out.bin"}, 1},
                    ProgressRow{"Write", {"write", "image.bin"}, 1},
                    ProgressRow{"Verify", {"verify", "image.bin"}, 1},
                    ProgressRow{"Erase", {"erase"}, 1},
                    ProgressRow{"Program", {"--repeat", "2", "--erase", "program", "image.bin"}, 1},
                    ProgressRow{"GangWrite", {"write", "image.bin"}, 3},
                    ProgressRow{"GangProgram", {"--repeat", "2", "program", "image.bin"}, 4}),
    [](const testing::TestParamInfo<ProgressRow>& info) { return info.param.name; });

TEST_F(CliProcess, ProgressTakesOnlyJson) {
  // A form other than json is refused as a usage error, and the message repeats the value given.
  const Run result =
      run({"-c", "24C02", "--programmer", "sim:chip.bin", "--progress=bar", "read", "out.bin"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.err.contains("--progress takes json: bar")) << result.err.toStdString();
}

}  // namespace
