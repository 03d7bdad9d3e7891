// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim_rig.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "chip/images.h"

#include "chip_names.h"
#include "file_messages.h"
#include "programmers.h"

namespace cli {

namespace {

QByteArray asBytes(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

bool missing(const QString& path) {
  const QFileInfo info(path);
  return !info.exists() && !info.isSymLink();
}

// A blank chip's file, made only where no file is, so that a run can lock it before use.
// False when another run made it first (it is then loaded and locked as any other).
std::variant<bool, QString> placeBlankChip(const QString& path, const chip::ChipType& type) {
  const auto cannotMake = [&](const QString& reason) {
    return QCoreApplication::translate("pelnovo-cli", "cannot make the chip file %1: %2")
        .arg(path, reason);
  };
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    if (!missing(path)) return false;
    return cannotMake(file.errorString());
  }
  const QByteArray blank(type.capacity, static_cast<char>(chip::clearedByte));
  if (file.write(blank) != blank.size() || !file.flush()) {
    const QString error = file.errorString();
    file.remove();
    return cannotMake(error);
  }
  return true;
}

// The chip's contents from its file.
std::variant<std::vector<std::uint8_t>, QString> loadChip(const QString& path,
                                                          const chip::ChipType& type) {
  const auto size = static_cast<std::size_t>(type.capacity);
  auto read = readInputFile(path);
  if (const auto* error = std::get_if<QString>(&read)) return *error;
  const QByteArray& bytes = std::get<QByteArray>(read);
  if (static_cast<std::size_t>(bytes.size()) != size)
    return QCoreApplication::translate("pelnovo-cli", "%1 holds %2 bytes; a %3 holds %4")
        .arg(path)
        .arg(bytes.size())
        .arg(chipName(type))
        .arg(size);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::variant<std::unique_ptr<SimRig>, SimRig::Failure> SimRig::create(
    const std::vector<SimSetup>& setups, const chip::ChipType* type, std::uint8_t pins) {
  auto rig = std::make_unique<SimRig>();
  for (const SimSetup& setup : setups)
    if (const auto error = rig->add(setup, type, pins)) return *error;
  return rig;
}

std::optional<SimRig::Failure> SimRig::add(const SimSetup& setup, const chip::ChipType* type,
                                           std::uint8_t pins) {
  auto programmer = std::make_shared<sim::VirtualProgrammer>();
  Entry entry{setup, programmer, {}, hidlink::ProgrammerLock::unshared()};
  if (type != nullptr) {
    // The lock is on the file itself, so a link or another spelling of its name is the same
    // lock. A missing file is a blank chip: its file is made now, to be locked like any
    // other, and taken away again unless the run used the chip.
    if (missing(setup.path)) {
      auto placed = placeBlankChip(setup.path, *type);
      if (const auto* error = std::get_if<QString>(&placed))
        return Failure{ExitCode::fileError, *error};
      entry.placed = std::get<bool>(placed);
    }
    if (QFileInfo(setup.path).isFile())
      if (auto failure = lockChipFile(entry, setup.path)) return failure;
    auto loaded = loadChip(setup.path, *type);
    if (const auto* error = std::get_if<QString>(&loaded))
      return Failure{ExitCode::fileError, *error};
    entry.original = std::get<std::vector<std::uint8_t>>(std::move(loaded));
    programmer->attach(sim::EepromChip(*type, pins, entry.original));
  }
  for (const sim::Fault& fault : setup.faults) programmer->addFault(fault);
  sim::TimingModel timing;
  timing.enabled = setup.realPace;
  programmer->setTiming(timing);
  (void)bus_.plugProgrammer(programmer, sim::programmerIdentity,
                            QStringLiteral("sim:%1").arg(setup.path).toStdString());
  entries_.push_back(std::move(entry));
  return std::nullopt;
}

std::optional<SimRig::Failure> SimRig::lockChipFile(Entry& entry, const QString& path) {
  entry.lock = hidlink::ProgrammerLock::onFile(path);
  if (entry.lock.busy())
    return Failure{ExitCode::deviceError, busyProblem(QStringLiteral("sim:") + path)};
  if (entry.lock.outcome() == hidlink::ProgrammerLock::Outcome::failed)
    return Failure{ExitCode::noProgrammer, lockProblem(entry.lock.problem())};
  return std::nullopt;
}

// A chip file this run made and never used goes again: a refused run leaves nothing behind.
// Still under the lock, so no other run has it open.
SimRig::~SimRig() {
  for (const Entry& entry : entries_)
    if (entry.placed && entry.programmer->exchangeCount() == 0) QFile::remove(entry.setup.path);
}

QStringList SimRig::writeBack() {
  QStringList errors;
  for (Entry& entry : entries_) {
    if (entry.programmer->bus().chipCount() == 0) continue;
    const auto contents = std::as_const(entry.programmer->bus().chip(0)).contents();
    if (std::ranges::equal(contents, entry.original)) continue;
    if (const auto error = writeOutputFile(entry.setup.path, asBytes(contents)))
      errors.push_back(*error);
  }
  return errors;
}

}  // namespace cli
