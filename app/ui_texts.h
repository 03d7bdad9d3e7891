// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's own words, as the user reads them.
namespace ui {

inline constexpr char chipMenuText[] = "Микросхема";
inline constexpr char readText[] = "Чтение";
inline constexpr char writeText[] = "Запись";
inline constexpr char fastWriteText[] = "Быстрая запись";
inline constexpr char blankCheckText[] = "Проверка на чистоту";
inline constexpr char eraseText[] = "Очистка";
inline constexpr char compareChecksumText[] = "Сравнение КС";
inline constexpr char bufferMenuText[] = "Буфер";
inline constexpr char loadFromFileText[] = "Загрузить из файла";
inline constexpr char saveToFileText[] = "Сохранить в файл";
inline constexpr char clearBufferText[] = "Очистить буфер";
inline constexpr char chipTypeMenuText[] = "Тип микросхемы";
inline constexpr char addressMenuText[] = "Адрес";
inline constexpr char exitText[] = "Выход";
inline constexpr char connectedText[] = "Подключено";
inline constexpr char disconnectedText[] = "Отключено";
// Panel 3's tooltip while a programmer is plugged in that the program may not open.
inline constexpr char unopenableProgrammerHint[] =
    "Программатор подключён, но открыть его не удаётся: нет прав доступа к устройству.\n"
    "Установите правило udev 70-pelnovo-programmer.rules (см. man pelnovo, раздел "
    "\"ДОСТУП К ПРОГРАММАТОРУ\") и подключите программатор заново.";
// The same when the node may be opened, but opening it still fails.
inline constexpr char programmerNotOpenedHint[] =
    "Программатор подключён, но открыть его не удаётся. Подключите программатор заново.";
// Another program is in the middle of an operation on the programmer.
inline constexpr char programmerBusyText[] =
    "Программатор занят другой программой. Повторите, когда она закончит работу.";
inline constexpr char loadDialogTitle[] = "Загрузить файл в буфер";
inline constexpr char saveDialogTitle[] = "Сохранить буфер в файл";
// The checksum panel's tooltip: CRC-32, SHA-256, bytes changed since the last read or load.
inline constexpr char checksumToolTipText[] =
    "CRC-32: %1\nSHA-256: %2\nИзменено байтов после чтения или загрузки: %3";

}  // namespace ui
