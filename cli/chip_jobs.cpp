// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chip_jobs.h"

#include <QCoreApplication>
#include <exception>

#include "address_list.h"
#include "chip/block_cover.h"
#include "chip/block_reads.h"
#include "chip/checksum.h"
#include "chip/confirmed_reads.h"
#include "chip/hex_text.h"
#include "chip/report_protocol.h"
#include "chip/settled_reads.h"
#include "formats/image_overlay.h"
#include "result_output.h"

namespace cli {

namespace {

// Turns a verdict into the words that end an error message. The answered verdict gives an empty
// string because it is no failure. With no default branch, a compiler can warn when a new verdict
// has no words here.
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

// For a command that covers the whole chip in one call, so there is no address to name and
// failedAt stays unset. The exchange that failed has already been counted and numbering starts at
// zero, hence the minus one: after 7 exchanges the message names exchange 6. runCaught differs,
// since there the exchange never finished.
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

// Needs order.type to point at a chip, as does targetOf; neither checks for null.
std::size_t capacityOf(const JobOrder& order) {
  return static_cast<std::size_t>(order.type->capacity);
}

// The address goes into failedAt as a number for programs and into the message as hex for people,
// so both name the same place. The exchange is numbered as in failWholeChip.
void failTransfer(const chip::TransferFailure& failure, const TracedChannel& channel,
                  const QString& what, JobResult& result) {
  result.code = ExitCode::deviceError;
  result.failedAt = failure.address;
  result.error = QCoreApplication::translate("pelnovo-cli", "%1 at 0x%2 (exchange %3): %4")
                     .arg(what)
                     .arg(hex(static_cast<std::uint32_t>(failure.address), 4))
                     .arg(channel.exchanges() - 1)
                     .arg(verdictName(failure.verdict));
}

// A block or page past the chip means a wrong plan, so nothing was sent.
void failOutOfRange(std::size_t index, JobResult& result) {
  result.code = ExitCode::fileError;
  result.error = QCoreApplication::translate("pelnovo-cli",
                                             "block or page %1 lies past the chip; "
                                             "nothing was sent")
                     .arg(index);
}

// Call it only with at least one unstable address, since front() on an empty list is undefined.
// The message gives the full allowance of reads, which is the passes asked for plus
// chip::spareReads.
void failUnsettled(const chip::SettledRead& read, std::size_t passes, JobResult& result) {
  result.code = ExitCode::deviceError;
  result.failedAt = read.unstable.front();
  result.error = QCoreApplication::translate("pelnovo-cli",
                                             "no %1 reads in a row agreed within %2 reads; "
                                             "unstable: %3")
                     .arg(passes)
                     .arg(passes + chip::spareReads)
                     .arg(addressList(read.unstable));
}

// The range asked for, and nothing else, ends up in chipBytes.
JobResult readJob(TracedChannel& channel, const JobOrder& order, chip::Progress& progress) {
  // Reads the whole blocks that cover the range, once or until several passes agree, then cuts the
  // range out of the buffer. The range must lie within the chip, as nothing here checks it.
  JobResult result;
  // The end is exclusive: offset 0x100 with length 0x20 gives 0x120, so the last byte read is
  // 0x11F. Without a length the end is the chip's capacity.
  const std::size_t end = order.length ? order.offset + *order.length : capacityOf(order);
  const chip::ChipTarget target = targetOf(order);
  const std::vector<std::size_t> blocks =
      chip::blocksCovering(chip::rangeMask(capacityOf(order), order.offset, end));
  std::vector<std::uint8_t> chipBytes;
  bool complete = false;
  if (order.passes > 1) {
    chip::SettledRead read =
        chip::readSettled(channel, target, blocks, order.passes, order.timeouts, progress);
    result.bytesRead = read.bytesRead;
    result.blocksReread = read.rereads;
    // A transfer failure takes precedence: unstable addresses are reported only when there was
    // none, so that failUnsettled cannot overwrite its message. changedAddresses is set even when
    // the list is empty, which tells a read in passes without changes from a read that made no
    // such comparison.
    if (!failed(read.failure, channel, result)) {
      result.changedAddresses = read.changed;
      if (!read.unstable.empty()) failUnsettled(read, order.passes, result);
    }
    complete = read.settled();
    chipBytes = std::move(read.bytes);
  } else {
    chip::ImageRead read =
        chip::readImage(channel, target, blocks, order.timeouts, chip::Phase::read, progress);
    result.bytesRead = read.bytesRead;
    complete = !failed(read.failure, channel, result);
    chipBytes = std::move(read.bytes);
  }
  // The buffer is indexed by chip address, so offset and end apply to it directly. The cut is made
  // after a failed read too, which means the buffer has to reach the end of the range in that case
  // as well.
  result.chipBytes.assign(chipBytes.begin() + static_cast<std::ptrdiff_t>(order.offset),
                          chipBytes.begin() + static_cast<std::ptrdiff_t>(end));
  // A complete read reports the size of the range asked for, 32 bytes for 0x100 to 0x120, in place
  // of the engine's own count. After a failure the engine's count stands.
  if (complete) result.bytesRead = end - order.offset;
  return result;
}

// Lays the file over a chip-sized image and compares that with the chip. It needs order.file to be
// set.
JobResult verifyJob(TracedChannel& channel, const JobOrder& order, chip::Progress& progress) {
  JobResult result;
  const formats::Overlay wanted =
      formats::overlay(*order.file, capacityOf(order), chip::clearedByte);
  const chip::ChipComparison compared =
      chip::compareWithChip(channel, targetOf(order), wanted.bytes, wanted.held, order.timeouts,
                            chip::Phase::verify, progress);
  result.bytesRead = compared.reads.bytesRead;
  result.blocksReread = compared.reads.rereads;
  // Leaves before any difference is noted, so a broken comparison ends as a failure and never as a
  // chip that differs.
  if (failed(compared.reads.failure, channel, result)) return result;
  for (const chip::ByteDifference& difference : compared.differences)
    noteDifference(difference.address, difference.chip, difference.wanted, result);
  // Differing content sets the code but leaves error empty; the details are in differences,
  // differenceCount and failedAt.
  if (result.differenceCount > 0) result.code = ExitCode::differs;
  return result;
}

// The lookup works because phaseName returns the literals marked for translation in the same
// "pelnovo-cli" context.
QString phaseWords(chip::Phase phase) {
  return QCoreApplication::translate("pelnovo-cli", phaseName(phase));
}

JobResult blankJob(TracedChannel& channel, const JobOrder& order, chip::Progress& progress) {
  JobResult result;
  // The check is a single call for the whole chip, so there are no steps to count and the total is
  // zero.
  progress.begin(chip::Phase::blankCheck, 0);
  const auto answer =
      chip::blankCheck(channel, chip::blankCheckCode(order.type->family), order.deviceSelect,
                       order.type->capacity, order.timeouts.wholeChip);
  if (answer.verdict != chip::Verdict::answered) {
    failWholeChip(phaseWords(chip::Phase::blankCheck), answer.verdict, channel, result);
    return result;
  }
  // Stored before the status is judged, so that the record is there for a chip that is not blank
  // as well.
  result.blank = answer.record;
  if (answer.record.status != chip::blankStatus) {
    result.code = ExitCode::differs;
    result.error = QCoreApplication::translate("pelnovo-cli", "%1: %2")
                       .arg(phaseWords(chip::Phase::blankCheck), blankLine(answer.record));
  }
  return result;
}

// Sums the file as it would lie on a cleared chip, because the programmer's sum covers the full
// capacity. A 100-byte file for a 256-byte chip is therefore summed with 156 cleared bytes,
// without which the two sums could not be compared.
std::uint32_t fileChecksum(const JobOrder& order) {
  return chip::byteSum(formats::overlay(*order.file, capacityOf(order), chip::clearedByte).bytes);
}

// Asks the programmer for its sum first, then reads every block for the content itself. The file
// is optional, and without one the job only reports.
JobResult checksumJob(TracedChannel& channel, const JobOrder& order, chip::Progress& progress) {
  JobResult result;
  const QString what = phaseWords(chip::Phase::checksum);
  progress.begin(chip::Phase::checksum, 0);
  const auto answer =
      chip::chipChecksum(channel, chip::checksumCode(order.type->family), order.deviceSelect,
                         order.type->capacity, order.timeouts.wholeChip);
  if (answer.verdict != chip::Verdict::answered) {
    failWholeChip(what, answer.verdict, channel, result);
    return result;
  }
  // Kept before the read starts, so a read that fails later still leaves the programmer's sum in
  // the result.
  result.chipChecksum = answer.checksum;
  // People compare content by CRC-32 and SHA-256 too; the programmer's sum cannot give them.
  const chip::ChipTarget target = targetOf(order);
  chip::ImageRead read =
      chip::readImage(channel, target, chip::allIndices(chip::blockCount(target)), order.timeouts,
                      chip::Phase::read, progress);
  result.chipBytes = std::move(read.bytes);
  result.bytesRead = read.bytesRead;
  // The bytes and their count are stored above this line, so they survive a failed read, while the
  // comparison with the file is skipped.
  if (failed(read.failure, channel, result)) return result;
  if (order.file != nullptr) {
    result.fileChecksum = fileChecksum(order);
    // Compares the file with the programmer's sum, not with a sum of the bytes just read.
    if (*result.fileChecksum != answer.checksum) {
      result.code = ExitCode::differs;
      result.error = checksumComparison(answer.checksum, *result.fileChecksum);
    }
  }
  return result;
}

}  // namespace

const char* phaseName(chip::Phase phase) {
  switch (phase) {
    case chip::Phase::read:
      return phases::read;
    case chip::Phase::write:
      return phases::write;
    case chip::Phase::verify:
      return phases::verify;
    case chip::Phase::blankCheck:
      return phases::blankCheck;
    case chip::Phase::checksum:
      return phases::checksum;
  }
  // A value outside the enumeration still yields a valid string, so callers need no null check.
  return phases::read;
}

// Hands the order to the job for its command and times it. Exceptions pass through; runJobCaught
// is the variant that holds them.
JobResult runJob(TracedChannel& channel, const JobOrder& order, chip::Progress& progress) {
  const auto start = std::chrono::steady_clock::now();
  JobResult result;
  switch (order.command) {
    case Command::read:
      result = readJob(channel, order, progress);
      break;
    // The three commands that change the chip share one job, which tells them apart by
    // order.command.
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
    // These two are handled before any job is run, so here they give an empty success.
    case Command::list:
    case Command::doctor:
      break;
  }
  // Set after the switch because each job replaces the whole result, which would wipe an earlier
  // value.
  result.elapsed = std::chrono::steady_clock::now() - start;
  return result;
}

JobResult runCaught(TracedChannel& channel, const std::function<JobResult()>& job) noexcept {
  // Starts from a fresh result, so whatever the job had gathered before it threw is lost and
  // elapsed stays zero. Inside this function the name hides the free function failed.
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
                       chip::Progress& progress) noexcept {
  // Capturing by reference is sound because runCaught calls the job before it returns.
  return runCaught(channel, [&] { return runJob(channel, order, progress); });
}

chip::ChipTarget targetOf(const JobOrder& order) {
  return {.family = order.type->family,
          .capacity = capacityOf(order),
          .deviceSelect = order.deviceSelect};
}

// Checks the causes in a fixed order and words the first one present. Without a failure the result
// stays untouched, so jobs can call it straight after each engine call and go on when it returns
// false.
bool failed(const chip::EngineFailure& failure, const TracedChannel& channel, JobResult& result) {
  if (failure.exchange) {
    failTransfer(*failure.exchange, channel,
                 failure.whileWriting ? QCoreApplication::translate("pelnovo-cli", "page write")
                                      : QCoreApplication::translate("pelnovo-cli", "read"),
                 result);
  } else if (failure.outOfRange) {
    // The only cause reported as a file error and not a device error, because the plan was wrong
    // and not the programmer.
    failOutOfRange(*failure.outOfRange, result);
  } else if (failure.disagreeingBlock) {
    // The block is printed as an address, but failedAt is left unset here.
    result.code = ExitCode::deviceError;
    result.error = QCoreApplication::translate("pelnovo-cli", "three reads of 0x%1 disagree")
                       .arg(hex(static_cast<std::uint32_t>(*failure.disagreeingBlock), 4));
  }
  return failure.any();
}

// Counts every difference but stores only the first differencesKept of them: 25 differing bytes
// give a count of 25 and a list of 10. failedAt keeps the first address it was given, so call this
// in ascending order if it is to be the lowest.
void noteDifference(std::size_t address, std::uint8_t chip, std::uint8_t file, JobResult& result) {
  ++result.differenceCount;
  if (!result.failedAt) result.failedAt = address;
  if (result.differences.size() < differencesKept)
    result.differences.push_back({address, chip, file});
}

}  // namespace cli
