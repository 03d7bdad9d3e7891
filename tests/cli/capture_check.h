// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "cli/capture/capture_format.h"

namespace capturecheck {

// How the capture's command is run: the program, what goes before it (a launcher such as
// umockdev-run and its options), and the options that name the programmer.
struct Launch {
  QString cli;
  QStringList launcher;
  QStringList programmer;
};

// Readies a program to run in `folder`, with `variables` added to the environment.
void runIn(QProcess& process, const QString& folder,
           const QList<QPair<QString, QString>>& variables);

// umockdev-run's command line up to the program's: the programmer as `device` describes it,
// its hidraw node's ioctls from `ioctl` and its writes and reads from `script`.
[[nodiscard]] QStringList umockdevRun(const QString& device, const QString& ioctl,
                                      const QString& script);

// Runs the capture's command in a folder of its own (holding the capture's image FILE) and
// compares the exit code, standard output and a read's saved FILE with those it recorded.
// Empty when they agree, else what differs.
[[nodiscard]] QString replayDiffers(const cli::Capture& capture, const Launch& launch);

// Output with its time figures (JSON "seconds") blanked: a replay answers faster than the
// programmer did.
[[nodiscard]] QString withoutTimes(const QString& output);

// The exchanges of the capture's first programmer as an umockdev-run script for its hidraw
// node: each request as the write hidapi makes (all 65 bytes) and each answer as the read it
// gets (the 64 bytes after the report ID); a missing answer is no read at all.
[[nodiscard]] QByteArray umockdevScript(const cli::Capture& capture);

}  // namespace capturecheck
