<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Analysis</name>
    <message>
        <source>Floating point overflow</source>
        <translation>Переполнение при вычислениях с плавающей точкой</translation>
    </message>
    <message>
        <source>There is no number in column!</source>
        <translation>В столбце нет ни одного числа.</translation>
    </message>
    <message>
        <source>1 number</source>
        <translation>1 число</translation>
    </message>
    <message>
        <source>%1 (column stops at row %2)</source>
        <translation>%1 (столбец обрывается на строке %2)</translation>
    </message>
    <message>
        <source>Not enough memory to construct %1: it needs %2, and %3 are free. Choose a shorter column or clear the charts.</source>
        <translation>Недостаточно памяти для построения: %1 требует %2, свободно %3. Выберите столбец короче или очистите графики.</translation>
    </message>
    <message>
        <source>Too few numbers in column for degree %1: at least %2 are needed!</source>
        <translation>Слишком мало чисел в столбце для степени %1: нужно не меньше %2.</translation>
    </message>
    <message>
        <source>The degree of the polynomial must not be negative!</source>
        <translation>Степень многочлена не может быть отрицательной.</translation>
    </message>
    <message>
        <source>Too few numbers in column for the spline: at least 2 are needed!</source>
        <translation>Слишком мало чисел в столбце для сплайна: нужно не меньше 2.</translation>
    </message>
    <message numerus="yes">
        <source>%n numbers</source>
        <translation>
            <numerusform>%n число</numerusform>
            <numerusform>%n числа</numerusform>
            <numerusform>%n чисел</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the least-squares fit of %n values</source>
        <translation>
            <numerusform>МНК по %n значению</numerusform>
            <numerusform>МНК по %n значениям</numerusform>
            <numerusform>МНК по %n значениям</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the spline of %n values</source>
        <translation>
            <numerusform>сплайн по %n значению</numerusform>
            <numerusform>сплайн по %n значениям</numerusform>
            <numerusform>сплайн по %n значениям</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>it is not a regular file (a named pipe)</source>
        <translation>это не обычный файл (именованный канал)</translation>
    </message>
    <message>
        <source>it is not a regular file (a socket)</source>
        <translation>это не обычный файл (сокет)</translation>
    </message>
    <message>
        <source>it is not a regular file (a character device)</source>
        <translation>это не обычный файл (символьное устройство)</translation>
    </message>
    <message>
        <source>it is not a regular file (a block device)</source>
        <translation>это не обычный файл (блочное устройство)</translation>
    </message>
    <message>
        <source>it is not a regular file (a special file)</source>
        <translation>это не обычный файл (специальный файл)</translation>
    </message>
    <message>
        <source>the link &quot;%1&quot; in the shared folder &quot;%2&quot; belongs to another user and is not followed; remove the link or choose another name</source>
        <translation>ссылка «%1» в общей папке «%2» принадлежит другому пользователю, и программа по ней не переходит; удалите ссылку или выберите другое имя</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Не удалось записать «%1»: %2</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>файл доступен только для чтения</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; does not exist</source>
        <translation>папка «%1» не существует</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>«%1» — не папка</translation>
    </message>
    <message>
        <source>its folder &quot;%1&quot; takes no new file (%2)</source>
        <translation>в папке «%1» нельзя создать новый файл (%2)</translation>
    </message>
    <message>
        <source>no temporary file could be created beside it</source>
        <translation>рядом с файлом не удалось создать временный файл</translation>
    </message>
</context>
<context>
    <name>BusyWork</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Отменяется…</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удалось создать файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Не удалось записать файл «%1». %2</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Принтер по умолчанию не выбран</translation>
    </message>
    <message>
        <source>Printing failed: the printer &quot;%1&quot; could not be started</source>
        <translation>Печать не удалась: не удалось запустить принтер «%1»</translation>
    </message>
    <message>
        <source>Printing failed</source>
        <translation>Печать не удалась</translation>
    </message>
    <message>
        <source>The picture could not be drawn.</source>
        <translation>Не удалось нарисовать изображение.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>the write failed</source>
        <translation>запись не удалась</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: the output must end in .vsdb, .xlsx or .xls</source>
        <translation>«%1»: имя выходного файла должно кончаться на .vsdb, .xlsx или .xls</translation>
    </message>
    <message>
        <source>A delay portrait needs at least 4 numbers in the column, not %1</source>
        <translation>Для портрета с задержкой нужно не меньше 4 чисел в столбце, а не %1</translation>
    </message>
    <message>
        <source>Cannot run &quot;%1&quot;. %2</source>
        <translation>Не удалось запустить «%1». %2</translation>
    </message>
    <message>
        <source>no settings: %1 does not exist (vortane settings init creates it)</source>
        <translation>настроек нет: %1 не существует (его создаёт vortane settings init)</translation>
    </message>
    <message>
        <source>the table has %1 column(s) and %2 row(s), %3 cells: give --all to print them</source>
        <translation>в таблице столбцов: %1, строк: %2, ячеек: %3; чтобы напечатать их, укажите --all</translation>
    </message>
</context>
<context>
    <name>CsvReader</name>
    <message>
        <source>Row %1 of the CSV file has more than %2 cells</source>
        <translation>В строке %1 файла CSV больше %2 ячеек</translation>
    </message>
    <message>
        <source>Row %1 of the CSV file%2 lies beyond the rows a table can hold (%3)</source>
        <translation>Строка %1 файла CSV%2 лежит за пределами строк, которые вмещает таблица (%3)</translation>
    </message>
    <message>
        <source>Row %1, column %2 of the CSV file%3 holds more than 32,767 characters, more than a cell can hold</source>
        <translation>Строка %1, столбец %2 файла CSV%3 содержит больше 32 767 символов — больше, чем вмещает ячейка</translation>
    </message>
    <message>
        <source>The CSV file ends inside the quoted cell that begins in row %1, column %2: its closing quote is missing</source>
        <translation>Файл CSV кончается внутри ячейки в кавычках, которая начинается в строке %1, столбце %2: нет закрывающей кавычки</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Не удалось прочитать файл «%1». %2</translation>
    </message>
