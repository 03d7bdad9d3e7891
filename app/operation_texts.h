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

// After a write's read-back: how many written pages do not hold what was sent, and where
// the first difference is; the second line when not one page took.
inline constexpr std::string_view pagesNotHeldText = QT_TRANSLATE_NOOP(
    "Pelnovo",
    "Проверка после записи: %1 из %2 записанных страниц не совпадают с буфером, первое "
    "отличие по адресу %3.");
inline constexpr std::string_view noPageTookText = QT_TRANSLATE_NOOP(
    "Pelnovo",
    "Микросхема не приняла ни одной страницы: вероятно, на выводе защиты от записи (WP) "
    "высокий уровень.");
// The comparison of the chip with the buffer.
inline constexpr std::string_view chipHoldsBufferText =
    QT_TRANSLATE_NOOP("Pelnovo", "Микросхема совпадает с буфером.");
inline constexpr std::string_view chipDiffersText = QT_TRANSLATE_NOOP(
    "Pelnovo",
    "Байтов микросхемы, отличающихся от буфера: %1, первый по адресу %2. Отличия отмечены: "
    "F8 - следующее, Shift+F8 - предыдущее.");

}  // namespace ui
