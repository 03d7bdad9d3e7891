// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <string_view>

// What the chip operations tell the user, word for word; each is the source of its translation.
namespace ui {

inline constexpr std::string_view noAnswerText =
    QT_TRANSLATE_NOOP("Pelnovo", "Ошибка чтения. Устройство неактивно");
inline constexpr std::string_view badReadAnswerText = QT_TRANSLATE_NOOP("Pelnovo", "Ошибка чтения");
inline constexpr std::string_view pageNotWrittenText =
    QT_TRANSLATE_NOOP("Pelnovo", "Ошибка записи");
inline constexpr std::string_view copiesDifferText =
    QT_TRANSLATE_NOOP("Pelnovo", "Несовпадение копий ответа");
inline constexpr std::string_view badStatusText = QT_TRANSLATE_NOOP("Pelnovo", "Ошибка в ответе");
inline constexpr std::string_view eraseQuestionText =
    QT_TRANSLATE_NOOP("Pelnovo", "Очистить м/сх ?");
inline constexpr std::string_view writeQuestionText =
    QT_TRANSLATE_NOOP("Pelnovo", "Записать буфер в м/сх ?");
inline constexpr std::string_view chipBlankText =
    QT_TRANSLATE_NOOP("Pelnovo", "Микросхема чистая !");
inline constexpr std::string_view chipNotBlankText =
    QT_TRANSLATE_NOOP("Pelnovo", "Микросхема не чистая: ");
inline constexpr std::string_view atAddressText = QT_TRANSLATE_NOOP("Pelnovo", " по адресу: ");
inline constexpr std::string_view chipChecksumText =
    QT_TRANSLATE_NOOP("Pelnovo", "КС микросхемы: ");
inline constexpr std::string_view bufferChecksumText =
    QT_TRANSLATE_NOOP("Pelnovo", ", КС буфера: ");
inline constexpr std::string_view checksumsEqualText = QT_TRANSLATE_NOOP("Pelnovo", " - OK !");
inline constexpr std::string_view checksumsDifferText =
    QT_TRANSLATE_NOOP("Pelnovo", " - Прошивки не одинаковые !");

}  // namespace ui