</context>
<context>
    <name>FileChecks</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is a folder</source>
        <translation>Не удалось открыть «%1»: это папка</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>именованный канал</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>символьное устройство</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>блочное устройство</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>специальный файл</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: it is not a regular file (%2)</source>
        <translation>Не удалось открыть «%1»: это не обычный файл (%2)</translation>
    </message>
</context>
<context>
    <name>Live</name>
    <message>
        <source>Column %1</source>
        <translation>Столбец %1</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) not understood, the last: %1</source>
        <translation>
            <numerusform>%n строка не распознана, последняя: %1</numerusform>
            <numerusform>%n строки не распознаны, последняя: %1</numerusform>
            <numerusform>%n строк не распознано, последняя: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a recording is saved as .vsdb, .csv, .xlsx or .xls</source>
        <translation>«%1»: запись сохраняется в файл .vsdb, .csv, .xlsx или .xls</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>не запущен</translation>
    </message>
    <message>
        <source>receiving</source>
        <translation>приём данных</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>отключён</translation>
    </message>
    <message>
        <source>the program ended</source>
        <translation>программа завершилась</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>остановлен</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s)</source>
        <translation>
            <numerusform>%n строка</numerusform>
            <numerusform>%n строки</numerusform>
            <numerusform>%n строк</numerusform>
        </translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>от %1</translation>
    </message>
    <message numerus="yes">
        <source>%n datagram(s) refused, the last from %1</source>
        <translation>
            <numerusform>%n датаграмма отклонена, последняя от %1</numerusform>
            <numerusform>%n датаграммы отклонены, последняя от %1</numerusform>
            <numerusform>%n датаграмм отклонено, последняя от %1</numerusform>
        </translation>
    </message>
    <message>
        <source>stopped by a signal</source>
        <translation>прервана сигналом</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>код завершения %1</translation>
    </message>
    <message>
        <source>it said: %1</source>
        <translation>сообщение программы: %1</translation>
    </message>
    <message>
        <source>Cannot open the serial line %1: %2</source>
        <translation>Не удаётся открыть последовательный порт %1: %2</translation>
    </message>
    <message>
        <source>The serial line %1 went away: %2</source>
        <translation>Последовательный порт %1 отключился: %2</translation>
    </message>
    <message>
        <source>Cannot listen on UDP port %1 of %2: %3</source>
        <translation>Не удаётся принимать данные на UDP-порту %1 адреса %2: %3</translation>
    </message>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>Не удаётся запустить %1: %2</translation>
    </message>
    <message>
        <source>Live source &quot;%1&quot;: %2. The forms are serial:DEVICE@BAUD[,8N1][,rtscts], udp:PORT, udp:ADDRESS:PORT[,from=SENDER], cmd:COMMAND and follow:FILE.</source>
        <translation>Источник данных «%1»: %2. Допустимые формы: serial:УСТРОЙСТВО@СКОРОСТЬ[,8N1][,rtscts], udp:ПОРТ, udp:АДРЕС:ПОРТ[,from=ОТПРАВИТЕЛЬ], cmd:КОМАНДА и follow:ФАЙЛ.</translation>
    </message>
    <message>
        <source>the port &quot;%1&quot; is not a number from 1 to 65535</source>
        <translation>порт «%1» не является числом от 1 до 65535</translation>
    </message>
    <message>
        <source>a serial line needs a device and a baud rate, as in serial:/dev/ttyUSB0@115200</source>
        <translation>для последовательного порта нужны устройство и скорость, например serial:/dev/ttyUSB0@115200</translation>
    </message>
    <message>
        <source>the baud rate &quot;%1&quot; is not a positive whole number</source>
        <translation>скорость «%1» не является целым положительным числом</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a frame (data bits, parity N/E/O/M/S, stop bits: 8N1) nor a flow control (none, rtscts, xonxoff)</source>
        <translation>«%1» не является ни форматом кадра (биты данных, чётность N/E/O/M/S, стоповые биты: 8N1), ни управлением потоком (none, rtscts, xonxoff)</translation>
    </message>
    <message>
        <source>after the port only from=SENDER may follow</source>
        <translation>после порта допускается только from=ОТПРАВИТЕЛЬ</translation>
    </message>
    <message>
        <source>the sender &quot;%1&quot; is not an IP address</source>
        <translation>отправитель «%1» не является IP-адресом</translation>
    </message>
    <message>
        <source>from=SENDER needs an address to listen on, as in udp:0.0.0.0:5005,from=192.168.1.7</source>
        <translation>для from=ОТПРАВИТЕЛЬ нужен адрес приёма, например udp:0.0.0.0:5005,from=192.168.1.7</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IP address to listen on</source>
        <translation>«%1» не является IP-адресом для приёма</translation>
    </message>
    <message>
        <source>The command &quot;%1&quot; has a quote that is not closed.</source>
        <translation>В команде «%1» не закрыта кавычка.</translation>
    </message>
    <message>
        <source>the kind of source is missing</source>
        <translation>не указан вид источника</translation>
    </message>
    <message>
        <source>no program is named</source>
        <translation>не указана программа</translation>
    </message>
    <message>
        <source>no file is named</source>
        <translation>не указан файл</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a kind of source</source>
        <translation>«%1» не является видом источника</translation>
    </message>
    <message>
        <source>--out needs a FILE</source>
        <translation>для --out нужен ФАЙЛ</translation>
    </message>
    <message>
        <source>--rows needs a number of rows</source>
        <translation>для --rows нужно число строк</translation>
    </message>
    <message>
        <source>--rows needs a whole number above 0, not &quot;%1&quot;</source>
        <translation>для --rows нужно целое число больше 0, а не «%1»</translation>
    </message>
    <message>
        <source>--seconds needs a number of seconds</source>
        <translation>для --seconds нужно число секунд</translation>
    </message>
    <message>
        <source>--seconds needs a number of seconds above 0, not &quot;%1&quot;</source>
        <translation>для --seconds нужно число секунд больше 0, а не «%1»</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>record needs exactly one SOURCE</source>
        <translation>для record нужен ровно один ИСТОЧНИК</translation>
    </message>
    <message>
        <source>record needs --out FILE</source>
        <translation>для record нужен --out ФАЙЛ</translation>
    </message>
    <message>
        <source>give --rows or --seconds, not both</source>
        <translation>укажите --rows или --seconds, но не оба сразу</translation>
    </message>
    <message>
        <source>an .xls worksheet holds %1 rows below its header; save more as .xlsx, .csv or .vsdb</source>
        <translation>лист .xls вмещает %1 строк под заголовком; больше строк сохраняйте в .xlsx, .csv или .vsdb</translation>
    </message>
    <message>
        <source>Recording %1; Ctrl+C ends it.</source>
        <translation>Запись %1; Ctrl+C завершает её.</translation>
    </message>
    <message>
        <source>Nothing arrived from %1: no file was written.</source>
        <translation>От %1 не поступило ни одной строки: файл не записан.</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) saved to %1</source>
        <translation>
            <numerusform>%n строка сохранена в %1</numerusform>
            <numerusform>%n строки сохранены в %1</numerusform>
            <numerusform>%n строк сохранено в %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the oldest %n row(s) went to keep the last %1</source>
        <translation>
            <numerusform>удалена %n самая старая строка, хранятся последние %1</numerusform>
            <numerusform>удалены %n самые старые строки, хранятся последние %1</numerusform>
            <numerusform>удалено %n самых старых строк, хранятся последние %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Memory</name>
    <message>
        <source>%1 GB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
