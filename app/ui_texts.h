// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>
#include <string_view>

// The window's own words, as the user reads them. Each is the source text of its translation:
// shown through text(), it reads in the window's language.
namespace ui {

[[nodiscard]] inline QString text(const char* source) {
  return QCoreApplication::translate("Pelnovo", source);
}
// The views name literals, so they end in a NUL.
[[nodiscard]] inline QString text(std::string_view source) { return text(source.data()); }

inline constexpr char chipMenuText[] = QT_TRANSLATE_NOOP("Pelnovo", "Микросхема");
inline constexpr char readText[] = QT_TRANSLATE_NOOP("Pelnovo", "Чтение");
inline constexpr char writeText[] = QT_TRANSLATE_NOOP("Pelnovo", "Запись");
inline constexpr char fastWriteText[] = QT_TRANSLATE_NOOP("Pelnovo", "Быстрая запись");
inline constexpr char compareChipText[] = QT_TRANSLATE_NOOP("Pelnovo", "Сверить с микросхемой");
inline constexpr char blankCheckText[] = QT_TRANSLATE_NOOP("Pelnovo", "Проверка на чистоту");
inline constexpr char eraseText[] = QT_TRANSLATE_NOOP("Pelnovo", "Очистка");
inline constexpr char compareChecksumText[] = QT_TRANSLATE_NOOP("Pelnovo", "Сравнение КС");
inline constexpr char bufferMenuText[] = QT_TRANSLATE_NOOP("Pelnovo", "Буфер");
inline constexpr char loadFromFileText[] = QT_TRANSLATE_NOOP("Pelnovo", "Загрузить из файла");
inline constexpr char saveToFileText[] = QT_TRANSLATE_NOOP("Pelnovo", "Сохранить в файл");
inline constexpr char clearBufferText[] = QT_TRANSLATE_NOOP("Pelnovo", "Очистить буфер");
inline constexpr char chipTypeMenuText[] = QT_TRANSLATE_NOOP("Pelnovo", "Тип микросхемы");
inline constexpr char addressMenuText[] = QT_TRANSLATE_NOOP("Pelnovo", "Адрес");
inline constexpr char exitText[] = QT_TRANSLATE_NOOP("Pelnovo", "Выход");
inline constexpr char connectedText[] = QT_TRANSLATE_NOOP("Pelnovo", "Подключено");
inline constexpr char disconnectedText[] = QT_TRANSLATE_NOOP("Pelnovo", "Отключено");
// Panel 3's tooltip while a programmer is plugged in that the program may not open.
inline constexpr char unopenableProgrammerHint[] = QT_TRANSLATE_NOOP(
    "Pelnovo",
    "Программатор подключён, но открыть его не удаётся: нет прав доступа к устройству.\n"
    "Установите правило udev 70-pelnovo-programmer.rules (см. man pelnovo, раздел "
    "\"ДОСТУП К ПРОГРАММАТОРУ\") и подключите программатор заново.");
// The same when the node may be opened, but opening it still fails.
inline constexpr char programmerNotOpenedHint[] = QT_TRANSLATE_NOOP(
    "Pelnovo",
    "Программатор подключён, но открыть его не удаётся. Подключите программатор заново.");
// Another program is in the middle of an operation on the programmer.
inline constexpr char programmerBusyText[] = QT_TRANSLATE_NOOP(
    "Pelnovo", "Программатор занят другой программой. Повторите, когда она закончит работу.");
inline constexpr char loadDialogTitle[] = QT_TRANSLATE_NOOP("Pelnovo", "Загрузить файл в буфер");
inline constexpr char saveDialogTitle[] = QT_TRANSLATE_NOOP("Pelnovo", "Сохранить буфер в файл");
// The checksum panel's tooltip: CRC-32, SHA-256, bytes changed since the last read or load.
inline constexpr char checksumToolTipText[] = QT_TRANSLATE_NOOP(
    "Pelnovo", "CRC-32: %1\nSHA-256: %2\nИзменено байтов после чтения или загрузки: %3");

// The Yes/No buttons when Qt's own translation is not installed.
inline constexpr char yesText[] = QT_TRANSLATE_NOOP("Pelnovo", "Да");
inline constexpr char noText[] = QT_TRANSLATE_NOOP("Pelnovo", "Нет");
// The file dialogs' type column for a folder.
inline constexpr char folderTypeText[] = QT_TRANSLATE_NOOP("Pelnovo", "Папка");

// What the status panels are, for a screen reader: the name of one without text, and the
// description of each.
inline constexpr char progressPanelName[] = QT_TRANSLATE_NOOP("Pelnovo", "Ход операции");
inline constexpr char emptyPanelName[] = QT_TRANSLATE_NOOP("Pelnovo", "Пустая панель");
inline constexpr char checksumPanelName[] = QT_TRANSLATE_NOOP("Pelnovo", "Контрольная сумма");
inline constexpr char connectionPanelName[] =
    QT_TRANSLATE_NOOP("Pelnovo", "Подключение программатора");

// Status panel 2 shows it before the image checksum's six digits.
inline constexpr char checksumPrefix[] = QT_TRANSLATE_NOOP("Pelnovo", "КС: ");

}  // namespace ui
