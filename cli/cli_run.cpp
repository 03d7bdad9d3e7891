// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli_run.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "capture/capture_run.h"
#include "chip/report_protocol.h"
#include "doctor/doctor.h"
#include "image/read_result.h"
#include "image/run_file.h"
#include "options/command_table.h"
#include "output/console.h"
#include "output/output_check.h"
#include "output/run_json.h"
#include "output/run_report.h"
#include "output/terminal.h"
#include "production/production.h"
#include "programmers/device_list.h"
#include "programmers/gang_run.h"
#include "programmers/programmers.h"
#include "programmers/run_programmers.h"

namespace cli {

namespace {

// Flushes the other stream first, so that text sent to both appears in the order it was written
// when they share a terminal.
void print(std::FILE* stream, const QString& text) {
  std::fflush(stream == stdout ? stderr : stdout);
  writeText(stream, text + '\n');
  std::fflush(stream);
}

// One run of a parsed command line: the flow from the capture's start to its end. Each step
// is a job of its own, in the files named by its call.
class Session {
 public:
  // The initialisers after the first read the member options_, since the parameter has been moved
  // from. This relies on options_ being declared before console_.
  explicit Session(Options options)
      : options_(std::move(options)),
        console_(errorStreamIsTerminal() && !options_.quiet && !options_.json &&
                 !options_.progressJson) {
    if (options_.progressJson) console_.tellProgressAsJson();
  }

  ExitCode run();

 private:
  ExitCode fail(ExitCode code, const QString& message);
  ExitCode fail(const RunProblem& problem) { return fail(problem.code, problem.message); }
  ExitCode startCapture();
  void finishCapture(ExitCode& code);
  ExitCode setUpProgrammers();
  ExitCode list();
  ExitCode runOnProgrammers();
  ExitCode loadFile();
  ExitCode startProduction(std::size_t programmers);
  void runJobs(const std::vector<hidlink::HidDeviceInfo>& chosen);
  [[nodiscard]] JobOrder jobOrder() const;
  void writeBackSims();
  void printJson(ExitCode code);

