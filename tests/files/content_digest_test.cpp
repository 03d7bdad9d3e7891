// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/content_digest.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// Hashes short byte strings and compares both digests, as hex text, with known values. One call
// yields the CRC-32 and the SHA-256 together, so each row carries both.
struct DigestCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* crc32;
  const char* sha256;
};

// The length comes from the view, so a literal passed here ends before its terminating NUL, which
// would otherwise change both digests.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Published check values: CRC-32 of "123456789" is CBF43926; SHA-256 from FIPS 180-2.
class ContentDigestTest : public testing::TestWithParam<DigestCase> {};

TEST_P(ContentDigestTest, MatchesThePublishedValue) {
  const auto digest = files::contentDigest(GetParam().bytes);
  EXPECT_EQ(digest.crc32Hex().toStdString(), GetParam().crc32);
  EXPECT_EQ(digest.sha256Hex().toStdString(), GetParam().sha256);
}

// The comparison is by exact text, which also fixes the form: CRC-32 in upper case, padded to
// eight digits as the empty input's 00000000 shows, and SHA-256 in lower case.
INSTANTIATE_TEST_SUITE_P(
    Values, ContentDigestTest,
    testing::Values(DigestCase{"empty",
                               {},
                               "00000000",
                               "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                    DigestCase{"check_string", bytesOf("123456789"), "CBF43926",
                               "15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225"},
                    DigestCase{"abc", bytesOf("abc"), "352441C2",
                               "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
