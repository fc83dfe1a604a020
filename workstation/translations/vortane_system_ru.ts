<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
</TS>
