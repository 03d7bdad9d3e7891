<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>pelnovo-cli</name>
    <message>
        <source>  node: owner %1, group %2, mode %3, ACL %4</source>
        <translation>  узел: владелец %1, группа %2, права %3, ACL %4</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>%1  usage page %2, usage %3  %4</source>
        <translation>%1  страница использования %2, использование %3  %4</translation>
    </message>
    <message>
        <source>programmer</source>
        <translation>программатор</translation>
    </message>
    <message>
        <source>not the programmer: another device on the same USB IDs</source>
        <translation>не программатор: другое устройство с теми же USB ID</translation>
    </message>
    <message>
        <source>  opens: yes</source>
        <translation>  открывается: да</translation>
    </message>
    <message>
        <source>  opens: no (%1)</source>
        <translation>  открывается: нет (%1)</translation>
    </message>
    <message>
        <source>hidapi refused it</source>
        <translation>hidapi отказал</translation>
    </message>
    <message>
        <source>  held by: %1</source>
        <translation>  занят: %1</translation>
    </message>
    <message>
        <source>verdict: ready; the programmer at %1 can be used</source>
        <translation>итог: готово; программатором %1 можно пользоваться</translation>
    </message>
    <message>
        <source>verdict: ready, with several programmers present: a chip command needs --device PATH (or SERIAL) to choose one, or --all to run on each; usable: %1</source>
        <translation>итог: готово, но программаторов несколько: команде для микросхемы нужен --device ПУТЬ (или СЕРИЙНЫЙ_НОМЕР), чтобы выбрать один, или --all, чтобы работать с каждым; доступны: %1</translation>
    </message>
    <message>
        <source>verdict: no access to %1; fix: sudo cp %2 %3/ &amp;&amp; sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw (then plug the programmer in again)</source>
        <translation>итог: нет доступа к %1; исправление: sudo cp %2 %3/ &amp;&amp; sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw (затем подключите программатор заново)</translation>
    </message>
    <message>
        <source>verdict: no access to %1; fix: put the udev rule %2 (Pelnovo&apos;s package installs it in /usr/lib/udev/rules.d, its source holds it in link/linux) into %3, then: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw (then plug the programmer in again)</source>
        <translation>итог: нет доступа к %1; исправление: положите правило udev %2 (пакет Pelnovo ставит его в /usr/lib/udev/rules.d, в исходниках оно лежит в link/linux) в %3, затем: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw (затем подключите программатор заново)</translation>
    </message>
    <message>
        <source>verdict: no access to %1: the rule gives access to the user at the seat, and this session has none; fix: run Pelnovo from the desktop session, or give the group plugdev access: add GROUP=&quot;plugdev&quot;, MODE=&quot;0660&quot; to the rule&apos;s line in %2, then: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw &amp;&amp; sudo usermod -aG plugdev $USER, and log in again</source>
        <translation>итог: нет доступа к %1: правило даёт доступ пользователю за рабочим местом, а у этого сеанса его нет; исправление: запустите Pelnovo из сеанса рабочего стола или дайте доступ группе plugdev: добавьте GROUP=&quot;plugdev&quot;, MODE=&quot;0660&quot; в строку правила в %2, затем: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw &amp;&amp; sudo usermod -aG plugdev $USER и войдите в систему заново</translation>
    </message>
    <message>
        <source>verdict: no access to %1: the rule gives access to the user at the seat, and this session has none; fix: run Pelnovo from the desktop session, or give the group plugdev access: sudo cp %2 %3/, add GROUP=&quot;plugdev&quot;, MODE=&quot;0660&quot; to the rule&apos;s line in %4 (that copy takes the place of %2), then: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw &amp;&amp; sudo usermod -aG plugdev $USER, and log in again</source>
        <translation>итог: нет доступа к %1: правило даёт доступ пользователю за рабочим местом, а у этого сеанса его нет; исправление: запустите Pelnovo из сеанса рабочего стола или дайте доступ группе plugdev: sudo cp %2 %3/, добавьте GROUP=&quot;plugdev&quot;, MODE=&quot;0660&quot; в строку правила в %4 (эта копия заменит %2), затем: sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger --subsystem-match=hidraw &amp;&amp; sudo usermod -aG plugdev $USER и войдите в систему заново</translation>
    </message>
    <message>
        <source>verdict: no access to %1 although the rule is installed; fix: sudo udevadm trigger --subsystem-match=hidraw, then plug the programmer in again</source>
        <translation>итог: нет доступа к %1, хотя правило установлено; исправление: sudo udevadm trigger --subsystem-match=hidraw, затем подключите программатор заново</translation>
    </message>
    <message>
        <source>verdict: %1 cannot be opened; fix: close the program that holds it, or plug the programmer in again</source>
        <translation>итог: %1 не открывается; исправление: закройте программу, которая его держит, или подключите программатор заново</translation>
    </message>
    <message>
        <source>verdict: a device with the programmer&apos;s USB IDs is present, but its usage is not the programmer&apos;s; fix: connect the programmer itself (it reports usage page 0xFFAB, usage 0x0200)</source>
        <translation>итог: есть устройство с USB ID программатора, но его использование не программатора; исправление: подключите сам программатор (он сообщает страницу использования 0xFFAB, использование 0x0200)</translation>
    </message>
    <message>
        <source>verdict: no programmer found; fix: plug it in and check that `lsusb -d 16c0:0480` lists it</source>
        <translation>итог: программатор не найден; исправление: подключите его и проверьте, что `lsusb -d 16c0:0480` его показывает</translation>
    </message>
    <message>
        <source>HID: the system&apos;s own HID class driver (hid.dll, setupapi.dll)</source>
        <translation>HID: собственный драйвер класса HID системы (hid.dll, setupapi.dll)</translation>
    </message>
    <message>
        <source>verdict: no programmer found; fix: plug it in and check that Device Manager lists it under Human Interface Devices (hardware ID HID\VID_16C0&amp;PID_0480)</source>
        <translation>итог: программатор не найден; исправление: подключите его и проверьте, что Диспетчер устройств показывает его в разделе «Устройства HID (Human Interface Devices)» (ИД оборудования HID\VID_16C0&amp;PID_0480)</translation>
    </message>
    <message>
        <source>hidapi %1</source>
        <translation>hidapi %1</translation>
    </message>
    <message>
        <source>udev rule: %1</source>
        <translation>правило udev: %1</translation>
    </message>
    <message>
        <source>udev rule: %1 is not installed</source>
        <translation>правило udev: %1 не установлено</translation>
    </message>
    <message>
        <source>seat: none (uaccess rules give this session no access)</source>
        <translation>рабочее место: нет (правила uaccess не дают этому сеансу доступа)</translation>
    </message>
    <message>
        <source>seat: %1</source>
        <translation>рабочее место: %1</translation>
    </message>
    <message>
        <source>no answer from the programmer</source>
        <translation>нет ответа от программатора</translation>
    </message>
    <message>
        <source>bad read answer</source>
        <translation>неверный ответ на чтение</translation>
    </message>
    <message>
        <source>page not confirmed</source>
        <translation>страница не подтверждена</translation>
    </message>
    <message>
        <source>the two copies of the answer differ</source>
        <translation>две копии ответа не совпадают</translation>
    </message>
    <message>
        <source>bad status in the answer</source>
        <translation>неверное состояние в ответе</translation>
    </message>
    <message>
        <source>blank check</source>
        <translation>проверка на чистоту</translation>
    </message>
    <message>
        <source>checksum</source>
        <translation>контрольная сумма</translation>
    </message>
    <message>
        <source>read</source>
        <translation>чтение</translation>
    </message>
    <message>
        <source>%1 at 0x%2 (exchange %3): %4</source>
        <translation>%1 по адресу 0x%2 (обмен %3): %4</translation>
    </message>
    <message>
        <source>%1 cannot be set on a %2: the chip uses that select bit as a block bit of the memory address</source>
        <translation>%1 нельзя задать для %2: этот бит выбора микросхема использует как бит блока адреса памяти</translation>
    </message>
    <message>
        <source>no programmer found</source>
        <translation>программатор не найден</translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <translation>%1: не обычный файл</translation>
    </message>
    <message>
        <source>read takes one programmer; name it with --device</source>
        <translation>чтение идёт с одного программатора; укажите его через --device</translation>
    </message>
    <message>
        <source>%1 [%2%3] %4/%5 KiB %6 KiB/s %7 s left</source>
        <translation>%1 [%2%3] %4/%5 КиБ %6 КиБ/с осталось %7 с</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>can be opened</source>
        <translation>можно открыть</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: larger than any image</source>
        <translation>%1: больше любого образа</translation>
    </message>
    <message>
        <source>%1 holds no data for the chip</source>
        <translation>%1 не содержит данных для микросхемы</translation>
    </message>
    <message>
        <source>%1 looks like Intel HEX; name its format with --format ihex, or --format bin to take it byte for byte</source>
        <translation>%1 похож на Intel HEX; укажите формат: --format ihex, или --format bin, чтобы взять файл байт в байт</translation>
    </message>
    <message>
        <source>%1 looks like an S-record file; name its format with --format srec, or --format bin to take it byte for byte</source>
        <translation>%1 похож на файл S-record; укажите формат: --format srec, или --format bin, чтобы взять файл байт в байт</translation>
    </message>
    <message>
        <source>standard input: cannot read</source>
        <translation>стандартный ввод: чтение невозможно</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>standard output: cannot write</source>
        <translation>стандартный вывод: запись невозможна</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, строка %2: %3</translation>
    </message>
    <message>
        <source>%1 reaches address 0x%2, past the end of a %3 (%4 bytes)</source>
        <translation>%1 доходит до адреса 0x%2, за концом %3 (%4 байт)</translation>
    </message>
    <message>
        <source>type</source>
        <translation>тип</translation>
    </message>
    <message>
        <source>The chip&apos;s A0 pin is wired high.</source>
        <translation>Вывод A0 микросхемы подключён к высокому уровню.</translation>
    </message>
    <message>
        <source>The chip&apos;s A1 pin is wired high.</source>
        <translation>Вывод A1 микросхемы подключён к высокому уровню.</translation>
    </message>
    <message>
        <source>Programmer by path or serial number (repeatable).</source>
        <translation>Программатор по пути или серийному номеру (можно повторять).</translation>
    </message>
    <message>
        <source>device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>Every programmer present.</source>
        <translation>Все подключённые программаторы.</translation>
    </message>
    <message>
        <source>sim:FILE</source>
        <translation>sim:FILE</translation>
    </message>
    <message>
        <source>File format: bin, ihex or srec (else by extension).</source>
        <translation>Формат файла: bin, ihex или srec (иначе по расширению).</translation>
    </message>
    <message>
        <source>format</source>
        <translation>формат</translation>
    </message>
    <message>
        <source>Write or erase every page, not only the pages that differ.</source>
        <translation>Записывать или стирать все страницы, а не только отличающиеся.</translation>
    </message>
    <message>
        <source>Do not read written pages back (erase: no blank check).</source>
        <translation>Не перечитывать записанные страницы (стирание: без проверки на чистоту).</translation>
    </message>
    <message>
        <source>Only errors.</source>
        <translation>Только ошибки.</translation>
    </message>
    <message>
        <source>One JSON document on standard output.</source>
        <translation>Один документ JSON в стандартный вывод.</translation>
    </message>
    <message>
        <source>Image file; - for standard input or output.</source>
        <translation>Файл образа; - для стандартного ввода или вывода.</translation>
    </message>
    <message>
        <source>Try --help.</source>
        <translation>Справка: --help.</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Команда не указана.</translation>
    </message>
    <message>
        <source>Unknown command: %1</source>
        <translation>Неизвестная команда: %1</translation>
    </message>
    <message>
        <source>Too many arguments for %1.</source>
        <translation>Слишком много аргументов для %1.</translation>
    </message>
    <message>
        <source>%1 needs a FILE.</source>
        <translation>%1: нужен FILE.</translation>
    </message>
    <message>
        <source>--chip is required for this command.</source>
        <translation>Для этой команды нужен --chip.</translation>
    </message>
    <message>
        <source>--all and --device exclude each other.</source>
        <translation>--all и --device исключают друг друга.</translation>
    </message>
    <message>
        <source>--json and reading to standard output exclude each other.</source>
        <translation>--json и чтение в стандартный вывод исключают друг друга.</translation>
    </message>
    <message>
        <source>Unknown format: %1</source>
        <translation>Неизвестный формат: %1</translation>
    </message>
    <message>
        <source>Unknown programmer: %1 (only sim:FILE)</source>
        <translation>Неизвестный программатор: %1 (только sim:FILE)</translation>
    </message>
    <message>
        <source>%1 programmers found; name them with --device or use --all:
