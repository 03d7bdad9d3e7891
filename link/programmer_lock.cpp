// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmer_lock.h"

#include <utility>

#include "files/shared_file.h"

namespace hidlink {

// Turns an attempt to lock a file into taken, busy or failed. onFile() opens the file, tries the
// lock and, only when it got it, moves both into a Held; with the other outcomes the pointer is
// null and the opened file goes out of scope on return. Destroying the ProgrammerLock destroys the
// Held and with it the lock.
struct ProgrammerLock::Held {
  // Members are destroyed in reverse order, so the file must stay declared first.
  files::SharedFile file;
  files::SharedFile::Lock lock;  // let go before the file closes
};

namespace {
QString describe(const files::FileFailure& failure) {
  return QStringLiteral("%1: %2").arg(failure.path, files::systemText(failure.code));
}
}  // namespace

ProgrammerLock::ProgrammerLock(Outcome outcome, std::unique_ptr<Held> held, QString problem)
    : outcome_(outcome), held_(std::move(held)), problem_(std::move(problem)) {}

// Defaulted here, where Held is complete: the header only declares it, and unique_ptr needs the
// whole type to delete it.
ProgrammerLock::ProgrammerLock(ProgrammerLock&& other) noexcept = default;
ProgrammerLock& ProgrammerLock::operator=(ProgrammerLock&& other) noexcept = default;
ProgrammerLock::~ProgrammerLock() = default;

ProgrammerLock ProgrammerLock::unshared() { return {Outcome::taken, nullptr, {}}; }

ProgrammerLock ProgrammerLock::onFile(const QString& path) {
  auto opened = files::SharedFile::openToLock(path);
  if (const auto* failure = std::get_if<files::FileFailure>(&opened))
    return {Outcome::failed, nullptr, describe(*failure)};
  auto& file = std::get<files::SharedFile>(opened);
  auto tried = file.tryLock();
  if (const auto* failure = std::get_if<files::FileFailure>(&tried))
    return {Outcome::failed, nullptr, describe(*failure)};
  auto& lock = std::get<std::optional<files::SharedFile::Lock>>(tried);
  if (!lock) return {Outcome::busy, nullptr, {}};
  return {Outcome::taken, std::make_unique<Held>(Held{std::move(file), std::move(*lock)}), {}};
}

}  // namespace hidlink
