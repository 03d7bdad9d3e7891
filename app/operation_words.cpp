// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "operation_words.h"

#include <variant>

#include "chip/hex_text.h"
#include "operation_texts.h"
#include "ui_texts.h"

namespace {

// Turns what a chip operation reports or asks into the text the window shows. reportWords visits
// the report with Words, whose overloads choose a formatter by the kind of report held. The
// formatters join translated fragments from operation_texts.h with counts and with hex numbers
// made by hex(). questionWords is a separate, direct choice between two texts.
constexpr int byteDigits = 2;
constexpr int addressDigits = 6;
constexpr int checksumDigits = 6;

QString hex(std::uint32_t value, int digits) {
  return QString::fromStdString(chip::hexText(value, digits));
}

// An answered verdict gives an empty string, so a caller can tell that there is nothing to say.
// The switch has no default, which lets the compiler warn when a verdict is added without words;
// the return below it serves values outside the enumeration.
QString verdictWords(chip::Verdict verdict) {
  switch (verdict) {
    case chip::Verdict::answered:
      return {};
    case chip::Verdict::noAnswer:
      return ui::text(ui::noAnswerText);
    case chip::Verdict::badReadAnswer:
      return ui::text(ui::badReadAnswerText);
    case chip::Verdict::pageNotWritten:
      return ui::text(ui::pageNotWrittenText);
    case chip::Verdict::copiesDiffer:
      return ui::text(ui::copiesDifferText);
    case chip::Verdict::badStatus:
      return ui::text(ui::badStatusText);
  }
  return {};
}

// The record's value and address go into the text only when the status is not the blank one.
QString blankCheckWords(const chip::BlankCheckRecord& record) {
  if (record.status == chip::blankStatus) return ui::text(ui::chipBlankText);
  return ui::text(ui::chipNotBlankText) + hex(record.value, byteDigits) +
         ui::text(ui::atAddressText) + hex(record.address, addressDigits);
}

QString checksumWords(const chip::ChecksumComparison& sums) {
  const bool equal = sums.chipChecksum == sums.imageChecksum;
  return ui::text(ui::chipChecksumText) + hex(sums.chipChecksum, checksumDigits) +
         ui::text(ui::bufferChecksumText) + hex(sums.imageChecksum, checksumDigits) +
         ui::text(equal ? ui::checksumsEqualText : ui::checksumsDifferText);
}

QString notHeldWords(const chip::WrittenPagesNotHeld& check) {
  // Each arg() fills the lowest-numbered marker left, so the calls must keep this order: with 3 of
  // 512 pages, %1 becomes 3, %2 becomes 512 and %3 the address. A translation may still move the
  // markers about.
  const QString counted =
      ui::text(ui::pagesNotHeldText)
          .arg(check.pagesNotHeld)
          .arg(check.pagesWritten)
          .arg(hex(static_cast<std::uint32_t>(check.firstAddress), addressDigits));
  return check.noPageTook ? counted + u'\n' + ui::text(ui::noPageTookText) : counted;
}

QString comparisonWords(const chip::ComparedWithChip& comparison) {
  // With no differing byte there is no first address to tell, so firstAddress is left unread.
  if (comparison.differingBytes == 0) return ui::text(ui::chipHoldsBufferText);
  return ui::text(ui::chipDiffersText)
      .arg(comparison.differingBytes)
      .arg(hex(static_cast<std::uint32_t>(comparison.firstAddress), addressDigits));
}

// std::visit needs a call that fits each alternative of the report, so a new kind of report needs
// an overload here.
struct Words {
  QString operator()(chip::Verdict verdict) const { return verdictWords(verdict); }
  QString operator()(const chip::BlankCheckRecord& record) const { return blankCheckWords(record); }
  QString operator()(const chip::ChecksumComparison& sums) const { return checksumWords(sums); }
  QString operator()(const chip::WrittenPagesNotHeld& check) const { return notHeldWords(check); }
  QString operator()(const chip::ComparedWithChip& comparison) const {
    return comparisonWords(comparison);
  }
};

}  // namespace

QString reportWords(const chip::OperationReport& report) { return std::visit(Words{}, report); }

QString questionWords(chip::Question question) {
  // Any question but eraseChip gets the write's words; a third question would need a branch of its
  // own.
  return ui::text(question == chip::Question::eraseChip ? ui::eraseQuestionText
                                                        : ui::writeQuestionText);
}
