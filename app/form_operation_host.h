// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QProgressBar>

#include "chip/operation_host.h"
#include "operation_words.h"
#include "tform1.h"
#include "user_dialogs.h"

// What a chip operation asks of the window, answered by the window's own parts: the pin check
// marks, PB1, the dialogs, the event loop and the view transfers.
class TForm1::OperationHostAdapter final : public chip::OperationHost {
 public:
  explicit OperationHostAdapter(TForm1& form) : form_(form) {}

  bool DeviceActive() const override { return form_.DeviceActive(); }
  std::unique_ptr<chip::ReportChannel> openProgrammer() override { return form_.openProgrammer(); }
  bool pinA0() const override { return form_.mA0->isChecked(); }
  bool pinA1() const override { return form_.mA1->isChecked(); }

  // PB1 counts blocks or pages and stands at the one last done.
  void begin(chip::Phase phase, std::size_t totalBytes) override {
    form_.PB1->setVisible(true);
    form_.PB1->setMaximum(steps_.begin(phase, totalBytes, form_.images_.ChipFamily));
  }
  void advance(std::size_t bytes) override { form_.PB1->setValue(steps_.advance(bytes)); }
  void rewind() override {
    steps_.rewind();
    form_.PB1->setValue(0);
  }
  void end() override { form_.PB1->setVisible(false); }

  void tell(const chip::OperationReport& report) override {
    form_.dialogs_.showMessage(reportWords(report));
  }
  bool confirm(chip::Question question) override {
    return form_.dialogs_.askYesNo(questionWords(question));
  }
  void processEvents() override { QCoreApplication::processEvents(); }
  bool stopRequested() const override { return form_.closeRequested_; }

  void FillBuffer() override { form_.FillBuffer(); }
  void MPHexToArray() override { form_.MPHexToArray(); }

 private:
  TForm1& form_;
  chip::StepCount steps_;
};