%2</source>
        <translation>найдено программаторов: %1; укажите их через --device или используйте --all:
%2</translation>
    </message>
    <message>
        <source>no programmer %1; present:
%2</source>
        <translation>нет программатора %1; подключены:
%2</translation>
    </message>
    <message>
        <source>no access to %1: install the udev rule %2 (see pelnovo(1))</source>
        <translation>нет доступа к %1: установите правило udev %2 (см. pelnovo(1))</translation>
    </message>
    <message>
        <source>programmer busy: another program is working with %1</source>
        <translation>программатор занят: с %1 работает другая программа</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>не удаётся открыть %1</translation>
    </message>
    <message>
        <source>cannot lock the programmer for this run: %1</source>
        <translation>не удаётся заблокировать программатор для этого запуска: %1</translation>
    </message>
    <message>
        <source>  0x%1: chip %2, file %3</source>
        <translation>  0x%1: микросхема %2, файл %3</translation>
    </message>
    <message>
        <source>the chip is blank</source>
        <translation>микросхема чистая</translation>
    </message>
    <message>
        <source>not blank: 0x%1 at 0x%2</source>
        <translation>не чистая: 0x%1 по адресу 0x%2</translation>
    </message>
    <message>
        <source>checksum %1</source>
        <translation>контрольная сумма %1</translation>
    </message>
    <message>
        <source>chip %1, file %2: equal</source>
        <translation>микросхема %1, файл %2: совпадают</translation>
    </message>
    <message>
        <source>chip %1, file %2: differ</source>
        <translation>микросхема %1, файл %2: различаются</translation>
    </message>
    <message>
        <source>nothing to write: the chip already holds the file</source>
        <translation>записывать нечего: микросхема уже содержит файл</translation>
    </message>
    <message>
        <source>the chip equals %1</source>
        <translation>микросхема совпадает с %1</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>успешно</translation>
    </message>
    <message>
        <source>differs</source>
        <translation>различие</translation>
    </message>
    <message>
        <source>usage error</source>
        <translation>ошибка вызова</translation>
    </message>
    <message>
        <source>file error</source>
        <translation>ошибка файла</translation>
    </message>
    <message>
        <source>no programmer</source>
        <translation>нет программатора</translation>
    </message>
    <message>
        <source>device error</source>
        <translation>ошибка устройства</translation>
    </message>
    <message>
        <source>result</source>
        <translation>результат</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes; a %3 holds %4</source>
        <translation>%1 содержит %2 байт; %3 содержит %4</translation>
    </message>
    <message>
        <source>%1: no FILE</source>
        <translation>%1: не указан FILE</translation>
    </message>
    <message>
        <source>%1: unknown option %2</source>
        <translation>%1: неизвестный параметр %2</translation>
    </message>
    <message>
        <source>write</source>
        <translation>запись</translation>
    </message>
    <message>
        <source>page write</source>
        <translation>запись страницы</translation>
    </message>
    <message>
        <source>verify failed: differing bytes after writing: %1</source>
        <translation>проверка не пройдена: различающихся байтов после записи: %1</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>проверка</translation>
    </message>
    <message>
        <source>%1 (exchange %2): %3</source>
        <translation>%1 (обмен %2): %3</translation>
    </message>
    <message>
        <source>%1: not blank: 0x%2 at 0x%3</source>
        <translation>%1: не чистая: 0x%2 по адресу 0x%3</translation>
    </message>
    <message>
        <source>exchange %1 stopped: %2</source>
        <translation>обмен %1 прерван: %2</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>неизвестная ошибка</translation>
    </message>
    <message>
        <source>block or page %1 lies past the chip; nothing was sent</source>
        <translation>блок или страница %1 за концом микросхемы; ничего не отправлено</translation>
    </message>
    <message>
        <source>every programmer found, and whether it can be opened</source>
        <translation>все найденные программаторы и можно ли их открыть</translation>
    </message>
    <message>
        <source>the whole chip into FILE</source>
        <translation>вся микросхема в FILE</translation>
    </message>
    <message>
        <source>only the pages that differ, then read back (--full, --no-verify)</source>
        <translation>только отличающиеся страницы, затем перечитывание (--full, --no-verify)</translation>
    </message>
    <message>
        <source>compare the chip with the file&apos;s bytes</source>
        <translation>сравнение микросхемы с байтами файла</translation>
    </message>
    <message>
        <source>every byte 0xFF (only pages not yet blank unless --full), then the programmer&apos;s blank check (--no-verify: none)</source>
        <translation>все байты 0xFF (только ещё не чистые страницы, если нет --full), затем проверка на чистоту программатором (--no-verify: без неё)</translation>
    </message>
    <message>
        <source>the programmer&apos;s blank check</source>
        <translation>проверка на чистоту программатором</translation>
    </message>
    <message>
        <source>the programmer&apos;s checksum, compared with FILE&apos;s when given</source>
        <translation>контрольная сумма программатора, с FILE — сравнение с суммой файла</translation>
    </message>
    <message>
        <source>Reads, writes, verifies, erases and blank-checks 24Cxx EEPROMs on Pelnovo&apos;s USB programmer.</source>
        <translation>Читает, записывает, проверяет, стирает микросхемы EEPROM 24Cxx и проверяет их на чистоту на USB-программаторе Pelnovo.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Команды:</translation>
    </message>
    <message>
        <source>Chip type: %1.</source>
        <translation>Тип микросхемы: %1.</translation>
    </message>
    <message>
        <source>The program&apos;s version (alone on the command line).</source>
        <translation>Версия программы (единственный аргумент).</translation>
    </message>
    <message>
        <source>%1: the FILE name is empty.</source>
        <translation>%1: имя FILE пустое.</translation>
    </message>
    <message>
        <source>--%1 is given more than once.</source>
        <translation>--%1 указан больше одного раза.</translation>
    </message>
    <message>
        <source>--%1 applies only to write and erase, not to %2.</source>
        <translation>--%1 относится только к write и erase, не к %2.</translation>
    </message>
    <message>
        <source>Unknown chip: %1 (%2)</source>
        <translation>Неизвестная микросхема: %1 (%2)</translation>
    </message>
    <message>
        <source>--version is given alone.</source>
        <translation>--version указывается без других аргументов.</translation>
    </message>
    <message>
        <source>write error</source>
        <translation>ошибка записи</translation>
    </message>
    <message>
        <source>pelnovo-cli: standard output: %1</source>
        <translation>pelnovo-cli: стандартный вывод: %1</translation>
    </message>
    <message>
        <source>after the erase, %1</source>
        <translation>после стирания: %1</translation>
    </message>
    <message>
        <source>why no programmer can be used here, and the fix</source>
        <translation>почему программатором нельзя пользоваться и как это исправить</translation>
    </message>
    <message>
        <source>chip after chip: optional erase or blank check, write, verify, serial number (--serial), one log record each (--log)</source>
        <translation>микросхема за микросхемой: стирание или проверка на чистоту по желанию, запись, проверка, серийный номер (--serial), запись в журнал для каждой (--log)</translation>
    </message>
    <message>
        <source>three reads of 0x%1 disagree</source>
        <translation>три чтения 0x%1 не совпали</translation>
    </message>
    <message>
        <source>A FILE that begins with - follows --, which ends the options: read -- -dump.bin

