// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "production/chip_log.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "image/file_messages.h"

namespace cli {

namespace {

// Formats one record per chip as a CSV line or a JSON object and appends it to a log file shared
// by threads and processes. ChipLog::open() opens the file and the constructor settles the format
// from its name. append() then takes the thread mutex and the file lock, formats the record with
// csvLine() or jsonLine(), and adds the CSV header if the file is still empty. Failures come back
// as text that names the file.
QString isoTime(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// Pads to at least four digits and never cuts: 0x1F gives 0x001F and 0x12345 stays as it is. The
// prefix is added after the upper-casing, so its x stays small.
QString hexAddress(std::size_t address) {
  return "0x" + QString::number(address, 16).toUpper().rightJustified(4, '0');
}

// Quotes a field only when it holds a comma, a quote or a line break, which would otherwise split
// the record.
QByteArray csvField(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
      !bytes.contains('\r'))
    return bytes;
  // Inner quotes are doubled before the outer ones go on, or the outer ones would be doubled as
  // well.
  bytes.replace("\"", "\"\"");
  return '"' + bytes + '"';
}

}  // namespace

// csv_ reads the path from file_, as the parameter has been moved from; file_ must therefore stay
// declared before csv_. A name ending in .CSV counts too.
ChipLog::ChipLog(files::SharedFile file)
    : file_(std::move(file)),
      csv_(file_.path().endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {}

std::variant<std::unique_ptr<ChipLog>, QString> ChipLog::open(const QString& path) {
  auto opened = files::SharedFile::open(path, 0644);
  if (const auto* failure = std::get_if<files::FileFailure>(&opened))
    return failureText(*failure, path);
  return std::unique_ptr<ChipLog>(new ChipLog(std::get<files::SharedFile>(std::move(opened))));
}

// The column order must match the field list in csvLine().
QByteArray csvHeader() {
  return "time,programmer,path,chip,pins,serial,result,exit_code,failed_at,failure,exchanges,"
         "seconds,crc32,sha256";
}

// Missing values become empty fields, so each record keeps all its columns.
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
  // The comma depends on the line having text already, so the first field must not be empty; a
  // valid time never is.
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
  // Missing values are written as null, so every record has the same keys. The address is a plain
  // number here, while the CSV has it as hexadecimal text.
  json["failedAt"] = r.failedAt ? QJsonValue(static_cast<qint64>(*r.failedAt)) : QJsonValue();
  json["failure"] = r.failure.isEmpty() ? QJsonValue() : QJsonValue(r.failure);
  return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<QString> ChipLog::append(const ChipRecord& record) const {
  const std::scoped_lock turn(turn_);
  // Taken before the size is read: otherwise two processes could both find an empty file and both
  // write a header.
  auto held = file_.lock();
  if (const auto* failure = std::get_if<files::FileFailure>(&held))
    return failureText(*failure, file_.path());
  QByteArray bytes = (csv_ ? csvLine(record) : jsonLine(record)) + '\n';
  if (csv_) {
    const auto size = file_.size();
    if (const auto* failure = std::get_if<files::FileFailure>(&size))
      return failureText(*failure, file_.path());
    // The header joins the first record in the same append, so the file is not left with a header
    // alone between two writes.
    if (std::get<qint64>(size) == 0) bytes.prepend(csvHeader() + '\n');
  }
  if (const auto failure = file_.append(bytes)) return failureText(*failure, file_.path());
  return std::nullopt;
}

}  // namespace cli
