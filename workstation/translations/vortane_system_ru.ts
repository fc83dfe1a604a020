<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PlotPage</name>
    <message>
        <source> max= </source>
        <translation> макс= </translation>
    </message>
</context>
<context>
    <name>PlotPictures</name>
    <message>
        <source>Cannot read &quot;%1&quot;</source>
        <translation>Не удаётся прочитать «%1»</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>Line %1 of the project file: %2</source>
        <translation>Строка %1 файла проекта: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» — не целое число</translation>
    </message>
    <message numerus="yes">
        <source>the table has no column %1 (it has %n)</source>
        <translation>
            <numerusform>в таблице нет столбца %1 (в ней %n столбец)</numerusform>
            <numerusform>в таблице нет столбца %1 (в ней %n столбца)</numerusform>
            <numerusform>в таблице нет столбца %1 (в ней %n столбцов)</numerusform>
        </translation>
    </message>
    <message>
        <source>the smoothing code %1 is none of 1 (none), 2 (least squares), 3 (spline)</source>
        <translation>код сглаживания %1 — не 1 (нет), не 2 (МНК) и не 3 (сплайн)</translation>
    </message>
    <message>
        <source>the smoothing code %1 is none of 1 (least squares), 2 (spline)</source>
        <translation>код сглаживания %1 — не 1 (МНК) и не 2 (сплайн)</translation>
    </message>
    <message numerus="yes">
        <source>%n columns are more than a table can hold (%1)</source>
        <translation>
            <numerusform>%n столбец — больше, чем вмещает таблица (%1)</numerusform>
            <numerusform>%n столбца — больше, чем вмещает таблица (%1)</numerusform>
            <numerusform>%n столбцов — больше, чем вмещает таблица (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows are more than a table can hold (%1)</source>
        <translation>
            <numerusform>%n строка — больше, чем вмещает таблица (%1)</numerusform>
            <numerusform>%n строки — больше, чем вмещает таблица (%1)</numerusform>
            <numerusform>%n строк — больше, чем вмещает таблица (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>missing, the file is cut short (a project has at least %n lines)</source>
        <translation>
            <numerusform>отсутствует: файл обрывается (в проекте не меньше %n строки)</numerusform>
            <numerusform>отсутствует: файл обрывается (в проекте не меньше %n строк)</numerusform>
            <numerusform>отсутствует: файл обрывается (в проекте не меньше %n строк)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>The Options dialog has no control for &apos;%1&apos;</source>
        <translation>В окне настроек нет элемента для «%1»</translation>
    </message>
</context>
<context>
    <name>WindowTexts</name>
    <message>
        <source>Reading %1 ...</source>
        <translation>Чтение %1…</translation>
    </message>
    <message>
        <source>Saving %1 ...</source>
        <translation>Сохранение %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Отмена…</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>Constructing ...</source>
        <translation>Построение…</translation>
    </message>
    <message>
        <source>Unknown kind of data base file</source>
        <translation>Неизвестный вид файла базы данных</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Принтер по умолчанию не выбран</translation>
    </message>
    <message>
        <source> max = </source>
        <translation> макс = </translation>
    </message>
</context>
<context>
    <name>WorkstationApplication</name>
    <message>
        <source>Not enough memory: the command was stopped. Close other programs or clear the charts, then try again.</source>
        <translation>Недостаточно памяти: команда остановлена. Закройте другие программы или очистите графики и повторите попытку.</translation>
    </message>
</context>
<context>
    <name>vortane::workstation::LiveDialog</name>
    <message>
        <source>Live measurements</source>
        <translation>Измерения в реальном времени</translation>
    </message>
    <message>
        <source>Serial line</source>
        <translation>Последовательный порт</translation>
    </message>
    <message>
        <source>UDP port</source>
        <translation>Порт UDP</translation>
    </message>
    <message>
        <source>Program&apos;s output</source>
        <translation>Вывод программы</translation>
    </message>
    <message>
        <source>File that grows</source>
        <translation>Пополняемый файл</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Источник:</translation>
    </message>
    <message>
        <source>Rows kept: past it the oldest go as new ones arrive</source>
        <translation>Сколько строк хранить: сверх этого числа самые старые удаляются по мере поступления новых</translation>
    </message>
    <message>
        <source>Rows kept:</source>
        <translation>Хранить строк:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>Устройство:</translation>
    </message>
    <message>
        <source>Baud rate:</source>
        <translation>Скорость, бит/с:</translation>
    </message>
    <message>
        <source>Data bits:</source>
        <translation>Биты данных:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Чёт</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Нечёт</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Единица</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Ноль</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Чётность:</translation>
    </message>
    <message>
        <source>Stop bits:</source>
        <translation>Стоповые биты:</translation>
    </message>
    <message>
        <source>RTS/CTS</source>
        <translation>RTS/CTS</translation>
    </message>
    <message>
        <source>XON/XOFF</source>
        <translation>XON/XOFF</translation>
    </message>
    <message>
        <source>Flow control:</source>
        <translation>Управление потоком:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>From other machines</source>
        <translation>С других компьютеров</translation>
    </message>
    <message>
        <source>Without it only programs on this computer can send</source>
        <translation>Без этого флажка данные могут посылать только программы на этом компьютере</translation>
    </message>
    <message>
        <source>any</source>
        <translation>любой</translation>
    </message>
    <message>
        <source>Only datagrams from this address are taken</source>
        <translation>Принимаются только датаграммы с этого адреса</translation>
    </message>
    <message>
        <source>Only from:</source>
        <translation>Только с адреса:</translation>
    </message>
    <message>
        <source>The program and its arguments, split as a shell splits them; run without a shell (write sh -c &quot;...&quot; for one)</source>
        <translation>Программа и её аргументы, разделённые так же, как их разделяет командная оболочка; программа запускается без оболочки (для оболочки напишите sh -c &quot;...&quot;)</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Команда:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Обзор…</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Файл:</translation>
    </message>
    <message>
        <source>File to follow</source>
        <translation>Пополняемый файл</translation>
    </message>
</context>
<context>
    <name>vortane::workstation::PseudoPhasePage</name>
    <message>
        <source>Shift</source>
        <translation>Сдвиг</translation>
    </message>
    <message>
        <source>Draws X(i) against Y(i + shift): with the same column as X and Y, its delay portrait. 0 draws the values of one index.</source>
        <translation>Строит X(i) в зависимости от Y(i + сдвиг): при одном и том же столбце X и Y — его портрет с запаздыванием. При 0 сопоставляются значения одной строки.</translation>
    </message>
    <message>
        <source>Suggest</source>
        <translation>Подобрать</translation>
    </message>
    <message>
        <source>Sets the shift from the Y column: the first minimum of its mutual information with itself, or else the first zero of its autocorrelation.</source>
        <translation>Выбирает сдвиг по столбцу Y: первый минимум его взаимной информации с самим собой, а если его нет — первый нуль автокорреляционной функции.</translation>
    </message>
    <message>
        <source>The Y column has too few numbers for a shift</source>
        <translation>В столбце Y слишком мало чисел для сдвига</translation>
    </message>
    <message>
        <source>First minimum of the mutual information</source>
        <translation>Первый минимум взаимной информации</translation>
    </message>
    <message>
        <source>First zero of the autocorrelation (the information has no minimum)</source>
        <translation>Первый нуль автокорреляционной функции (у взаимной информации нет минимума)</translation>
    </message>
    <message>
        <source>No shift found: the information has no minimum and the autocorrelation no zero up to %1</source>
        <translation>Сдвиг не найден: до %1 у взаимной информации нет минимума, а у автокорреляционной функции — нуля</translation>
    </message>
</context>
<context>
    <name>vortane::workstation::TForm1</name>
    <message>
        <source>&amp;Live measurements…</source>
        <translation>&amp;Измерения в реальном времени…</translation>
    </message>
    <message>
        <source>Takes rows from a serial line, a UDP port, a program or a growing file as they arrive</source>
        <translation>Принимает строки с последовательного порта, порта UDP, из программы или пополняемого файла по мере поступления</translation>
    </message>
    <message>
        <source>Follow live</source>
        <translation>Следить</translation>
    </message>
    <message>
        <source> values</source>
        <translation> знач.</translation>
    </message>
    <message>
        <source>How many of the newest values are drawn and smoothed</source>
        <translation>Сколько последних значений строится и сглаживается</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Freezes the view; rows keep arriving</source>
        <translation>Останавливает изображение; строки продолжают поступать</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Переподключить</translation>
    </message>
    <message>
        <source>Opens the serial line again</source>
        <translation>Снова открывает последовательный порт</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Ends the stream; what arrived becomes the table</source>
        <translation>Завершает приём; принятые строки становятся таблицей</translation>
    </message>
    <message>
        <source>&quot;VORTANE&quot; system - live: %1</source>
        <translation>Система «VORTANE» — измерения: %1</translation>
    </message>
    <message numerus="yes">
        <source>Save the %n rows that arrived?</source>
        <translation>
            <numerusform>Сохранить %n принятую строку?</numerusform>
            <numerusform>Сохранить %n принятые строки?</numerusform>
            <numerusform>Сохранить %n принятых строк?</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the measurements</source>
        <translation>Сохранить измерения</translation>
    </message>
    <message>
        <source>VORTANE system data base (*.vsdb);;CSV text (*.csv);;Excel workbook (*.xlsx);;Excel 97-2003 workbook (*.xls)</source>
        <translation>База данных системы VORTANE (*.vsdb);;Текст CSV (*.csv);;Книга Excel (*.xlsx);;Книга Excel 97-2003 (*.xls)</translation>
    </message>
    <message>
        <source>The page shown draws the newest values as they arrive: the Schedule page the chosen column, the Phase portrait and Pseudo-phase pages their portraits, smoothed as the page chooses</source>
        <translation>Открытая страница строит последние значения по мере поступления: страница «График» — выбранный столбец, страницы «Фазовый портрет» и «Псевдофазовый портрет» — свои портреты, со сглаживанием, выбранным на странице</translation>
    </message>
</context>
</TS>
