// The window's side of the programmer link: which programmer it holds, how panel 3 and the
// chip menu show it, and opening it for one operation.
#include <QAction>
#include <QLabel>
#include <algorithm>
#include <utility>

#include "link/hid_device_controller.h"
#include "link/hid_report_channel.h"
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
                           QString::fromUtf8(held ? ui::connectedText : ui::disconnectedText));
  setChipMenuEnabled(held);
  showUnopenableProgrammer(
      !held && std::ranges::any_of(HidCtl->unopenable(), hidlink::hasProgrammerIdentity));
}

// The panel's text stays as it is; the tooltip tells why a programmer at hand is not taken.
void TForm1::showUnopenableProgrammer(bool present) {
  StatusBar1->panel(connectionPanel)
      ->setToolTip(present ? QString::fromUtf8(ui::unopenableProgrammerHint) : QString());
}

std::unique_ptr<chip::ReportChannel> TForm1::openProgrammer() {
  std::unique_ptr<hidlink::HidConnection> connection;
  if (ProgrammerDevice != nullptr) connection = hid_.open(ProgrammerDevice->path());
  return std::make_unique<hidlink::HidReportChannel>(std::move(connection));
}
