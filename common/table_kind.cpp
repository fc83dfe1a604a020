#include "common/table_kind.h"

#include "common/csv_reader.h"
#include "common/file_checks.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/ods_reader.h"
#include "common/workbook/workbook.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace vortane {

ReadNotes readTable(TableKind kind, const QString& fileName, TableStore& table) {
    switch (kind) {
    case TableKind::Workbook:
        return LoadWorkbookToGrid(table, fileName);
    case TableKind::DataBase:
        readDataBase(fileName, table);
        return {};
    case TableKind::Text:
        readTextTable(fileName, table);
        return {};
    case TableKind::Csv:
        readCsv(fileName, table);
        return {};
    case TableKind::Ods:
        return readOdsSheet(fileName, table);
    }
    throw Error(QCoreApplication::translate("TableKind", "Unknown kind of data base file"));
}

std::optional<TableKind> tableKindOfOpenFilter(int filterIndex) {
    if (filterIndex < 1 || filterIndex > static_cast<int>(TableKinds.size()))
        return std::nullopt;
    return TableKinds[static_cast<std::size_t>(filterIndex - 1)];
}

int openFilterIndex(TableKind kind) {
    for (std::size_t i = 0; i < TableKinds.size(); ++i)
        if (TableKinds[i] == kind)
            return static_cast<int>(i) + 1;
    return 0;
}

QString workbookFilePatterns() {
    return QStringLiteral("*.xls *.xlsx *.xlsm *.xltx *.xltm");
}

QString supportedFilePatterns() {
    return workbookFilePatterns() + QStringLiteral(" *.vsdb *.txt *.csv *.ods");
}

std::optional<TableKind> tableKindForOpen(int filterIndex, const QString& fileName) {
    if (filterIndex == static_cast<int>(OpenFilterAfterKinds::AllSupported) ||
        filterIndex == static_cast<int>(OpenFilterAfterKinds::AllFiles))
        return tableKindOfFile(fileName, true);
    return tableKindOfOpenFilter(filterIndex);
}

namespace {

/// As many first bytes as the tests below look at; a file that is blank this far is taken as
/// blank only when it ends there.
constexpr qint64 headSize = qint64{64} * 1024;

/// The file's first bytes; nothing when it is no regular file or cannot be read.
std::optional<QByteArray> headOf(const QString& fileName) {
    try {
        checkRegularFile(fileName);
    } catch (const Error&) {
        return std::nullopt;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray head = file.read(headSize);
    if (head.size() == headSize && !file.atEnd())
        head.append('\x01'); // more follows: never taken for blank
    return head;
}

/// The text of the first bytes as the readers take it: after a byte-order mark, up to a NUL.
/// UTF-16 is brought to its characters; a byte above 127 stays a character of its own, which
/// is all the tests below need.
QString textOfHead(const QByteArray& head) {
    QString text;
    if (head.startsWith("\xFF\xFE"))
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(head.constData() + 2),
                                  (head.size() - 2) / 2);
    else if (head.startsWith("\xFE\xFF")) {
        QByteArray swapped = head.mid(2);
        for (qsizetype i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(swapped.constData()),
                                  swapped.size() / 2);
    } else
        text = QString::fromLatin1(head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head);
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

/// Control characters other than blanks and line breaks: the file is no text table.
bool looksBinary(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 && !isBlank(c) && c != u'\f' && c != u'\v';
    });
}

