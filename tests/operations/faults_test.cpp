// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/operation_texts.h"
#include "operations_fixture.h"

namespace {

// Runs each operation against an emulated programmer that misbehaves in one chosen way, and checks
// what is left behind. A table row names the command, plants the fault, and states the message,
// the number of requests and the blocks expected in the images. The test fills both images with
// marker bytes, plants the fault, runs the command, then inspects the host's log, the device's
// requests and the images. The fault must be planted before the run, as some only wait for a later
// request or question.
enum class Command { read, write, blankCheck, checksum };

struct FaultCase {
  const char* name;
  Command command;
  std::function<void(Operations&)> fault;
  std::string_view message;  // empty: none
  std::size_t requestsSent;
  // The last two fields have defaults, but rows are filled by position: a row that sets
  // deviceOpened must spell out blocksStored too.
  std::size_t blocksStored = 0;  // read only
  bool deviceOpened = true;
  friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class Faults : public Operations, public testing::WithParamInterface<FaultCase> {
 public:
  void run(Command command) {
    switch (command) {
      case Command::read:
        // Each read row in the table plants a fault, so success here is itself a failure of the
        // test.
        EXPECT_FALSE(read());
        break;
      case Command::write:
        write(false, false);
        break;
      case Command::blankCheck:
        blankCheck();
        break;
      case Command::checksum:
        compareChecksums();
        break;
    }
  }
};

// The two fillers differ, so bytes copied from one image into the other would show up as well as
// bytes that came from the chip.
constexpr std::uint8_t editBefore = 0x11;
constexpr std::uint8_t chipBefore = 0x22;

TEST_P(Faults, EndTheOperationWithItsMessageAndTheDeviceClosed) {
  const auto contents = pattern(32768);
  // The С in this chip name is the Cyrillic letter; typed in Latin it would be a different string.
  useChip("24С256", contents);
  std::ranges::fill(images.EditImage, editBefore);
  std::ranges::fill(images.ChipImage, chipBefore);
  GetParam().fault(*this);

  run(GetParam().command);

  // An empty message means the operation must end silently; otherwise exactly one message is
  // allowed, so a fault reported twice fails too.
  if (GetParam().message.empty())
    EXPECT_TRUE(host.messages.empty());
  else
    EXPECT_EQ(host.messages, std::vector<std::string>{std::string(GetParam().message)});
  EXPECT_EQ(device.requests().size(), GetParam().requestsSent);
  EXPECT_EQ(host.count("open"), GetParam().deviceOpened ? 1 : 0);
  // Comparing with the count of opens also covers the row where the device is never opened: zero
  // closes are then right.
  EXPECT_EQ(host.count("close"), host.count("open"));
  EXPECT_EQ(host.count("fill"), 0);
  const auto lastShow = std::find(host.log.rbegin(), host.log.rend(), "show");
  const auto lastHide = std::find(host.log.rbegin(), host.log.rend(), "hide");
  // The search runs backwards, so the smaller iterator is the later entry: the last hide must come
  // after the last show. With no hide at all, lastHide is rend and the check fails.
  EXPECT_TRUE(lastShow == host.log.rend() || lastHide < lastShow) << "bar left shown";

  if (GetParam().command == Command::read) {
    // Blocks are 32 bytes: a wrong marker at block 5 leaves blocks 0 to 4, so bytes 0 to 159 match
    // the chip and the rest keep their filler. That row expects 6 requests, since the failing one
    // is counted too.
    const auto stored = static_cast<long>(GetParam().blocksStored * 32);
    const auto edit = editInUse();
    const auto chipImage = chipImageInUse();
    EXPECT_TRUE(std::equal(edit.begin(), edit.begin() + stored, contents.begin()));
    EXPECT_TRUE(std::equal(chipImage.begin(), chipImage.begin() + stored, contents.begin()));
    EXPECT_TRUE(std::all_of(edit.begin() + stored, edit.end(),
                            [](std::uint8_t b) { return b == editBefore; }));
    EXPECT_TRUE(std::all_of(chipImage.begin() + stored, chipImage.end(),
                            [](std::uint8_t b) { return b == chipBefore; }));
  }
}

const std::string_view noAnswer = ui::noAnswerText;

INSTANTIATE_TEST_SUITE_P(
    OnA24C256, Faults,
    testing::Values(
        FaultCase{"ReadWithoutAnswer", Command::read, [](Operations& o) { o.device.noAnswerAt(0); },
                  noAnswer, 1},
        FaultCase{"ReadWithWrongMarkerAtBlock5", Command::read,
                  [](Operations& o) { o.device.wrongMarkersAt(5); }, ui::badReadAnswerText, 6, 5},
        FaultCase{"ReadUnpluggedMidway", Command::read,
                  [](Operations& o) { o.device.unplugAt(10); }, noAnswer, 11, 10},
        FaultCase{"ReadFromAProgrammerThatNeverAnswers", Command::read,
                  [](Operations& o) { o.device.neverAnswer(); }, noAnswer, 1},
        FaultCase{"WriteAnsweredWithAnotherCode", Command::write,
                  [](Operations& o) { o.device.failWriteAt(2); }, ui::pageNotWrittenText, 3},
        FaultCase{"WriteToAProgrammerThatNeverAnswers", Command::write,
                  [](Operations& o) { o.device.neverAnswer(); }, noAnswer, 1},
        FaultCase{"WriteUnpluggedWhileTheQuestionIsOpen",
                  Command::write,
                  [](Operations& o) {
                    o.host.whileAsking = [&o] {
                      o.device.unplug();
                      o.host.active = false;  // the removal notice ran inside the question
                    };
                  },
                  {},
                  0,
                  0,
                  false},
        FaultCase{"BlankCheckCopiesDifferAtByte5", Command::blankCheck,
                  [](Operations& o) { o.device.recordCopiesDifferAt(5); }, ui::copiesDifferText, 1},
        FaultCase{"BlankCheckWithStatusZero", Command::blankCheck,
                  [](Operations& o) { o.device.badStatus(); }, ui::badStatusText, 1},
        FaultCase{"BlankCheckOnAnUnpluggedPathBeforeTheNotice", Command::blankCheck,
                  [](Operations& o) { o.device.unplug(); }, noAnswer, 0},
        FaultCase{"ChecksumCopiesDifferAtByte5", Command::checksum,
                  [](Operations& o) { o.device.recordCopiesDifferAt(5); }, ui::copiesDifferText, 1},
        FaultCase{"ChecksumFromAProgrammerThatNeverAnswers", Command::checksum,
                  [](Operations& o) { o.device.neverAnswer(); }, noAnswer, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
