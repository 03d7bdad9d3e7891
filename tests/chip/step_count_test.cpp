// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include "chip/chip_catalogue.h"
#include "chip/progress.h"

namespace {

// The window's bar counts blocks for reads and pages for writes and stands at the step last
// done; a fast write that skips pages stands at the page it wrote.
TEST(StepCount, StandsAtTheStepLastDone) {
  chip::StepCount steps;
  EXPECT_EQ(steps.begin(chip::Phase::read, 256, chip::SmallFamily), 8);
  EXPECT_EQ(steps.advance(32), 0);
  EXPECT_EQ(steps.advance(32), 1);

  EXPECT_EQ(steps.begin(chip::Phase::write, 256, chip::SmallFamily), 32);
  EXPECT_EQ(steps.advance(4 * 8), 3);    // page 3, pages 0-2 skipped
  EXPECT_EQ(steps.advance(14 * 8), 17);  // page 17
  steps.rewind();
  EXPECT_EQ(steps.advance(8), 0);

  EXPECT_EQ(steps.begin(chip::Phase::write, 4096, chip::LargeFamily), 128);
  EXPECT_EQ(steps.begin(chip::Phase::verify, 64, chip::LargeFamily), 2);
}

}  // namespace
