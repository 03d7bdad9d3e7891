// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/answer_oracle.h"

namespace fuzz {

namespace {

constexpr std::string_view noAnswer = "Ошибка чтения. Устройство неактивно";
constexpr std::string_view badRead = "Ошибка чтения";
constexpr std::string_view notWritten = "Ошибка записи";
constexpr std::string_view copiesDiffer = "Несовпадение копий ответа";
constexpr std::string_view badStatus = "Ошибка в ответе";

bool hasMarkers(const chip::ProgrammerReport& answer) {
  return answer[2] == 0xAA && answer[3] == 0x55;
}

bool copiesMatch(const chip::ProgrammerReport& answer) {
  for (int i = 1; i <= 9; ++i)
    if (answer[i] != answer[i + 10]) return false;
  return true;
}

}  // namespace

std::string_view expectedFailure(AnswerKind kind, const chip::ProgrammerReport& answer,
                                 int bytesRead, std::uint8_t codeSent) {
  // Only a positive count is an answer; the channel turns errors into 0, never less.
  if (bytesRead <= 0) return noAnswer;
  switch (kind) {
    case AnswerKind::read:
      return hasMarkers(answer) ? std::string_view{} : badRead;
    case AnswerKind::write:
      return answer[1] == codeSent && hasMarkers(answer) ? std::string_view{} : notWritten;
    case AnswerKind::checksum:
      return copiesMatch(answer) ? std::string_view{} : copiesDiffer;
    case AnswerKind::blankCheck:
      if (!copiesMatch(answer)) return copiesDiffer;
      return answer[1] == 0x55 || answer[1] == 0xAA ? std::string_view{} : badStatus;
  }
  return "unknown kind";
}

std::string paddedHex(std::uint32_t value, unsigned digits) {
  std::string text;
  do {
    text.insert(text.begin(), "0123456789ABCDEF"[value % 16]);
    value /= 16;
  } while (value != 0);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

std::string expectedBlankCheckMessage(const chip::ProgrammerReport& answer) {
  if (answer[1] == 0x55) return "Микросхема чистая !";
  const unsigned address = answer[6] * 256u + answer[7];  // high byte first
  return "Микросхема не чистая: " + paddedHex(answer[9], 2) +
         " по адресу: " + paddedHex(address, 6);
}

std::string expectedChecksumMessage(const chip::ProgrammerReport& answer,
                                    std::uint32_t imageChecksum) {
  const std::uint32_t chipSum = answer[6] + answer[7] * 256u + answer[8] * 65536u;  // low first
  return "КС микросхемы: " + paddedHex(chipSum, 6) + ", КС буфера: " + paddedHex(imageChecksum, 6) +
         (chipSum == imageChecksum ? " - OK !" : " - Прошивки не одинаковые !");
}

}  // namespace fuzz
