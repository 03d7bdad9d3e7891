// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/capture_format.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstring>
#include <map>

#include "link/programmer_identity.h"

namespace cli {

namespace {

// Converts a captured command-line run to and from text. After a magic and version line, hash
// lines describe the run and plain lines carry requests and answers. parseCapture passes the hash
// lines to readHeaderLine and pairs each answer with its programmer's open request; the first bad
// line ends it with a message. captureHeader, serialLine and exchangeLine write what it reads, so
// both sides have to change together. Programmers are numbered by their place in the list, so
// their lines must come before the serial and exchange lines that use them.
QString lineError(int number, const QString& what) {
  return QCoreApplication::translate("pelnovo-cli", "capture line %1: %2").arg(number).arg(what);
}

// The keys are the ones programmerFromJson demands; it refuses an object that lacks one of them.
QJsonObject programmerJson(const hidlink::HidDeviceInfo& info) {
  return {{"path", QString::fromStdString(info.path)},
          {"vendorId", info.vendorId},
          {"productId", info.productId},
          {"usagePage", info.usagePage},
          {"usage", info.usage},
          {"serial", QString::fromStdString(info.serialNumber)},
          {"manufacturer", QString::fromStdString(info.manufacturer)},
          {"product", QString::fromStdString(info.product)}};
}

// Every field present with its type, and IDs a programmer has: a damaged line makes a bad
// capture, never a programmer that is not found.
std::optional<hidlink::HidDeviceInfo> programmerFromJson(const QByteArray& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text);
  if (!document.isObject()) return std::nullopt;
  const QJsonObject json = document.object();
  bool whole = true;
  const auto id = [&](const char* key) {
    const double value = json[key].toDouble(-1);
    // The range test comes before the cast to int, so a huge value is not converted. 1.5 fails
    // because its integer part is 1.
    whole = whole && json[key].isDouble() && value >= 0 && value <= 0xFFFF &&
            value == static_cast<double>(static_cast<int>(value));
    return static_cast<std::uint16_t>(json[key].toInt());
  };
  const auto text8 = [&](const char* key) {
    whole = whole && json[key].isString();
    return json[key].toString().toStdString();
  };
  // Items in braces are evaluated from left to right, so whole has taken in every field before it
  // is tested below. Their order has to follow the struct's fields.
  hidlink::HidDeviceInfo info{text8("path"),         id("vendorId"),  id("productId"),
                              id("usagePage"),       id("usage"),     text8("serial"),
                              text8("manufacturer"), text8("product")};
  if (!whole || info.path.empty() || !hidlink::hasProgrammerIdentity(info)) return std::nullopt;
  return info;
}

// "N NUMBER": programmer N, already listed, stamped NUMBER.
bool readSerialLine(const QByteArray& value, Capture& capture) {
  // value(i) gives an empty word where one is missing, which then fails to parse. A doubled space
  // between the numbers makes three words and is refused.
  const QList<QByteArray> words = value.split(' ');
  bool programmerOk = false;
  bool numberOk = false;
  const int programmer = words.value(0).toInt(&programmerOk);
  const std::uint64_t number = words.value(1).toULongLong(&numberOk);
  if (words.size() != 2 || !programmerOk || !numberOk || programmer < 0 ||
      static_cast<std::size_t>(programmer) >= capture.programmers.size())
    return false;
  capture.serials[programmer].push_back(number);
  return true;
}

std::optional<chip::ProgrammerReport> reportFromHex(const QList<QByteArray>& words) {
  if (words.size() != static_cast<qsizetype>(chip::reportBytes)) return std::nullopt;
  chip::ProgrammerReport report{};
  for (std::size_t i = 0; i < report.size(); ++i) {
    bool ok = false;
    const uint value = words[static_cast<qsizetype>(i)].toUInt(&ok, 16);
    // The length test demands two characters: 5 parses as a number but has to be written 05.
    if (!ok || value > 0xFF || words[static_cast<qsizetype>(i)].size() != 2) return std::nullopt;
    report[i] = static_cast<std::uint8_t>(value);
  }
  return report;
}

// One "# name: value" header line into the capture; false for a value that does not parse.
bool readHeaderLine(const QByteArray& name, const QByteArray& value, Capture& capture) {
  if (name == "program") {
    capture.program = QString::fromUtf8(value);
  } else if (name == "arguments") {
    const QJsonDocument document = QJsonDocument::fromJson(value);
    if (!document.isArray()) return false;
    for (const auto& argument : document.array()) capture.arguments << argument.toString();
  } else if (name == "programmer") {
    const auto info = programmerFromJson(value);
    // Two programmers at one path could not each answer with their own exchanges.
    if (!info || std::ranges::find(capture.programmers, info->path,
                                   &hidlink::HidDeviceInfo::path) != capture.programmers.end())
      return false;
    capture.programmers.push_back(*info);
  } else if (name == "file") {
    capture.file = QString::fromUtf8(value);
  } else if (name == "input") {
    // Strict decoding turns damaged input into an error instead of skipping the characters that do
    // not belong.
    auto decoded = QByteArray::fromBase64Encoding(value, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return false;
    capture.input = *decoded;
  } else if (name == "exit") {
    bool ok = false;
    capture.exitCode = value.toInt(&ok);
    return ok;
  } else if (name == "output") {
    capture.output << QString::fromUtf8(value);
  } else if (name == "read") {
    capture.readSha256 = QString::fromLatin1(value);
  } else if (name == "serial") {
    return readSerialLine(value, capture);
  }
  return true;  // other names are remarks
}

}  // namespace

std::variant<Capture, QString> parseCapture(const QByteArray& text) {
  const QList<QByteArray> lines = text.split('\n');
  const QByteArray first = lines.value(0).trimmed();
  // Both sides are trimmed, so the match does not depend on white space at the end of the line or
  // of the magic.
  if (!first.startsWith(QByteArray(captureMagic).trimmed()))
    return QCoreApplication::translate("pelnovo-cli", "not a pelnovo-cli capture");
  bool versionOk = false;
  const int version = first.mid(qsizetype(std::strlen(captureMagic))).toInt(&versionOk);
  if (!versionOk || version != captureVersion)
    return QCoreApplication::translate("pelnovo-cli",
                                       "capture format %1; this program reads format %2")
        .arg(QString::fromLatin1(first.mid(qsizetype(std::strlen(captureMagic)))))
        .arg(captureVersion);
  Capture capture;
  std::map<int, std::size_t> pending;  // per programmer, its request awaiting its answer
  for (qsizetype index = 1; index < lines.size(); ++index) {
    const int number = static_cast<int>(index) + 1;
    QByteArray line = lines[index];
    if (line.endsWith('\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    if (line.startsWith('#')) {
      const qsizetype colon = line.indexOf(':');
      if (colon < 0) continue;
      const QByteArray name = line.mid(1, colon - 1).trimmed();
      // One space follows the colon; an output line keeps its own leading spaces.
      QByteArray value = line.mid(colon + 1);
      if (value.startsWith(' ')) value.remove(0, 1);
      if (!readHeaderLine(name, name == "output" ? value : value.trimmed(), capture))
        return lineError(
            number,
            QCoreApplication::translate("pelnovo-cli", "bad %1").arg(QString::fromLatin1(name)));
      continue;
    }
    // simplified() folds runs of white space, so column spacing does not matter. Word 0, the time,
    // is not checked.
    const QList<QByteArray> words = line.simplified().split(' ');
    bool ok = false;
    const int programmer = words.value(1).toInt(&ok);
    // Time, programmer, direction and at least one byte or the word none make four words.
    if (words.size() < 4 || !ok || programmer < 0 ||
        static_cast<std::size_t>(programmer) >= capture.programmers.size())
      return lineError(number, QCoreApplication::translate("pelnovo-cli", "not an exchange"));
    const QList<QByteArray> bytes = words.mid(3);
    if (words[2] == ">") {
      const auto request = reportFromHex(bytes);
      if (!request)
        return lineError(number, QCoreApplication::translate("pelnovo-cli", "bad report"));
      // An index stays valid when later push_backs move the exchanges. A second request before the
      // answer takes over this entry and leaves the first request without an answer.
      pending[programmer] = capture.exchanges.size();
      capture.exchanges.push_back({programmer, *request, std::nullopt});
    } else if (words[2] == "<" && pending.contains(programmer)) {
      // Matching by programmer lets exchanges overlap: requests from 0 and 1 followed by answers
      // from 1 and 0 each find their own.
      CapturedExchange& exchange = capture.exchanges[pending[programmer]];
      pending.erase(programmer);
      // The request is closed and its answer stays empty, just as when the capture ends before an
      // answer line.
      if (bytes.size() == 1 && bytes[0] == "none") continue;
      exchange.answer = reportFromHex(bytes);
      if (!exchange.answer)
        return lineError(number, QCoreApplication::translate("pelnovo-cli", "bad report"));
    } else {
      return lineError(number, QCoreApplication::translate("pelnovo-cli", "not an exchange"));
    }
  }
  return capture;
}

QByteArray captureHeader(const Capture& capture) {
  QByteArray text = captureMagic + QByteArray::number(captureVersion) + '\n';
  // Some of these lines contain a colon and so reach readHeaderLine, with names such as reports
  // that match no field. A rewording must not leave a real field name, such as output, alone
  // before the first colon of a line.
  text +=
      "# Each exchange is a request line and an answer line: seconds since the run began, the\n"
      "# programmer's number (from 0, in the order listed below), > for the request sent or <\n"
      "# for the answer read, then the 65 bytes of the report in hex, byte 0 the report ID\n"
      "# (\"none\": no answer came). Besides the programmers' IDs and serial numbers it holds\n"
      "# only the command line, the image file given to it, what the run printed, and these\n"
      "# reports: the chip's bytes.\n";
  text += "# program: " + capture.program.toUtf8() + '\n';
  // JSON escapes line breaks inside strings, so an argument that contains one still fits on this
  // single line.
  text +=
      "# arguments: " +
      QJsonDocument(QJsonArray::fromStringList(capture.arguments)).toJson(QJsonDocument::Compact) +
      '\n';
  for (const auto& info : capture.programmers)
    text += "# programmer: " + QJsonDocument(programmerJson(info)).toJson(QJsonDocument::Compact) +
            '\n';
  if (!capture.file.isEmpty()) text += "# file: " + capture.file.toUtf8() + '\n';
  // Base64 keeps binary data on one line. The test is for presence, so an empty input is written
  // too and comes back as empty, not missing.
  if (capture.input) text += "# input: " + capture.input->toBase64() + '\n';
  // Also a test for presence: exit code 0 is written like the others.
  if (capture.exitCode) text += "# exit: " + QByteArray::number(*capture.exitCode) + '\n';
  for (const QString& line : capture.output) text += "# output: " + line.toUtf8() + '\n';
  if (!capture.readSha256.isEmpty()) text += "# read: " + capture.readSha256.toLatin1() + '\n';
  // These follow the programmer lines because readSerialLine refuses a number that is not yet
  // listed.
  for (const auto& [programmer, numbers] : capture.serials)
    for (const std::uint64_t number : numbers) text += serialLine(programmer, number);
  return text;
}

QByteArray serialLine(int programmer, std::uint64_t number) {
  return "# serial: " + QByteArray::number(programmer) + ' ' + QByteArray::number(number) + '\n';
}

QByteArray exchangeLine(double seconds, int programmer, char direction,
                        const chip::ProgrammerReport& report, bool answered) {
  // Fixed notation with six decimals: 1.5 seconds is written as 1.500000.
  QByteArray line = QByteArray::number(seconds, 'f', 6) + ' ' + QByteArray::number(programmer) +
                    ' ' + direction + ' ';
  // The report's bytes are ignored here, and parseCapture takes the word none as no answer.
  if (!answered) return line + "none\n";
  const QByteArray raw(reinterpret_cast<const char*>(report.data()),
                       static_cast<qsizetype>(report.size()));
  // The spaces between the bytes give the two-digit words that reportFromHex expects, one for each
  // byte of the report.
  return line + raw.toHex(' ').toUpper() + '\n';
}

}  // namespace cli
