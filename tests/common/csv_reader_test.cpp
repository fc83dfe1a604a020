#include "common/csv_reader.h"

#include "common/cancellation.h"
#include "common/table_formats.h"
#include "common/table_kind.h"
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "tests/support/qstring_print.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <string>

using namespace vortane;
using vortane::testing::writeFile;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(VORTANE_TEST_DATA "/csv/") + QString::fromUtf8(name);
}

// The table's rows as lists of cells, for compact expectations.
QList<QStringList> rows(const TableStore& t) {
    QList<QStringList> out;
    for (qsizetype r = 0; r < t.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < t.columnCount(); ++c)
            row << t.Cells(c, r);
        out << row;
    }
    return out;
}

TableStore readFile(const QString& path) {
    TableStore t;
    readCsv(path, t);
    return t;
}

// The table a text gives when the parser takes it in pieces of `piece` bytes.
TableStore parsedInPieces(const std::string& text, std::size_t piece) {
    TableStore t;
    CsvParser parser(t, sniffCsvDialect(text, true));
    for (std::size_t i = 0; i < text.size(); i += piece)
        parser.feed(std::string_view(text).substr(i, piece));
    parser.finish();
    return t;
}

/// The message of the Error the call throws, or "no error".
template <typename F> QString errorOf(F&& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

using Rows = QList<QStringList>;

} // namespace

TEST(CsvFiles, DialectsAreToldAndCellsKeepTheirText) {
    struct Case {
        const char* file;
        Rows table;
    };
    const Case cases[] = {
        // where the comma is the decimal mark, spreadsheets separate with semicolons
        {"semicolon_decimal_comma.csv",
         {{"Time", "U", "I"}, {"0,5", "1,5", "-0,25"}, {"1", "2,25", "3"}}},
        {"comma_decimal_point.csv",
         {{"Time", "U", "I"}, {"0.5", "1.5", "-0.25"}, {"1", "2.25", "3"}}},
        {"tab.csv", {{"Time", "U", "I"}, {"0,5", "1,5", "-0,25"}, {"1", "2,25", "3"}}},
        // delimiters, line breaks and doubled quotes inside quotes; an empty quoted cell
        {"quoted.csv",
         {{"Name", "Remark", "Value"},
          {"Smith, J.", "first line\r\nsecond line", "1"},
          {"say \"hi\"", "", "2"}}},
        // the mark is not part of the first header
        {"utf8_mark.csv", {{"Time", "U"}, {"0,5", "1,5"}}},
        // the final line break makes no row; the empty line before it does, as in text tables
        {"empty_last_line.csv", {{"Time", "U"}, {"0.5", "1.5"}, {"1", "2.25"}, {"", ""}}},
        // one column written with decimal commas: no delimiter, the commas stay in the numbers
        {"one_column_decimal_comma.csv", {{"Value"}, {"1,5"}, {"2,25"}, {"-3"}}},
    };
    for (const Case& c : cases) {
        const TableStore t = readFile(fixture(c.file));
        EXPECT_EQ(rows(t), c.table) << c.file;
        // The same table whatever the kind of file says its reader is.
        TableStore byKind;
        readTable(TableKind::Csv, fixture(c.file), byKind);
        EXPECT_EQ(rows(byKind), c.table) << c.file;
    }
}