Virtual programmer: --programmer sim:FILE[,OPTION...] keeps the chip in FILE (created blank when missing). OPTIONs: pace=real|none, and faults at exchange N (from 0; without @N every exchange): no-answer@N, bad-markers@N (a page not confirmed, a bad read answer), bad-copies@N, bad-status@N, unplug@N, hang@N, lose-write@N (confirmed, not kept), write-protect@N (confirmed, nothing kept), garble=SEED[:N] (about one read answer in N with a data byte flipped, default 8).

Exit codes: 0 success; 1 chip differs, not blank or checksums differ; 2 usage error; 3 file error; 4 no programmer, cannot open, or several without --device; 5 device error.</source>
        <translation>FILE, начинающийся с -, пишется после --, конца параметров: read -- -dump.bin

Виртуальный программатор: --programmer sim:FILE[,OPTION...] хранит микросхему в FILE (создаётся чистым, если его нет). OPTION: pace=real|none и сбои на обмене N (с 0; без @N на каждом обмене): no-answer@N, bad-markers@N (страница не подтверждена, неверный ответ на чтение), bad-copies@N, bad-status@N, unplug@N, hang@N, lose-write@N (подтверждено, но не сохранено), write-protect@N (подтверждено, ничего не сохранено), garble=SEED[:N] (примерно в одном ответе на чтение из N изменён байт данных, по умолчанию 8).