</context>
<context>
    <name>NumberText</name>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>«%1» не является допустимым числом с плавающей точкой</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» не является допустимым целым числом</translation>
    </message>
</context>
<context>
    <name>PlotRequest</name>
    <message numerus="yes">
        <source>column %1 is out of range: the table has %n column(s), from 0</source>
        <translation>
            <numerusform>столбца %1 нет: в таблице %n столбец, нумерация с 0</numerusform>
            <numerusform>столбца %1 нет: в таблице %n столбца, нумерация с 0</numerusform>
            <numerusform>столбца %1 нет: в таблице %n столбцов, нумерация с 0</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. No such file</source>
        <translation>Не удалось открыть файл «%1». Такого файла нет</translation>
    </message>
</context>
<context>
    <name>Plots</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удалось создать файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Не удалось записать файл «%1». %2</translation>
    </message>
    <message numerus="yes">
        <source>the curve of %n values</source>
        <translation>
            <numerusform>кривая по %n значению</numerusform>
            <numerusform>кривая по %n значениям</numerusform>
            <numerusform>кривая по %n значениям</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PseudoPhase</name>
    <message>
        <source>The shift %1 is more than half of the %2 values of the Y column: at most %3 is possible.</source>
        <translation>Сдвиг %1 больше половины из %2 значений столбца Y: возможно не более %3.</translation>
    </message>
    <message>
        <source>%1, shift %2</source>
        <translation>%1, сдвиг %2</translation>
    </message>
</context>
<context>
    <name>ReadNotes</name>
    <message>
        <source>1 formula cell has no stored result and reads as empty (%1); open and save the file in a spreadsheet program to calculate it</source>
        <translation>у 1 ячейки с формулой нет сохранённого результата, и она читается как пустая (%1); откройте и сохраните файл в программе электронных таблиц, чтобы формула была вычислена</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open, but %2.</source>
        <translation>Файл «%1» открыт, но %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n formula cells have no stored result and read as empty (the first: %1); open and save the file in a spreadsheet program to calculate them</source>
        <translation>
            <numerusform>у %n ячейки с формулой нет сохранённого результата, и они читаются как пустые (первая: %1); откройте и сохраните файл в программе электронных таблиц, чтобы формулы были вычислены</numerusform>
            <numerusform>у %n ячеек с формулами нет сохранённого результата, и они читаются как пустые (первая: %1); откройте и сохраните файл в программе электронных таблиц, чтобы формулы были вычислены</numerusform>
            <numerusform>у %n ячеек с формулами нет сохранённого результата, и они читаются как пустые (первая: %1); откройте и сохраните файл в программе электронных таблиц, чтобы формулы были вычислены</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsKey</name>
    <message>
        <source>Failed to get data for &apos;%1&apos;</source>
        <translation>Не удалось получить данные для «%1»</translation>
    </message>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Неверный тип данных для «%1»</translation>
    </message>
    <message>
        <source>Cannot read the settings &quot;%1&quot;: access denied</source>
        <translation>Не удалось прочитать настройки «%1»: доступ запрещён</translation>
    </message>
    <message>
        <source>Cannot read the settings &quot;%1&quot;: the file is damaged</source>
        <translation>Не удалось прочитать настройки «%1»: файл повреждён</translation>
    </message>
    <message>
        <source>Cannot save the settings to &quot;%1&quot;: the file or its folder cannot be written</source>
        <translation>Не удалось сохранить настройки в «%1»: файл или его папка недоступны для записи</translation>
    </message>
    <message>
        <source>Cannot save the settings to &quot;%1&quot;: the file is damaged and is left as it is</source>
        <translation>Не удалось сохранить настройки в «%1»: файл повреждён и оставлен как есть</translation>
    </message>
