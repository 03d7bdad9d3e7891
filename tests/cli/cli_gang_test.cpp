// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli_process.h"

// Several programmers at once: each runs in its own thread, the closing table names every
// one's result and the exit code is the worst of them.
namespace {

// Runs the command line tool with several simulated programmers and checks what reaches the user
// and what reaches the chip files. One test gives all of them the same image while one fails
// midway; the other offers two and names one. Each goes from an image file through one run to
// three kinds of evidence: exit code, printed text, and the .bin files that hold the chips
// afterwards.
TEST_F(CliProcess, GangOfThreeWithOneFaultyProgrammer) {
  const QByteArray image = randomImage(8192, 11);
  writeFile("image.bin", image);
  const Run result =
      run({"-c", "24C64", "--all", "--programmer", "sim:a.bin", "--programmer",
           "sim:b.bin,bad-markers@300", "--programmer", "sim:c.bin", "write", "image.bin"});

  EXPECT_EQ(result.exitCode, 5);
  const QStringList lines = result.out.split('\n');
  // Callers pass the name with two trailing spaces, so a padded table row matches and the
  // "sim:a.bin: wrote" line does not. No match gives an empty string.
  const auto row = [&](const char* name) {
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const QString& line) { return line.startsWith(name); });
    return found == lines.end() ? QString() : found->simplified();
  };
  EXPECT_TRUE(lines.contains(QStringLiteral("programmer  result"))) << result.out.toStdString();
  EXPECT_EQ(row("sim:a.bin  "), "sim:a.bin ok");
  // 0x0580 is 1408, or 44 pages of 32 bytes, which agrees with the 44 pages counted as written
  // below.
  EXPECT_TRUE(row("sim:b.bin  ").startsWith("sim:b.bin device error: page write at 0x0580"));
  EXPECT_EQ(row("sim:c.bin  "), "sim:c.bin ok");
  EXPECT_TRUE(result.out.contains("sim:a.bin: wrote 256 pages, verified 256"));
  EXPECT_TRUE(result.err.contains("sim:b.bin: read 8192 bytes, wrote 44 pages"));
  EXPECT_EQ(readFile("a.bin"), image);
  EXPECT_EQ(readFile("c.bin"), image);
  EXPECT_NE(readFile("b.bin"), image);
}

TEST_F(CliProcess, DeviceNamesOneOfSeveralBySerialNumber) {
  writeFile("image.bin", randomImage(256, 12));
  const Run result = run({"-c", "24C02", "--programmer", "sim:a.bin", "--programmer", "sim:b.bin",
                          "--device", "sim:b.bin", "write", "image.bin"});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(readFile("b.bin"), readFile("image.bin"));
  EXPECT_FALSE(QFile::exists(path("a.bin"))) << "the programmer not named keeps no chip file";
}

}  // namespace
