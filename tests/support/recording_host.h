// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/operation_words.h"
#include "chip/operation_host.h"

// Stands in for the window around a chip operation: answers its questions from a script,
// hands it the channel a test provides, and writes down everything it is asked to do in
// order ("open", "show", "max 8", "pos 3", "events", "message ...", "close", ...).
class RecordingHost : public chip::OperationHost {
 public:
  bool active = true;
  bool a0 = false;
  bool a1 = false;
  bool stop = false;
  std::uint8_t family = chip::LargeFamily;  // the chip's, for the bar's steps
  std::deque<bool> answers;                 // Yes/No in order; empty: No
  std::function<std::unique_ptr<chip::ReportChannel>()> channels;
  std::function<void()> whileAsking;     // runs while the question is open
  std::function<void()> whileEventsRun;  // runs inside each event pumping
  std::vector<std::string> log;
  std::vector<std::string> messages;
  std::vector<std::string> questions;

  bool DeviceActive() const override { return active; }
  std::unique_ptr<chip::ReportChannel> openProgrammer() override {
    log.emplace_back("open");
    return std::make_unique<ClosingChannel>(channels(), log);
  }
  bool pinA0() const override { return a0; }
  bool pinA1() const override { return a1; }

  // The bar as the window draws it from the progress.
  void begin(chip::Phase phase, std::size_t totalBytes) override {
    log.emplace_back("show");
    log.push_back("max " + std::to_string(steps_.begin(phase, totalBytes, family)));
  }
  void advance(std::size_t bytes) override {
    log.push_back("pos " + std::to_string(steps_.advance(bytes)));
  }
  void rewind() override {
    steps_.rewind();
    log.emplace_back("pos 0");
  }
  void end() override { log.emplace_back("hide"); }

  // In the window's words, as the user would read them.
  void tell(const chip::OperationReport& report) override {
    const std::string text = reportWords(report).toStdString();
    messages.push_back(text);
    log.push_back("message " + text);
  }
  bool confirm(chip::Question question) override {
    const std::string text = questionWords(question).toStdString();
    questions.push_back(text);
    log.push_back("ask " + text);
    if (whileAsking) whileAsking();
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void processEvents() override {
    log.emplace_back("events");
    if (whileEventsRun) whileEventsRun();
  }
  bool stopRequested() const override { return stop; }

  void FillBuffer() override { log.emplace_back("fill"); }
  void MPHexToArray() override { log.emplace_back("pull"); }

  // How many entries of the log are exactly `entry`.
  [[nodiscard]] long count(const std::string& entry) const {
    return std::count(log.begin(), log.end(), entry);
  }

 private:
  // Notes in the log when the operation lets go of the device.
  class ClosingChannel : public chip::ReportChannel {
   public:
    ClosingChannel(std::unique_ptr<chip::ReportChannel> inner, std::vector<std::string>& log)
        : inner_(std::move(inner)), log_(log) {}
    ~ClosingChannel() override { log_.emplace_back("close"); }
    int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds timeout) override {
      return inner_->exchange(report, timeout);
    }

   private:
    std::unique_ptr<chip::ReportChannel> inner_;
    std::vector<std::string>& log_;
  };

  chip::StepCount steps_;
};