TEST(CsvText, QuotingLineBreaksAndRaggedRows) {
    struct Case {
        const char* name;
        std::string text;
        Rows table;
    };
    const Case cases[] = {
        {"CR alone ends lines", "a;b\r1;2\r", {{"a", "b"}, {"1", "2"}}},
        {"no final line break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"empty lines inside are rows", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"blanks are kept", " 1 , 2\n", {{" 1 ", " 2"}}},
        {"a quote inside an unquoted cell is text", "ab\"c,d\n", {{"ab\"c", "d"}}},
        {"text after a closing quote joins the cell", "\"ab\"c,d\n", {{"abc", "d"}}},
        {"ragged rows are padded",
         "a,b,c\n1\n2,3\n",
         {{"a", "b", "c"}, {"1", "", ""}, {"2", "3", ""}}},
        {"trailing delimiter makes an empty cell",
         "a,b,\n1,2,3\n",
         {{"a", "b", ""}, {"1", "2", "3"}}},
        {"single quotes sniffed", "'x,y',2\n'z',3\n", {{"x,y", "2"}, {"z", "3"}}},
        {"a NUL ends the text",
         std::string("a,b\n1,2\n", 8) + std::string(1, '\0') + "x,y\n",
         {{"a", "b"}, {"1", "2"}}},
        {"a NUL inside quotes ends it too",
         std::string("a,\"b", 4) + std::string(1, '\0') + "c\"\n",
         {{"a", "b"}}},
        {"headers with commas, cells with decimal commas",
         "Time, s;U, V\r\n0,1;2,5\r\n0,2;3,5\r\n",
         {{"Time, s", "U, V"}, {"0,1", "2,5"}, {"0,2", "3,5"}}},
        {"empty text", "", {{""}}},
    };
    for (const Case& c : cases) {
        const Rows whole = rows(parsedInPieces(c.text, c.text.size() + 1));
        EXPECT_EQ(whole, c.table) << c.name;
        // Every cut between pieces (a CR LF, a doubled quote, a quote and its delimiter split
        // over two pieces) gives the same table.
        for (std::size_t piece : {1, 2, 3, 5})
            EXPECT_EQ(rows(parsedInPieces(c.text, piece)), c.table)
                << c.name << ", pieces of " << piece;
    }
}

TEST(CsvSniffing, DelimiterAndQuoteFromTheText) {
    struct Case {
        const char* text;
        bool complete;
        CsvDialect dialect;
    };
    const Case cases[] = {
        {"a;b;c\n1,5;2,5;3,5\n", true, {';', '"'}},
        // commas split every record alike too, but a semicolon that does so is the delimiter
        {"1,5;2,5\n3,5;4,5\n", true, {';', '"'}},
        {"a,b\n1.5,2.5\n", true, {',', '"'}},
        {"a\tb\n1,5\t2\n", true, {'\t', '"'}},
        // commas in a comma file with semicolons in its texts: the commas split consistently
        {"id,tags\n1,a;b\n2,c;d;e\n", true, {',', '"'}},
        {"\"a;b\",1\n\"c;d\",2\n", true, {',', '"'}},
        {"'a;b',1\n'c',2\n", true, {',', '\''}},
        // an apostrophe inside a word opens no quote
        {"name,n\nO'Brien,1\nD'Arcy,2\n", true, {',', '"'}},
        // nothing to go by: comma and double quote
        {"", true, {',', '"'}},
        {"single\ncolumn\n", true, {',', '"'}},
        // the cut last record is not judged: "1;2" would look like a second delimiter
        {"a,b\n1,2\n3,4\n1;2", false, {',', '"'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sniffCsvDialect(c.text, c.complete), c.dialect) << c.text;
}

TEST(CsvFiles, MalformedFilesSayWhatIsWrong) {
    QTemporaryDir dir;
    TableStore t;
    const QString open = writeFile(dir.filePath("open.csv"), "a,b\n1,\"never closed\n2,3\n");
    EXPECT_EQ(errorOf([&] { readCsv(open, t); }),
              "The CSV file ends inside the quoted cell that begins in row 2, column 2: its "
              "closing quote is missing");
    EXPECT_EQ(t.Cells(0, 0), "a"); // what was read until then stays
    EXPECT_EQ(t.Cells(0, 1), "1");

    QByteArray wide(kMaxCsvColumns, ',');
    wide.append("x\n");
    TableStore w;
    EXPECT_EQ(errorOf([&] { readCsv(writeFile(dir.filePath("wide.csv"), "a\n" + wide), w); }),
              "Row 2 of the CSV file has more than 16384 cells");

    EXPECT_TRUE(
        errorOf([&] { readCsv(dir.filePath("missing.csv"), t); }).startsWith("Cannot open file"));
    EXPECT_EQ(errorOf([&] { readCsv(dir.path(), t); }),
              QStringLiteral("Cannot open \"%1\": it is a folder")
                  .arg(QDir::toNativeSeparators(dir.path())));
}

TEST(CsvFiles, Utf16WithItsMarkAndLargeFiles) {
    QTemporaryDir dir;
    QByteArray utf16("\xFF\xFE", 2);
    for (char16_t ch : std::u16string(u"Zeit;Спад\r\n0,5;1\r\n"))
        utf16.append(static_cast<char>(ch & 0xFF)).append(static_cast<char>(ch >> 8));
    EXPECT_EQ(rows(readFile(writeFile(dir.filePath("utf16.csv"), utf16))),
              (Rows{{"Zeit", "Спад"}, {"0,5", "1"}}));

    // Many pieces and the room reserved from the first records: every row arrives.
    QByteArray big("Time;Value;Note\r\n");
    const int count = 300000;
    for (int i = 0; i < count; ++i)
        big += QByteArray::number(i) + ";" + QByteArray::number(i) + ",25;\"a;" +
               QByteArray::number(i % 7) + "\"\r\n";
    const TableStore t = readFile(writeFile(dir.filePath("big.csv"), big));
    ASSERT_EQ(t.rowCount(), count + 1);
    ASSERT_EQ(t.columnCount(), 3);
    for (int i : {0, 1, 65535, 123457, count - 1}) {
        EXPECT_EQ(t.Cells(0, i + 1), QString::number(i));
        EXPECT_EQ(t.Cells(1, i + 1), QString::number(i) + ",25");
        EXPECT_EQ(t.Cells(2, i + 1), "a;" + QString::number(i % 7));
    }
}

TEST(CsvFiles, TextAsTheTextTableReaderKeepsIt) {
    // The same lines, read as a one-column CSV and as a text table, give the same cells:
    // characters of several bytes whole where a chunk of the file ends inside them, and a file
    // that is no UTF-8 as a whole read in the code page of the user's language.
    QTemporaryDir dir;
    QByteArray utf8("Names\r\n\xC3\xA9t\xC3\xA9\r\n"); // a chunk ends inside a letter
    while (utf8.size() < (1 << 20) - 1)
        utf8 += "\xD0\xA1\xD0\xBF\xD0\xB0\xD0\xB4\r\n"; // "Спад", two bytes a letter
    utf8 += "\xD0\xA1\xD0\xBF\xD0\xB0\xD0\xB4 end\r\n";
    const QByteArray oldFile("Names\r\nbad \xC3( byte\r\n\xFF\r\n");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString second, last;
    };
    const Case cases[] = {
        {"utf8", utf8, QString::fromUtf8("\xC3\xA9t\xC3\xA9"), QString::fromUtf8("Спад end")},
        // The tests run under C.UTF-8, whose language takes the Western code page (1252).
        {"cp1252", oldFile, QString::fromUtf8("bad \xC3\x83( byte"), QString::fromUtf8("\xC3\xBF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = writeFile(dir.filePath(QString::fromUtf8(c.name) + ".csv"), c.bytes);
        const QString txt = writeFile(dir.filePath(QString::fromUtf8(c.name) + ".txt"), c.bytes);
        const TableStore fromCsv = readFile(csv);
        TableStore fromText;
        readTextTable(txt, fromText);
        ASSERT_EQ(fromCsv.columnCount(), 1);
        ASSERT_EQ(fromCsv.rowCount(), fromText.rowCount());
        for (qsizetype r = 0; r < fromText.rowCount(); ++r)
            ASSERT_EQ(fromCsv.cellUtf8(0, r), fromText.cellUtf8(0, r)) << "row " << r;
        EXPECT_EQ(fromCsv.Cells(0, 1), c.second);
        EXPECT_EQ(fromCsv.Cells(0, fromCsv.rowCount() - 1), c.last);
    }
}

TEST(CsvFiles, ReadingStopsWhenCancelled) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("t.csv"), "a,b\n1,2\n");
    std::atomic<bool> cancel{true};
    CancelScope scope(&cancel);
    TableStore t;
    EXPECT_THROW(readCsv(path, t), Cancelled);
}

TEST(TableKinds, CsvAndOdsByWordAndExtension) {
    EXPECT_EQ(tableKindNamed("csv"), TableKind::Csv);
    EXPECT_EQ(tableKindNamed("ods"), TableKind::Ods);
    EXPECT_EQ(tableKindNamed("CSV"), std::nullopt);
    EXPECT_EQ(tableKindOfExtension("/data/run.CSV"), TableKind::Csv);
    EXPECT_EQ(tableKindOfExtension("run.Ods"), TableKind::Ods);
    EXPECT_EQ(tableKindOfExtension("run.csv.txt"), TableKind::Text);
    // The open dialogs' filters after the three design ones.
    EXPECT_EQ(tableKindOfOpenFilter(4), TableKind::Csv);
    EXPECT_EQ(tableKindOfOpenFilter(5), TableKind::Ods);
}

TEST(TableKinds, EachOpenFilterIndexStandsForOneKindAndBack) {
    const struct {
        int filterIndex;
        TableKind kind;
    } rows[] = {{1, TableKind::Workbook},
                {2, TableKind::DataBase},
                {3, TableKind::Text},
                {4, TableKind::Csv},
                {5, TableKind::Ods}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.filterIndex);
        EXPECT_EQ(tableKindOfOpenFilter(row.filterIndex), row.kind);
        EXPECT_EQ(openFilterIndex(row.kind), row.filterIndex);
    }
    EXPECT_EQ(TableKinds.size(), std::size(rows));
    for (int index : {-1, 0, 6, 100})
        EXPECT_EQ(tableKindOfOpenFilter(index), std::nullopt) << index;
}
