// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "chip_jobs.h"
#include "link/hid_backend.h"
#include "options.h"

namespace cli {

struct ProgrammerOutcome {
  hidlink::HidDeviceInfo info;
  QString name;
  JobResult result;
};

// The lines that tell a job's result on standard output; empty after a failure other than a
// difference, so that no success is ever claimed after one.
[[nodiscard]] QStringList resultLines(const Options& options, const JobResult& result);
// One line: bytes read, pages written and verified, time.
[[nodiscard]] QString summaryLine(const JobResult& result);
// The closing table of a run on several programmers.
[[nodiscard]] QStringList closingTable(const std::vector<ProgrammerOutcome>& outcomes);
[[nodiscard]] QString outcomeWord(ExitCode code);
// What a blank check found: blank, or the first byte that is not.
[[nodiscard]] QString blankLine(const chip::BlankCheckRecord& record);
// The programmer's checksum against the file's: "checksum: chip …, file …: equal" or "differ".
[[nodiscard]] QString checksumComparison(std::uint32_t chipSum, std::uint32_t fileSum);
// A read in passes: which addresses changed between reads; empty for any other job.
[[nodiscard]] QString changedLine(const JobResult& result);

// For a write: how many of the chip's bytes the file leaves as they are; empty when it
// covers them all.
[[nodiscard]] QString untouchedNote(const formats::ImageData& file, std::size_t capacity);

[[nodiscard]] QJsonObject outcomeJson(const ProgrammerOutcome& outcome);

}  // namespace cli
