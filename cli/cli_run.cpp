// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli_run.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <memory>
#include <thread>

#include "capture_run.h"
#include "chip/report_protocol.h"
#include "chip_names.h"
#include "command_table.h"
#include "console.h"
#include "device_list.h"
#include "doctor.h"
#include "file_messages.h"
#include "image_files.h"
#include "image_placement.h"
#include "link/held_channel.h"
#include "link/hid_report_channel.h"
#include "link/system_hid_backend.h"
#include "output_check.h"
#include "production.h"
#include "programmers.h"
#include "replay_rig.h"
#include "result_output.h"
#include "sim_rig.h"
#include "terminal.h"

namespace cli {

namespace {

void print(std::FILE* stream, const QString& text) {
  std::fflush(stream == stdout ? stderr : stdout);
  const QByteArray bytes = (text + '\n').toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  std::fflush(stream);
}

// One run of a parsed command line.
class Session {
 public:
  explicit Session(Options options)
      : options_(std::move(options)),
        console_(errorStreamIsTerminal() && !options_.quiet && !options_.json &&
                 !options_.progressJson) {
    if (options_.progressJson) console_.tellProgressAsJson();
  }

  ExitCode run();

 private:
  ExitCode fail(ExitCode code, const QString& message);
  ExitCode setUpBackend();
  ExitCode setUpReplay();
  ExitCode startCapture();
  void finishCapture(ExitCode& code);
  ExitCode runOnProgrammers();
  void openAndRun(const std::vector<hidlink::HidDeviceInfo>& chosen);
  [[nodiscard]] JobOrder jobOrder() const;
  void checkReplayedRead();
  void saveReadImage();
  void writeBackSims();
  void report();
  [[nodiscard]] QString prefixed(const ProgrammerOutcome& outcome, const QString& line) const;
  void printJson(ExitCode code);

