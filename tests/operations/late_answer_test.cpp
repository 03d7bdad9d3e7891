// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/operation_texts.h"
#include "operations_fixture.h"

namespace {

// A programmer that answers block 3 only after the read stopped waiting for it. The answer
// stays in the device; the next read must not take it for the answer to its own block 0.
TEST_F(Operations, AReadAfterALateAnswerGetsEveryBlockInPlace) {
  const auto contents = pattern(256);
  useChip("24С02", contents);
  device.programmer().addFault(
      {sim::FaultKind::LateAnswer, device.programmer().exchangeCount() + 3});

  EXPECT_FALSE(read());
  EXPECT_EQ(host.messages, std::vector<std::string>{std::string(ui::noAnswerText)});

  host.messages.clear();
  device.clearLog();
  EXPECT_TRUE(read());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(device.requests().size(), 8u);
  EXPECT_EQ(editInUse(), contents);
  EXPECT_EQ(chipImageInUse(), contents);
}

}  // namespace