/// The kind the first bytes of a spreadsheet file tell, whatever the file's name.
std::optional<TableKind> packageKind(const QByteArray& head) {
    if (head.startsWith("PK\x03\x04")) {
        // An OpenDocument package stores its type first, uncompressed, as "mimetype".
        if (head.mid(30, 8) == "mimetype")
            return TableKind::Ods;
        return TableKind::Workbook;
    }
    if (head.startsWith("PK\x05\x06") ||
        head.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return TableKind::Workbook;
    // Excel 2.x to 4.0 wrote their records bare: a BOF record (09 00, 09 02 or 09 04) of 4 to 16
    // bytes first.
    if (head.size() >= 8 && head[0] == '\x09' &&
        (head[1] == '\x00' || head[1] == '\x02' || head[1] == '\x04') && head[3] == '\x00' &&
        head[2] >= '\x04' && head[2] <= '\x10')
        return TableKind::Workbook;
    return std::nullopt;
}

/// The kind the first lines of a text tell.
std::optional<TableKind> textKind(const QString& text) {
    if (looksBinary(text))
        return std::nullopt;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    bool firstIsCount = false;
    bool secondIsCount = false;
    if (lines.size() > 1) {
        lines.at(0).trimmed().toInt(&firstIsCount);
        lines.at(1).trimmed().toInt(&secondIsCount);
    }
    if (firstIsCount && secondIsCount)
        return TableKind::DataBase;
    const QString& first = lines.value(0);
    if (first.contains(u';') || first.contains(u'\t') || first.contains(u','))
        return TableKind::Csv;
    return TableKind::Text;
}

} // namespace

std::optional<TableKind> tableKindOfFile(const QString& fileName, bool byText) {
    const std::optional<QByteArray> head = headOf(fileName);
    if (head) {
        if (const std::optional<TableKind> package = packageKind(*head))
            return package;
    }
    if (const std::optional<TableKind> named = tableKindOfExtension(fileName))
        return named;
    if (!byText || !head)
        return std::nullopt;
    return textKind(textOfHead(*head));
}

bool fileHoldsNoTable(TableKind kind, const QString& fileName) {
    const std::optional<QByteArray> head = headOf(fileName);
    if (!head)
        return false;
    if (kind == TableKind::Workbook || kind == TableKind::Ods)
        return head->isEmpty();
    const QString text = textOfHead(*head);
    return std::all_of(text.cbegin(), text.cend(), isBlank);
}

bool tableHoldsNoText(const TableStore& table) {
    for (int c = 0; c < table.columnCount(); ++c) {
        const qsizetype rows = table.usedRowCount(c);
        for (qsizetype r = 0; r < rows; ++r) {
            const std::string_view cell = table.cellUtf8(c, r);
            if (std::any_of(cell.cbegin(), cell.cend(),
                            [](char b) { return b != ' ' && b != '\t' && b != '\r' && b != '\n'; }))
                return false;
        }
    }
    return true;
}

QString noTableMessage(const QString& fileName) {
    return QCoreApplication::translate(
               "TableKind", "\"%1\" holds no table: the file is empty, or none of its cells has "
                            "text. Nothing was opened; choose a file with a header row and values.")
        .arg(QFileInfo(fileName).fileName());
}

QString unknownTableKindMessage(const QString& fileName) {
    return QCoreApplication::translate(
               "TableKind",
               "\"%1\" is not a table the program reads. Open an Excel workbook (.xls, "
               ".xlsx, .xlsm) or template (.xltx, .xltm), a VORTANE data base (.vsdb), "
               "a text table (.txt), a CSV file (.csv) or an OpenDocument spreadsheet "
               "(.ods).")
        .arg(QFileInfo(fileName).fileName());
}

std::optional<TableKind> tableKindNamed(const QString& word) {
    // Words are matched exactly, unlike extensions: "csv" is found, "CSV" is not.
    if (word == u"workbook")
        return TableKind::Workbook;
    if (word == u"vsdb")
        return TableKind::DataBase;
    if (word == u"txt")
        return TableKind::Text;
    if (word == u"csv")
        return TableKind::Csv;
    if (word == u"ods")
        return TableKind::Ods;
    return std::nullopt;
}

bool hasMacroOrTemplateWorkbookExtension(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"xlsm" || suffix == u"xltx" || suffix == u"xltm";
}

std::optional<TableKind> tableKindOfExtension(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // Macro-enabled workbooks and templates are the same package: their macros are never run.
    if (suffix == u"xlsx" || suffix == u"xls" || hasMacroOrTemplateWorkbookExtension(fileName))
        return TableKind::Workbook;
    if (suffix == u"vsdb")
        return TableKind::DataBase;
    if (suffix == u"txt")
        return TableKind::Text;
    if (suffix == u"csv")
        return TableKind::Csv;
    if (suffix == u"ods")
        return TableKind::Ods;
    return std::nullopt;
}

} // namespace vortane