  Options options_;
  Console console_;
  std::unique_ptr<SimRig> rig_;
  std::unique_ptr<ReplayRig> replay_;
  std::unique_ptr<CaptureWriter> capture_;
  std::unique_ptr<Production> production_;
  std::unique_ptr<hidlink::HidBackend> hidapi_;
  hidlink::HidBackend* backend_ = nullptr;
  std::optional<formats::ImageData> file_;
  std::vector<ProgrammerOutcome> outcomes_;
  QString error_;
  QJsonArray listed_;
};

ExitCode Session::fail(ExitCode code, const QString& message) {
  console_.err(QStringLiteral("pelnovo-cli: ") + message);
  if (error_.isEmpty()) error_ = message;
  return code;
}

ExitCode Session::run() {
  ExitCode code = startCapture();
  if (code == ExitCode::success) code = setUpBackend();
  if (code == ExitCode::success && options_.command == Command::list) {
    const DeviceListing listing = listProgrammers(*backend_);
    if (!options_.json)
      for (const QString& line : listing.lines) console_.out(line);
    listed_ = listing.json;
    if (listing.count == 0)
      code = fail(ExitCode::noProgrammer,
                  QCoreApplication::translate("pelnovo-cli", "no programmer found"));
  } else if (code == ExitCode::success && options_.command == Command::doctor) {
    const DoctorReport doctor = diagnose(*backend_);
    for (const QString& line : doctor.lines) console_.out(line);
    code = doctor.code;
  } else if (code == ExitCode::success) {
    code = runOnProgrammers();
  }
  if (options_.json) printJson(code);
  finishCapture(code);
  return code;
}

ExitCode Session::startCapture() {
  if (options_.traceFile.isEmpty()) return ExitCode::success;
  auto started = cli::startCapture(options_);
  if (const auto* error = std::get_if<QString>(&started)) return fail(ExitCode::fileError, *error);
  capture_ = std::get<std::unique_ptr<CaptureWriter>>(std::move(started));
  console_.copyOutput([this](const QString& line) { capture_->output(line); });
  return ExitCode::success;
}

void Session::finishCapture(ExitCode& code) {
  if (!capture_) return;
  const bool read = options_.command == Command::read && code == ExitCode::success;
  const QString digest =
      read ? imageDigest(options_, outcomes_.front().result.chipBytes) : QString();
  if (const auto error = capture_->finish(static_cast<int>(code), digest))
    code = worst(code, fail(ExitCode::fileError, *error));
}

ExitCode Session::setUpReplay() {
  auto loaded = ReplayRig::load(options_.programmers.front().mid(qsizetype(sizeof "replay:") - 1));
  if (const auto* error = std::get_if<QString>(&loaded)) return fail(ExitCode::fileError, *error);
  replay_ = std::get<std::unique_ptr<ReplayRig>>(std::move(loaded));
  backend_ = &replay_->backend();
  return ExitCode::success;
}

ExitCode Session::setUpBackend() {
  if (!options_.programmers.isEmpty() &&
      options_.programmers.front().startsWith(QLatin1String("replay:")))
    return setUpReplay();
  if (options_.programmers.isEmpty()) {
    hidapi_ = hidlink::makeSystemHidBackend();
    backend_ = hidapi_.get();
    return ExitCode::success;
  }
  std::vector<SimSetup> setups;
  for (const QString& text : options_.programmers) {
    auto parsed = parseSimSetup(text);
    if (const auto* error = std::get_if<QString>(&parsed)) return fail(ExitCode::usage, *error);
    setups.push_back(std::get<SimSetup>(std::move(parsed)));
  }
  const std::uint8_t pins = (options_.a0 ? 1 : 0) | (options_.a1 ? 2 : 0);
  // Listing and the doctor name the programmers; they leave the chip files alone.
  const chip::ChipType* type = needsChip(options_.command) ? options_.chip : nullptr;
  auto rig = SimRig::create(setups, type, pins);
  if (const auto* failure = std::get_if<SimRig::Failure>(&rig))
    return fail(failure->code, failure->message);
  rig_ = std::get<std::unique_ptr<SimRig>>(std::move(rig));
  backend_ = &rig_->backend();
  return ExitCode::success;
}

ExitCode Session::runOnProgrammers() {
  const auto capacity = static_cast<std::size_t>(options_.chip->capacity);
  if (options_.command == Command::read && existsButNotRegular(options_.file) &&
      options_.file != QLatin1String("-"))
    return fail(
        ExitCode::fileError,
        QCoreApplication::translate("pelnovo-cli", "%1: not a regular file").arg(options_.file));
  if (!options_.file.isEmpty() && options_.command != Command::read) {
    if (const auto refusal = placementProblem(options_)) return fail(ExitCode::usage, *refusal);
    auto read = readInputFile(options_.file);
    if (const auto* error = std::get_if<QString>(&read)) return fail(ExitCode::fileError, *error);
    const QByteArray& content = std::get<QByteArray>(read);
    auto loaded = parseImageFile(options_.file, options_.format, content, capacity,
                                 chipName(*options_.chip), placementOf(options_));
    if (const auto* error = std::get_if<QString>(&loaded)) return fail(ExitCode::fileError, *error);
    file_ = std::get<formats::ImageData>(std::move(loaded));
    if (const auto refusal = stampProblem(options_, *file_)) return fail(ExitCode::usage, *refusal);
    if (capture_) captureInput(*capture_, options_, content);
    const bool writes = options_.command == Command::write || options_.command == Command::program;
    if (writes && !options_.quiet)
      if (const QString note = untouchedNote(*file_, capacity); !note.isEmpty())
        console_.err(QStringLiteral("pelnovo-cli: ") + note);
  }
  const Selection selection =
      selectProgrammers(findProgrammers(*backend_), options_.devices, options_.all);
  if (selection.code != ExitCode::success) return fail(selection.code, selection.error);
  if (options_.command == Command::read && selection.chosen.size() > 1)
    return fail(ExitCode::usage,
                QCoreApplication::translate("pelnovo-cli",
                                            "read takes one programmer; name it with --device"));
  if (const auto problem = Production::problem(options_, selection.chosen.size()))
    return fail(ExitCode::usage, *problem);
  if (Production::wanted(options_)) {
    auto started = Production::start(options_, jobOrder(), console_, replay_.get(), capture_.get());
    if (const auto* problem = std::get_if<RunProblem>(&started))
      return fail(problem->code, problem->message);
    production_ = std::get<std::unique_ptr<Production>>(std::move(started));
  }
  openAndRun(selection.chosen);
  if (options_.command == Command::read) {
    checkReplayedRead();
    saveReadImage();
  }
  writeBackSims();
  report();
  ExitCode code = ExitCode::success;
  for (const auto& outcome : outcomes_) code = worst(code, outcome.result.code);
  return code;
}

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

// Opens every programmer here, one after another, then runs the job on each in a thread of
// its own; each thread uses only its own channel.
void Session::openAndRun(const std::vector<hidlink::HidDeviceInfo>& chosen) {
  std::vector<std::unique_ptr<TracedChannel>> channels;
  TracedChannel::TraceSink trace;
  if (options_.trace) trace = [this](const QString& line) { console_.err(line); };
  for (const auto& info : chosen) {
    ProgrammerOutcome& outcome =
        outcomes_.emplace_back(ProgrammerOutcome{info, programmerName(info), {}});
    hidlink::ProgrammerLock lock = hidlink::lockForOperation(*backend_, info.path);
    if (lock.busy()) {
      outcome.result.code = ExitCode::deviceError;
      outcome.result.error = busyProblem(info);
      channels.push_back(nullptr);
      continue;
    }
    if (lock.outcome() == hidlink::ProgrammerLock::Outcome::failed) {
      // Unlocked, another program's requests could interleave with ours: not run at all.
      outcome.result.code = ExitCode::noProgrammer;
      // A node we may not open is told as such, with its remedy.
      outcome.result.error = openProblem(*backend_, info);
      if (outcome.result.error.isEmpty()) outcome.result.error = lockProblem(lock);
      channels.push_back(nullptr);
      continue;
    }
    auto connection = backend_->open(info.path);
    if (!connection) {
      outcome.result.code = ExitCode::noProgrammer;
      outcome.result.error = openProblem(*backend_, info);
      channels.push_back(nullptr);
      continue;
    }
    std::unique_ptr<chip::ReportChannel> channel =
        replay_ ? replay_->channel(info.path)
                : std::make_unique<hidlink::HidReportChannel>(std::move(connection));
    if (capture_) channel = capture_->record(info, std::move(channel));
    channels.push_back(std::make_unique<TracedChannel>(
        std::make_unique<hidlink::HeldChannel>(std::move(lock), std::move(channel)), outcome.name,
        trace));
  }
  const JobOrder order = jobOrder();
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (!channels[i]) continue;
    ProgressSink& progress = console_.task(outcomes_[i].name);
    threads.emplace_back([this, &channels, &order, &progress, i] {
      ProgrammerOutcome& outcome = outcomes_[i];
      outcome.result = production_ ? runCaught(*channels[i],
                                               [&] {
                                                 return production_->run(*channels[i], outcome.info,
                                                                         outcome.name, progress);
                                               })
                                   : runJobCaught(*channels[i], order, progress);
    });
  }
  for (std::thread& thread : threads) thread.join();
  console_.endProgress();
}

// Answers edited in a capture replay without a differing request: the image they give must
// still be the one the recorded run saved.
void Session::checkReplayedRead() {
  JobResult& result = outcomes_.front().result;
  if (!replay_ || replay_->readSha256().isEmpty() || result.code != ExitCode::success) return;
  const QString digest = imageDigest(options_, result.chipBytes);
  if (digest == replay_->readSha256()) return;
  result.code = ExitCode::deviceError;
  result.error = QCoreApplication::translate(
                     "pelnovo-cli", "the image read has SHA-256 %1; the capture recorded %2")
                     .arg(digest, replay_->readSha256());
}

void Session::saveReadImage() {
  JobResult& result = outcomes_.front().result;
  if (result.code != ExitCode::success) return;
  if (const auto error =
          saveImageFile(options_.file, options_.format, result.chipBytes, options_.offset)) {
    result.code = ExitCode::fileError;
    result.error = *error;
  }
}

void Session::writeBackSims() {
  if (!rig_) return;
  const QStringList errors = rig_->writeBack();
  for (const QString& error : errors) (void)fail(ExitCode::fileError, error);
  if (!errors.isEmpty())
    for (auto& outcome : outcomes_)
      outcome.result.code = worst(outcome.result.code, ExitCode::fileError);
}

QString Session::prefixed(const ProgrammerOutcome& outcome, const QString& line) const {
  return outcomes_.size() > 1 ? outcome.name + ": " + line : line;
}

void Session::report() {
  const bool gang = outcomes_.size() > 1;
  for (const auto& outcome : outcomes_) {
    const JobResult& result = outcome.result;
    if (!result.error.isEmpty())
      console_.err(QStringLiteral("pelnovo-cli: ") + outcome.name + ": " + result.error);
    if (const QString changed = changedLine(result); !changed.isEmpty() && !options_.quiet)
      console_.err(prefixed(outcome, changed));
    if (options_.json || options_.command == Command::program) continue;
    // Quiet keeps the answer to a question (the checksum asked for), not the chatter.
    if (options_.quiet && options_.command != Command::checksum) continue;
    // A failed write or erase still tells what it confirmed before the failure.
    if (!options_.quiet) console_.err(prefixed(outcome, summaryLine(result)));
    // Standard output may carry the image itself.
    const bool imageOnOut =
        options_.command == Command::read && options_.file == QLatin1String("-");
    for (const QString& line : resultLines(options_, result)) {
      if (imageOnOut)
        console_.err(prefixed(outcome, line));
      else
        console_.out(prefixed(outcome, line));
    }
  }
  if (gang && !options_.json && !options_.quiet)
    for (const QString& line : closingTable(outcomes_)) console_.out(line);
  if (production_ && options_.command == Command::program && !options_.json && !options_.quiet)
    console_.out(production_->summary());
}

void Session::printJson(ExitCode code) {
  QJsonObject json{{"command", QLatin1String(commandRow(options_.command).jsonName)},
                   {"exitCode", static_cast<int>(code)}};
  if (options_.chip != nullptr) json["chip"] = chipName(*options_.chip);
  if (!error_.isEmpty()) json["error"] = error_;
  if (options_.command == Command::list) {
    json["programmers"] = listed_;
  } else {
    QJsonArray programmers;
    for (const auto& outcome : outcomes_) programmers.append(outcomeJson(outcome));
    json["programmers"] = programmers;
  }
  const QString document =
      QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)).trimmed();
  print(stdout, document);
  if (capture_)
    for (const QString& line : document.split('\n')) capture_->output(line);
}

// A command line that runs nothing, as the one JSON document --json promises.
QString refusalJson(const ParsedCommandLine& parsed) {
  QJsonObject json{{"exitCode", static_cast<int>(parsed.code)}};
  json[parsed.code == ExitCode::success ? "text" : "error"] = parsed.text.trimmed();
  return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)).trimmed();
}

}  // namespace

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
  return static_cast<int>(checkedOutput(code));
}

}  // namespace cli
