// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>

#include "link/hidapi_backend.h"

// The real backend on this machine, whatever HID devices it has (often none).
namespace {

TEST(HidapiBackend, ListsEveryDeviceWithAPathTheSameWayTwice) {
  hidlink::HidapiBackend backend;
  const auto devices = backend.enumerate();
  EXPECT_TRUE(std::ranges::none_of(devices, [](const auto& d) { return d.path.empty(); }));
  EXPECT_EQ(backend.enumerate(), devices);
}

class HidapiOpen : public testing::TestWithParam<const char*> {};

// Only paths that do not exist: hidapi 0.13 misreads an existing file that is no hidraw node,
// and the paths we open always come from its own listing.
TEST_P(HidapiOpen, APathThatDoesNotExistFailsCleanly) {
  hidlink::HidapiBackend backend;
  EXPECT_EQ(backend.open(GetParam()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Paths, HidapiOpen,
                         testing::Values("", "/dev/hidraw-pelnovo-absent",
                                         "/nonexistent/dir/hidraw0"));

}  // namespace
