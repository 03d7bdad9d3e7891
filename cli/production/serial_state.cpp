// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "production/serial_state.h"

#include <QCoreApplication>
#include <cerrno>
#include <limits>

#include "files/file_reading.h"
#include "files/file_saving.h"
#include "image/file_messages.h"

namespace cli {

namespace {

// Twenty digits hold any 64-bit number; a longer file is no state this program wrote.
constexpr int stateDigits = 20;
// store() writes 21 bytes, so there is room for extra white space, which stored() trims. Anything
// longer is reported as holding no number.
constexpr qsizetype stateBytesAtMost = 63;

RunProblem fileProblem(const files::FileFailure& failure, const QString& path) {
  return {ExitCode::fileError, failureText(failure, path)};
}

}  // namespace

// The lock has a file of its own because the state file is replaced at each store, and a lock on
// it would stay with the old file.
QString stateLockFile(const QString& stateFile) { return stateFile + QStringLiteral(".lock"); }

// next_ counts only when there is no state file; with one, the file holds the next number.
SerialCounter::SerialCounter(Settings settings)
    : settings_(std::move(settings)), next_(settings_.start) {}

// The first number is checked before the lock file is opened, so a bad state or a number that does
// not fit leaves no new lock file behind.
std::variant<std::unique_ptr<SerialCounter>, RunProblem> SerialCounter::open(Settings settings,
                                                                             bool dryRun) {
  std::unique_ptr<SerialCounter> counter(new SerialCounter(std::move(settings)));
  const SerialReservation first = counter->current();
  if (const auto* problem = std::get_if<RunProblem>(&first)) return *problem;
  const QString& state = counter->settings_.stateFile;
  // Without a state file there is nothing to share with other processes, and a dry run only peeks.
  // lock_ stays empty in both cases, so reserve() must not be called in a dry run with a state
  // file.
  if (state.isEmpty() || dryRun) return counter;
  auto opened = files::SharedFile::open(stateLockFile(state), 0600);
  if (const auto* failure = std::get_if<files::FileFailure>(&opened))
    return fileProblem(*failure, stateLockFile(state));
  counter->lock_.emplace(std::get<files::SharedFile>(std::move(opened)));
  return counter;
}

// Hands out a number and moves the state on as one step. The mutex keeps this process's threads
// apart and the lock file keeps other processes out.
SerialReservation SerialCounter::reserve() {
  const std::lock_guard turn(mutex_);
  if (settings_.stateFile.isEmpty()) {
    const SerialReservation number = usable(next_);
    // Moves on only after a usable number; a refused one stays, and the next call fails the same
    // way.
    if (std::holds_alternative<std::uint64_t>(number)) next_ += settings_.step;
    return number;
  }
  auto held = lock_->lock();
  if (const auto* failure = std::get_if<files::FileFailure>(&held))
    return fileProblem(*failure, stateLockFile(settings_.stateFile));
  // Read again under the lock at each call, since another process may have moved the state on
  // since the last one.
  const SerialReservation number = current();
  if (const auto* taken = std::get_if<std::uint64_t>(&number))
    if (auto problem = store(*taken + settings_.step)) return *std::move(problem);
  return number;
}

// The file is only ever replaced whole, so a look needs no lock.
SerialReservation SerialCounter::peek() {
  const std::lock_guard turn(mutex_);
  return current();
}

// Gives the next number without moving on. It takes no lock itself, so reserve() and peek() hold
// the mutex around it.
SerialReservation SerialCounter::current() const {
  if (settings_.stateFile.isEmpty()) return usable(next_);
  const SerialReservation number = stored();
  if (const auto* found = std::get_if<std::uint64_t>(&number)) return usable(*found);
  return number;
}

// A missing file is a first run; an existing one that holds no number is never taken for
// one, or the numbers would start again.
SerialReservation SerialCounter::stored() const {
  const QString& path = settings_.stateFile;
  const auto noNumber = [&] {
    return RunProblem{
        ExitCode::fileError,
        QCoreApplication::translate("pelnovo-cli", "%1: no serial number in it").arg(path)};
  };
  auto content = files::readWholeFile(path, stateBytesAtMost);
  if (const auto* failure = std::get_if<files::FileFailure>(&content)) {
    // Only a file that does not exist means a first run. Any other failure to open, such as denied
    // access, is an error, or the numbers would start over.
    if (failure->step == files::FileStep::open && failure->code == ENOENT) return settings_.start;
    if (failure->step == files::FileStep::tooLarge) return noNumber();
    return fileProblem(*failure, path);
  }
  // Leading zeros do not change the base, so 00000000000000000042 reads as 42. An empty file has
  // no digits and is refused.
  const auto number = parseNumber(QString::fromLatin1(std::get<QByteArray>(content)).trimmed());
  if (!number) return noNumber();
  return *number;
}

// Tells whether a number can be stamped and followed by another. With a one-byte le stamp, 255
// passes and 256 stops the run.
SerialReservation SerialCounter::usable(std::uint64_t number) const {
  if (!encodeSerial(number, settings_.stamp))
    return RunProblem{ExitCode::usage, QCoreApplication::translate(
                                           "pelnovo-cli", "serial number %1 does not fit; stopped")
                                           .arg(number)};
  // Compared by subtraction, since adding the step first could wrap. With a step of 10, the number
  // ending in 605 is the last one accepted, as the largest 64-bit value ends in 615.
  if (number > std::numeric_limits<std::uint64_t>::max() - settings_.step)
    return RunProblem{
        ExitCode::usage,
        QCoreApplication::translate("pelnovo-cli",
                                    "serial numbers run out at %1: the next one would pass 64 bits")
            .arg(number)};
  return number;
}

std::optional<RunProblem> SerialCounter::store(std::uint64_t next) const {
  // Padded to a fixed length: 42 is written as 18 zeros, 42 and a line end.
  const QByteArray text =
      QByteArray::number(static_cast<qulonglong>(next)).rightJustified(stateDigits, '0') + '\n';
  if (const auto failure = files::replaceFile(settings_.stateFile, text))
    return fileProblem(*failure, settings_.stateFile);
  return std::nullopt;
}

}  // namespace cli
