// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "production.h"

#include <QCoreApplication>
#include <cstdio>

#include "command_table.h"
#include "interrupt.h"
#include "result_output.h"
#include "terminal.h"

namespace cli {

namespace {

// Drives a run that stamps serial numbers, logs chips or loops over them, between the command's
// options and runProduction(). problem() refuses options that cannot loop, start() opens the
// serial counter and the log, and the constructor turns the options into a ProductionRun template.
// run() copies that template for one programmer, adds its serial source and passes nextChip() and
// tell() as callbacks, one deciding whether to go on and the other counting and printing each
// outcome. The programmers' loops share the counter, the log and the good and failed counts, which
// summary() turns into a rate at the end.
QString pinsOf(const Options& options) {
  QStringList pins;
  if (options.a0) pins << QStringLiteral("A0");
  if (options.a1) pins << QStringLiteral("A1");
  return pins.join(' ');
}

}  // namespace

bool Production::wanted(const Options& options) {
  return loopsOverChips(options.command) || options.serial || !options.log.isEmpty();
}

// Only a looping command with neither a repeat count nor a dry run can be refused. The constructor
// sets prompt_ from the same three conditions, so the two must change together, or a run could
// wait for an Enter that nobody can press. Several programmers are refused because each loop would
// read its Enter from the same standard input.
std::optional<QString> Production::problem(const Options& options, std::size_t programmers) {
  if (!loopsOverChips(options.command) || options.repeat || options.dryRun) return std::nullopt;
  if (programmers > 1)
    return QCoreApplication::translate("pelnovo-cli",
                                       "program on several programmers needs --repeat N");
  if (!promptCanBeAnswered())
    return QCoreApplication::translate("pelnovo-cli",
                                       "program needs --repeat N without a terminal");
  return std::nullopt;
}

std::variant<std::unique_ptr<Production>, RunProblem> Production::start(const Options& options,
                                                                        const JobOrder& order,
                                                                        Console& console,
                                                                        const ReplayRig* replay,
                                                                        CaptureWriter* capture) {
  std::unique_ptr<SerialCounter> counter;
  // A dry run still opens the counter, so a number that does not fit is reported there too. The
  // counter comes before the log, so a bad number stops the run before a log file is created.
  if (options.serial && !replay) {
    auto opened = SerialCounter::open(
        {options.serialFile, *options.serial, options.serialStart, options.serialStep},
        options.dryRun);
    if (auto* problem = std::get_if<RunProblem>(&opened)) return std::move(*problem);
    counter = std::get<std::unique_ptr<SerialCounter>>(std::move(opened));
  }
  std::unique_ptr<ChipLog> log;
  if (!options.log.isEmpty() && !options.dryRun && !replay) {
    auto opened = ChipLog::open(options.log);
    if (auto* error = std::get_if<QString>(&opened))
      return RunProblem{ExitCode::fileError, std::move(*error)};
    log = std::get<std::unique_ptr<ChipLog>>(std::move(opened));
  }
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<Production>(
      new Production(options, order, console, replay, capture, std::move(counter), std::move(log)));
}

// Keeps references to the options and the console, so both must outlive this object.
Production::Production(const Options& options, const JobOrder& order, Console& console,
                       const ReplayRig* replay, CaptureWriter* capture,
                       std::unique_ptr<SerialCounter> counter, std::unique_ptr<ChipLog> log)
    : options_(options),
      console_(console),
      replay_(replay),
      capture_(capture),
      counter_(std::move(counter)),
      log_(std::move(log)),
      prompt_(loopsOverChips(options.command) && !options.repeat && !options.dryRun) {
  // One pass for a command that does not loop and for any dry run, even one with a repeat count of
  // 5. Otherwise the count is taken as given; when it is empty, prompt_ is set and nextChip() asks
  // before each chip.
  const bool once = !loopsOverChips(options.command) || options.dryRun;
  run_ = ProductionRun{.order = order,
                       .stamp = options.serial,
                       .serial = {},
                       .log = log_.get(),
                       .eraseFirst = options.eraseFirst,
                       .blankFirst = options.blankFirst,
                       .repeat = once ? std::optional<std::uint64_t>{1} : options.repeat,
                       .pins = pinsOf(options)};
  // Ctrl+C ends the loop after the chip in hand, never inside one.
  if (loopsOverChips(options.command)) catchInterrupt();
}

JobResult Production::run(TracedChannel& channel, const hidlink::HidDeviceInfo& info,
                          const QString& name, ProgressSink& progress) {
  // Each loop works on its own copy, because the serial source differs by programmer and run_ is
  // shared between their threads.
  ProductionRun run = run_;
  run.serial = serialsFor(info);
  const ProductionTally tally = runProduction(
      channel, info, run, progress, [this] { return nextChip(); },
      [&](const ChipOutcome& chip) { tell(name, chip); });
  // The last chip's result is the base, and the totals of the whole loop go over it. Its own error
  // text stays unless the tally brings one.
  JobResult result = tally.last;
  result.code = tally.code;
  if (!tally.error.isEmpty()) result.error = tally.error;
  result.chipsGood = tally.good;
  result.chipsFailed = tally.failed;
  result.elapsed = tally.elapsed;
  return result;
}

// Builds the source in layers: the counter by default, the captured numbers in a replay, and
// around either a recorder when a capture is being written. The argument tells whether the number
// is taken for good or only looked at.
SerialSource Production::serialsFor(const hidlink::HidDeviceInfo& info) {
  // counter_ is null without a stamp, so this source may be called only when the run has one.
  SerialSource source = [counter = counter_.get()](bool take) {
    return take ? counter->reserve() : counter->peek();
  };
  if (replay_)
    source = [numbers = replay_->serials(info.path),
              next = std::size_t{0}](bool) mutable -> SerialReservation {
      if (next == numbers.size())
        return RunProblem{ExitCode::fileError,
                          QCoreApplication::translate(
                              "pelnovo-cli", "the capture records no more serial numbers")};
      return numbers[next++];
    };
  if (!capture_) return source;
  return [source = std::move(source), capture = capture_, info](bool take) {
    // Problems pass through unrecorded. Each number handed out is recorded, whether taken or
    // looked at, in step with the replay source, which also moves on at each call.
    auto number = source(take);
    if (const auto* serial = std::get_if<std::uint64_t>(&number))
      capture->serialStamped(info, *serial);
    return number;
  };
}

// A dry run only looks at the number the next chip would get: another run may take it first.
QString Production::serialWords(std::uint64_t serial) const {
  if (options_.dryRun)
    return QCoreApplication::translate("pelnovo-cli",
                                       "serial number %1 would be stamped (not reserved)")
        .arg(serial);
  return QCoreApplication::translate("pelnovo-cli", "serial number %1").arg(serial);
}

// False ends the loop. Without a prompt only an interrupt does so here.
bool Production::nextChip() {
  if (interruptAsked()) return false;
  if (!prompt_) return true;
  console_.err(QCoreApplication::translate("pelnovo-cli",
                                           "Insert the next chip and press Enter (q to stop)."));
  char line[64] = {};
  // The end of the input stops the run like a q. The interrupt is asked about again because Ctrl+C
  // may have come during the wait.
  if (std::fgets(line, sizeof line, stdin) == nullptr || interruptAsked()) return false;
  // Only the first character counts: a bare Enter goes on, while both q and quit stop.
  return line[0] != 'q' && line[0] != 'Q';
}

// Called once for each chip, from any programmer's loop. Every exit code but success counts as
// failed, even when nothing is printed.
void Production::tell(const QString& name, const ChipOutcome& chip) {
  {
    // The lock covers the counts alone and is released before the console is written to.
    const std::scoped_lock lock(mutex_);
    ++(chip.result.code == ExitCode::success ? good_ : failed_);
  }
  // JSON and quiet runs print nothing here. A command that does not loop prints just its serial
  // number, with no chip index or outcome.
  if (options_.json || options_.quiet || !loopsOverChips(options_.command)) {
    if (chip.serial && !options_.json && !options_.quiet)
      console_.out(name + ": " + serialWords(*chip.serial));
    return;
  }
  QString line =
      QCoreApplication::translate("pelnovo-cli", "%1: chip %2").arg(name).arg(chip.index);
  if (chip.serial) line += ", " + serialWords(*chip.serial);
  line += ": " + outcomeWord(chip.result.code);
  if (!chip.result.error.isEmpty()) line += ": " + chip.result.error;
  console_.out(line);
}

// Reads the counts without the mutex, so the loops must have ended. The rate includes failed chips
// and the time spent waiting for the next one: 90 good and 10 failed in two hours give 50 per
// hour.
QString Production::summary() const {
  const double hours =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() / 3600.0;
  const auto chips = static_cast<double>(good_ + failed_);
  return QCoreApplication::translate("pelnovo-cli", "chips: %1 good, %2 failed, %3 per hour")
      .arg(good_)
      .arg(failed_)
      .arg(hours > 0 ? QString::number(chips / hours, 'f', 0) : QStringLiteral("-"));
}

}  // namespace cli
