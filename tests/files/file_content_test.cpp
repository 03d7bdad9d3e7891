#include <gtest/gtest.h>

#include <QIODevice>
#include <algorithm>

#include "support/qt_printers.h"
#include "view/file_content.h"

namespace {

constexpr qint64 endless = -1;

// A file as the kernel may present it: `length` bytes (or no end at all) whatever size it
// claims, and optionally an error once `failAt` bytes have been read.
class StreamedFile : public QIODevice {
 public:
  StreamedFile(qint64 length, qint64 failAt) : length_(length), failAt_(failAt) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  [[nodiscard]] qint64 handedOut() const { return handedOut_; }
  [[nodiscard]] static char byteAt(qint64 offset) { return static_cast<char>(offset * 13 + 5); }

 protected:
  qint64 readData(char* data, qint64 wanted) override {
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

struct ContentCase {
  const char* name;
  qint64 length;
  qint64 claimed;
  qint64 failAt;
  const char* error;  // nullptr: the whole content arrives
  friend void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }
};

class FileContent : public testing::TestWithParam<ContentCase> {};

TEST_P(FileContent, ArrivesWholeOrEndsWithTheFileError) {
  StreamedFile file(GetParam().length, GetParam().failAt);
  QByteArray content;
  const view::FileError error = view::readContent(file, GetParam().claimed, largest, content);

  if (GetParam().error != nullptr) {
    EXPECT_EQ(error, QString::fromLatin1(GetParam().error));
  } else {
    EXPECT_EQ(error, std::nullopt);
    ASSERT_EQ(content.size(), GetParam().length);
    for (qsizetype i = 0; i < content.size(); ++i)
      ASSERT_EQ(content[i], StreamedFile::byteAt(i)) << "at " << i;
  }
  // Nothing past the largest size is ever asked for, however long the file goes on.
  EXPECT_LE(file.handedOut(), largest + 1);
}

constexpr char outOfMemory[] = "Out of memory while expanding memory stream";
constexpr char readError[] = "Stream read error";

INSTANTIATE_TEST_SUITE_P(
    Files, FileContent,
    testing::Values(ContentCase{"ClaimsNothingHasSome", 70'000, 0, -1, nullptr},
                    ContentCase{"ClaimsItsSize", 70'000, 70'000, -1, nullptr},
                    ContentCase{"ClaimsLessThanItHas", 200'000, 4096, -1, nullptr},
                    ContentCase{"Empty", 0, 0, -1, nullptr},
                    ContentCase{"ExactlyTheLargest", largest, 0, -1, nullptr},
                    ContentCase{"OneByteMoreThanTheLargest", largest + 1, 0, -1, outOfMemory},
                    ContentCase{"Endless", endless, 0, -1, outOfMemory},
                    ContentCase{"ClaimsMoreThanTheLargest", 10, largest + 1, -1, outOfMemory},
                    ContentCase{"YieldsLessThanItClaims", 40, 100, -1, readError},
                    ContentCase{"FailsInTheMiddle", 200'000, 0, 100'000, readError}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
