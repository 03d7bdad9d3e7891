// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

#include "chip/chip_catalogue.h"
#include "exit_codes.h"
#include "link/programmer_lock.h"
#include "sim/virtual_hid_bus.h"
#include "virtual/sim_setup.h"

namespace cli {

// The virtual programmers of --programmer sim:FILE, plugged into one virtual HID bus. Each
// one's chip lives in its FILE: loaded at the start (a missing one made blank, and taken away
// again when the run never used the chip) and written back atomically when the chip changed.
class SimRig {
 public:
  struct Failure {
    ExitCode code;
    QString message;
  };

  // Without a chip type the programmers hold no chip (enough for `list`). With one, each file
  // stays locked until the rig goes, so that two runs never work on one chip file at once.
  [[nodiscard]] static std::variant<std::unique_ptr<SimRig>, Failure> create(
      const std::vector<SimSetup>& setups, const chip::ChipType* type, std::uint8_t pins);

  SimRig() = default;
  SimRig(const SimRig&) = delete;
  SimRig& operator=(const SimRig&) = delete;
  ~SimRig();

  [[nodiscard]] hidlink::HidBackend& backend() { return bus_; }
  // Writes every chip that changed back to its file; one message per failure.
  [[nodiscard]] QStringList writeBack();

 private:
  struct Entry {
    SimSetup setup;
    std::shared_ptr<sim::VirtualProgrammer> programmer;
    std::vector<std::uint8_t> original;
    hidlink::ProgrammerLock lock;
    bool placed = false;  // the file was missing and this run made it blank
  };

  // Locks the chip file itself, so that a link or another spelling of its name is the same lock.
  [[nodiscard]] static std::optional<Failure> lockChipFile(Entry& entry, const QString& path);
  [[nodiscard]] std::optional<Failure> add(const SimSetup& setup, const chip::ChipType* type,
                                           std::uint8_t pins);

  sim::VirtualHidBus bus_;
  std::vector<Entry> entries_;
};

}  // namespace cli
