// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture_check.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace capturecheck {

namespace {

// umockdev's script data: bytes below 0x20 as ^ and the byte plus 0x40, ^ itself as ^`.
QByteArray scriptData(std::span<const std::uint8_t> bytes) {
  QByteArray text;
  for (const std::uint8_t byte : bytes) {
    if (byte < 0x20) {
      text += '^';
      // 0x0A becomes ^J, so a newline byte inside a report cannot end its script line early.
      text += static_cast<char>(byte + 0x40);
    } else if (byte == '^') {
      text += "^`";
    } else {
      // Bytes from 0x80 up go in raw, so the script need not be valid UTF-8 and has to stay a
      // QByteArray.
      text += static_cast<char>(byte);
    }
  }
  return text;
}

// A Windows console program ends its lines with CR LF.
QStringList lines(const QString& output) {
  QStringList split =
      withoutTimes(output).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n');
  // Text ending in a newline splits into one extra empty piece. Dropping it lets the program's
  // output match recorded lines joined without a final newline; further blank lines at the end
  // still count.
  if (!split.isEmpty() && split.back().isEmpty()) split.removeLast();
  return split;
}

}  // namespace

QString withoutTimes(const QString& output) {
  static const QRegularExpression seconds(QStringLiteral(R"("seconds": [-+0-9.eE]+)"));
  // replace() edits in place, hence the copy of the const argument.
  return QString(output).replace(seconds, QStringLiteral(R"("seconds": …)"));
}

void runIn(QProcess& process, const QString& folder,
           const QList<QPair<QString, QString>>& variables) {
  process.setWorkingDirectory(folder);
  // setProcessEnvironment replaces what the child would inherit, so the system's variables are the
  // base; without them PATH would be lost. A name already there takes the new value.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : variables) environment.insert(name, value);
  process.setProcessEnvironment(environment);
}

QStringList umockdevRun(const QString& device, const QString& ioctl, const QString& script) {
  // The closing -- ends the launcher's own options, so the program and its arguments can be
  // appended directly.
  return {"umockdev-run",           "-d", device, "-i", "/dev/hidraw0=" + ioctl, "-s",
          "/dev/hidraw0=" + script, "--"};
}

QString replayDiffers(const cli::Capture& capture, const Launch& launch) {
  // Declared before the process, so it is destroyed after it: a command still running is killed
  // before its folder is removed.
  QTemporaryDir dir;
  if (!capture.exitCode) return QStringLiteral("the capture has no exit code: the run never ended");
  QProcess process;
  // The file object ends with this block, which flushes and closes the image before the command
  // starts.
  if (capture.input) {
    QFile input(dir.filePath(capture.file));
    if (!input.open(QIODevice::WriteOnly) || input.write(*capture.input) != capture.input->size())
      return QStringLiteral("cannot write ") + input.fileName();
  }
  // Output is compared as text, so the language is pinned for every run.
  runIn(process, dir.path(), {{"LC_ALL", "C"}, {"LANGUAGE", ""}});
  const QStringList command = QStringList{launch.cli} + launch.programmer + capture.arguments;
  if (launch.launcher.isEmpty())
    process.start(command.front(), command.mid(1));
  else
    process.start(launch.launcher.front(), launch.launcher.mid(1) + command);
  // False when the program could not start as well as when it still runs after 60 seconds.
  if (!process.waitForFinished(60'000)) return QStringLiteral("did not end: ") + command.join(' ');
  const QByteArray out = process.readAllStandardOutput();
  const QString err = QString::fromUtf8(process.readAllStandardError());
  QStringList differences;
  if (process.exitCode() != *capture.exitCode)
    differences
        << QStringLiteral("exit %1, recorded %2").arg(process.exitCode()).arg(*capture.exitCode);
  // A read to standard output leaves only the image there.
  const bool imageOnOut = capture.file == QLatin1String("-") && !capture.readSha256.isEmpty();
  if (!imageOnOut && lines(QString::fromUtf8(out)) != lines(capture.output.join('\n')))
    differences << QStringLiteral("output:\n%1\nrecorded:\n%2")
                       .arg(QString::fromUtf8(out), capture.output.join('\n'));
  if (!capture.readSha256.isEmpty()) {
    // A file that cannot be opened counts as zero bytes, so a read that saved nothing is reported
    // as a digest mismatch.
    QFile saved(dir.filePath(capture.file));
    const QByteArray bytes =
        imageOnOut ? out : (saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray());
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // toHex() gives lowercase digits and the comparison is case-sensitive, so the recorded digest
    // must be lowercase too.
    if (digest != capture.readSha256)
      differences << QStringLiteral("the read saved %1 bytes of another image").arg(bytes.size());
  }
  if (differences.isEmpty()) return {};
  // Standard error is not compared; it is added to help explain a difference.
  return command.join(' ') + '\n' + differences.join('\n') + QStringLiteral("\nstandard error:\n") +
         err;
}

QByteArray umockdevScript(const cli::Capture& capture) {
  QByteArray script = "# from a pelnovo-cli capture\n";
  for (const auto& exchange : capture.exchanges) {
    if (exchange.programmer != 0) continue;
    // The 0 is the delay in milliseconds, so the replay does not wait between exchanges.
    script += "w 0 " + scriptData(exchange.request) + '\n';
    if (exchange.answer)
      script += "r 0 " + scriptData(std::span(*exchange.answer).subspan(1)) + '\n';
  }
  return script;
}

}  // namespace capturecheck
