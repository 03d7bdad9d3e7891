// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The hex view's own texts: its context menu, the go-to dialog, the find bar and its notices.
namespace view::hextext {

inline constexpr char viewName[] = "Буфер: шестнадцатеричный вид";
inline constexpr char findBarName[] = "Поиск";
inline constexpr char findModeName[] = "Искать как";
inline constexpr char findStatusName[] = "Итог поиска";
inline constexpr char goToFieldName[] = "Адрес";

inline constexpr char copy[] = "Копировать";
inline constexpr char cut[] = "Вырезать";
inline constexpr char paste[] = "Вставить";
inline constexpr char selectAll[] = "Выделить всё";
inline constexpr char goToMenu[] = "Перейти к адресу…";
inline constexpr char findMenu[] = "Найти…";
inline constexpr char fillMenu[] = "Заполнить…";
inline constexpr char nextDifference[] = "Следующее отличие";
inline constexpr char previousDifference[] = "Предыдущее отличие";
inline constexpr char noNextDifference[] = "Дальше изменённых байтов нет";
inline constexpr char noPreviousDifference[] = "Раньше изменённых байтов нет";

inline constexpr char fillTitle[] = "Заполнить выделение";
inline constexpr char fillPrompt[] =
    "Байт или образец (шестнадцатеричные байты, например FF или 00 FF)";
inline constexpr char fillNotHex[] = "Это не шестнадцатеричные байты";
inline constexpr char fillButton[] = "Заполнить";

inline constexpr char goToTitle[] = "Перейти к адресу";
inline constexpr char goToPrompt[] = "Адрес: шестнадцатеричный (можно с 0x) или десятичный после #";
inline constexpr char goToNotANumber[] = "Это не адрес";
inline constexpr char goToBeyondEnd[] = "За концом буфера: последний адрес %1";
inline constexpr char goToButton[] = "Перейти";
inline constexpr char cancelButton[] = "Отмена";

inline constexpr char find[] = "Найти";
inline constexpr char replaceWith[] = "Заменить на";
inline constexpr char asHex[] = "Байты (hex)";
inline constexpr char asText[] = "Текст";
inline constexpr char findNext[] = "Далее";
inline constexpr char findPrevious[] = "Назад";
inline constexpr char replaceOne[] = "Заменить";
inline constexpr char replaceAll[] = "Заменить всё";
inline constexpr char close[] = "Закрыть";
inline constexpr char notFound[] = "не найдено";
inline constexpr char wrappedToStart[] = "Поиск продолжен с начала";
inline constexpr char wrappedToEnd[] = "Поиск продолжен с конца";
inline constexpr char badHexPattern[] =
    "Образец — не шестнадцатеричные байты; для поиска текста выберите «Текст»";
inline constexpr char badTextPattern[] = "В образце есть знаки вне Latin-1";
inline constexpr char replacementLength[] = "Замена должна быть той же длины, что и образец";
inline constexpr char replaceOnlyOverwrite[] =
    "Замена работает только в режиме перезаписи (Insert переключает режим)";
inline constexpr char replacedCount[] = "Заменено: %1";

inline constexpr char lockedNoEdit[] = "Идёт операция с микросхемой: правка недоступна";
inline constexpr char clipboardEmpty[] = "В буфере обмена нет текста";
inline constexpr char clipboardNotHex[] = "В буфере обмена не шестнадцатеричные байты";
inline constexpr char clipboardNotLatin1[] = "В буфере обмена есть знаки вне Latin-1";
inline constexpr char pastedPart[] = "Вставлено %1 из %2 байт: дальше конец буфера";
inline constexpr char cutOnlyInsert[] =
    "Вырезать можно только в режиме вставки (Insert переключает режим)";

}  // namespace view::hextext
