// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "chip/answer_timeouts.h"
#include "chip/chip_catalogue.h"
#include "chip/chip_transfers.h"
#include "chip/engine_results.h"
#include "chip/progress.h"
#include "exit_codes.h"
#include "formats/image_formats.h"
#include "options.h"
#include "traced_channel.h"

namespace cli {

// One command on one programmer.
struct JobOrder {
  Command command = Command::read;
  const chip::ChipType* type = nullptr;
  std::uint8_t deviceSelect = 0xA0;
  const formats::ImageData* file = nullptr;  // write, verify, checksum FILE: fits the chip
  bool full = false;
  bool verify = true;
  bool verifyAll = true;  // read back every page the file touches, not only those written
  bool dryRun = false;    // read and plan, send no write
  chip::AnswerTimeouts timeouts;
  std::size_t offset = 0;               // read: the range read, from here
  std::optional<std::size_t> length{};  // none: to the end of the chip
  std::size_t passes = 1;               // read: reads in a row of each block that must agree
};

struct Difference {
  std::size_t address = 0;
  std::uint8_t chip = 0;
  std::uint8_t file = 0;
};

inline constexpr std::size_t differencesKept = 10;

struct JobResult {
  ExitCode code = ExitCode::success;
  QString error;                        // what failed, naming the address and exchange
  std::optional<std::size_t> failedAt;  // the failing exchange's or first differing address
  std::vector<std::uint8_t> chipBytes;  // read: the whole chip
  std::size_t bytesRead = 0;
  std::size_t pagesWritten = 0;
  std::size_t pagesVerified = 0;
  std::size_t pagesChecked = 0;   // pages not written, read back and found holding the file
  std::size_t pagesRepaired = 0;  // of those, pages a read had shown equal: written after all
  std::size_t blocksReread = 0;   // reads spent confirming a block that looked different
  // read in passes: the addresses whose byte changed between two reads
  std::optional<std::vector<std::size_t>> changedAddresses;
  std::vector<std::size_t> pagesPlanned;  // dry run: the pages a write would send
  bool refused = false;                   // every written page still holds its old bytes
  std::vector<std::uint8_t> content;      // the pages the file touches as read back, ascending
  std::optional<std::size_t> chipsGood;   // a loop over chips: how many passed and failed
  std::optional<std::size_t> chipsFailed;
  std::size_t differenceCount = 0;
  std::vector<Difference> differences;  // the first differencesKept
  std::optional<chip::BlankCheckRecord> blank;
  std::optional<std::uint32_t> chipChecksum;
  std::optional<std::uint32_t> fileChecksum;
  std::chrono::duration<double> elapsed{0};
};

// The phases a job goes through, as programs that wrap this one see them; people see them
// translated in the "pelnovo-cli" context.
namespace phases {
inline constexpr const char* read = QT_TRANSLATE_NOOP("pelnovo-cli", "read");
inline constexpr const char* write = QT_TRANSLATE_NOOP("pelnovo-cli", "write");
inline constexpr const char* verify = QT_TRANSLATE_NOOP("pelnovo-cli", "verify");
inline constexpr const char* blankCheck = QT_TRANSLATE_NOOP("pelnovo-cli", "blank check");
inline constexpr const char* checksum = QT_TRANSLATE_NOOP("pelnovo-cli", "checksum");
}  // namespace phases

// One of phases::, untranslated.
[[nodiscard]] const char* phaseName(chip::Phase phase);

// `progress` is told on the job's own thread.
[[nodiscard]] JobResult runJob(TracedChannel& channel, const JobOrder& order,
                               chip::Progress& progress);
// A job for a programmer's own thread: whatever it throws ends that programmer's job as a
// device error instead of the whole process.
[[nodiscard]] JobResult runCaught(TracedChannel& channel,
                                  const std::function<JobResult()>& job) noexcept;
[[nodiscard]] JobResult runJobCaught(TracedChannel& channel, const JobOrder& order,
                                     chip::Progress& progress) noexcept;

// --- shared by the jobs -------------------------------------------------------------------

[[nodiscard]] chip::ChipTarget targetOf(const JobOrder& order);
// Records in the command line's words why an engine call ended early; false when it did not.
[[nodiscard]] bool failed(const chip::EngineFailure& failure, const TracedChannel& channel,
                          JobResult& result);
void noteDifference(std::size_t address, std::uint8_t chip, std::uint8_t file, JobResult& result);

[[nodiscard]] JobResult runWriteJob(TracedChannel& channel, const JobOrder& order,
                                    chip::Progress& progress);

}  // namespace cli
