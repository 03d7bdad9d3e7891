// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "operations/fuzz_programmer.h"

#include "operations/scenario.h"

namespace fuzz {

class FuzzProgrammer::Channel : public chip::ReportChannel {
 public:
  Channel(FuzzProgrammer& programmer, bool opened) : programmer_(programmer), opened_(opened) {
    ++programmer_.opens;
  }
  ~Channel() override { ++programmer_.closes; }

  int exchange(chip::ProgrammerReport& report, std::chrono::milliseconds timeout) override {
    Exchange record{.request = report,
                    .timeout = timeout,
                    .barVisible = programmer_.bar_.visible,
                    .barMaximum = programmer_.bar_.maximum};
    record.bytesRead = opened_ ? programmer_.answer(report) : 0;
    record.after = report;
    programmer_.exchanges.push_back(record);
    return record.bytesRead;
  }

 private:
  FuzzProgrammer& programmer_;
  bool opened_;
};

std::unique_ptr<chip::ReportChannel> FuzzProgrammer::open(bool fails) {
  return std::make_unique<Channel>(*this, !fails);
}

int FuzzProgrammer::answer(chip::ProgrammerReport& report) {
  const std::uint8_t mode = input_.byte();
  switch (mode % 8) {
    case 4:  // no answer, and whatever the buffer holds must not be used
      for (std::size_t i = 1; i < report.size(); ++i) report[i] = input_.byte();
      return 0;
    case 5: {  // one byte damaged
      answerWell(report);
      const unsigned position = 1 + input_.below(64);
      report[position] = input_.byte();
      return 64;
    }
    case 6:  // raw bytes and any count
      for (std::size_t i = 1; i < report.size(); ++i) report[i] = input_.byte();
      return static_cast<std::int8_t>(input_.byte());
    case 7:  // a good answer with any count
      answerWell(report);
      return static_cast<std::int8_t>(input_.byte());
    default:
      answerWell(report);
      return 64;
  }
}

// What a working programmer sends: bytes the program does not read carry noise, so that a
// request that fails to set a field shows it.
void FuzzProgrammer::answerWell(chip::ProgrammerReport& report) const {
  const std::uint8_t code = report[1];
  const bool small = code == 0xD1 || code == 0xDC || code == 0xE1 || code == 0xE3;
  const unsigned address = small ? ((report[2] >> 1) & 0x07) << 8 | report[4]
                                 : static_cast<unsigned>(report[3]) << 8 | report[4];
  const auto noise = static_cast<std::uint8_t>(exchanges.size() * 31 + contentSeed_);
  for (std::size_t i = 1; i < report.size(); ++i)
    report[i] = static_cast<std::uint8_t>(noise + i * 17);
  report[1] = code;
  if (code == 0xD0 || code == 0xD1 || code == 0xDF || code == 0xDC) {
    report[2] = 0xAA;
    report[3] = 0x55;
    if (code == 0xD0 || code == 0xD1)
      for (unsigned k = 0; k < 32; ++k) report[11 + k] = patternByte(contentSeed_, address + k);
    return;
  }
  // A record and its copy: blank or not, and a checksum, by the content seed.
  report[1] = (contentSeed_ & 1) != 0 ? 0x55 : 0xAA;
  for (std::size_t i = 1; i <= 9; ++i) report[i + 10] = report[i];
}

}  // namespace fuzz
