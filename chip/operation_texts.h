// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// What the chip operations tell the user, word for word.
namespace chip {

// Holds the Russian wording of the chip operations as compile-time string views: failures,
// questions asked before a change, and pieces of the blank check and checksum results. The pieces
// are joined with no separator, so their outer spaces and punctuation belong to the text.
inline constexpr std::string_view noAnswerText = "Ошибка чтения. Устройство неактивно";
inline constexpr std::string_view badReadAnswerText = "Ошибка чтения";
inline constexpr std::string_view pageNotWrittenText = "Ошибка записи";
inline constexpr std::string_view copiesDifferText = "Несовпадение копий ответа";
inline constexpr std::string_view badStatusText = "Ошибка в ответе";
inline constexpr std::string_view eraseQuestionText = "Очистить м/сх ?";
inline constexpr std::string_view writeQuestionText = "Записать буфер в м/сх ?";
inline constexpr std::string_view chipBlankText = "Микросхема чистая !";
// The byte value, atAddressText and the address follow: value 3F at 000120 ends the message with
// "3F по адресу: 000120".
inline constexpr std::string_view chipNotBlankText = "Микросхема не чистая: ";
inline constexpr std::string_view atAddressText = " по адресу: ";
inline constexpr std::string_view chipChecksumText = "КС микросхемы: ";
inline constexpr std::string_view bufferChecksumText = ", КС буфера: ";
inline constexpr std::string_view checksumsEqualText = " - OK !";
inline constexpr std::string_view checksumsDifferText = " - Прошивки не одинаковые !";

}  // namespace chip
