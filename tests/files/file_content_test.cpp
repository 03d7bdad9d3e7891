// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QIODevice>
#include <algorithm>
#include <optional>
#include <variant>

#include "files/file_reading.h"
#include "support/qt_printers.h"

namespace {

// Reads made-up files through `files::readContent` and checks that the content arrives whole or
// the result names the step that failed. A fake device produces bytes computed from their offset
// and counts what it hands out, while the size the file claims goes to the reader separately and
// may be wrong. The count then shows that reading stops at most one byte past the limit.
constexpr qint64 endless = -1;

// A file as the kernel may present it: `length` bytes (or no end at all) whatever size it
// claims, and optionally an error once `failAt` bytes have been read.
class StreamedFile : public QIODevice {
 public:
  // Unbuffered keeps QIODevice from reading ahead, so handedOut_ counts what the reader asked for
  // and not what a buffer fetched.
  StreamedFile(qint64 length, qint64 failAt) : length_(length), failAt_(failAt) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  [[nodiscard]] qint64 handedOut() const { return handedOut_; }
  // Offset 0 gives 5, offset 1 gives 18. As 13 is odd, two offsets share a byte only when they lie
  // a multiple of 256 apart, so most misplaced pieces show up.
  [[nodiscard]] static char byteAt(qint64 offset) { return static_cast<char>(offset * 13 + 5); }

 protected:
  qint64 readData(char* data, qint64 wanted) override {
    // Checked before the read and never used to shorten it: a read that starts below failAt_ may
    // run past it, and the error comes with the next one. A negative failAt_ never fails.
    if (failAt_ >= 0 && handedOut_ >= failAt_) return -1;
    const qint64 count = length_ == endless ? wanted : std::min(wanted, length_ - handedOut_);
    for (qint64 i = 0; i < count; ++i) data[i] = byteAt(handedOut_ + i);
    handedOut_ += count;
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  qint64 length_;
  qint64 failAt_;
  qint64 handedOut_ = 0;
};

constexpr qsizetype largest = 300'000;  // a few chunks

// `length` is what the device really yields; `claimed` is told only to the reader, never to the
// device.
struct ContentCase {
  const char* name;
  qint64 length;
  qint64 claimed;
  qint64 failAt;
  std::optional<files::FileStep> failure;  // none: the whole content arrives
  friend void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }
};

class FileContent : public testing::TestWithParam<ContentCase> {};

TEST_P(FileContent, ArrivesWholeOrEndsWithTheFailedStep) {
  StreamedFile file(GetParam().length, GetParam().failAt);
  const auto result = files::readContent(file, GetParam().claimed, largest);

  if (GetParam().failure) {
    ASSERT_TRUE(std::holds_alternative<files::FileFailure>(result));
    EXPECT_EQ(std::get<files::FileFailure>(result).step, *GetParam().failure);
  } else {
    ASSERT_TRUE(std::holds_alternative<QByteArray>(result));
    const QByteArray& content = std::get<QByteArray>(result);
    // Fatal, so that the loop below does not run over content of the wrong size.
    ASSERT_EQ(content.size(), GetParam().length);
    for (qsizetype i = 0; i < content.size(); ++i)
      ASSERT_EQ(content[i], StreamedFile::byteAt(i)) << "at " << i;
  }
  // Nothing past the largest size is ever asked for, however long the file goes on.
  EXPECT_LE(file.handedOut(), largest + 1);
}

constexpr auto tooLarge = files::FileStep::tooLarge;
constexpr auto readError = files::FileStep::read;

// Claiming too little is harmless: 4096 claimed and 200,000 delivered arrive whole. Claiming too
// much is a read error, as with 40 bytes of 100. A claim above the limit is refused as too large
// even though just 10 bytes exist. Exactly 300,000 bytes pass, and 300,001 do not.
INSTANTIATE_TEST_SUITE_P(
    Files, FileContent,
    testing::Values(ContentCase{"ClaimsNothingHasSome", 70'000, 0, -1, std::nullopt},
                    ContentCase{"ClaimsItsSize", 70'000, 70'000, -1, std::nullopt},
                    ContentCase{"ClaimsLessThanItHas", 200'000, 4096, -1, std::nullopt},
                    ContentCase{"Empty", 0, 0, -1, std::nullopt},
                    ContentCase{"ExactlyTheLargest", largest, 0, -1, std::nullopt},
                    ContentCase{"OneByteMoreThanTheLargest", largest + 1, 0, -1, tooLarge},
                    ContentCase{"Endless", endless, 0, -1, tooLarge},
                    ContentCase{"ClaimsMoreThanTheLargest", 10, largest + 1, -1, tooLarge},
                    ContentCase{"YieldsLessThanItClaims", 40, 100, -1, readError},
                    ContentCase{"FailsInTheMiddle", 200'000, 0, 100'000, readError}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
