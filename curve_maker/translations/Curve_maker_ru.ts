<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Creation</name>
    <message numerus="yes">
        <source>Too many points: the step gives more than %n points; choose a larger step</source>
        <translation>
            <numerusform>Слишком много точек: при таком шаге получается больше %n точки; выберите шаг больше</numerusform>
            <numerusform>Слишком много точек: при таком шаге получается больше %n точек; выберите шаг больше</numerusform>
            <numerusform>Слишком много точек: при таком шаге получается больше %n точек; выберите шаг больше</numerusform>
        </translation>
    </message>
    <message>
        <source>sin, cos, tan, ctg, log, sinh and cosh</source>
        <translation>sin, cos, tan, ctg, log, sinh и cosh</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is typed with a Cyrillic letter: type the Latin x.</source>
        <translation>«%1» набрано русской буквой: наберите латинскую x.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no function: function names are written in lower case, as in %2 x.</source>
        <translation>«%1» — не функция: имена функций пишутся строчными буквами, например %2 x.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither x nor a function. The functions are %2, each with a blank after its name, as in 2sin x+1.</source>
        <translation>«%1» — не x и не функция. Функции: %2; после имени функции ставится пробел, например 2sin x+1.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs a blank after its name: write %1 x or %1 (x+1).</source>
        <translation>После имени функции «%1» нужен пробел: пишите %1 x или %1 (x+1).</translation>
    </message>
</context>
<context>
    <name>CurveMaker</name>
    <message>
        <source>Choose the color that will be adopted for the color chart(click the mouse on the color)</source>
        <translation>Выберите цвет кривой, которую нужно оцифровать (щёлкните мышью по этому цвету на картинке)</translation>
    </message>
    <message>
        <source>Functions: sin, cos, tan, ctg, log, sinh, cosh, with a blank after the name. Examples: 2sin x+1, (x+1)^2/3</source>
        <translation>Функции: sin, cos, tan, ctg, log, sinh, cosh, после имени — пробел. Примеры: 2sin x+1, (x+1)^2/3</translation>
    </message>
    <message>
        <source>A formula in x, for example 2sin x+1 or 3x(x+1)^2.
Operators, the first done first: ^ (power); \ (fraction) and the multiplication left out in 2x, 3(x+1), (x+1)(x-1); the functions; * and /; + and -.
Functions: sin, cos, tan, ctg, log (decimal), sinh, cosh. A blank follows the name, and the function takes the number right after it: sin x, sin (x+1), sin x^2; sin(x) without the blank is not read.
Numbers use the decimal separator &apos;%1&apos;. No blanks around operators: x+1, not x + 1.</source>
        <translation>Формула от x, например 2sin x+1 или 3x(x+1)^2.
Порядок действий, от первого к последнему: ^ (степень); \ (дробь) и опущенное умножение в 2x, 3(x+1), (x+1)(x-1); функции; * и /; + и -.
Функции: sin, cos, tan, ctg, log (десятичный логарифм), sinh, cosh. После имени ставится пробел, и функция берёт число сразу за ним: sin x, sin (x+1), sin x^2; запись sin(x) без пробела не читается.
Десятичный разделитель чисел — «%1». Без пробелов вокруг знаков действий: x+1, а не x + 1.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удалось открыть файл «%1». %2</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Файл не является точечным рисунком</translation>
    </message>
</context>
<context>
    <name>MyMath</name>
    <message>
        <source>Floating point division by zero</source>
        <translation>Деление на ноль</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Недопустимая операция при вычислениях с плавающей точкой</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Переполнение при вычислениях с плавающей точкой</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>«%1» не является допустимым числом с плавающей точкой</translation>
    </message>
    <message numerus="yes">
        <source>The expression is too long (more than %n characters)</source>
        <translation>
            <numerusform>Выражение слишком длинное (больше %n символа)</numerusform>
            <numerusform>Выражение слишком длинное (больше %n символов)</numerusform>
            <numerusform>Выражение слишком длинное (больше %n символов)</numerusform>
        </translation>
    </message>
    <message>
        <source>Unknown operation &apos;%1&apos;</source>
        <translation>Неизвестная операция «%1»</translation>
    </message>
    <message>
        <source>Unknown function &apos;%1&apos;</source>
        <translation>Неизвестная функция «%1»</translation>
    </message>
    <message>
        <source>No exponent in &apos;%1&apos;</source>
        <translation>Нет порядка в числе «%1»</translation>
    </message>
</context>
<context>
    <name>vortane::curve_maker::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Version 1.0
Test curves for the VORTANE
analysis workstation:
from a formula, a drawing
or a picture of a graph.
Built with Qt and QCustomPlot</source>
        <translation>Версия 1.0
Пробные кривые для
рабочего места VORTANE:
по формуле, по рисунку
или по картинке графика.
Собрана на Qt и QCustomPlot</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>vortane::curve_maker::TForm1</name>
    <message>
        <source>Curve maker</source>
        <translation>Построитель кривых</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Рисование</translation>
    </message>
    <message>
        <source>Digitizing</source>
        <translation>Оцифровка</translation>
    </message>
    <message>
        <source>Creation</source>
        <translation>Создание</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Curve maker help</source>
        <translation>Справка Curve maker</translation>
    </message>
    <message>
        <source>Curve maker help (F1)</source>
        <translation>Справка Curve maker (F1)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>TXT (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>Открыть картинку</translation>
    </message>
    <message>
        <source>Digitize</source>
        <translation>Оцифровать</translation>
    </message>
    <message>
        <source>Graph color</source>
        <translation>Цвет графика</translation>
    </message>
    <message>
        <source>Bitmap file (*.bmp)</source>
        <translation>Точечные рисунки (*.bmp)</translation>
    </message>
    <message>
        <source>Save as...</source>
        <comment>dialog title</comment>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Функция</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>От</translation>
    </message>
    <message>
        <source>to</source>
        <translation>до</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Шаг</translation>
    </message>
    <message>
        <source>Construct</source>
        <translation>Построить</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
</context>
</TS>
