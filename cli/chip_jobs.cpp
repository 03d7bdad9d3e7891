// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chip_jobs.h"

#include <QCoreApplication>
#include <algorithm>
#include <exception>

#include "chip/checksum.h"
#include "chip/hex_text.h"
#include "chip/report_protocol.h"
#include "confirmed_reads.h"
#include "settled_reads.h"

namespace cli {

namespace {

QString verdictName(chip::Verdict verdict) {
  switch (verdict) {
    case chip::Verdict::answered:
      return {};
    case chip::Verdict::noAnswer:
      return QCoreApplication::translate("pelnovo-cli", "no answer from the programmer");
    case chip::Verdict::badReadAnswer:
      return QCoreApplication::translate("pelnovo-cli", "bad read answer");
    case chip::Verdict::pageNotWritten:
      return QCoreApplication::translate("pelnovo-cli", "page not confirmed");
    case chip::Verdict::copiesDiffer:
      return QCoreApplication::translate("pelnovo-cli", "the two copies of the answer differ");
    case chip::Verdict::badStatus:
      return QCoreApplication::translate("pelnovo-cli", "bad status in the answer");
  }
  return {};
}

void failWholeChip(const QString& what, chip::Verdict verdict, const TracedChannel& channel,
                   JobResult& result) {
  result.code = ExitCode::deviceError;
  result.error = QCoreApplication::translate("pelnovo-cli", "%1 (exchange %2): %3")
                     .arg(what)
                     .arg(channel.exchanges() - 1)
                     .arg(verdictName(verdict));
}

QString hex(std::uint32_t value, int digits) {
  return QString::fromStdString(chip::hexText(value, digits));
}

std::size_t capacityOf(const JobOrder& order) {
  return static_cast<std::size_t>(order.type->capacity);
}

// The blocks that hold any byte of [first, end).
std::vector<std::size_t> blocksBetween(std::size_t first, std::size_t end) {
  std::vector<std::size_t> blocks;
  for (std::size_t block = first / chip::blockBytes; block * chip::blockBytes < end; ++block)
    blocks.push_back(block);
  return blocks;
}

// The range asked for, and nothing else, ends up in chipBytes.
JobResult readJob(TracedChannel& channel, const JobOrder& order, ProgressSink& progress) {
  JobResult result;
  const std::size_t end = order.length ? order.offset + *order.length : capacityOf(order);
  const std::vector<std::size_t> blocks = blocksBetween(order.offset, end);
  std::vector<std::uint8_t> chipBytes(capacityOf(order), chip::clearedByte);
  const bool complete = order.passes > 1
                            ? readSettled(channel, order, blocks, chipBytes, progress, result)
                            : readInto(QString::fromLatin1(phases::read), channel, targetOf(order),
                                       blocks, chipBytes, order, progress, result);
  result.chipBytes.assign(chipBytes.begin() + static_cast<std::ptrdiff_t>(order.offset),
                          chipBytes.begin() + static_cast<std::ptrdiff_t>(end));
  if (complete) result.bytesRead = end - order.offset;
  return result;
}

JobResult verifyJob(TracedChannel& channel, const JobOrder& order, ProgressSink& progress) {
  JobResult result;
  const chip::ChipTarget target = targetOf(order);
  const Overlay wanted = overlay(*order.file, capacityOf(order), chip::clearedByte);
  std::vector<std::size_t> blocks;
  for (std::size_t block = 0; block < chip::blockCount(target); ++block) {
    const auto first = wanted.held.begin() + static_cast<std::ptrdiff_t>(block * chip::blockBytes);
    if (std::any_of(first, first + chip::blockBytes, [](bool held) { return held; }))
      blocks.push_back(block);
  }
  std::vector<std::uint8_t> chipBytes(capacityOf(order), chip::clearedByte);
  if (!readConfirmed(QString::fromLatin1(phases::verify), channel, order, blocks, wanted.bytes,
                     wanted.held, chipBytes, progress, result))
    return result;
  for (std::size_t address = 0; address < chipBytes.size(); ++address)
    if (wanted.held[address] && chipBytes[address] != wanted.bytes[address])
      noteDifference(address, chipBytes[address], wanted.bytes[address], result);
  if (result.differenceCount > 0) result.code = ExitCode::differs;
  return result;
}

JobResult blankJob(TracedChannel& channel, const JobOrder& order, ProgressSink& progress) {
  JobResult result;
  const QString what = QCoreApplication::translate("pelnovo-cli", phases::blankCheck);
  progress.begin(QString::fromLatin1(phases::blankCheck), 0);
  const auto answer =
      chip::blankCheck(channel, chip::blankCheckCode(order.type->family), order.deviceSelect,
                       order.type->capacity, order.timeouts.wholeChip);
  if (answer.verdict != chip::Verdict::answered) {
    failWholeChip(what, answer.verdict, channel, result);
    return result;
  }
  result.blank = answer.record;
  if (answer.record.status != chip::blankStatus) {
    result.code = ExitCode::differs;
    result.error = QCoreApplication::translate("pelnovo-cli", "%1: not blank: 0x%2 at 0x%3")
                       .arg(what, hex(answer.record.value, 2), hex(answer.record.address, 4));
  }
  return result;
}

std::uint32_t fileChecksum(const JobOrder& order) {
  return chip::byteSum(overlay(*order.file, capacityOf(order), chip::clearedByte).bytes);
}

JobResult checksumJob(TracedChannel& channel, const JobOrder& order, ProgressSink& progress) {
  JobResult result;
  const QString what = QCoreApplication::translate("pelnovo-cli", phases::checksum);
  progress.begin(QString::fromLatin1(phases::checksum), 0);
  const auto answer =
      chip::chipChecksum(channel, chip::checksumCode(order.type->family), order.deviceSelect,
                         order.type->capacity, order.timeouts.wholeChip);
  if (answer.verdict != chip::Verdict::answered) {
    failWholeChip(what, answer.verdict, channel, result);
    return result;
  }
  result.chipChecksum = answer.checksum;
  // People compare content by CRC-32 and SHA-256 too; the programmer's sum cannot give them.
  const chip::ChipTarget target = targetOf(order);
  result.chipBytes.assign(capacityOf(order), chip::clearedByte);
  if (!readInto(QString::fromLatin1(phases::read), channel, target,
                chip::allIndices(chip::blockCount(target)), result.chipBytes, order, progress,
                result))
    return result;
  if (order.file != nullptr) {
    result.fileChecksum = fileChecksum(order);
    if (*result.fileChecksum != answer.checksum) {
      result.code = ExitCode::differs;
      result.error = QCoreApplication::translate("pelnovo-cli", "%1: chip %2, file %3: differ")
                         .arg(what, hex(answer.checksum, 6), hex(*result.fileChecksum, 6));
    }
  }
  return result;
}

}  // namespace

JobResult runJob(TracedChannel& channel, const JobOrder& order, ProgressSink& progress) {
  const auto start = std::chrono::steady_clock::now();
  JobResult result;
  switch (order.command) {
    case Command::read:
      result = readJob(channel, order, progress);
      break;
    case Command::write:
    case Command::erase:
    case Command::program:
      result = runWriteJob(channel, order, progress);
      break;
    case Command::verify:
      result = verifyJob(channel, order, progress);
      break;
    case Command::blank:
      result = blankJob(channel, order, progress);
      break;
    case Command::checksum:
      result = checksumJob(channel, order, progress);
      break;
    case Command::list:
    case Command::doctor:
      break;
  }
  result.elapsed = std::chrono::steady_clock::now() - start;
  return result;
}

JobResult runCaught(TracedChannel& channel, const std::function<JobResult()>& job) noexcept {
  const auto failed = [&](const QString& what) {
    JobResult result;
    result.code = ExitCode::deviceError;
    // The exchange under way when it threw is the one numbered by those finished.
    result.error = QCoreApplication::translate("pelnovo-cli", "exchange %1 stopped: %2")
                       .arg(channel.exchanges())
                       .arg(what);
    return result;
  };
  try {
    return job();
  } catch (const std::exception& error) {
    return failed(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    return failed(QCoreApplication::translate("pelnovo-cli", "unknown error"));
  }
}

JobResult runJobCaught(TracedChannel& channel, const JobOrder& order,
                       ProgressSink& progress) noexcept {
  return runCaught(channel, [&] { return runJob(channel, order, progress); });
}

chip::ChipTarget targetOf(const JobOrder& order) {
  return {.family = order.type->family,
          .capacity = capacityOf(order),
          .deviceSelect = order.deviceSelect};
}

Overlay overlay(const formats::ImageData& file, std::size_t capacity, std::uint8_t background) {
  Overlay result{std::vector<std::uint8_t>(capacity, background), std::vector<bool>(capacity)};
  for (const formats::Segment& segment : file.segments) {
    for (std::size_t i = 0; i < segment.bytes.size(); ++i) {
      const std::size_t address = segment.address + i;
      if (address >= capacity) break;  // refused earlier; never written past the chip
      result.bytes[address] = segment.bytes[i];
      result.held[address] = true;
    }
  }
  return result;
}

std::vector<std::size_t> blocksCovering(const std::vector<std::size_t>& pages,
                                        std::size_t pageBytes) {
  std::vector<std::size_t> blocks;
  for (const std::size_t page : pages) {
    const std::size_t first = page * pageBytes / chip::blockBytes;
    const std::size_t last = (page * pageBytes + pageBytes - 1) / chip::blockBytes;
    for (std::size_t block = first; block <= last; ++block)
      if (blocks.empty() || blocks.back() < block) blocks.push_back(block);
  }
  return blocks;
}

bool readInto(const QString& phase, TracedChannel& channel, const chip::ChipTarget& target,
              const std::vector<std::size_t>& blocks, std::vector<std::uint8_t>& image,
              const JobOrder& order, ProgressSink& progress, JobResult& result) {
  progress.begin(phase, blocks.size() * chip::blockBytes);
  const auto transfer = chip::readBlocks(
      channel, target, blocks, order.timeouts.page,
      [&](std::size_t address, std::span<const std::uint8_t> block) {
        std::ranges::copy(block, image.begin() + static_cast<std::ptrdiff_t>(address));
        result.bytesRead += block.size();
        progress.advance(block.size());
        return true;
      });
  if (transfer.failure)
    failTransfer(*transfer.failure, channel, QCoreApplication::translate("pelnovo-cli", "read"),
                 result);
  if (transfer.outOfRange) failOutOfRange(*transfer.outOfRange, result);
  return transfer.complete();
}

void failTransfer(const chip::TransferFailure& failure, const TracedChannel& channel,
                  const QString& what, JobResult& result) {
  result.code = ExitCode::deviceError;
  result.failedAt = failure.address;
  result.error = QCoreApplication::translate("pelnovo-cli", "%1 at 0x%2 (exchange %3): %4")
                     .arg(what)
                     .arg(QString::fromStdString(
                         chip::hexText(static_cast<std::uint32_t>(failure.address), 4)))
                     .arg(channel.exchanges() - 1)
                     .arg(verdictName(failure.verdict));
}

void failOutOfRange(std::size_t index, JobResult& result) {
  result.code = ExitCode::fileError;
  result.error = QCoreApplication::translate("pelnovo-cli",
                                             "block or page %1 lies past the chip; "
                                             "nothing was sent")
                     .arg(index);
}

void noteDifference(std::size_t address, std::uint8_t chip, std::uint8_t file, JobResult& result) {
  ++result.differenceCount;
  if (!result.failedAt) result.failedAt = address;
  if (result.differences.size() < differencesKept)
    result.differences.push_back({address, chip, file});
}

}  // namespace cli
