// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "capture_check.h"

// Replays one capture and says whether the run gives what it recorded.
//   capture_check CLI CAPTURE
//       through --programmer replay:CAPTURE
//   capture_check --umockdev DEVICE IOCTL CLI CAPTURE
//       through the real hidapi under umockdev-run, the capture's exchanges as the hidraw
//       node's script
int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QStringList arguments = QCoreApplication::arguments().mid(1);
  const bool umockdev = !arguments.isEmpty() && arguments.front() == QLatin1String("--umockdev");
  if (umockdev) arguments.removeFirst();
  // Absolute: the command runs in a folder of its own. Not resolved through links: umockdev's
  // preload mishandles realpath().
  for (QString& argument : arguments) argument = QFileInfo(argument).absoluteFilePath();
  if (arguments.size() != (umockdev ? 4 : 2)) {
    std::fputs("usage: capture_check [--umockdev DEVICE IOCTL] CLI CAPTURE\n", stderr);
    return 2;
  }
  const QString capturePath = arguments.back();
  QFile file(capturePath);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(capturePath));
    return 2;
  }
  auto parsed = cli::parseCapture(file.readAll());
  if (const auto* error = std::get_if<QString>(&parsed)) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(capturePath), qPrintable(*error));
    return 1;
  }
  const cli::Capture& capture = std::get<cli::Capture>(parsed);
  capturecheck::Launch launch{arguments[arguments.size() - 2], {}, {}};
  QTemporaryDir scripts;
  if (umockdev) {
    const QString script = scripts.filePath("hidraw0.script");
    QFile out(script);
    if (!out.open(QIODevice::WriteOnly) || out.write(capturecheck::umockdevScript(capture)) < 0)
      return 2;
    out.close();
    launch.launcher = {
        "umockdev-run",           "-d", arguments[0], "-i", "/dev/hidraw0=" + arguments[1], "-s",
        "/dev/hidraw0=" + script, "--"};
  } else {
    launch.programmer = {"--programmer", "replay:" + capturePath};
  }
  const QString differs = capturecheck::replayDiffers(capture, launch);
  if (differs.isEmpty()) return 0;
  std::fprintf(stderr, "%s\n", qPrintable(differs));
  return 1;
}
