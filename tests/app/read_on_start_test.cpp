// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/read_on_start.h"
#include "app/tform1.h"
#include "support/programmer_on_bus.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "view/hex_document.h"

namespace {

// The i / 256 term shifts every block of 256 bytes by one against the block before: byte 0 is 0
// and byte 256 is 1. A block read from the wrong address therefore shows up.
std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + i / 256);
  return bytes;
}

// Takes the length from the vector, so zero bytes in the pattern do not end the array early.
QByteArray asBytes(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

}  // namespace

TEST(ReadOnStart, ReadsTheChipIntoTheViewOnceTheProgrammerIsFoundAndOffersToSave) {
  ProgrammerOnBus device;
  const auto contents = pattern(32768);
  device.plug(chip::chipCatalogue[7], 0, contents);
  ScriptedDialogs dialogs;
  TForm1 form(device.bus(), dialogs);
  form.show();
  ASSERT_FALSE(form.DeviceActive());  // the first device check has not run yet

  // Called with the programmer plugged in but not yet found, so the request has to wait for the
  // first device check.
  readOnceConnected(form);

  // Runs the event loop until saving is offered. The offer follows the read, so the document is
  // complete when compared below.
  QTRY_COMPARE(dialogs.saveSetups.size(), std::size_t{1});
  EXPECT_EQ(form.document().bytes(), asBytes(contents));
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST(ReadOnStart, WaitsWithoutReadingUntilAProgrammerIsPluggedIn) {
  ProgrammerOnBus device;
  ScriptedDialogs dialogs;
  TForm1 form(device.bus(), dialogs);
  form.show();

  readOnceConnected(form);
  // Lets events run for 100 ms, time in which a read without a programmer would show itself.
  QTest::qWait(100);
  EXPECT_TRUE(dialogs.saveSetups.empty());
  EXPECT_EQ(form.document().bytes(), QByteArray(32768, '\xFF'));

  const auto contents = pattern(32768);
  // The one request made above is still pending and must be served now, with no second call.
  device.plug(chip::chipCatalogue[7], 0, contents);
  QTRY_COMPARE(dialogs.saveSetups.size(), std::size_t{1});
  EXPECT_EQ(form.document().bytes(), asBytes(contents));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}
