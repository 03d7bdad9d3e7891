<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>HexEditor</name>
    <message>
        <source>Буфер: шестнадцатеричный вид</source>
        <translation>Buffer: hex view</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Искать как</source>
        <translation>Search as</translation>
    </message>
    <message>
        <source>Итог поиска</source>
        <translation>Search result</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Перейти к адресу…</source>
        <translation>Go to address…</translation>
    </message>
    <message>
        <source>Найти…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>Заполнить…</source>
        <translation>Fill…</translation>
    </message>
    <message>
        <source>Следующее отличие</source>
        <translation>Next difference</translation>
    </message>
    <message>
        <source>Предыдущее отличие</source>
        <translation>Previous difference</translation>
    </message>
    <message>
        <source>Дальше изменённых байтов нет</source>
        <translation>No changed bytes further on</translation>
    </message>
    <message>
        <source>Раньше изменённых байтов нет</source>
        <translation>No changed bytes before this</translation>
    </message>
    <message>
        <source>Заполнить выделение</source>
        <translation>Fill the selection</translation>
    </message>
    <message>
        <source>Байт или образец (шестнадцатеричные байты, например FF или 00 FF)</source>
        <translation>Byte or pattern (hex bytes, for example FF or 00 FF)</translation>
    </message>
    <message>
        <source>Это не шестнадцатеричные байты</source>
        <translation>These are not hex bytes</translation>
    </message>
    <message>
        <source>Заполнить</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Перейти к адресу</source>
        <translation>Go to address</translation>
    </message>
    <message>
        <source>Адрес: шестнадцатеричный (можно с 0x) или десятичный после #</source>
        <translation>Address: hexadecimal (0x allowed) or decimal after #</translation>
    </message>
    <message>
        <source>Это не адрес</source>
        <translation>This is not an address</translation>
    </message>
    <message>
        <source>За концом буфера: последний адрес %1</source>
        <translation>Past the end of the buffer: the last address is %1</translation>
    </message>
    <message>
        <source>Перейти</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Заменить на</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>Байты (hex)</source>
        <translation>Bytes (hex)</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Заменить всё</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>не найдено</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>Поиск продолжен с начала</source>
        <translation>Search wrapped to the start</translation>
    </message>
    <message>
        <source>Поиск продолжен с конца</source>
        <translation>Search wrapped to the end</translation>
    </message>
    <message>
        <source>Образец — не шестнадцатеричные байты; для поиска текста выберите «Текст»</source>
        <translation>The pattern is not hex bytes; to search for text, choose “Text”</translation>
    </message>
    <message>
        <source>В образце есть знаки вне Latin-1</source>
        <translation>The pattern has characters outside Latin-1</translation>
    </message>
    <message>
        <source>Замена должна быть той же длины, что и образец</source>
        <translation>The replacement must be as long as the pattern</translation>
    </message>
    <message>
        <source>Замена работает только в режиме перезаписи (Insert переключает режим)</source>
        <translation>Replacing works in overwrite mode only (Insert switches the mode)</translation>
    </message>
    <message>
        <source>Заменено: %1</source>
        <translation>Replaced: %1</translation>
    </message>
    <message>
        <source>Идёт операция с микросхемой: правка недоступна</source>
        <translation>A chip operation is running: editing is not possible</translation>
    </message>
    <message>
        <source>В буфере обмена нет текста</source>
        <translation>The clipboard holds no text</translation>
    </message>
    <message>
        <source>В буфере обмена не шестнадцатеричные байты</source>
        <translation>The clipboard does not hold hex bytes</translation>
    </message>
    <message>
        <source>В буфере обмена есть знаки вне Latin-1</source>
        <translation>The clipboard has characters outside Latin-1</translation>
    </message>
    <message>
        <source>Вставлено %1 из %2 байт: дальше конец буфера</source>
        <translation>Pasted %1 of %2 bytes: the buffer ends there</translation>
    </message>
    <message>
        <source>Вырезать можно только в режиме вставки (Insert переключает режим)</source>
        <translation>Cutting works in insert mode only (Insert switches the mode)</translation>
    </message>
    <message>
        <source>Прокрутка строк</source>
        <translation>Row scroll</translation>
    </message>
    <message>
        <source>Прокрутка по горизонтали</source>
        <translation>Horizontal scroll</translation>
    </message>