  Options options_;
  Console console_;
  RunProgrammers programmers_;
  std::unique_ptr<CaptureWriter> capture_;
  // Started with raw pointers into programmers_ and capture_. Being declared after both, it is
  // destroyed before them; keep that order.
  std::unique_ptr<Production> production_;
  std::optional<formats::ImageData> file_;
  std::vector<ProgrammerOutcome> outcomes_;
  QString error_;
  QJsonArray listed_;
};

// Prints every message but keeps only the first in error_ for the JSON document, as later ones are
// often consequences. It returns the code so that a step can report and leave in one statement.
ExitCode Session::fail(ExitCode code, const QString& message) {
  console_.err(QStringLiteral("pelnovo-cli: ") + message);
  if (error_.isEmpty()) error_ = message;
  return code;
}

// Each step runs only while the code is still success, but the JSON document and the end of the
// capture come after a failure too.
ExitCode Session::run() {
  ExitCode code = startCapture();
  if (code == ExitCode::success) code = setUpProgrammers();
  if (code == ExitCode::success && options_.command == Command::list) {
    code = list();
  } else if (code == ExitCode::success && options_.command == Command::doctor) {
    const DoctorReport doctor = diagnose(*programmers_.backend);
    for (const QString& line : doctor.lines) console_.out(line);
    code = doctor.code;
  } else if (code == ExitCode::success) {
    code = runOnProgrammers();
  }
  if (options_.json) printJson(code);
  // Has to come last because printJson still adds lines to the capture. A capture that cannot be
  // finished can therefore change the exit code after the JSON has been printed.
  finishCapture(code);
  return code;
}

ExitCode Session::startCapture() {
  // Without a trace file capture_ stays null, which the later steps take to mean that nothing is
  // captured.
  if (options_.traceFile.isEmpty()) return ExitCode::success;
  // The cli:: prefix is needed, as the member of the same name hides the free function;
  // setUpProgrammers does likewise.
  auto started = cli::startCapture(options_);
  if (const auto* error = std::get_if<QString>(&started)) return fail(ExitCode::fileError, *error);
  capture_ = std::get<std::unique_ptr<CaptureWriter>>(std::move(started));
  // The callback uses capture_ without a check, so it is installed only once capture_ is set.
  console_.copyOutput([this](const QString& line) { capture_->output(line); });
  return ExitCode::success;
}

void Session::finishCapture(ExitCode& code) {
  if (!capture_) return;
  // A successful image read implies that exactly one programmer was chosen and has an outcome,
  // which makes front() valid below. Otherwise the digest is left empty.
  const bool read = savesImage(options_.command) && code == ExitCode::success;
  const QString digest =
      read ? imageDigest(options_, outcomes_.front().result.chipBytes) : QString();
  if (const auto error = capture_->finish(static_cast<int>(code), digest))
    code = worst(code, fail(ExitCode::fileError, *error));
}

ExitCode Session::setUpProgrammers() {
  auto set = cli::setUpProgrammers(options_);
  if (const auto* problem = std::get_if<RunProblem>(&set)) return fail(*problem);
  programmers_ = std::get<RunProgrammers>(std::move(set));
  return ExitCode::success;
}

ExitCode Session::list() {
  const DeviceListing listing = listProgrammers(*programmers_.backend);
  if (!options_.json)
    for (const QString& line : listing.lines) console_.out(line);
  // Kept for printJson even when no programmer was found.
  listed_ = listing.json;
  if (listing.count == 0) return fail(ExitCode::noProgrammer, noProgrammerText());
  return ExitCode::success;
}

// Settles the files and the selection before opening a programmer, so that a mistake there stops
// the run with no chip touched.
ExitCode Session::runOnProgrammers() {
  if (savesImage(options_.command))
    if (const auto problem = readFileProblem(options_)) return fail(*problem);
  // Must precede startProduction and runJobs, whose job order points into file_.
  if (const ExitCode code = loadFile(); code != ExitCode::success) return code;
  const Selection selection =
      selectProgrammers(findProgrammers(*programmers_.backend), options_.devices, options_.all);
  if (selection.code != ExitCode::success) return fail(selection.code, selection.error);
  // An image read has a single result to save, and both finishRead and finishCapture take the
  // first outcome only.
  if (savesImage(options_.command) && selection.chosen.size() > 1)
    return fail(ExitCode::usage,
                QCoreApplication::translate("pelnovo-cli",
                                            "read takes one programmer; name it with --device"));
  if (const ExitCode code = startProduction(selection.chosen.size()); code != ExitCode::success)
    return code;
  runJobs(selection.chosen);
  if (savesImage(options_.command))
    finishRead(options_, programmers_.replay.get(), outcomes_.front().result);
  // Can still worsen the outcomes' codes, so the report and the exit code are made after it.
  writeBackSims();
  reportOutcomes(console_, options_, outcomes_, production_.get());
  ExitCode code = ExitCode::success;
  for (const auto& outcome : outcomes_) code = worst(code, outcome.result.code);
  return code;
}

ExitCode Session::loadFile() {
  auto loaded = loadRunFile(options_, capture_.get());
  if (const auto* problem = std::get_if<RunProblem>(&loaded)) return fail(*problem);
  RunFile& file = std::get<RunFile>(loaded);
  file_ = std::move(file.image);
  // A note is only shown; it does not fail the run or enter error_.
  if (!file.note.isEmpty()) console_.err(QStringLiteral("pelnovo-cli: ") + file.note);
  return ExitCode::success;
}

ExitCode Session::startProduction(std::size_t programmers) {
  // Checked even when production is not wanted, so options that conflict are refused and not
  // silently ignored.
  if (const auto problem = Production::problem(options_, programmers))
    return fail(ExitCode::usage, *problem);
  // production_ stays null here, and runJobs then runs the plain job.
  if (!Production::wanted(options_)) return ExitCode::success;
  auto started =
      Production::start(options_, jobOrder(), console_, programmers_.replay.get(), capture_.get());
  if (const auto* problem = std::get_if<RunProblem>(&started)) return fail(*problem);
  production_ = std::get<std::unique_ptr<Production>>(std::move(started));
  return ExitCode::success;
}

// The order borrows file_ through a pointer, so file_ must not be replaced while an order is in
// use. Without a file the pointer is null.
JobOrder Session::jobOrder() const {
  return {.command = options_.command,
          .type = options_.chip,
          .deviceSelect = chip::DeviceSelectByte(options_.a0, options_.a1),
          .file = file_ ? &*file_ : nullptr,
          .full = options_.full,
          .verify = options_.verify,
          .verifyAll = options_.verifyAll,
          .dryRun = options_.dryRun,
          .timeouts = {},
          .offset = options_.offset,
          .length = options_.length,
          .passes = options_.passes};
}

// The channels close, and their locks go, before the chip files are written back.
void Session::runJobs(const std::vector<hidlink::HidDeviceInfo>& chosen) {
  TracedChannel::TraceSink trace;
  // Without the trace option the sink stays an empty function.
  if (options_.trace) trace = [this](const QString& line) { console_.err(line); };
  OpenedProgrammers opened = openProgrammers(chosen, programmers_, capture_.get(), trace);
  const JobOrder order = jobOrder();
  runOnEach(
      opened,
      [&](TracedChannel& channel, const ProgrammerOutcome& outcome, chip::Progress& progress) {
        // Either way the job runs under runCaught, so an exception on one programmer becomes that
        // programmer's result. The plain job shares a single constant order among all of them.
        if (!production_) return runJobCaught(channel, order, progress);
        return runCaught(channel, [&] {
          return production_->run(channel, outcome.info, outcome.name, progress);
        });
      },
      console_);
  outcomes_ = std::move(opened.outcomes);
}

void Session::writeBackSims() {
  if (!programmers_.rig) return;
  const QStringList errors = programmers_.rig->writeBack();
  // The returned code is dropped because the loop below puts the file error into the outcomes,
  // from which runOnProgrammers works out the exit code. Every outcome is marked, as the errors
  // are not matched to programmers.
  for (const QString& error : errors) (void)fail(ExitCode::fileError, error);
  if (!errors.isEmpty())
    for (auto& outcome : outcomes_)
      outcome.result.code = worst(outcome.result.code, ExitCode::fileError);
}

void Session::printJson(ExitCode code) {
  const QString document = runJson(options_, code, error_, listed_, outcomes_);
  print(stdout, document);
  // print goes past console_, whose output is copied to the capture, so the lines are added by
  // hand here.
  if (capture_)
    for (const QString& line : document.split('\n')) capture_->output(line);
}

}  // namespace

// Ends in one of three ways: a session for a valid command line, a JSON refusal, or plain text,
// which goes to stdout on success and to stderr with a hint otherwise.
int run(const QStringList& arguments) {
  ParsedCommandLine parsed = parseCommandLine(arguments);
  ExitCode code = parsed.code;
  if (parsed.options) {
    Session session(std::move(*parsed.options));
    code = session.run();
  } else if (parsed.json) {
    print(stdout, refusalJson(parsed));
  } else {
    if (parsed.code == ExitCode::success)
      print(stdout, parsed.text.trimmed());
    else
      print(stderr, QStringLiteral("pelnovo-cli: ") + parsed.text.trimmed() + '\n' +
                        QCoreApplication::translate("pelnovo-cli", "Try --help."));
  }
  // Comes after the session has been destroyed and everything printed, so the check covers all
  // output and can still change the exit code.
  return static_cast<int>(checkedOutput(code));
}

}  // namespace cli
