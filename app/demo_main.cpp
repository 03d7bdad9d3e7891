// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pelnovo without hardware: the same window on a virtual HID bus with one programmer holding
// a 24С256, answering at the pace of a real one so the progress bar moves believably.

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "application_icon.h"
#include "display_check.h"
#include "qt_user_dialogs.h"
#include "read_on_start.h"
#include "sim/virtual_hid_bus.h"
#include "tform1.h"
#include "window_language.h"

namespace {

constexpr std::int32_t demoChipBytes = 32768;

void putText(std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view text) {
  std::ranges::copy(text, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Something a person recognises in the hex view: banners at both ends, a counting pattern,
// a 16-bit counter, and blank (0xFF) stretches between them.
std::vector<std::uint8_t> demoContents() {
  std::vector<std::uint8_t> bytes(demoChipBytes, 0xFF);
  for (std::size_t at = 0; at < 0x100; at += 0x40) {
    putText(bytes, at, "Pelnovo demo: a virtual 24C256 on a virtual USB programmer.    ");
  }
  for (std::size_t at = 0x100; at < 0x2000; ++at) bytes[at] = static_cast<std::uint8_t>(at);
  for (std::size_t at = 0x4000; at < 0x5000; at += 2) {
    const auto count = static_cast<std::uint16_t>((at - 0x4000) / 2);
    bytes[at] = static_cast<std::uint8_t>(count >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(count);
  }
  putText(bytes, 0x7FC0, "The last 64 bytes of the chip. Everything above is 0xFF blank. ");
  return bytes;
}

// `writeProtected`: the chip's write-protect pin held high, to see how a write that does not
// take is told.
std::shared_ptr<sim::VirtualProgrammer> demoProgrammer(bool writeProtected) {
  auto programmer = std::make_shared<sim::VirtualProgrammer>();
  constexpr std::uint8_t pinsLow = 0;
  programmer->attach(
      sim::EepromChip(sim::chipTypeOfCapacity(demoChipBytes), pinsLow, demoContents()));
  programmer->setTiming({.enabled = true});
  if (writeProtected) programmer->addFault({sim::FaultKind::WriteProtected, std::nullopt});
  return programmer;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!displayAvailable({argv, static_cast<std::size_t>(argc)}))
    return reportNoDisplay("pelnovo-demo");
  QApplication application(argc, argv);
  useWindowLanguage(application, requestedWindowLanguage());
  installApplicationIcon(application);
  QtUserDialogs dialogs;
  sim::VirtualHidBus hid;
  hid.plugProgrammer(
      demoProgrammer(QApplication::arguments().contains(QStringLiteral("--write-protected"))));
  TForm1 form(hid, dialogs);
  dialogs.setParentWindow(&form);
  form.show();
  // --read: read the virtual chip at once, for a screenshot after a read.
  if (QApplication::arguments().contains(QStringLiteral("--read"))) readOnceConnected(form);
  return application.exec();
}