</context>
<context>
    <name>TableFormats</name>
    <message>
        <source>Line %1 of file &quot;%2&quot; starts column %3, more than a table can hold (%4)</source>
        <translation>Строка %1 файла «%2» начинает столбец %3 — больше, чем вмещает таблица (%4)</translation>
    </message>
    <message>
        <source>Line %1 of file &quot;%2&quot; is row %3 of its column, beyond the rows a table can hold (%4)</source>
        <translation>Строка %1 файла «%2» — строка %3 своего столбца, за пределами строк, которые вмещает таблица (%4)</translation>
    </message>
    <message>
        <source>Line 1 of file &quot;%1&quot;: %2 columns are more than a table can hold (%3)</source>
        <translation>Строка 1 файла «%1»: столбцов %2 — больше, чем вмещает таблица (%3)</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Индекс списка вне допустимых пределов (%1)</translation>
    </message>
    <message>
        <source>Line %1 of file &quot;%2&quot; lies beyond the rows a table can hold (%3)</source>
        <translation>Строка %1 файла «%2» лежит за пределами строк, которые вмещает таблица (%3)</translation>
    </message>
</context>
<context>
    <name>TableKind</name>
    <message>
        <source>Unknown kind of data base file</source>
        <translation>Неизвестный вид файла базы данных</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no table: the file is empty, or none of its cells has text. Nothing was opened; choose a file with a header row and values.</source>
        <translation>В «%1» нет таблицы: файл пуст или ни в одной его ячейке нет текста. Ничего не открыто; выберите файл со строкой заголовков и значениями.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a table the program reads. Open an Excel workbook (.xls, .xlsx, .xlsm) or template (.xltx, .xltm), a VORTANE data base (.vsdb), a text table (.txt), a CSV file (.csv) or an OpenDocument spreadsheet (.ods).</source>
        <translation>«%1» — не таблица, которую читает программа. Откройте книгу Excel (.xls, .xlsx, .xlsm) или шаблон (.xltx, .xltm), базу данных VORTANE (.vsdb), текстовую таблицу (.txt), файл CSV (.csv) или электронную таблицу OpenDocument (.ods).</translation>
    </message>
