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

[[nodiscard]] QJsonObject outcomeJson(const ProgrammerOutcome& outcome);

}  // namespace cli
