<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ConverterSplash</name>
    <message>
        <source>Converter</source>
        <translation>Конвертер</translation>
    </message>
    <message>
        <source>Workbooks, .vsdb data bases and text tables</source>
        <translation>Книги, базы данных .vsdb и текстовые таблицы</translation>
    </message>
</context>
<context>
    <name>vortane::converter::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>&quot;VORTANE&quot;  Converter</source>
        <translation>Конвертер &quot;VORTANE&quot;</translation>
    </message>
    <message>
        <source>Data base converter of the VORTANE suite</source>
        <translation>Конвертер баз данных VORTANE</translation>
    </message>
    <message>
        <source>Workbooks, .vsdb data bases, text tables</source>
        <translation>Книги, базы .vsdb, текстовые таблицы</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Built with Qt %1</source>
        <translation>Собран на Qt %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>vortane::converter::TForm1</name>
    <message>
        <source>&quot;VORTANE&quot; Converter</source>
        <translation>Конвертер &quot;VORTANE&quot;</translation>
    </message>
    <message>
        <source>Open data base</source>
        <comment>command</comment>
        <translation>Открыть базу данных…</translation>
    </message>
    <message>
        <source>Save as...</source>
        <comment>command</comment>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Преобразовать</translation>
    </message>
    <message>
        <source>Conver</source>
        <translation>Преобразовать</translation>
    </message>
    <message>
        <source>Convert To *.vsdb</source>
        <translation>Преобразовать в *.vsdb</translation>
    </message>
    <message>
        <source>Convert To *.xls</source>
        <translation>Преобразовать в *.xls</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>Hide toolbar</source>
        <translation>Скрыть панель инструментов</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>VORTANE converter help</source>
        <translation>Справка конвертера VORTANE</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Open data base</source>
        <translation>Открыть базу данных</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>Open data base</source>
        <comment>dialog title</comment>
        <translation>Открыть базу данных</translation>
    </message>
    <message>
        <source>Excel files (%1)</source>
        <translation>Книги Excel (%1)</translation>
    </message>
    <message>
        <source>VORTANE system data base (*.vsdb)</source>
        <translation>Базы данных VORTANE system (*.vsdb)</translation>
    </message>
    <message>
        <source>Txt files (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Таблицы CSV (*.csv)</translation>
    </message>
    <message>
        <source>OpenDocument spreadsheets (*.ods)</source>
        <translation>Таблицы OpenDocument (*.ods)</translation>
    </message>
    <message>
        <source>All supported files (%1)</source>
        <translation>Все поддерживаемые файлы (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Save as...</source>
        <comment>dialog title</comment>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>Чтение %1…</translation>
    </message>
    <message>
        <source>Writing %1...</source>
        <translation>Запись %1…</translation>
    </message>
    <message>
        <source>Converting completed</source>
        <translation>Преобразование завершено</translation>
    </message>
    <message>
        <source>Writing the workbook %1...</source>
        <translation>Запись книги %1…</translation>
    </message>
    <message>
        <source>The workbook could not be saved as %1.</source>
        <translation>Не удалось сохранить книгу как %1.</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>Недавние файлы</translation>
    </message>
</context>
</TS>