</context>
<context>
    <name>Pelnovo</name>
    <message>
        <source>24С</source>
        <translation>24C</translation>
    </message>
    <message>
        <source>Ошибка чтения. Устройство неактивно</source>
        <translation>Read error. The device is not active</translation>
    </message>
    <message>
        <source>Ошибка чтения</source>
        <translation>Read error</translation>
    </message>
    <message>
        <source>Ошибка записи</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Несовпадение копий ответа</source>
        <translation>The copies of the answer differ</translation>
    </message>
    <message>
        <source>Ошибка в ответе</source>
        <translation>Error in the answer</translation>
    </message>
    <message>
        <source>Очистить м/сх ?</source>
        <translation>Erase the chip?</translation>
    </message>
    <message>
        <source>Записать буфер в м/сх ?</source>
        <translation>Write the buffer to the chip?</translation>
    </message>
    <message>
        <source>Микросхема чистая !</source>
        <translation>The chip is blank!</translation>
    </message>
    <message>
        <source>Микросхема не чистая: </source>
        <translation>The chip is not blank: </translation>
    </message>
    <message>
        <source> по адресу: </source>
        <translation> at address: </translation>
    </message>
    <message>
        <source>КС микросхемы: </source>
        <translation>Chip sum: </translation>
    </message>
    <message>
        <source>, КС буфера: </source>
        <translation>, buffer sum: </translation>
    </message>
    <message>
        <source> - OK !</source>
        <translation> - OK!</translation>
    </message>
    <message>
        <source> - Прошивки не одинаковые !</source>
        <translation> - The images differ!</translation>
    </message>
    <message>
        <source>Микросхема</source>
        <translation>Chip</translation>
    </message>
    <message>
        <source>Чтение</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Запись</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Быстрая запись</source>
        <translation>Fast write</translation>
    </message>
    <message>
        <source>Проверка на чистоту</source>
        <translation>Blank check</translation>
    </message>
    <message>
        <source>Очистка</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>Сравнение КС</source>
        <translation>Compare checksums</translation>
    </message>
    <message>
        <source>Буфер</source>
        <translation>Buffer</translation>
    </message>
    <message>
        <source>Загрузить из файла</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>Сохранить в файл</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>Очистить буфер</source>
        <translation>Clear buffer</translation>
    </message>
    <message>
        <source>Тип микросхемы</source>
        <translation>Chip type</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Подключено</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Отключено</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Программатор подключён, но открыть его не удаётся: нет прав доступа к устройству.
Установите правило udev 70-pelnovo-programmer.rules (см. man pelnovo, раздел &quot;ДОСТУП К ПРОГРАММАТОРУ&quot;) и подключите программатор заново.</source>
        <translation>The programmer is plugged in, but it cannot be opened: no permission to use the device.
Install the udev rule 70-pelnovo-programmer.rules (see man pelnovo, section &quot;ACCESS TO THE PROGRAMMER&quot;) and plug the programmer in again.</translation>
    </message>
    <message>
        <source>Программатор подключён, но открыть его не удаётся. Подключите программатор заново.</source>
        <translation>The programmer is plugged in, but it cannot be opened. Plug the programmer in again.</translation>
    </message>
    <message>
        <source>Программатор занят другой программой. Повторите, когда она закончит работу.</source>
        <translation>Another program is using the programmer. Try again when it has finished.</translation>
    </message>
    <message>
        <source>Загрузить файл в буфер</source>
        <translation>Load a file into the buffer</translation>
    </message>
    <message>
        <source>Сохранить буфер в файл</source>
        <translation>Save the buffer to a file</translation>
    </message>
    <message>
        <source>CRC-32: %1
SHA-256: %2
Изменено байтов после чтения или загрузки: %3</source>
        <translation>CRC-32: %1
SHA-256: %2
Bytes changed since the last read or load: %3</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Папка</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>КС: </source>
        <translation>Sum: </translation>
    </message>
    <message>
        <source>Ход операции</source>
        <translation>Operation progress</translation>
    </message>
    <message>
        <source>Пустая панель</source>
        <translation>Empty panel</translation>
    </message>
    <message>
        <source>Контрольная сумма</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>Подключение программатора</source>
        <translation>Programmer connection</translation>
    </message>
</context>
</TS>
