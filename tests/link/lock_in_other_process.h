// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <optional>

#include "link/programmer_lock.h"

// The lock as another process meets it: the test program started again, told by the
// environment which file to lock, which prints what it got and lets go as it ends.
namespace lockprobe {

inline constexpr char pathVariable[] = "PELNOVO_LOCK_PROBE_PATH";
inline constexpr char filter[] = "--gtest_filter=ProgrammerLockProbe.*";

// The test body of the other process; nothing to do in a run of its own.
inline void probe() {
  const QString path = qEnvironmentVariable(pathVariable);
  if (path.isEmpty()) GTEST_SKIP() << "the other process of the lock tests";
  const auto lock = hidlink::ProgrammerLock::onFile(path);
  std::printf("\noutcome=%d\n", static_cast<int>(lock.outcome()));
  std::fflush(stdout);
}

inline std::optional<hidlink::ProgrammerLock::Outcome> inOtherProcess(const QString& path) {
  QProcess other;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QLatin1String(pathVariable), path);
  other.setProcessEnvironment(environment);
  other.start(QCoreApplication::applicationFilePath(), {QLatin1String(filter)});
  if (!other.waitForFinished(60'000)) return std::nullopt;
  static const QRegularExpression outcome(QStringLiteral("outcome=(\\d)"));
  const auto match = outcome.match(QString::fromUtf8(other.readAllStandardOutput()));
  if (!match.hasMatch()) return std::nullopt;
  return static_cast<hidlink::ProgrammerLock::Outcome>(match.captured(1).toInt());
}

}  // namespace lockprobe
