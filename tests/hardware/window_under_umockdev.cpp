// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <numeric>
#include <random>

#include "capture_check.h"

// The window program itself on the emulated programmer, under umockdev-run:
//   window_under_umockdev DEVICE IOCTL CLI PELNOVO
// A read of a 24С256 (the chip the window starts with) is first captured from pelnovo-cli on
// the virtual programmer; its exchanges become the hidraw node's script, and `pelnovo --read`
// must say "Подключено" and then show the chip's checksum, the sum of the bytes it read. The
// status bar is heard through its log (pelnovo.status).
namespace {

constexpr int chipBytes = 32768;

int fail(const QString& why) {
  std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
  return 1;
}

// Bytes of no pattern: a block left unread, or read twice, changes the sum.
QByteArray chipPattern() {
  std::mt19937 generator(256);
  std::uniform_int_distribution<int> byte(0, 255);
  QByteArray bytes(chipBytes, '\0');
  for (char& b : bytes) b = static_cast<char>(byte(generator));
  return bytes;
}

QString checksumText(const QByteArray& bytes) {
  const unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 0U, [](unsigned s, char b) {
    return s + static_cast<std::uint8_t>(b);
  });
  return QString::fromUtf8("КС: ") + QString::number(sum, 16).toUpper().rightJustified(6, '0');
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QStringList arguments;
  for (const QString& argument : QCoreApplication::arguments().mid(1))
    arguments << QFileInfo(argument).absoluteFilePath();  // the programs run in another folder
  if (arguments.size() != 4) return fail("usage: window_under_umockdev DEVICE IOCTL CLI PELNOVO");
  QTemporaryDir dir;
  QFile chip(dir.filePath("chip.bin"));
  if (!chip.open(QIODevice::WriteOnly) || chip.write(chipPattern()) != chipBytes)
    return fail("cannot write the chip");
  chip.close();

  QProcess cli;
  cli.setWorkingDirectory(dir.path());
  cli.start(arguments[2], {"-c", "24C256", "--programmer", "sim:chip.bin", "--trace=read.capture",
                           "read", "out.bin"});
  if (!cli.waitForFinished(60'000) || cli.exitCode() != 0)
    return fail("the capture was not made: " + QString::fromLocal8Bit(cli.readAllStandardError()));
  QFile captureFile(dir.filePath("read.capture"));
  if (!captureFile.open(QIODevice::ReadOnly)) return fail("no capture");
  auto capture = cli::parseCapture(captureFile.readAll());
  if (const auto* error = std::get_if<QString>(&capture)) return fail(*error);
  QFile script(dir.filePath("hidraw0.script"));
  if (!script.open(QIODevice::WriteOnly) ||
      script.write(capturecheck::umockdevScript(std::get<cli::Capture>(capture))) < 0)
    return fail("cannot write the script");
  script.close();

  QProcess window;
  capturecheck::runIn(
      window, dir.path(),
      {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_LOGGING_RULES", "pelnovo.status.info=true"}});
  // A group of its own, so that the window under umockdev-run ends with it.
  window.setChildProcessModifier([] { ::setpgid(0, 0); });
  window.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  const QStringList command =
      capturecheck::umockdevRun(arguments[0], arguments[1], script.fileName()) +
      QStringList{arguments[3], "--read"};
  window.start(command.front(), command.mid(1));
  if (!window.waitForStarted()) return fail("umockdev-run did not start");
  const QStringList awaited{QString::fromUtf8("panel 3 Подключено"),
                            "panel 2 " + checksumText(chipPattern())};
  QString heard;
  qsizetype next = 0;
  const QDeadlineTimer deadline(60'000);
  while (next < awaited.size() && !deadline.hasExpired() && window.state() == QProcess::Running) {
    window.waitForReadyRead(100);
    heard += QString::fromUtf8(window.readAllStandardError());
    while (next < awaited.size() && heard.contains(awaited[next])) ++next;
  }
  if (window.state() == QProcess::Running) {
    ::kill(-static_cast<pid_t>(window.processId()), SIGTERM);
    window.waitForFinished(10'000);
  }
  if (next == awaited.size()) return 0;
  return fail("the window never said \"" + awaited[next] + "\"; it said:\n" + heard);
}
