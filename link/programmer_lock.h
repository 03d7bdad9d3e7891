// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>

namespace hidlink {

// One operation at a time on a programmer, across processes and users: the window and every
// pelnovo-cli run take it for the length of an operation. The lock goes with the process, so
// a crash never leaves a programmer held.
class ProgrammerLock {
 public:
  enum class Outcome { taken, busy, failed };

  // Locks the file itself (a programmer's device node, a virtual chip's file), not a name for
  // it: every process that opens it, whoever runs it and by whatever path or link, meets the
  // same lock. The file must exist; it is opened for reading only and never created.
  [[nodiscard]] static ProgrammerLock onFile(const QString& path);
  // For a programmer no other process can reach: nothing is locked, the outcome is `taken`.
  [[nodiscard]] static ProgrammerLock unshared();

  ProgrammerLock(ProgrammerLock&& other) noexcept;
  ProgrammerLock& operator=(ProgrammerLock&& other) noexcept;
  ProgrammerLock(const ProgrammerLock&) = delete;
  ProgrammerLock& operator=(const ProgrammerLock&) = delete;
  ~ProgrammerLock();

  [[nodiscard]] Outcome outcome() const { return outcome_; }
  [[nodiscard]] bool busy() const { return outcome_ == Outcome::busy; }
  // Why it failed (not for busy): the file and the system's reason.
  [[nodiscard]] const QString& problem() const { return problem_; }

 private:
  struct Held;
  ProgrammerLock(Outcome outcome, std::unique_ptr<Held> held, QString problem);

  Outcome outcome_ = Outcome::failed;
  std::unique_ptr<Held> held_;  // the file and its lock, while taken
  QString problem_;
};

}  // namespace hidlink