</context>
<context>
    <name>TableStore</name>
    <message>
        <source>The table&apos;s shared texts hold more than 4 GB</source>
        <translation>Общие тексты таблицы занимают больше 4 ГБ</translation>
    </message>
    <message>
        <source>The table&apos;s column %1 holds more than 4 GB of text</source>
        <translation>Столбец %1 таблицы содержит больше 4 ГБ текста</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. The system cannot find the file specified</source>
        <translation>Не удалось открыть файл «%1». Системе не удаётся найти указанный файл</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удалось открыть файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Не удалось прочитать файл «%1». %2</translation>
    </message>
    <message>
        <source>Line %1 of file &quot;%2&quot; holds more than %3 characters</source>
        <translation>Строка %1 файла «%2» содержит больше %3 символов</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large: %2, at most %3 are expected</source>
        <translation>Файл «%1» слишком велик: %2, ожидается не больше %3</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large: more than %2</source>
        <translation>Файл «%1» слишком велик: больше %2</translation>
    </message>
    <message>
        <source>Line %1 of the file &quot;%2&quot; is too long: %3 characters, at most %4 are expected</source>
        <translation>Строка %1 файла «%2» слишком длинная: %3 символов, ожидается не больше %4</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>a record runs past the end of the workbook stream</source>
        <translation>запись выходит за конец потока книги</translation>
    </message>
    <message>
        <source>a sheet begins beyond the end of the workbook stream</source>
        <translation>лист начинается за концом потока книги</translation>
    </message>
    <message>
        <source>a record ends in the middle of its data</source>
        <translation>запись обрывается посреди своих данных</translation>
    </message>
    <message>
        <source>a text runs past the end of its record</source>
        <translation>текст выходит за конец своей записи</translation>
    </message>
    <message>
        <source>a character is cut in half at the end of a record</source>
        <translation>символ разрезан пополам на конце записи</translation>
    </message>
    <message>
        <source>it is too short to be a compound document</source>
        <translation>файл слишком короток для составного документа</translation>
    </message>
    <message>
        <source>its header is broken</source>
        <translation>заголовок файла испорчен</translation>
    </message>
    <message>
        <source>its allocation table is larger than the file</source>
        <translation>таблица размещения больше самого файла</translation>
    </message>
    <message>
        <source>its allocation table is incomplete</source>
        <translation>таблица размещения неполна</translation>
    </message>
    <message>
        <source>the list of its allocation table runs in a circle</source>
        <translation>список таблицы размещения зациклен</translation>
    </message>
    <message>
        <source>it is truncated</source>
        <translation>файл обрезан</translation>
    </message>
    <message>
        <source>its allocation table lies beyond the end of the file</source>
        <translation>таблица размещения лежит за концом файла</translation>
    </message>
    <message>
        <source>a chain of sectors leaves its allocation table</source>
        <translation>цепочка секторов выходит за пределы таблицы размещения</translation>
    </message>
    <message>
        <source>a stream is declared longer than the file</source>
        <translation>объявленная длина потока больше файла</translation>
    </message>
    <message>
        <source>a stream ends before its declared size</source>
        <translation>поток кончается раньше объявленного размера</translation>
    </message>
    <message>
        <source>a stream refers to a sector beyond the end of the file</source>
        <translation>поток ссылается на сектор за концом файла</translation>
    </message>
    <message>
        <source>a chain of sectors runs in a circle</source>
        <translation>цепочка секторов зациклена</translation>
    </message>
    <message>
        <source>a small stream is declared longer than the space for small streams</source>
        <translation>объявленная длина малого потока больше места для малых потоков</translation>
    </message>
    <message>
        <source>a small stream refers to a sector that does not exist</source>
        <translation>малый поток ссылается на несуществующий сектор</translation>
    </message>
    <message>
        <source>a chain of small sectors runs in a circle</source>
        <translation>цепочка малых секторов зациклена</translation>
    </message>
    <message>
        <source>a small stream lies beyond the space for small streams</source>
        <translation>малый поток лежит за пределами места для малых потоков</translation>
    </message>
    <message>
        <source>its directory is broken</source>
        <translation>каталог файла испорчен</translation>
    </message>
    <message>
        <source>cell %1 holds more than 32,767 characters</source>
        <translation>ячейка %1 содержит больше 32 767 символов</translation>
    </message>
    <message>
        <source>The spreadsheet &quot;%1&quot; is damaged: %2</source>
        <translation>Электронная таблица «%1» повреждена: %2</translation>
    </message>
    <message>
        <source>its first sheet holds far more markup or blanks than its cells need (near row %1)</source>
        <translation>в первом листе намного больше разметки или пробелов, чем нужно его ячейкам (около строки %1)</translation>
    </message>
    <message>
        <source>its first sheet repeats cells or blanks more often than a table can hold (row %1)</source>
        <translation>первый лист повторяет ячейки или пропуски чаще, чем вмещает таблица (строка %1)</translation>
    </message>
    <message>
        <source>it has more rows than a sheet holds</source>
        <translation>строк больше, чем вмещает лист</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a count of repeated rows</source>
        <translation>«%1» — не число повторяемых строк</translation>
    </message>
    <message>
        <source>row %1 has more columns than a sheet holds</source>
        <translation>в строке %1 больше столбцов, чем вмещает лист</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a count of repeated cells</source>
        <translation>«%1» — не число повторяемых ячеек</translation>
    </message>
    <message>
        <source>it declares a document type</source>
        <translation>в содержимом объявлен тип документа</translation>
    </message>
    <message>
        <source>its content cannot be opened (%1)</source>
        <translation>содержимое не открывается (%1)</translation>
    </message>
    <message>
        <source>Not enough memory to read the spreadsheet</source>
        <translation>Недостаточно памяти, чтобы прочитать электронную таблицу</translation>
    </message>
    <message>
        <source>its content cannot be inflated (%1)</source>
        <translation>содержимое не распаковывается (%1)</translation>
    </message>
    <message>
        <source>content.xml, line %1: %2</source>
        <translation>content.xml, строка %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an OpenDocument file but not a spreadsheet</source>
        <translation>«%1» — файл OpenDocument, но не электронная таблица</translation>
    </message>
    <message>
        <source>The spreadsheet &quot;%1&quot; holds no sheet</source>
        <translation>В электронной таблице «%1» нет ни одного листа</translation>
    </message>
    <message>
        <source>its content (content.xml) is missing</source>
        <translation>нет содержимого (content.xml)</translation>
    </message>
    <message>
        <source>Cannot open the spreadsheet &quot;%1&quot;: the file does not exist</source>
        <translation>Не удалось открыть электронную таблицу «%1»: файл не существует</translation>
    </message>
    <message>
        <source>Cannot open the spreadsheet &quot;%1&quot;: it is a folder</source>
        <translation>Не удалось открыть электронную таблицу «%1»: это папка</translation>
    </message>
    <message>
        <source>Cannot open the spreadsheet &quot;%1&quot;: %2</source>
        <translation>Не удалось открыть электронную таблицу «%1»: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an OpenDocument spreadsheet</source>
        <translation>«%1» — не электронная таблица OpenDocument</translation>
    </message>
    <message>
        <source>it is truncated or not a complete zip archive</source>
        <translation>файл обрезан или не является полным zip-архивом</translation>
    </message>
    <message>
        <source>Cannot read the spreadsheet &quot;%1&quot;: %2</source>
        <translation>Не удалось прочитать электронную таблицу «%1»: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a zip archive but not an OpenDocument spreadsheet</source>
        <translation>«%1» — zip-архив, но не электронная таблица OpenDocument</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an OpenDocument file but not a spreadsheet (%2)</source>
        <translation>«%1» — файл OpenDocument, но не электронная таблица (%2)</translation>
    </message>
    <message>
        <source>The spreadsheet &quot;%1&quot; is protected by a password and cannot be read</source>
        <translation>Электронная таблица «%1» защищена паролем, и прочитать её нельзя</translation>
    </message>
    <message>
        <source>it does not begin as a worksheet does</source>
        <translation>файл начинается не так, как начинается лист</translation>
    </message>
    <message>
        <source>chart</source>
        <translation>диаграмма</translation>
    </message>
    <message>
        <source>macro sheet</source>
        <translation>лист макросов</translation>
    </message>
    <message>
        <source>document</source>
        <translation>документ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an %2 %3, not a worksheet: it holds no table of cells to read</source>
        <translation>«%1» — %3 %2, а не лист: в файле нет таблицы ячеек, которую можно прочитать</translation>
    </message>
    <message>
        <source>Reading the workbook was cancelled</source>
        <translation>Чтение книги отменено</translation>
    </message>
    <message>
        <source>it ends before the end of its globals</source>
        <translation>файл кончается раньше конца общих записей</translation>
    </message>
    <message>
        <source>The workbook &quot;%1&quot; holds no worksheet</source>
        <translation>В книге «%1» нет ни одного листа</translation>
    </message>
    <message>
        <source>a sheet ends before its end record</source>
        <translation>лист кончается раньше своей завершающей записи</translation>
    </message>
    <message>
        <source>a cell format record is too short</source>
        <translation>запись формата ячейки слишком коротка</translation>
    </message>
    <message>
        <source>a cell record is too short</source>
        <translation>запись ячейки слишком коротка</translation>
    </message>
    <message>
        <source>a cell lies beyond the last column of a worksheet</source>
        <translation>ячейка лежит за последним столбцом листа</translation>
    </message>
    <message>
        <source>The workbook &quot;%1&quot; is protected by a password: remove the password in the spreadsheet program and save it again</source>
        <translation>Книга «%1» защищена паролем: снимите пароль в программе электронных таблиц и сохраните книгу заново</translation>
    </message>
    <message>
        <source>Cannot open the workbook &quot;%1&quot;: %2</source>
        <translation>Не удалось открыть книгу «%1»: %2</translation>
    </message>
    <message>
        <source>The workbook &quot;%1&quot; is damaged: %2</source>
        <translation>Книга «%1» повреждена: %2</translation>
    </message>
    <message>
        <source>Not enough memory to read the workbook &quot;%1&quot;</source>
        <translation>Недостаточно памяти, чтобы прочитать книгу «%1»</translation>
    </message>
    <message>
        <source>The worksheet&apos;s cells lie too far apart to be held as one table (a cell at row %1, column %2)</source>
        <translation>Ячейки листа лежат слишком далеко друг от друга, чтобы уместиться в одну таблицу (ячейка в строке %1, столбце %2)</translation>
    </message>
    <message>
        <source>a Lotus 1-2-3 worksheet</source>
        <translation>лист Lotus 1-2-3</translation>
    </message>
    <message>
        <source>a Quattro Pro spreadsheet</source>
        <translation>электронная таблица Quattro Pro</translation>
    </message>
    <message>
        <source>a PDF document</source>
        <translation>документ PDF</translation>
    </message>
    <message>
        <source>an RTF document</source>
        <translation>документ RTF</translation>
    </message>
    <message>
        <source>an Excel 2003 XML spreadsheet</source>
        <translation>таблица Excel 2003 XML</translation>
    </message>
    <message>
        <source>a web page (HTML)</source>
        <translation>веб-страница (HTML)</translation>
    </message>
    <message>
        <source>the program reads Excel workbooks: .xlsx, .xlsm, .xltx, .xltm, and .xls from Excel 2.x to Excel 2003</source>
        <translation>программа читает книги Excel: .xlsx, .xlsm, .xltx, .xltm и .xls от Excel 2.x до Excel 2003</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not a workbook the program reads (%3); open it in a spreadsheet program and save it as .xlsx</source>
        <translation>«%1» — %2, а не книга, которую читает программа (%3); откройте файл в программе электронных таблиц и сохраните как .xlsx</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a workbook: it holds text (%2); open it as a CSV or text table</source>
        <translation>«%1» — не книга: в файле текст (%2); откройте его как CSV или текстовую таблицу</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a workbook the program reads (%2)</source>
        <translation>«%1» — не книга, которую читает программа (%2)</translation>
    </message>
    <message>
        <source>Cannot open the workbook &quot;%1&quot;: the file does not exist</source>
        <translation>Не удалось открыть книгу «%1»: файл не существует</translation>
    </message>
    <message>
        <source>Cannot open the workbook &quot;%1&quot;: it is a folder</source>
        <translation>Не удалось открыть книгу «%1»: это папка</translation>
    </message>
    <message>
        <source>Not enough memory to read the workbook &quot;%1&quot;: it needs %2%3, and %4 are free</source>
        <translation>Недостаточно памяти, чтобы прочитать книгу «%1»: нужно %2%3, свободно %4</translation>
    </message>
    <message>
        <source>more than </source>
        <translation>больше </translation>
    </message>
    <message>
        <source>Cannot save the workbook &quot;%1&quot;: %2</source>
        <translation>Не удалось сохранить книгу «%1»: %2</translation>
    </message>
    <message>
        <source>a worksheet</source>
        <translation>лист</translation>
    </message>
    <message>
        <source>an .xls worksheet</source>
        <translation>лист .xls</translation>
    </message>
    <message>
        <source> (save it as .xlsx: a worksheet there holds 1,048,576 rows and 16,384 columns)</source>
        <translation> (сохраните таблицу как .xlsx: там лист вмещает 1 048 576 строк и 16 384 столбца)</translation>
    </message>
    <message>
        <source>the table&apos;s data spans %1 rows, and %2 holds at most %3%4</source>
        <translation>строк с данными в таблице — %1, а %2 вмещает не больше %3%4</translation>
    </message>
    <message>
        <source>the table&apos;s data spans %1 columns, and %2 holds at most %3%4</source>
        <translation>столбцов с данными в таблице — %1, а %2 вмещает не больше %3%4</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>недостаточно памяти</translation>
    </message>
    <message>
        <source>cell %1 holds more than 32,767 characters, more than a worksheet cell can hold</source>
        <translation>ячейка %1 содержит больше 32 767 символов — больше, чем вмещает ячейка листа</translation>
    </message>
    <message>
        <source>cell %1 holds characters that are written escaped, and so written it is longer than the 32,767 characters a worksheet cell can hold</source>
        <translation>ячейка %1 содержит символы, которые записываются экранированными, и в такой записи она длиннее 32 767 символов, которые вмещает ячейка листа</translation>
    </message>
    <message>
        <source>the workbook could not be written whole (is the disk full?)</source>
        <translation>книгу не удалось записать целиком (диск заполнен?)</translation>
    </message>
    <message>
        <source>its workbook stream is empty</source>
        <translation>поток книги пуст</translation>
    </message>
    <message>
        <source>its workbook stream does not begin as a workbook does</source>
        <translation>поток книги начинается не так, как начинается книга</translation>
    </message>
    <message>
        <source>a number format record is too short</source>
        <translation>запись числового формата слишком коротка</translation>
    </message>
    <message>
        <source>a sheet record is too short</source>
        <translation>запись листа слишком коротка</translation>
    </message>
    <message>
        <source>its workbook stream ends before the end of its globals</source>
        <translation>поток книги кончается раньше конца общих записей</translation>
    </message>
    <message>
        <source>a sheet does not begin where the workbook says</source>
        <translation>лист начинается не там, где указано в книге</translation>
    </message>
    <message>
        <source>its sheets overlap (the sheet records point into each other)</source>
        <translation>листы перекрываются (записи листов указывают друг в друга)</translation>
    </message>
    <message>
        <source>cell %1 refers to shared text %2, but the workbook holds %3</source>
        <translation>ячейка %1 ссылается на общий текст %2, а всего в книге общих текстов: %3</translation>
    </message>
    <message>
        <source>a Word document</source>
        <translation>документ Word</translation>
    </message>
    <message>
        <source>a PowerPoint presentation</source>
        <translation>презентация PowerPoint</translation>
    </message>
    <message>
        <source>a Visio drawing</source>
        <translation>рисунок Visio</translation>
    </message>
    <message>
        <source>an Office document of another kind</source>
        <translation>документ Office другого вида</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not a workbook: it holds no worksheet to read</source>
        <translation>«%1» — %2, а не книга: в файле нет листа, который можно прочитать</translation>
    </message>
    <message>
        <source>Cannot save the workbook &quot;%1&quot;: cell %2 holds more than 32,767 characters, more than a worksheet cell can hold</source>
        <translation>Не удалось сохранить книгу «%1»: ячейка %2 содержит больше 32 767 символов — больше, чем вмещает ячейка листа</translation>
    </message>
    <message>
        <source>its zip directory declares %1 entries, more than a workbook holds (at most %2 are read)</source>
        <translation>в zip-каталоге объявлено элементов: %1 — больше, чем бывает в книге (читается не больше %2)</translation>
    </message>
    <message>
        <source>Not enough memory to open the workbook &quot;%1&quot;</source>
        <translation>Недостаточно памяти, чтобы открыть книгу «%1»</translation>
    </message>
    <message>
        <source>Cannot read the workbook &quot;%1&quot;: %2</source>
        <translation>Не удалось прочитать книгу «%1»: %2</translation>
    </message>
    <message>
        <source>its part %1 is packed with %2, which spreadsheet programs do not write (they store or deflate)</source>
        <translation>часть %1 упакована методом %2, которым программы электронных таблиц не пишут (они сохраняют без сжатия или методом deflate)</translation>
    </message>
    <message>
        <source>zip method %1</source>
        <translation>zip-метод %1</translation>
    </message>
    <message>
        <source>it holds two entries named %1</source>
        <translation>в архиве два элемента с именем %1</translation>
    </message>
    <message>
        <source>its elements nest deeper than %1 levels</source>
        <translation>элементы вложены глубже %1 уровней</translation>
    </message>
    <message>
        <source>it holds a single tag, text or comment of more than %1 MB</source>
        <translation>в части есть тег, текст или комментарий больше %1 МБ</translation>
    </message>
    <message>
        <source>a part declares a document type</source>
        <translation>в части объявлен тип документа</translation>
    </message>
    <message>
        <source>cannot open its part %1 (%2)</source>
        <translation>не открывается часть %1 (%2)</translation>
    </message>
    <message>
        <source>Not enough memory to read the workbook</source>
        <translation>Недостаточно памяти, чтобы прочитать книгу</translation>
    </message>
    <message>
        <source>its part %1 holds more than %2 MB of XML, far more than its cells need: it is padded with filler</source>
        <translation>часть %1 содержит больше %2 МБ XML — намного больше, чем нужно ячейкам: она забита заполнителем</translation>
    </message>
    <message>
        <source>its part %1 cannot be inflated (%2)</source>
        <translation>часть %1 не распаковывается (%2)</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, строка %2: %3</translation>
    </message>
    <message>
        <source>it holds more than %1 relationships</source>
        <translation>связей больше %1</translation>
    </message>
    <message>
        <source>it holds more than %1 sheets</source>
        <translation>листов больше %1</translation>
    </message>
    <message>
        <source>number format %1 is %2 characters long; a spreadsheet program writes at most %3</source>
        <translation>длина числового формата %1 — %2 символов, а программа электронных таблиц пишет не больше %3</translation>
    </message>
    <message>
        <source>it is not a worksheet (it holds &lt;%1&gt;)</source>
        <translation>это не лист (в части — &lt;%1&gt;)</translation>
    </message>
    <message>
        <source>row number &quot;%1&quot; is not a row of a worksheet</source>
        <translation>номер строки «%1» — не строка листа</translation>
    </message>
    <message>
        <source>a row without its number</source>
        <translation>строка без номера</translation>
    </message>
    <message>
        <source>more rows than a worksheet holds</source>
        <translation>строк больше, чем вмещает лист</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a cell of a worksheet (A1 to XFD1048576)</source>
        <translation>«%1» — не ячейка листа (от A1 до XFD1048576)</translation>
    </message>
    <message>
        <source>more columns than a worksheet holds</source>
        <translation>столбцов больше, чем вмещает лист</translation>
    </message>
    <message>
        <source>a cell without its reference</source>
        <translation>ячейка без адреса</translation>
    </message>
    <message>
        <source>cell %1 refers to shared text &quot;%2&quot;, which is not the number of a shared text</source>
        <translation>ячейка %1 ссылается на общий текст «%2», а это не номер общего текста</translation>
    </message>
    <message>
        <source>The workbook &quot;%1&quot; is a binary workbook (.xlsb), which cannot be read; save it as .xlsx</source>
        <translation>Книга «%1» — двоичная книга (.xlsb), её прочитать нельзя; сохраните её как .xlsx</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a zip archive but not a workbook: it holds no worksheet</source>
        <translation>«%1» — zip-архив, но не книга: в архиве нет ни одного листа</translation>
    </message>
    <message>
        <source>cell %1 refers to shared text &quot;%2&quot;, but the workbook&apos;s sheets have room for at most %3 texts</source>
        <translation>ячейка %1 ссылается на общий текст «%2», а в листах книги есть место не больше чем для %3 текстов</translation>
    </message>
    <message>
        <source>cell %1 refers to shared text &quot;%2&quot;, but the workbook holds %3</source>
        <translation>ячейка %1 ссылается на общий текст «%2», а всего в книге общих текстов: %3</translation>
    </message>
    <message>
        <source>its first worksheet (%1) is missing</source>
        <translation>нет первого листа (%1)</translation>
    </message>
    <message>
        <source>it holds &lt;%1&gt;, a row of another namespace</source>
        <translation>в части — &lt;%1&gt;, строка из другого пространства имён</translation>
    </message>
    <message>
        <source>it holds &lt;%1&gt;, a cell of another namespace</source>
        <translation>в части — &lt;%1&gt;, ячейка из другого пространства имён</translation>
    </message>
