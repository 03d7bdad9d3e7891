// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/operation_texts.h"
#include "app/operation_words.h"
#include "operations_fixture.h"

// A write, fast write or erase that reads back what it sent: each verdict of the read-back, what
// the user is told, what ChipImage keeps, and what a fast write right after sends.
namespace {

using Bytes = std::vector<std::uint8_t>;

struct CheckCase {
  const char* name;
  const char* chip;
  bool erase;
  std::function<void(Operations&)> fault;  // armed once the chip has been read
  // The message, from the chip's bytes before and the bytes sent; empty for none.
  std::function<std::string(const Bytes& before, const Bytes& sent)> message;
  // What ChipImage holds afterwards.
  std::function<Bytes(const Bytes& before, const Bytes& sent)> chipImage;
  std::size_t pagesSentAgain;  // by a fast write right after, the fault gone
  friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
};

std::string notHeld(std::size_t written, std::size_t notHeldCount, std::size_t first,
                    bool noneTook) {
  return reportWords(chip::WrittenPagesNotHeld{written, notHeldCount, first, noneTook})
      .toStdString();
}

std::size_t firstDifference(const Bytes& a, const Bytes& b) {
  return static_cast<std::size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
}

Bytes with(Bytes bytes, std::size_t address, std::uint8_t value) {
  bytes[address] = value;
  return bytes;
}

const auto none = [](const Bytes&, const Bytes&) { return std::string(); };
const auto whatWasSent = [](const Bytes&, const Bytes& sent) { return sent; };
const auto whatWasThere = [](const Bytes& before, const Bytes&) { return before; };

class WriteCheck : public Operations, public testing::WithParamInterface<CheckCase> {
 public:
  // As the window runs them: with the read-back.
  chip::ChipOperations checked{images, host, {.page = shortTimeout, .wholeChip = shortTimeout}};

  void write(bool erase, bool fast) {
    host.answers.push_back(true);
    if (large())
      checked.uWriteBuffer(erase, fast);
    else
      checked.uWriteBufferSmall(erase, fast);
  }
  [[nodiscard]] std::size_t writeRequests() const {
    return static_cast<std::size_t>(std::ranges::count_if(device.requests(), [](const auto& r) {
      return r[1] == chip::writeLargeCode || r[1] == chip::writeSmallCode;
    }));
  }
};

TEST_P(WriteCheck, TellsWhatThePagesHoldAndKeepsWhatIsKnown) {
  const CheckCase& c = GetParam();
  const Bytes before = pattern(static_cast<std::size_t>(typeOf(c.chip).capacity));
  useChip(c.chip, before);
  ASSERT_TRUE(read());
  ASSERT_EQ(chipImageInUse(), before);
  // The write sends a new image; the erase leaves the buffer holding what the chip held.
  if (!c.erase) std::ranges::copy(pattern(capacity(), 7), images.EditImage.begin());
  const Bytes sent = c.erase ? Bytes(capacity(), 0xFF) : editInUse();
  const std::size_t pages = capacity() / chip::pageBytes(images.ChipFamily);
  c.fault(*this);
  device.clearLog();
  host.log.clear();

  write(c.erase, false);

  const std::string message = c.message(before, sent);
  EXPECT_EQ(host.messages,
            message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
  EXPECT_EQ(host.count("fill"), message.empty() ? 1 : 0) << "the view refilled only when held";
  EXPECT_EQ(chipImageInUse(), c.chipImage(before, sent));
  // The write's exchanges come first, as without the read-back; reads follow.
  const auto requests = device.requests();
  ASSERT_GE(requests.size(), pages);
  for (std::size_t k = 0; k < requests.size(); ++k)
    EXPECT_EQ(requests[k][1],
              k < pages ? chip::writeCode(images.ChipFamily) : chip::readCode(images.ChipFamily))
        << k;
  EXPECT_EQ(host.count("close"), 1);
  EXPECT_EQ(host.log.back(), "hide");

  device.programmer().clearFaults();
  device.clearLog();
  host.messages.clear();
  write(false, true);
  EXPECT_EQ(writeRequests(), c.pagesSentAgain);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(chipContents(), editInUse());
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, WriteCheck,
    testing::Values(
        CheckCase{"EveryPageHeld", "24С02", false, [](Operations&) {}, none, whatWasSent, 0},
        CheckCase{"WriteProtected", "24С02", false, [](Operations& o) { o.device.writeProtect(); },
                  [](const Bytes& before, const Bytes& sent) {
                    return notHeld(32, 32, firstDifference(before, sent), true);
                  },
                  whatWasThere, 32},
        CheckCase{"WriteProtectedLargeChip", "24С256", false,
                  [](Operations& o) { o.device.writeProtect(); },
                  [](const Bytes& before, const Bytes& sent) {
                    return notHeld(1024, 1024, firstDifference(before, sent), true);
                  },
                  whatWasThere, 1024},
        CheckCase{"OnePageNotTaking", "24С02", false,
                  [](Operations& o) { o.device.losesWriteAt(5); },
                  [](const Bytes&, const Bytes&) { return notHeld(32, 1, 40, false); },
                  [](const Bytes&, const Bytes& sent) {
                    return with(sent, 40, static_cast<std::uint8_t>(~sent[40]));
                  },
                  1},
        CheckCase{"EveryPageErased", "24С02", true, [](Operations&) {}, none, whatWasSent, 32},
        CheckCase{"EraseOnAWriteProtectedChip", "24С02", true,
                  [](Operations& o) { o.device.writeProtect(); },
                  [](const Bytes& before, const Bytes& sent) {
                    return notHeld(32, 32, firstDifference(before, sent), true);
                  },
                  whatWasThere, 0},
        CheckCase{"NoAnswerDuringTheReadBack", "24С02", false,
                  [](Operations& o) { o.device.noAnswerAt(32 + 3); },
                  [](const Bytes&, const Bytes&) { return std::string(ui::noAnswerText); },
                  whatWasThere, 32}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
