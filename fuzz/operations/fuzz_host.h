// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "chip/images.h"
#include "chip/operation_host.h"
#include "operations/fuzz_programmer.h"
#include "operations/scenario.h"

namespace fuzz {

// The window around the operations: it answers as the operation's script says, unplugs the
// programmer or closes the window at the scripted moments, and keeps the view that the write
// takes its image from and the read and write refresh.
class FuzzHost : public chip::OperationHost {
 public:
  // Keeps references to all five arguments, so they must outlive the host; the operations and the
  // checks look at the same images, view and bar.
  FuzzHost(const Setup& setup, chip::ImageStore& images, FuzzProgrammer& programmer,
           chip::Image& view, Bar& bar)
      : bar(bar), setup_(setup), images_(images), programmer_(programmer), view_(view) {}

  // Resets what is counted per operation. Images, view and the bar's position and maximum carry
  // over, as they do between operations in one window.
  void begin(const OperationScript& script) {
    script_ = script;
    active_ = script.active;
    stop_ = false;
    events = fills = pulls = 0;
    questions.clear();
    reports.clear();
    bar.positionsWhileVisible.clear();
  }

  bool DeviceActive() const override { return active_; }
  std::unique_ptr<chip::ReportChannel> openProgrammer() override {
    return programmer_.open(script_.openFails);
  }
  bool pinA0() const override { return setup_.a0; }
  bool pinA1() const override { return setup_.a1; }

  void begin(chip::Phase phase, std::size_t totalBytes) override {
    bar.visible = true;
    bar.maximum = steps_.begin(phase, totalBytes, images_.ChipFamily);
  }
  void advance(std::size_t bytes) override { setPosition(steps_.advance(bytes)); }
  void rewind() override {
    steps_.rewind();
    // A rewind while the bar is visible records a 0, which withoutTrailingZeros later drops if
    // nothing follows it.
    setPosition(0);
  }
  // Hides the bar without resetting it; checkWindow expects position 0, so the operation has to
  // rewind as well.
  void end() override { bar.visible = false; }

  void tell(const chip::OperationReport& report) override { reports.push_back(report); }
  bool confirm(chip::Question question) override {
    questions.push_back(question);
    // Both flags change before the answer is returned, so an operation that hears yes must still
    // look at DeviceActive and stopRequested.
    if (script_.unplugWhileAsking) active_ = false;
    if (script_.stopWhileAsking) stop_ = true;
    return script_.yes;
  }
  void processEvents() override {
    ++events;
    // The count is raised first, so a scripted 1 means the first call and a scripted 0 matches
    // none.
    if (events == script_.unplugAtEvent) active_ = false;
    if (events == script_.stopAtEvent) stop_ = true;
  }
  bool stopRequested() const override { return stop_; }

  void FillBuffer() override {
    ++fills;
    // Bytes of the view past the chip's capacity stay as they were.
    std::copy_n(images_.EditImage.begin(), images_.ChipCapacity, view_.begin());
  }
  void MPHexToArray() override {
    ++pulls;
    std::copy_n(view_.begin(), images_.ChipCapacity, images_.EditImage.begin());
  }

  Bar& bar;
  unsigned events = 0;
  int fills = 0;
  int pulls = 0;
  std::vector<chip::Question> questions;
  std::vector<chip::OperationReport> reports;

 private:
  void setPosition(int position) {
    bar.position = position;
    // The position is stored even while the bar is hidden, but the list takes what a user could
    // see.
    if (bar.visible) bar.positionsWhileVisible.push_back(position);
  }

  const Setup& setup_;
  chip::ImageStore& images_;
  FuzzProgrammer& programmer_;
  chip::Image& view_;
  OperationScript script_;
  bool active_ = true;
  bool stop_ = false;
  chip::StepCount steps_;
};

}  // namespace fuzz