</context>
<context>
    <name>XmlParser</name>
    <message>
        <source>out of memory</source>
        <translation>недостаточно памяти</translation>
    </message>
    <message>
        <source>syntax error</source>
        <translation>синтаксическая ошибка</translation>
    </message>
    <message>
        <source>no element found</source>
        <translation>не найден ни один элемент</translation>
    </message>
    <message>
        <source>not well-formed (invalid token)</source>
        <translation>нарушена структура (недопустимая лексема)</translation>
    </message>
    <message>
        <source>unclosed token</source>
        <translation>незакрытая лексема</translation>
    </message>
    <message>
        <source>partial character</source>
        <translation>неполный символ</translation>
    </message>
    <message>
        <source>mismatched tag</source>
        <translation>несогласованный тег</translation>
    </message>
    <message>
        <source>duplicate attribute</source>
        <translation>повторяющийся атрибут</translation>
    </message>
    <message>
        <source>junk after document element</source>
        <translation>лишние данные после элемента документа</translation>
    </message>
    <message>
        <source>illegal parameter entity reference</source>
        <translation>недопустимая ссылка на параметрическую сущность</translation>
    </message>
    <message>
        <source>undefined entity</source>
        <translation>неопределённая сущность</translation>
    </message>
    <message>
        <source>recursive entity reference</source>
        <translation>рекурсивная ссылка на сущность</translation>
    </message>
    <message>
        <source>reference to invalid character number</source>
        <translation>ссылка на недопустимый номер символа</translation>
    </message>
    <message>
        <source>reference to binary entity</source>
        <translation>ссылка на двоичную сущность</translation>
    </message>
    <message>
        <source>reference to external entity in attribute</source>
        <translation>ссылка на внешнюю сущность в атрибуте</translation>
    </message>
    <message>
        <source>XML or text declaration not at start of entity</source>
        <translation>объявление XML или текста не в начале сущности</translation>
    </message>
    <message>
        <source>unknown encoding</source>
        <translation>неизвестная кодировка</translation>
    </message>
    <message>
        <source>encoding specified in XML declaration is incorrect</source>
        <translation>кодировка, указанная в объявлении XML, неверна</translation>
    </message>
    <message>
        <source>unclosed CDATA section</source>
        <translation>незакрытый раздел CDATA</translation>
    </message>
    <message>
        <source>unbound prefix</source>
        <translation>несвязанный префикс</translation>
    </message>
    <message>
        <source>must not undeclare prefix</source>
        <translation>нельзя отменять объявление префикса</translation>
    </message>
    <message>
        <source>XML declaration not well-formed</source>
        <translation>нарушена структура объявления XML</translation>
    </message>
    <message>
        <source>text declaration not well-formed</source>
        <translation>нарушена структура объявления текста</translation>
    </message>
    <message>
        <source>illegal character(s) in public id</source>
        <translation>недопустимые символы в публичном идентификаторе</translation>
    </message>
    <message>
        <source>parsing aborted</source>
        <translation>разбор прерван</translation>
    </message>
    <message>
        <source>reserved prefix (xml) must not be undeclared or bound to another namespace name</source>
        <translation>зарезервированный префикс (xml) нельзя отменять или связывать с другим пространством имён</translation>
    </message>
    <message>
        <source>reserved prefix (xmlns) must not be declared or undeclared</source>
        <translation>зарезервированный префикс (xmlns) нельзя объявлять или отменять</translation>
    </message>
    <message>
        <source>prefix must not be bound to one of the reserved namespace names</source>
        <translation>префикс нельзя связывать с зарезервированным пространством имён</translation>
    </message>
    <message>
        <source>limit on input amplification factor (from DTD and entities) breached</source>
        <translation>превышен предел коэффициента увеличения входных данных (из DTD и сущностей)</translation>
    </message>
</context>
</TS>
