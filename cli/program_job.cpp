// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_job.h"

#include <QCoreApplication>
#include <QDateTime>

#include "chip_names.h"
#include "files/content_digest.h"
#include "result_output.h"

namespace cli {

namespace {

// The file with the number's bytes laid over it; a later segment wins where they overlap.
formats::ImageData stamped(const formats::ImageData& file, const SerialStamp& stamp,
                           std::span<const std::uint8_t> bytes) {
  formats::ImageData image = file;
  image.segments.push_back({stamp.address, {bytes.begin(), bytes.end()}});
  return image;
}

// Erase or blank check first when asked, then the write; the first failure ends the chip.
JobResult programChip(TracedChannel& channel, const ProductionRun& run,
                      const formats::ImageData& image, chip::Progress& progress) {
  JobOrder order = run.order;
  order.file = &image;
  if (run.eraseFirst || run.blankFirst) {
    order.command = run.eraseFirst ? Command::erase : Command::blank;
    const JobResult before = runJob(channel, order, progress);
    if (before.code != ExitCode::success) {
      JobResult failed = before;
      if (failed.error.isEmpty())
        failed.error = QCoreApplication::translate("pelnovo-cli", "the chip is not blank");
      return failed;
    }
  }
  order.command = Command::write;
  return runJob(channel, order, progress);
}

}  // namespace

ProductionTally runProduction(TracedChannel& channel, const hidlink::HidDeviceInfo& programmer,
                              const ProductionRun& run, chip::Progress& progress,
                              const NextChip& next, const ChipReport& report) {
  ProductionTally tally;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t done = 0; !run.repeat || done < *run.repeat; ++done) {
    if (done > 0 && !next()) break;
    ChipOutcome chip;
    chip.index = done + 1;
    formats::ImageData image = *run.order.file;
    if (run.stamp) {
      // Taken before the chip is touched: a run that dies from here on skips the number.
      auto reserved = run.serial(!run.order.dryRun);
      if (const auto* problem = std::get_if<RunProblem>(&reserved)) {
        tally.code = worst(tally.code, problem->code);
        tally.error = problem->message;
        break;
      }
      chip.serial = std::get<std::uint64_t>(reserved);
      // The counter hands out only numbers that fit.
      const auto bytes = encodeSerial(*chip.serial, *run.stamp).value();
      image = stamped(*run.order.file, *run.stamp, bytes);
    }
    const std::size_t exchangesBefore = channel.exchanges();
    const auto chipStart = std::chrono::steady_clock::now();
    // A failure that throws (a replay whose request differs) still ends this chip as failed.
    chip.result = runCaught(channel, [&] { return programChip(channel, run, image, progress); });
    chip.elapsed = std::chrono::steady_clock::now() - chipStart;
    chip.exchanges = channel.exchanges() - exchangesBefore;
    ++(chip.result.code == ExitCode::success ? tally.good : tally.failed);
    tally.code = worst(tally.code, chip.result.code);
    tally.last = chip.result;
    if (run.log != nullptr)
      if (const auto error = run.log->append(chipRecord(programmer, run, chip))) {
        tally.code = worst(tally.code, ExitCode::fileError);
        tally.error = *error;
        report(chip);
        break;
      }
    report(chip);
    // A programmer that stops answering needs a person, not the next chip.
    if (chip.result.code == ExitCode::deviceError) break;
  }
  tally.elapsed = std::chrono::steady_clock::now() - start;
  return tally;
}

ChipRecord chipRecord(const hidlink::HidDeviceInfo& programmer, const ProductionRun& run,
                      const ChipOutcome& chip) {
  const JobResult& r = chip.result;
  ChipRecord record{.time = QDateTime::currentDateTimeUtc(),
                    .programmerSerial = QString::fromStdString(programmer.serialNumber),
                    .programmerPath = QString::fromStdString(programmer.path),
                    .chip = chipName(*run.order.type),
                    .pins = run.pins,
                    .serial = chip.serial,
                    .result = outcomeWord(r.code),
                    .exitCode = static_cast<int>(r.code),
                    .failedAt = r.failedAt,
                    .failure = r.error,
                    .exchanges = chip.exchanges,
                    .seconds = chip.elapsed.count(),
                    .crc32 = {},
                    .sha256 = {}};
  if (!r.content.empty()) {
    const files::ContentDigest digest = files::contentDigest(r.content);
    record.crc32 = digest.crc32Hex();
    record.sha256 = digest.sha256Hex();
  }
  return record;
}

}  // namespace cli