Коды завершения: 0 успех; 1 микросхема отличается, не чистая или суммы различаются; 2 ошибка вызова; 3 ошибка файла; 4 нет программатора, не открывается или их несколько без --device; 5 ошибка устройства.</translation>
    </message>
    <message>
        <source>program on several programmers needs --repeat N</source>
        <translation>program на нескольких программаторах требует --repeat N</translation>
    </message>
    <message>
        <source>program needs --repeat N without a terminal</source>
        <translation>program без терминала требует --repeat N</translation>
    </message>
    <message>
        <source>Insert the next chip and press Enter (q to stop).</source>
        <translation>Вставьте следующую микросхему и нажмите Enter (q — стоп).</translation>
    </message>
    <message>
        <source>%1: chip %2</source>
        <translation>%1: микросхема %2</translation>
    </message>
    <message>
        <source>chips: %1 good, %2 failed, %3 per hour</source>
        <translation>микросхем: %1 удачно, %2 неудачно, %3 в час</translation>
    </message>
    <message>
        <source>--%1 takes a number (decimal or 0x hex): %2</source>
        <translation>--%1 ожидает число (десятичное или 0x шестнадцатеричное): %2</translation>
    </message>
    <message>
        <source>--serial-start, --serial-step and --serial-file need --serial.</source>
        <translation>--serial-start, --serial-step и --serial-file требуют --serial.</translation>
    </message>
    <message>
        <source>--serial is for write and program.</source>
        <translation>--serial — для write и program.</translation>
    </message>
    <message>
        <source>--serial-step must not be 0.</source>
        <translation>--serial-step не может быть 0.</translation>
    </message>
    <message>
        <source>--serial %1 reaches past the end of the chip.</source>
        <translation>--serial %1 выходит за конец микросхемы.</translation>
    </message>
    <message>
        <source>serial number %1 does not fit %2</source>
        <translation>серийный номер %1 не помещается в %2</translation>
    </message>
    <message>
        <source>--repeat must be at least 1.</source>
        <translation>--repeat должен быть не меньше 1.</translation>
    </message>
    <message>
        <source>--repeat, --erase and --blank-check are for program.</source>
        <translation>--repeat, --erase и --blank-check — для program.</translation>
    </message>
    <message>
        <source>--erase and --blank-check exclude each other.</source>
        <translation>--erase и --blank-check исключают друг друга.</translation>
    </message>
    <message>
        <source>--log is for write and program.</source>
        <translation>--log — для write и program.</translation>
    </message>
    <message>
        <source>--dry-run is for write, erase and program.</source>
        <translation>--dry-run — для write, erase и program.</translation>
    </message>
    <message>
        <source>--verify takes written or all: %1</source>
        <translation>--verify принимает written или all: %1</translation>
    </message>
    <message>
        <source>--verify and --no-verify exclude each other.</source>
        <translation>--verify и --no-verify исключают друг друга.</translation>
    </message>
    <message>
        <source>Stamp a serial number into each chip at ADDR, WIDTH bytes; ENCODING le, be, bcd, dec or hex (default le).</source>
        <translation>Вписать серийный номер в каждую микросхему по адресу ADDR, WIDTH байт; ENCODING le, be, bcd, dec или hex (по умолчанию le).</translation>
    </message>
    <message>
        <source>The first serial number (default 1).</source>
        <translation>Первый серийный номер (по умолчанию 1).</translation>
    </message>
    <message>
        <source>Between serial numbers (default 1).</source>
        <translation>Шаг между серийными номерами (по умолчанию 1).</translation>
    </message>
    <message>
        <source>Keeps the next serial number between runs; locked while in use, created when missing.</source>
        <translation>Хранит следующий серийный номер между запусками; блокируется на время работы, создаётся, если его нет.</translation>
    </message>
    <message>
        <source>program: this many chips per programmer (else until q or Ctrl+C).</source>
        <translation>program: столько микросхем на программатор (иначе до q или Ctrl+C).</translation>
    </message>
    <message>
        <source>program: erase each chip before writing it.</source>
        <translation>program: стирать каждую микросхему перед записью.</translation>
    </message>
    <message>
        <source>program: refuse a chip that is not blank.</source>
        <translation>program: отвергать нечистую микросхему.</translation>
    </message>
    <message>
        <source>Append one record per chip: CSV when FILE ends in .csv, else JSON Lines.</source>
        <translation>Дописывать по записи на микросхему: CSV, если FILE оканчивается на .csv, иначе JSON Lines.</translation>
    </message>
    <message>
        <source>What a write reads back: all pages the file touches (default) or only those written.</source>
        <translation>Что запись читает обратно: все страницы, которых касается файл (по умолчанию), или только записанные.</translation>
    </message>
    <message>
        <source>Read the chip and tell which pages would be written; write nothing.</source>
        <translation>Прочитать микросхему и сказать, какие страницы были бы записаны; ничего не записывать.</translation>
    </message>
    <message>
        <source>the chip is not blank</source>
        <translation>микросхема не чистая</translation>
    </message>
    <message>
        <source>serial number %1 does not fit; stopped</source>
        <translation>серийный номер %1 не помещается; остановлено</translation>
    </message>
    <message>
        <source>differing bytes: %1 (each block read twice to confirm)</source>
        <translation>отличающихся байтов: %1 (каждый блок прочитан дважды для подтверждения)</translation>
    </message>
    <message numerus="yes">
        <source>dry run: %n page(s) would be written</source>
        <translation>
            <numerusform>пробный запуск: была бы записана %n страница</numerusform>
            <numerusform>пробный запуск: были бы записаны %n страницы</numerusform>
            <numerusform>пробный запуск: было бы записано %n страниц</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>erased: %n page(s) written, the chip is blank</source>
        <translation>
            <numerusform>стёрто: записана %n страница, микросхема чистая</numerusform>
            <numerusform>стёрто: записаны %n страницы, микросхема чистая</numerusform>
            <numerusform>стёрто: записано %n страниц, микросхема чистая</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>erased: %n page(s) written</source>
        <translation>
            <numerusform>стёрто: записана %n страница</numerusform>
            <numerusform>стёрто: записаны %n страницы</numerusform>
            <numerusform>стёрто: записано %n страниц</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>wrote %n page(s)</source>
        <translation>
            <numerusform>записана %n страница</numerusform>
            <numerusform>записаны %n страницы</numerusform>
            <numerusform>записано %n страниц</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>wrote %n page(s), verified %1</source>
        <translation>
            <numerusform>записана %n страница, проверено %1</numerusform>
            <numerusform>записаны %n страницы, проверено %1</numerusform>
            <numerusform>записано %n страниц, проверено %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n page(s) read as equal before the write differed after it: written as well</source>
        <translation>
            <numerusform>%n страница, прочитанная до записи как равная, после неё отличалась: записана тоже</numerusform>
            <numerusform>%n страницы, прочитанные до записи как равные, после неё отличались: записаны тоже</numerusform>
            <numerusform>%n страниц, прочитанных до записи как равные, после неё отличались: записаны тоже</numerusform>
        </translation>
    </message>
    <message>
        <source>CRC-32 %1, SHA-256 %2</source>
        <translation>CRC-32 %1, SHA-256 %2</translation>
    </message>
    <message numerus="yes">
        <source>the file leaves %n byte(s) of the chip as they are</source>
        <translation>
            <numerusform>файл оставляет %n байт микросхемы как есть</numerusform>
            <numerusform>файл оставляет %n байта микросхемы как есть</numerusform>
            <numerusform>файл оставляет %n байтов микросхемы как есть</numerusform>
        </translation>
    </message>
    <message>
        <source>--serial %1: expected ADDR:WIDTH[:le|be|bcd|dec|hex]</source>
        <translation>--serial %1: ожидается ADDR:WIDTH[:le|be|bcd|dec|hex]</translation>
    </message>
    <message>
        <source>--serial %1: %2 takes a WIDTH of 1 to %3</source>
        <translation>--serial %1: для %2 WIDTH от 1 до %3</translation>
    </message>
    <message>
        <source>%1: no serial number in it</source>
        <translation>%1: в нём нет серийного номера</translation>
    </message>
    <message>
        <source>the chip refused the writes: every written page still holds its old bytes (is its write-protect pin high?)</source>
        <translation>микросхема не приняла запись: каждая записанная страница хранит прежние байты (не подан ли высокий уровень на вывод защиты от записи WP?)</translation>
    </message>
    <message>
        <source>capture line %1: %2</source>
        <translation>запись обмена, строка %1: %2</translation>
    </message>
    <message>
        <source>not a pelnovo-cli capture</source>
        <translation>это не запись обмена pelnovo-cli</translation>
    </message>
    <message>
        <source>capture format %1; this program reads format %2</source>
        <translation>формат записи обмена %1; эта программа читает формат %2</translation>
    </message>
    <message>
        <source>bad %1</source>
        <translation>неверное поле %1</translation>
    </message>
    <message>
        <source>not an exchange</source>
        <translation>это не обмен</translation>
    </message>
    <message>
        <source>bad report</source>
        <translation>неверный отчёт</translation>
    </message>
    <message>
        <source>A virtual programmer: sim:FILE[,OPTION...] (repeatable), or replay:FILE answering from a capture.</source>
        <translation>Виртуальный программатор: sim:FILE[,OPTION...] (можно повторять) или replay:FILE, отвечающий по записи обмена.</translation>
    </message>
    <message>
        <source>Every report sent and received, on standard error; --trace=FILE writes them to FILE as a capture that --programmer replay:FILE answers from.</source>
        <translation>Каждый отправленный и полученный отчёт, в стандартный поток ошибок; --trace=FILE пишет их в FILE как запись обмена, по которой отвечает --programmer replay:FILE.</translation>
    </message>
    <message>
        <source>Unknown programmer: %1 (sim:FILE or replay:FILE)</source>
        <translation>Неизвестный программатор: %1 (sim:FILE или replay:FILE)</translation>
    </message>
    <message>
        <source>replay:FILE stands alone: one capture holds every programmer of its run.</source>
        <translation>replay:FILE указывается один: в записи обмена есть все программаторы её запуска.</translation>
    </message>
    <message>
        <source>the capture ends before this exchange</source>
        <translation>запись обмена кончается раньше этого обмена</translation>
    </message>
    <message>
        <source>the request differs from the capture at byte %1: %2 sent, %3 recorded</source>
        <translation>запрос отличается от записи обмена в байте %1: отправлено %2, записано %3</translation>
    </message>
    <message>
        <source>the capture records no more serial numbers</source>
        <translation>в записи обмена больше нет серийных номеров</translation>
    </message>
    <message>
        <source>the image read has SHA-256 %1; the capture recorded %2</source>
        <translation>у прочитанного образа SHA-256 %1, в записи обмена — %2</translation>
    </message>
    <message>
        <source>--trace=FILE is given more than once.</source>
        <translation>--trace=FILE указан больше одного раза.</translation>
    </message>
    <message>
        <source>--trace=FILE needs a file name; plain --trace writes to standard error.</source>
        <translation>--trace=FILE требует имени файла; просто --trace пишет в стандартный поток ошибок.</translation>
    </message>
    <message>
        <source>%1 holds no data from 0x%2 to 0x%3</source>
        <translation>в %1 нет данных от 0x%2 до 0x%3</translation>
    </message>
    <message>
        <source>%1 placed at 0x%2 reaches address 0x%3, past the end of a %4 (%5 bytes)</source>
        <translation>%1, помещённый с 0x%2, доходит до адреса 0x%3, за конец %4 (%5 байт)</translation>
    </message>
    <message>
        <source>%1 carries its own addresses; --offset places raw binary files only (--length alone bounds it from 0x0)</source>
        <translation>в %1 свои адреса; --offset размещает только двоичные файлы без адресов (--length без --offset ограничивает его от 0x0)</translation>
    </message>
    <message>
        <source>--serial at %1-%2 lies outside the range %3-%4; with --offset or --length nothing outside the range is written</source>
        <translation>--serial в %1-%2 лежит вне диапазона %3-%4; с --offset или --length вне диапазона ничего не записывается</translation>
    </message>
    <message>
        <source>serial number %1 would be stamped (not reserved)</source>
        <translation>был бы записан серийный номер %1 (не зарезервирован)</translation>
    </message>
    <message>
        <source>serial number %1</source>
        <translation>серийный номер %1</translation>
    </message>
    <message>
        <source>--offset and --length apply to read, write, verify and program, not to %1.</source>
        <translation>--offset и --length применимы к read, write, verify и program, но не к %1.</translation>
    </message>
    <message>
        <source>--length must be at least 1.</source>
        <translation>--length должен быть не меньше 1.</translation>
    </message>
    <message>
        <source>--offset %1 lies past the end of a %2 (%3 bytes, up to %4).</source>
        <translation>--offset %1 лежит за концом %2 (%3 байт, до %4).</translation>
    </message>
    <message>
        <source>--offset %1 and --length %2 reach %3, past the end of a %4 (%5 bytes, up to %6).</source>
        <translation>--offset %1 и --length %2 доходят до %3, за конец %4 (%5 байт, до %6).</translation>
    </message>
    <message>
        <source>--passes is for read.</source>
        <translation>--passes — только для read.</translation>
    </message>
    <message>
        <source>--passes takes 2 to %1: %2</source>
        <translation>--passes принимает от 2 до %1: %2</translation>
    </message>
    <message>
        <source>--progress takes json: %1</source>
        <translation>--progress принимает json: %1</translation>
    </message>
    <message>
        <source>Where the range begins: read it alone, or place a raw binary FILE there.</source>
        <translation>Начало диапазона: прочитать только его или поместить туда двоичный ФАЙЛ.</translation>
    </message>
    <message>
        <source>How many bytes from --offset are read, written or verified.</source>
        <translation>Сколько байт от --offset читать, записывать или проверять.</translation>
    </message>
    <message>
        <source>read: read each block until N reads in a row agree (at most N + 8 reads).</source>
        <translation>read: читать каждый блок, пока N чтений подряд не совпадут (не более N + 8 чтений).</translation>
    </message>
    <message>
        <source>json: progress as JSON Lines on standard error, for programs that run this one.</source>
        <translation>json: ход работы строками JSON в стандартный поток ошибок, для программ, запускающих эту.</translation>
    </message>
    <message>
        <source>%1, %2, %3, %4 s</source>
        <translation>%1, %2, %3, %4 с</translation>
    </message>
    <message>
        <source>no byte changed between reads</source>
        <translation>ни один байт не менялся между чтениями</translation>
    </message>
    <message numerus="yes">
        <source>%n address(es) changed between reads: %1</source>
        <translation>
            <numerusform>%n адрес менялся между чтениями: %1</numerusform>
            <numerusform>%n адреса менялись между чтениями: %1</numerusform>
            <numerusform>%n адресов менялись между чтениями: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>no %1 reads in a row agreed within %2 reads; unstable: %3</source>
        <translation>за %2 чтений не совпали %1 чтения подряд; нестабильны: %3</translation>
    </message>
    <message numerus="yes">
        <source>read %n byte(s) into %1</source>
        <translation>
            <numerusform>прочитан %n байт в %1</numerusform>
            <numerusform>прочитано %n байта в %1</numerusform>
            <numerusform>прочитано %n байт в %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>read %n byte(s)</source>
        <translation>
            <numerusform>прочитан %n байт</numerusform>
            <numerusform>прочитано %n байта</numerusform>
            <numerusform>прочитано %n байт</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>verified %n</source>
        <translation>
            <numerusform>проверена %n</numerusform>
            <numerusform>проверены %n</numerusform>
            <numerusform>проверено %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(and %n more)</source>
        <translation>
            <numerusform>(и ещё %n)</numerusform>
            <numerusform>(и ещё %n)</numerusform>
            <numerusform>(и ещё %n)</numerusform>
        </translation>
    </message>
    <message>
        <source>serial numbers run out at %1: the next one would pass 64 bits</source>
        <translation>серийные номера кончились на %1: следующий не помещается в 64 бита</translation>
    </message>
    <message>
        <source>cannot make the chip file %1: %2</source>
        <translation>не удаётся создать файл микросхемы %1: %2</translation>
    </message>
</context>
</TS>
