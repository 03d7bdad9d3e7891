// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chip/chip_catalogue.h"
#include "chip/report_channel.h"
#include "link/hid_report_channel.h"
#include "sim/virtual_hid_bus.h"
#include "sim/virtual_programmer.h"

// A virtual programmer with one chip, plugged into a virtual HID bus and reached through the
// same channel the window opens, with the faults a test asks for. Exchange numbers count from
// the next request.
class ProgrammerOnBus {
 public:
  void plug(const chip::ChipType& type, std::uint8_t pins, std::vector<std::uint8_t> contents) {
    programmer_ = std::make_shared<sim::VirtualProgrammer>();
    chip_ = &programmer_->attach(sim::EepromChip(type, pins, std::move(contents)));
    path_ = bus_.plugProgrammer(programmer_);
  }
  void unplug() { (void)bus_.unplug(path_); }

  [[nodiscard]] std::unique_ptr<chip::ReportChannel> open() {
    auto connection = bus_.open(path_);
    if (connection) connection = std::make_unique<CodeChanging>(std::move(connection), *this);
    return std::make_unique<hidlink::HidReportChannel>(std::move(connection));
  }

  void noAnswerAt(std::size_t exchange) { fault(sim::FaultKind::NoAnswer, exchange); }
  void wrongMarkersAt(std::size_t exchange) { fault(sim::FaultKind::WrongMarkers, exchange); }
  void unplugAt(std::size_t exchange) { fault(sim::FaultKind::Unplug, exchange); }
  void neverAnswer() { fault(sim::FaultKind::NeverAnswers, 0); }
  void recordCopiesDifferAt(std::size_t recordByte) {
    programmer_->addFault({sim::FaultKind::DifferingCopies, std::nullopt, recordByte});
  }
  // The chip's write-protect pin held high from now on: writes are acknowledged, none takes.
  void writeProtect() { programmer_->addFault({sim::FaultKind::WriteProtected, std::nullopt}); }
  // That page write is acknowledged, but the chip keeps the page's first byte inverted.
  void losesWriteAt(std::size_t exchange) { fault(sim::FaultKind::LosesWrite, exchange); }
  void badStatus() { programmer_->addFault({sim::FaultKind::BadStatus, std::nullopt, 5, 0x00}); }
  // The answer to that write carries another code in byte 1, its markers intact.
  void failWriteAt(std::size_t exchange) { otherCodeAt_ = programmer_->exchangeCount() + exchange; }

  [[nodiscard]] std::vector<chip::ProgrammerReport> requests() const {
    std::vector<chip::ProgrammerReport> sent;
    for (const auto& entry : programmer_->log()) sent.push_back(entry.request);
    return sent;
  }
  // Answers as the programmer sent them; an all-zero report where none came.
  [[nodiscard]] std::vector<chip::ProgrammerReport> answers() const {
    std::vector<chip::ProgrammerReport> answered;
    for (const auto& entry : programmer_->log())
      answered.push_back(entry.answer.value_or(chip::ProgrammerReport{}));
    return answered;
  }
  void clearLog() { programmer_->clearLog(); }
  [[nodiscard]] std::span<const std::uint8_t> contents() const { return chip_->contents(); }
  // Changes a byte on the chip behind the program's back.
  void setChipByte(std::size_t address, std::uint8_t value) { chip_->contents()[address] = value; }

  [[nodiscard]] sim::VirtualHidBus& bus() { return bus_; }
  [[nodiscard]] sim::VirtualProgrammer& programmer() { return *programmer_; }

 private:
  // Stands between the bus and the channel, and only for a write answer asked to fail.
  class CodeChanging : public hidlink::HidConnection {
   public:
    CodeChanging(std::unique_ptr<hidlink::HidConnection> inner, const ProgrammerOnBus& device)
        : inner_(std::move(inner)), device_(device) {}
    int write(std::span<const std::uint8_t> report) override { return inner_->write(report); }
    int read(std::span<std::uint8_t> payload, std::chrono::milliseconds timeout) override {
      const int bytes = inner_->read(payload, timeout);
      const std::size_t answered = device_.programmer_->exchangeCount() - 1;
      if (bytes > 0 && device_.otherCodeAt_ == answered) payload[0] ^= 0x01;  // report byte 1
      return bytes;
    }

   private:
    std::unique_ptr<hidlink::HidConnection> inner_;
    const ProgrammerOnBus& device_;
  };

  void fault(sim::FaultKind kind, std::size_t exchange) {
    programmer_->addFault({kind, programmer_->exchangeCount() + exchange});
  }

  sim::VirtualHidBus bus_;
  std::shared_ptr<sim::VirtualProgrammer> programmer_;
  sim::EepromChip* chip_ = nullptr;
  std::string path_;
  std::optional<std::size_t> otherCodeAt_;
};
