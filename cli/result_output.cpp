// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "result_output.h"

#include <QCoreApplication>
#include <QJsonArray>

#include "address_list.h"
#include "chip/hex_text.h"
#include "chip/report_protocol.h"
#include "files/content_digest.h"
#include "formats/image_overlay.h"

namespace cli {

namespace {

// Puts a finished job's result into words for the console and into a JSON object for programs.
// resultLines chooses the lines by command and exit code and hands over to a helper for each kind
// of job; summaryLine, changedLine and closingTable add what is told beside them. outcomeJson
// draws on the same JobResult but writes it field by field, leaving out keys that do not apply.
// Nothing here changes a result or keeps state, so the functions can be called in any order.
QString hex(std::uint32_t value, int digits) {
  return QString::fromStdString(chip::hexText(value, digits));
}

// The total comes from differenceCount, not from the length of the list, so the two have to be
// kept in step by whoever fills the result.
QStringList differenceLines(const JobResult& result) {
  QStringList lines{QCoreApplication::translate(
                        "pelnovo-cli", "differing bytes: %1 (each block read twice to confirm)")
                        .arg(result.differenceCount)};
  for (const Difference& d : result.differences)
    lines << QCoreApplication::translate("pelnovo-cli", "  0x%1: chip %2, file %3")
                 .arg(hex(static_cast<std::uint32_t>(d.address), 4), hex(d.chip, 2),
                      hex(d.file, 2));
  return lines;
}

}  // namespace

// `sums` still holds its own %1 and %2 when it is chosen; they are filled with the two sums first,
// and the finished text then goes into the outer pattern after the phase's name.
QString checksumComparison(std::uint32_t chipSum, std::uint32_t fileSum) {
  const QString what = QCoreApplication::translate("pelnovo-cli", phaseName(chip::Phase::checksum));
  const QString sums = chipSum == fileSum
                           ? QCoreApplication::translate("pelnovo-cli", "chip %1, file %2: equal")
                           : QCoreApplication::translate("pelnovo-cli", "chip %1, file %2: differ");
  return QCoreApplication::translate("pelnovo-cli", "%1: %2")
      .arg(what, sums.arg(hex(chipSum, 6), hex(fileSum, 6)));
}

// The record's address and value are used only when its status is not blankStatus.
QString blankLine(const chip::BlankCheckRecord& record) {
  if (record.status == chip::blankStatus)
    return QCoreApplication::translate("pelnovo-cli", "the chip is blank");
  return QCoreApplication::translate("pelnovo-cli", "not blank: 0x%1 at 0x%2")
      .arg(hex(record.value, 2), hex(record.address, 4));
}

namespace {

// Without a file checksum there is nothing to compare, and the chip's sum stands alone.
QStringList checksumLines(const JobResult& result) {
  const std::uint32_t chipSum = result.chipChecksum.value_or(0);
  if (!result.fileChecksum)
    return {QCoreApplication::translate("pelnovo-cli", "checksum %1").arg(hex(chipSum, 6))};
  return {checksumComparison(chipSum, *result.fileChecksum)};
}

QStringList dryRunLines(const JobResult& result, std::size_t pageBytes) {
  QStringList addresses;
  // pagesPlanned holds page numbers, and the user is shown where each page starts: page 3 of
  // 64-byte pages gives 3 * 64 = 192, which is 0xC0.
  for (const std::size_t page : result.pagesPlanned)
    addresses << "0x" + hex(static_cast<std::uint32_t>(page * pageBytes), 4);
  // translate() takes the number for %n as an int, hence the casts of counts here and below.
  const auto planned = static_cast<int>(result.pagesPlanned.size());
  QStringList lines{QCoreApplication::translate(
      "pelnovo-cli", "dry run: %n page(s) would be written", "", planned)};
  if (!addresses.isEmpty()) lines << "  " + addresses.join(' ');
  return lines;
}

// The order of the cases matters: a difference is told before anything that sounds like success, a
// dry run before any count of written pages, and an erase before the case of zero pages, whose
// text speaks of a file.
QStringList writeLines(const Options& options, const JobResult& result) {
  // An erase proves itself by the blank check, not by comparing bytes.
  if (result.code == ExitCode::differs && result.blank) return {blankLine(*result.blank)};
  if (result.code == ExitCode::differs) return differenceLines(result);
  if (options.dryRun) return dryRunLines(result, chip::pageBytes(options.chip->family));
  const auto written = static_cast<int>(result.pagesWritten);
  if (options.command == Command::erase)
    return {options.verify
                ? QCoreApplication::translate(
                      "pelnovo-cli", "erased: %n page(s) written, the chip is blank", "", written)
                : QCoreApplication::translate("pelnovo-cli", "erased: %n page(s) written", "",
                                              written)};
  // Reached only by a write or program that succeeded and was no dry run, so zero pages means that
  // none needed writing.
  if (written == 0)
    return {QCoreApplication::translate("pelnovo-cli",
                                        "nothing to write: the chip already holds the file")};
  if (!options.verify)
    return {QCoreApplication::translate("pelnovo-cli", "wrote %n page(s)", "", written)};
  QStringList lines{
      QCoreApplication::translate("pelnovo-cli", "wrote %n page(s), verified %1", "", written)
          .arg(result.pagesVerified)};
  const auto repaired = static_cast<int>(result.pagesRepaired);
  // These pages get a line of their own only when there are some; the usual run ends with the line
  // above.
  if (repaired > 0)
    lines << QCoreApplication::translate(
        "pelnovo-cli",
        "%n page(s) read as equal before the write differed after it: written as well", "",
        repaired);
  return lines;
}

// Bytes read from the chip go before the job's content; with neither, the span is empty. It owns
// nothing, so the bytes must outlive it.
std::span<const std::uint8_t> digested(const JobResult& result) {
  return result.chipBytes.empty() ? result.content : result.chipBytes;
}

QString digestLine(const JobResult& result) {
  const files::ContentDigest digest = files::contentDigest(digested(result));
  return QCoreApplication::translate("pelnovo-cli", "CRC-32 %1, SHA-256 %2")
      .arg(digest.crc32Hex(), digest.sha256Hex());
}

QStringList readLines(const Options& options, const JobResult& result) {
  const auto read = static_cast<int>(result.bytesRead);
  return {QCoreApplication::translate("pelnovo-cli", "read %n byte(s) into %1", "", read)
              .arg(options.file),
          digestLine(result)};
}

}  // namespace

QStringList resultLines(const Options& options, const JobResult& result) {
  // A difference is an answer and has lines to show; any other failure gives none, and its text is
  // left to result.error.
  if (result.code != ExitCode::success && result.code != ExitCode::differs) return {};
  switch (options.command) {
    case Command::read:
      return readLines(options, result);
    case Command::write:
    case Command::erase:
    case Command::program:
      return writeLines(options, result);
    case Command::verify:
      // Only success and differs get this far, so what is not a difference is equality.
      if (result.code == ExitCode::differs) return differenceLines(result);
      return {QCoreApplication::translate("pelnovo-cli", "the chip equals %1").arg(options.file)};
    case Command::blank:
      return result.blank ? QStringList{blankLine(*result.blank)} : QStringList{};
    case Command::checksum:
      return checksumLines(result) << digestLine(result);
    // Named instead of covered by a default, so a compiler that checks switches can point out a
    // new Command that has no case here.
    case Command::list:
    case Command::doctor:
      break;
  }
  return {};
}

// Lays the file over an image of the chip's full size and counts the bytes it does not hold: a
// file that gives 2000 bytes of a 2048-byte chip leaves 48.
QString untouchedNote(const formats::ImageData& file, std::size_t capacity) {
  const formats::Overlay image = formats::overlay(file, capacity, chip::clearedByte);
  const auto untouched = static_cast<int>(std::ranges::count(image.held, false));
  if (untouched == 0) return {};
  return QCoreApplication::translate(
      "pelnovo-cli", "the file leaves %n byte(s) of the chip as they are", "", untouched);
}

QString summaryLine(const JobResult& result) {
  const auto read = static_cast<int>(result.bytesRead);
  const auto written = static_cast<int>(result.pagesWritten);
  const auto verified = static_cast<int>(result.pagesVerified);
  // Each count is translated on its own because one translate() call has room for a single %n and
  // its plural form.
  return QCoreApplication::translate("pelnovo-cli", "%1, %2, %3, %4 s")
      .arg(QCoreApplication::translate("pelnovo-cli", "read %n byte(s)", "", read),
           QCoreApplication::translate("pelnovo-cli", "wrote %n page(s)", "", written),
           QCoreApplication::translate("pelnovo-cli", "verified %n", "", verified),
           QString::number(result.elapsed.count(), 'f', 2));
}

QString changedLine(const JobResult& result) {
  // No list means the job did not look for changes and gets no line; an empty list means it looked
  // and found none, which is told.
  if (!result.changedAddresses) return {};
  const auto count = static_cast<int>(result.changedAddresses->size());
  if (count == 0)
    return QCoreApplication::translate("pelnovo-cli", "no byte changed between reads");
  return QCoreApplication::translate("pelnovo-cli", "%n address(es) changed between reads: %1", "",
                                     count)
      .arg(addressList(*result.changedAddresses));
}

// The words go through translation and also fill "result" in the JSON, so a program should go by
// "exitCode" instead. A code without a case gives an empty word.
QString outcomeWord(ExitCode code) {
  switch (code) {
    case ExitCode::success:
      return QCoreApplication::translate("pelnovo-cli", "ok");
    case ExitCode::differs:
      return QCoreApplication::translate("pelnovo-cli", "differs");
    case ExitCode::usage:
      return QCoreApplication::translate("pelnovo-cli", "usage error");
    case ExitCode::fileError:
      return QCoreApplication::translate("pelnovo-cli", "file error");
    case ExitCode::noProgrammer:
      return QCoreApplication::translate("pelnovo-cli", "no programmer");
    case ExitCode::deviceError:
      return QCoreApplication::translate("pelnovo-cli", "device error");
  }
  return {};
}

QStringList closingTable(const std::vector<ProgrammerOutcome>& outcomes) {
  // The width starts from the heading and grows to the longest name, so the results line up: the
  // untranslated heading has 10 characters, and a name of 12 pads every row to 12.
  qsizetype width = QCoreApplication::translate("pelnovo-cli", "programmer").size();
  for (const auto& outcome : outcomes) width = std::max(width, outcome.name.size());
  QStringList lines{QCoreApplication::translate("pelnovo-cli", "programmer").leftJustified(width) +
                    "  " + QCoreApplication::translate("pelnovo-cli", "result")};
  for (const auto& outcome : outcomes) {
    QString line = outcome.name.leftJustified(width) + "  " + outcomeWord(outcome.result.code);
    if (!outcome.result.error.isEmpty()) line += ": " + outcome.result.error;
    lines << line;
  }
  return lines;
}

// The counts, the code and the time are always present, even when 0. The keys set under an `if`
// below are missing when they do not apply, so a reader must test for them.
QJsonObject outcomeJson(const ProgrammerOutcome& outcome) {
  const JobResult& r = outcome.result;
  QJsonObject json{{"name", outcome.name},
                   {"path", QString::fromStdString(outcome.info.path)},
                   {"exitCode", static_cast<int>(r.code)},
                   {"result", outcomeWord(r.code)},
                   {"bytesRead", static_cast<qint64>(r.bytesRead)},
                   {"pagesWritten", static_cast<qint64>(r.pagesWritten)},
                   {"pagesVerified", static_cast<qint64>(r.pagesVerified)},
                   {"seconds", r.elapsed.count()}};
  json["pagesChecked"] = static_cast<qint64>(r.pagesChecked);
  json["pagesRepaired"] = static_cast<qint64>(r.pagesRepaired);
  json["blocksReread"] = static_cast<qint64>(r.blocksReread);
  if (r.refused) json["refused"] = true;
  if (!r.pagesPlanned.empty()) {
    QJsonArray planned;
    // Page numbers as they are, not the start addresses that the dry run's lines show.
    for (const std::size_t page : r.pagesPlanned) planned.append(static_cast<qint64>(page));
    json["pagesPlanned"] = planned;
  }
  // An empty array is still written: it says that the reads agreed, while a missing key says that
  // changes were not tracked.
  if (r.changedAddresses) {
    QJsonArray changed;
    for (const std::size_t address : *r.changedAddresses)
      changed.append(static_cast<qint64>(address));
    json["changedAddresses"] = changed;
  }
  if (r.chipsGood) json["chipsGood"] = static_cast<qint64>(*r.chipsGood);
  if (r.chipsFailed) json["chipsFailed"] = static_cast<qint64>(*r.chipsFailed);
  if (!r.error.isEmpty()) json["error"] = r.error;
  if (r.differenceCount > 0) {
    QJsonArray differences;
    for (const Difference& d : r.differences)
      differences.append(QJsonObject{
          {"address", static_cast<qint64>(d.address)}, {"chip", d.chip}, {"file", d.file}});
    json["differenceCount"] = static_cast<qint64>(r.differenceCount);
    json["differences"] = differences;
  }
  if (r.blank)
    json["blank"] = QJsonObject{{"blank", r.blank->status == chip::blankStatus},
                                {"address", r.blank->address},
                                {"value", r.blank->value}};
  // Checksums are written as hexadecimal text, not as JSON numbers.
  if (r.chipChecksum) json["chipChecksum"] = hex(*r.chipChecksum, 6);
  // Without this test a job that holds no bytes would report the digest of empty input.
  if (!digested(r).empty()) {
    const files::ContentDigest digest = files::contentDigest(digested(r));
    json["crc32"] = digest.crc32Hex();
    json["sha256"] = digest.sha256Hex();
  }
  if (r.fileChecksum) json["fileChecksum"] = hex(*r.fileChecksum, 6);
  return json;
}

}  // namespace cli
