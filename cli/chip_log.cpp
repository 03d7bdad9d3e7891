// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chip_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>

#include "files/native_name.h"

namespace cli {

namespace {

// Converts to UTC first, so 14:30 at two hours ahead is logged as 12:30 with a closing Z, and
// records from different zones sort together.
QString isoTime(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// The prefix is added after upper-casing, which keeps its x small. Padding never cuts: 31 becomes
// 0x001F, while 0x12345 keeps its five digits.
QString hexAddress(std::size_t address) {
  return "0x" + QString::number(address, 16).toUpper().rightJustified(4, '0');
}

// Quotes a field only when it holds a comma, a quotation mark or a line break; others go out as
// they are.
QByteArray csvField(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
      !bytes.contains('\r'))
    return bytes;
  // Inner marks are doubled before the outer pair is added, or the outer pair would be doubled
  // too: 3" clip becomes "3"" clip".
  bytes.replace("\"", "\"\"");
  return '"' + bytes + '"';
}

}  // namespace

// The ending is tested on path_, as the parameter has been moved from by then. This relies on
// path_ being declared before csv_.
ChipLog::ChipLog(QString path)
    : path_(std::move(path)), csv_(path_.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {}

QByteArray csvHeader() {
  // The 14 names must stay in the order of the fields in csvLine.
  return "time,programmer,path,chip,pins,serial,result,exit_code,failed_at,failure,exchanges,"
         "seconds,crc32,sha256";
}

QByteArray csvLine(const ChipRecord& r) {
  const QStringList fields{isoTime(r.time),
                           r.programmerSerial,
                           r.programmerPath,
                           r.chip,
                           r.pins,
                           r.serial ? QString::number(*r.serial) : QString(),
                           r.result,
                           QString::number(r.exitCode),
                           r.failedAt ? hexAddress(*r.failedAt) : QString(),
                           r.failure,
                           QString::number(r.exchanges),
                           QString::number(r.seconds, 'f', 3),
                           r.crc32,
                           r.sha256};
  QByteArray line;
  // A comma is added once the line holds something, so the first field, the time, must not be
  // empty or a column would go missing.
  for (const QString& field : fields) line += (line.isEmpty() ? "" : ",") + csvField(field);
  return line;
}

QByteArray jsonLine(const ChipRecord& r) {
  QJsonObject json{{"time", isoTime(r.time)},  {"programmer", r.programmerSerial},
                   {"path", r.programmerPath}, {"chip", r.chip},
                   {"pins", r.pins},           {"result", r.result},
                   {"exitCode", r.exitCode},   {"exchanges", static_cast<qint64>(r.exchanges)},
                   {"seconds", r.seconds},     {"crc32", r.crc32},
                   {"sha256", r.sha256}};
  // A 64-bit serial number would lose digits as a JSON double: it goes as decimal text.
  json["serial"] = r.serial ? QJsonValue(QString::number(*r.serial)) : QJsonValue();
  // Absent values are written as null, so each record has the same keys. The address is a plain
  // number here but hex text in CSV.
  json["failedAt"] = r.failedAt ? QJsonValue(static_cast<qint64>(*r.failedAt)) : QJsonValue();
  json["failure"] = r.failure.isEmpty() ? QJsonValue() : QJsonValue(r.failure);
  // The compact form has no line breaks, which keeps one record to one line.
  return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<QString> ChipLog::append(const ChipRecord& record) const {
  const int fd =
      ::open(files::nativeName(path_).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return QStringLiteral("%1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
  QByteArray bytes = (csv_ ? csvLine(record) : jsonLine(record)) + '\n';
  struct stat status {};
  // The size is read only under the lock. Otherwise two processes could both see an empty file and
  // both write the header.
  bool written = ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0;
  if (written && csv_ && status.st_size == 0) bytes.prepend(csvHeader() + '\n');
  written = written &&
            ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
  // Saved before close, which may overwrite errno. Closing the file also gives up the lock.
  const int error = errno;
  ::close(fd);
  if (written) return std::nullopt;
  return QStringLiteral("%1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace cli
