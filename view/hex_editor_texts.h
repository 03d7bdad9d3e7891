// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

// The hex view's own texts: its context menu, the go-to dialog, the find bar and its notices.
// Each is the source text of its translation: shown through text(), it reads in the window's
// language.
namespace view::hextext {

// Pairs the source texts of the hex view with the one function that translates them. Each constant
// is a plain char array holding the Russian source; QT_TRANSLATE_NOOP leaves the literal as it is
// and only marks it for Qt's extraction tool. The lookup happens in text(), by the context
// "HexEditor" and the source text together, so the context must be spelled the same in both
// places. A text without a translation comes back as its Russian source. Rewording a constant also
// changes its lookup key, so existing translations have to be updated with it.
[[nodiscard]] inline QString text(const char* source) {
  return QCoreApplication::translate("HexEditor", source);
}

inline constexpr char viewName[] = QT_TRANSLATE_NOOP("HexEditor", "Буфер: шестнадцатеричный вид");
inline constexpr char findBarName[] = QT_TRANSLATE_NOOP("HexEditor", "Поиск");
inline constexpr char findModeName[] = QT_TRANSLATE_NOOP("HexEditor", "Искать как");
// Stands in as the status label's accessible name while the label is empty;
// HexFindBar::setStatus() uses the message itself otherwise.
inline constexpr char findStatusName[] = QT_TRANSLATE_NOOP("HexEditor", "Итог поиска");
inline constexpr char rowsScrollName[] = QT_TRANSLATE_NOOP("HexEditor", "Прокрутка строк");
inline constexpr char columnsScrollName[] =
    QT_TRANSLATE_NOOP("HexEditor", "Прокрутка по горизонтали");
inline constexpr char goToFieldName[] = QT_TRANSLATE_NOOP("HexEditor", "Адрес");

inline constexpr char copy[] = QT_TRANSLATE_NOOP("HexEditor", "Копировать");
inline constexpr char cut[] = QT_TRANSLATE_NOOP("HexEditor", "Вырезать");
inline constexpr char paste[] = QT_TRANSLATE_NOOP("HexEditor", "Вставить");
inline constexpr char selectAll[] = QT_TRANSLATE_NOOP("HexEditor", "Выделить всё");
inline constexpr char goToMenu[] = QT_TRANSLATE_NOOP("HexEditor", "Перейти к адресу…");
inline constexpr char findMenu[] = QT_TRANSLATE_NOOP("HexEditor", "Найти…");
inline constexpr char fillMenu[] = QT_TRANSLATE_NOOP("HexEditor", "Заполнить…");
inline constexpr char nextDifference[] = QT_TRANSLATE_NOOP("HexEditor", "Следующее отличие");
inline constexpr char previousDifference[] = QT_TRANSLATE_NOOP("HexEditor", "Предыдущее отличие");
inline constexpr char noNextDifference[] =
    QT_TRANSLATE_NOOP("HexEditor", "Дальше изменённых байтов нет");
inline constexpr char noPreviousDifference[] =
    QT_TRANSLATE_NOOP("HexEditor", "Раньше изменённых байтов нет");

inline constexpr char fillTitle[] = QT_TRANSLATE_NOOP("HexEditor", "Заполнить выделение");
// Serves as both the visible prompt and the accessible name of the fill field, so it has to make
// sense when read aloud on its own.
inline constexpr char fillPrompt[] = QT_TRANSLATE_NOOP(
    "HexEditor", "Байт или образец (шестнадцатеричные байты, например FF или 00 FF)");
inline constexpr char fillNotHex[] =
    QT_TRANSLATE_NOOP("HexEditor", "Это не шестнадцатеричные байты");
inline constexpr char fillButton[] = QT_TRANSLATE_NOOP("HexEditor", "Заполнить");

inline constexpr char goToTitle[] = QT_TRANSLATE_NOOP("HexEditor", "Перейти к адресу");
// The syntax promised here has to match what offsetFromText() accepts: 10 means address 16, while
// #10 means address 10.
inline constexpr char goToPrompt[] =
    QT_TRANSLATE_NOOP("HexEditor", "Адрес: шестнадцатеричный (можно с 0x) или десятичный после #");
inline constexpr char goToNotANumber[] = QT_TRANSLATE_NOOP("HexEditor", "Это не адрес");
// %1 receives the last valid address, the size minus one, as 0x with upper-case hex digits, or "-"
// for an empty view. A translation has to keep the marker.
inline constexpr char goToBeyondEnd[] =
    QT_TRANSLATE_NOOP("HexEditor", "За концом буфера: последний адрес %1");
inline constexpr char goToButton[] = QT_TRANSLATE_NOOP("HexEditor", "Перейти");
inline constexpr char cancelButton[] = QT_TRANSLATE_NOOP("HexEditor", "Отмена");

inline constexpr char find[] = QT_TRANSLATE_NOOP("HexEditor", "Найти");
inline constexpr char replaceWith[] = QT_TRANSLATE_NOOP("HexEditor", "Заменить на");
inline constexpr char asHex[] = QT_TRANSLATE_NOOP("HexEditor", "Байты (hex)");
inline constexpr char asText[] = QT_TRANSLATE_NOOP("HexEditor", "Текст");
inline constexpr char findNext[] = QT_TRANSLATE_NOOP("HexEditor", "Далее");
inline constexpr char findPrevious[] = QT_TRANSLATE_NOOP("HexEditor", "Назад");
inline constexpr char replaceOne[] = QT_TRANSLATE_NOOP("HexEditor", "Заменить");
inline constexpr char replaceAll[] = QT_TRANSLATE_NOOP("HexEditor", "Заменить всё");
// Written as hextext::close where it is used, since the bare name inside a widget class means
// QWidget::close() or a local variable.
inline constexpr char close[] = QT_TRANSLATE_NOOP("HexEditor", "Закрыть");
inline constexpr char notFound[] = QT_TRANSLATE_NOOP("HexEditor", "не найдено");
inline constexpr char wrappedToStart[] = QT_TRANSLATE_NOOP("HexEditor", "Поиск продолжен с начала");
inline constexpr char wrappedToEnd[] = QT_TRANSLATE_NOOP("HexEditor", "Поиск продолжен с конца");
// Quotes the label of the text mode, so it has to change together with asText, in the translations
// too.
inline constexpr char badHexPattern[] = QT_TRANSLATE_NOOP(
    "HexEditor", "Образец — не шестнадцатеричные байты; для поиска текста выберите «Текст»");
// Latin-1 gives each character one byte, up to U+00FF: "é" is E9, but "Ж" is U+0416 and has no
// byte to search for.
inline constexpr char badTextPattern[] =
    QT_TRANSLATE_NOOP("HexEditor", "В образце есть знаки вне Latin-1");
// With equal lengths, the bytes after a match keep their offsets.
inline constexpr char replacementLength[] =
    QT_TRANSLATE_NOOP("HexEditor", "Замена должна быть той же длины, что и образец");
// Names the Insert key, which the key map binds to toggleInsert; moving that binding makes this
// text and cutOnlyInsert wrong.
inline constexpr char replaceOnlyOverwrite[] = QT_TRANSLATE_NOOP(
    "HexEditor", "Замена работает только в режиме перезаписи (Insert переключает режим)");
inline constexpr char replacedCount[] = QT_TRANSLATE_NOOP("HexEditor", "Заменено: %1");

inline constexpr char lockedNoEdit[] =
    QT_TRANSLATE_NOOP("HexEditor", "Идёт операция с микросхемой: правка недоступна");
inline constexpr char clipboardEmpty[] =
    QT_TRANSLATE_NOOP("HexEditor", "В буфере обмена нет текста");
inline constexpr char clipboardNotHex[] =
    QT_TRANSLATE_NOOP("HexEditor", "В буфере обмена не шестнадцатеричные байты");
inline constexpr char clipboardNotLatin1[] =
    QT_TRANSLATE_NOOP("HexEditor", "В буфере обмена есть знаки вне Latin-1");
// QString::arg() fills the lowest-numbered marker first, so the pasted count is given before the
// total. A translation may swap the markers' places but not their numbers.
inline constexpr char pastedPart[] =
    QT_TRANSLATE_NOOP("HexEditor", "Вставлено %1 из %2 байт: дальше конец буфера");
inline constexpr char cutOnlyInsert[] = QT_TRANSLATE_NOOP(
    "HexEditor", "Вырезать можно только в режиме вставки (Insert переключает режим)");

}  // namespace view::hextext
