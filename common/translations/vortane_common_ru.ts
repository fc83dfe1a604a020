<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
</TS>
