<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
