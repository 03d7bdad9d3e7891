// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's side of the programmer link: which programmer it holds, how panel 3 and the
// chip menu show it, and opening it for one operation.
#include <QAction>
#include <QLabel>
#include <algorithm>
#include <utility>

#include "link/hid_device_controller.h"
#include "link/hid_report_channel.h"
#include "link/open_check.h"
#include "link/operation_open.h"
#include "link/programmer_identity.h"
#include "panel_status_bar.h"
#include "tform1.h"
#include "ui_texts.h"

namespace {
constexpr int connectionPanel = 3;
}  // namespace

void TForm1::HidCtlOnDeviceChange() {
  if (ProgrammerDevice != nullptr && !ProgrammerDevice->pluggedIn()) {
    HidCtl->release(std::exchange(ProgrammerDevice, nullptr));
    deviceActive_ = false;
  }
  if (ProgrammerDevice == nullptr) {
    ProgrammerDevice = HidCtl->checkOutByCallback(hidlink::IsProgrammerDevice);
    if (ProgrammerDevice != nullptr) deviceActive_ = true;
  }
  const bool held = ProgrammerDevice != nullptr;
  StatusBar1->setPanelText(connectionPanel,
                           ui::text(held ? ui::connectedText : ui::disconnectedText));
  setChipMenuEnabled(held);
  const auto& unopenable = HidCtl->unopenable();
  const auto programmer = std::ranges::find_if(unopenable, hidlink::hasProgrammerIdentity);
  showUnopenableProgrammer(held || programmer == unopenable.end()
                               ? hidlink::OpenProblem::none
                               : hidlink::openProblem(hid_, *programmer));
}

// The panel's text stays as it is; the tooltip tells why a programmer at hand is not taken.
void TForm1::showUnopenableProgrammer(hidlink::OpenProblem problem) {
  QString hint;
  if (problem == hidlink::OpenProblem::noAccess) hint = ui::text(ui::unopenableProgrammerHint);
  if (problem == hidlink::OpenProblem::cannotOpen) hint = ui::text(ui::programmerNotOpenedHint);
  StatusBar1->panel(connectionPanel)->setToolTip(hint);
}

// Another program (a pelnovo-cli run, another window) may be in the middle of an operation on
// the same programmer: its requests and ours must not interleave.
std::unique_ptr<chip::ReportChannel> TForm1::openProgrammer() {
  if (ProgrammerDevice == nullptr) return std::make_unique<hidlink::HidReportChannel>(nullptr);
  hidlink::OperationOpen opened = hidlink::openForOperation(hid_, ProgrammerDevice->path());
  if (opened.outcome == hidlink::OperationOpen::Outcome::busy) {
    dialogs_.showMessage(ui::text(ui::programmerBusyText));
    return nullptr;
  }
  // An unlocked or unopened programmer fails the operation as one that cannot be opened.
  if (!opened.channel) return std::make_unique<hidlink::HidReportChannel>(nullptr);
  return std::move(opened.channel);
}
