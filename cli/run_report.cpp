// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_report.h"

#include "command_table.h"

namespace cli {

void reportOutcomes(Console& console, const Options& options,
                    const std::vector<ProgrammerOutcome>& outcomes, const Production* production) {
  const bool gang = outcomes.size() > 1;
  const auto prefixed = [gang](const ProgrammerOutcome& outcome, const QString& line) {
    return gang ? outcome.name + ": " + line : line;
  };
  for (const auto& outcome : outcomes) {
    const JobResult& result = outcome.result;
    if (!result.error.isEmpty())
      console.err(QStringLiteral("pelnovo-cli: ") + outcome.name + ": " + result.error);
    if (const QString changed = changedLine(result); !changed.isEmpty() && !options.quiet)
      console.err(prefixed(outcome, changed));
    if (options.json || loopsOverChips(options.command)) continue;
    // Quiet keeps the answer to a question (the checksum asked for), not the chatter.
    if (options.quiet && !commandRow(options.command).answers) continue;
    // A failed write or erase still tells what it confirmed before the failure.
    if (!options.quiet) console.err(prefixed(outcome, summaryLine(result)));
    // Standard output may carry the image itself.
    const bool imageOnOut = savesImage(options.command) && options.file == QLatin1String("-");
    for (const QString& line : resultLines(options, result)) {
      if (imageOnOut)
        console.err(prefixed(outcome, line));
      else
        console.out(prefixed(outcome, line));
    }
  }
  if (gang && !options.json && !options.quiet)
    for (const QString& line : closingTable(outcomes)) console.out(line);
  if (production && loopsOverChips(options.command) && !options.json && !options.quiet)
    console.out(production->summary());
}

}  // namespace cli
