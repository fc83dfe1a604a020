/*
 * Puts tables through the text readers and writers and compares what comes out cell by cell or
 * byte by byte. A reading test hands lines or a small temporary file to a reader, which fills a
 * TableStore, and columns() turns that into lists to compare; a writing test goes the other way,
 * building its store with tableOf(). The regional decimal separator and the user's locale are
 * process-wide state that the readers and writers consult, so a test that depends on them holds a
 * SeparatorScope or LocaleScope open before the call and until it returns.
 */
#include "common/number_text.h"
#include "common/table_formats.h"
#include "common/text_file.h"
#include "common/vortane_error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "tests/common/locale_scope.h"
#include "tests/support/separator_scope.h"
#include "tests/support/write_file.h"

using namespace vortane;
using vortane::testing::SeparatorScope;
using vortane::testing::writeFile;

namespace {

// The table's columns as lists of cells, row 0 first, for compact expectations.
QList<QStringList> columns(const TableStore& t) {
    // Each column is read down to the store's common row count, so a short column shows its
    // missing cells as empty strings: U over 3 beside a column of three cells comes out as {"U",
    // "3", ""}. Expectations have to be padded in the same way.
    QList<QStringList> out;
    for (int c = 0; c < t.columnCount(); ++c) {
        QStringList col;
        for (qsizetype r = 0; r < t.rowCount(); ++r)
            col << t.Cells(c, r);
        out << col;
    }
    return out;
}

// Only the column count is set ahead; the rows come from the setCell calls, so the lists may
// differ in length. Cells a shorter list does not reach are never set.
TableStore tableOf(const QList<QStringList>& cols) {
    TableStore t;
    t.setColumnCount(static_cast<int>(cols.size()));
    for (int c = 0; c < cols.size(); ++c)
        for (int r = 0; r < cols[c].size(); ++r)
            t.setCell(c, r, cols[c][r]);
    return t;
}

} // namespace

TEST(CellList, ColumnsStartAtNonNumbers) {
    // With the comma as the user's separator, the last case shows that numbers with a point still
    // count as numbers when nothing in the list speaks for the comma.
    SeparatorScope comma(u',');
    struct Case {
        QStringList lines;
        QList<QStringList> table; // after a 1 x 1 start
    };
    // In the first case T goes to (0, 0), 1 and 2 go below it, U is no number and so opens column
    // 1, and 3 lands under U. Column 0 has three rows by then, hence the empty third cell of
    // column 1.
    const Case cases[] = {
        {{"T", "1", "2", "U", "3"}, {{"T", "1", "2"}, {"U", "3", ""}}},
        // a number first lands in (0, 0)
        {{"5", "6", "V", "7"}, {{"5", "6"}, {"V", "7"}}},
        // a year as header is one more value of the previous column
        {{"T", "1", "1998", "2"}, {{"T", "1", "1998", "2"}}},
        // an empty line is a new column's (empty) header
        {{"A", "1", "", "2"}, {{"A", "1"}, {"", "2"}}},
        // written on a point system, read on a comma one: still one column
        {{"A", "1.5", "2.5"}, {{"A", "1.5", "2.5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join('|').toStdString());
        TableStore t;
        readCellList(c.lines, 0, t);
        EXPECT_EQ(columns(t), c.table);
    }
    // The second argument is the index of the first line to place, so a start of 2 leaves both
    // "skip" lines out and H becomes the first header.
    TableStore t;
    readCellList({"skip", "skip", "H", "1"}, 2, t);
    EXPECT_EQ(columns(t), (QList<QStringList>{{"H", "1"}}));
}

// The mark that makes a number is the list's own: the one most of its numbers carry, the user's
// on a tie. A line with the other mark is a header, whatever the regional separator.
TEST(CellList, TheDecimalMarkIsTheListsOwn) {
    struct Case {
        const char* name;
        QStringList lines;
        // The regional separator during the read. It changes the table only in the tie cases; the
        // cases with a majority appear under both separators with the same table.
        QChar user;
        QList<QStringList> table;
    };
    // In the first pair three numbers carry a comma and one a point, so the comma is the mark, 1.5
    // is not a number, and it heads column 1 with 2,5 and 3,5 below. In the last case 1.5 is a
    // header too, yet opens no second column, because the first line goes to (0, 0) whatever it
    // is.
    const Case cases[] = {
        {"comma numbers keep a point header, point user",
         {"A", "0,5", "1.5", "2,5", "3,5"},
         u'.',
         {{"A", "0,5", ""}, {"1.5", "2,5", "3,5"}}},
        {"comma numbers keep a point header, comma user",
         {"A", "0,5", "1.5", "2,5", "3,5"},
         u',',
         {{"A", "0,5", ""}, {"1.5", "2,5", "3,5"}}},
        {"point numbers keep a comma header, comma user",
         {"A", "0.5", "1,5", "2.5", "3.5"},
         u',',
         {{"A", "0.5", ""}, {"1,5", "2.5", "3.5"}}},
        {"point numbers keep a comma header, point user",
         {"A", "0.5", "1,5", "2.5", "3.5"},
         u'.',
         {{"A", "0.5", ""}, {"1,5", "2.5", "3.5"}}},
        {"commas only on a point system",
         {"A", "0,5", "-1,5E3", "B", "7"},
         u'.',
         {{"A", "0,5", "-1,5E3"}, {"B", "7", ""}}},
        {"points only on a comma system",
         {"A", "0.5", "-1.5E3", "B", "7"},
         u',',
         {{"A", "0.5", "-1.5E3"}, {"B", "7", ""}}},
        {"a tie goes to the user's comma", {"A", "1.5", "2,5"}, u',', {{"A", ""}, {"1.5", "2,5"}}},
        {"a tie goes to the user's point", {"A", "1.5", "2,5"}, u'.', {{"A", "1.5"}, {"2,5", ""}}},
        {"whole numbers read alike under both",
         {"A", "1", "2", "B", "3"},
         u'.',
         {{"A", "1", "2"}, {"B", "3", ""}}},
        {"a list of comma numbers starting with a point number",
         {"1.5", "2,5", "3,5"},
         u'.',
         {{"1.5", "2,5", "3,5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeparatorScope user(c.user);
        TableStore t;
        readCellList(c.lines, 0, t);
        EXPECT_EQ(columns(t), c.table);
    }
}

// Lists of every order of the kinds of line: the table is the one the list's mark gives, placed
// line by line (the reader places them as they come and again when the mark turns out other).
TEST(CellList, AnyOrderOfMarksEndsAsTheListsMarkPlacesIt) {
    struct Line {
        const char* text;
        // A line counts towards one mark at most. A whole number such as 7 counts towards neither,
        // and neither does 1.5,2, which carries both marks and is no number under either.
        int points, commas; // the marks it carries as a number
        // Needed beside the counts, since 7 and T both have zero points and zero commas but only 7
        // continues a column.
        bool number;        // a number under either mark at all
    };
    const Line kinds[] = {{"T", 0, 0, false},     {"7", 0, 0, true},      {"1.5", 1, 0, true},
                          {"-2,5", 0, 1, true},   {"1.5,2", 0, 0, false}, {"", 0, 0, false},
                          {"3.25E2", 1, 0, true}, {",5", 0, 1, true}};
    // The fixed seed gives the same 2000 lists on each run, so a failure can be repeated. The raw
    // output with a remainder is used because the standard fixes the engine's sequence but not
    // that of its distributions.
    std::mt19937 random(20270102);
    for (int round = 0; round < 2000; ++round) {
        // Ties are frequent in lists this short, and taking the separators in turn tests them
        // under both.
        const QChar user = round % 2 ? u'.' : u',';
        SeparatorScope separator(user);
        QStringList lines;
        int points = 0, commas = 0;
        std::vector<const Line*> picked;
        const int n = 1 + static_cast<int>(random() % 9);
        for (int i = 0; i < n; ++i) {
            const Line& l = kinds[random() % std::size(kinds)];
            picked.push_back(&l);
            lines << QString::fromLatin1(l.text);
            points += l.points;
            commas += l.commas;
        }
        // The majority decides and the user's separator breaks a tie: two points and one comma
        // give the point, while one of each, or none at all, gives the user's.
        const int mark = points != commas ? (points > commas ? '.' : ',') : user.unicode();
        // One empty column stands ready, so the first line goes into it whether it is a number or
        // a header.
        QList<QStringList> expected{{}};
        for (std::size_t i = 0; i < picked.size(); ++i) {
            const Line& l = *picked[i];
            // A number holds only if it does not carry the losing mark. Under a comma 3.25E2
            // becomes a header, while 7 stays a number under both marks.
            const bool number = l.number && (mark == '.' ? l.commas == 0 : l.points == 0);
            if (i > 0 && !number)
                expected.append(QStringList());
            expected.last() << QString::fromLatin1(l.text);
        }
        // Pads the expected columns to the longest one, as columns() does for the store. The lines
        // T, 7, T give {"T", "7"} and {"T", ""}.
        qsizetype rows = 1;
        for (const QStringList& c : expected)
            rows = std::max(rows, c.size());
        for (QStringList& c : expected)
            while (c.size() < rows)
                c << QString();
        SCOPED_TRACE((lines.join('|') + " under " + user).toStdString());
        TableStore t;
        readCellList(lines, 0, t);
        ASSERT_EQ(columns(t), expected);
    }
}

// A data base read on a point system: the comma numbers make the mark, the header stays, also when
// it comes before the first comma number; the table keeps the declared counts, or grows to the
// cells as the mark places them.
TEST(DataBase, AHeaderOfTheOtherMarkStaysAHeader) {
    SeparatorScope point(u'.');
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<QStringList> table;
    };
    // In the first file the two count lines are followed by three numbers with a comma and one
    // with a point, so 1.5 heads column 1. The third file declares 1 x 1, but its cells need two
    // columns and three rows, and the table grows to that; the second declares 3 x 5 and keeps the
    // empty rest. In the last file two points outvote one comma, so there 1,5 is the header.
    const Case cases[] = {
        {"after a comma number",
         "2\r\n3\r\nSpeed\r\n0,5\r\n1,5\r\n1.5\r\n2,5\r\n",
         {{"Speed", "0,5", "1,5"}, {"1.5", "2,5", ""}}},
        {"before the first comma number, declared counts beyond the cells",
         "3\r\n5\r\nT\r\n1.5\r\n2,5\r\n3,5\r\n",
         {{"T", "", "", "", ""}, {"1.5", "2,5", "3,5", "", ""}, {"", "", "", "", ""}}},
        {"before the first comma number, the cells beyond the declared counts",
         "1\r\n1\r\nA\r\n1.5\r\n2,5\r\n3,5\r\n",
         {{"A", "", ""}, {"1.5", "2,5", "3,5"}}},
        {"a comma number first, then more point numbers",
         "1\r\n1\r\nA\r\n1,5\r\n2.5\r\n3.5\r\n",
         {{"A", "", ""}, {"1,5", "2.5", "3.5"}}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableStore t;
        readDataBase(writeFile(dir.filePath("d.vsdb"), c.bytes), t);
        EXPECT_EQ(columns(t), c.table);
    }
}

TEST(DataBase, ReadsCountsAndGrowsForCellsBeyondThem) {
    QTemporaryDir dir;
    TableStore t;
    // The first line is the number of columns and the second the number of rows. No separator is
    // set here because the result does not depend on it: both marked numbers carry a comma.
    readDataBase(writeFile(dir.filePath("a.vsdb"), "2\r\n3\r\nX\r\n1,5\r\n2,5\r\nY\r\n7\r\n"), t);
    EXPECT_EQ(columns(t), (QList<QStringList>{{"X", "1,5", "2,5"}, {"Y", "7", ""}}));

    TableStore g;
    // Declared are one column and two rows, but X with three values needs four rows and Y a second
    // column. The file also breaks its lines with LF alone.
    readDataBase(writeFile(dir.filePath("b.vsdb"), "1\n2\nX\n1\n2\n3\nY\n4\n"), g);
    EXPECT_EQ(g.columnCount(), 2);
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.Cells(0, 3), "3");
    EXPECT_EQ(g.Cells(1, 1), "4");
}

TEST(DataBase, BadCountsAndShortFilesAreErrors) {
    QTemporaryDir dir;
    struct Case {
        const char* bytes;
        const char* message;
    };
    // A count has to be a whole number, so 3,0 is refused although it is a number as a cell. For a
    // file that ends too early the message names the index of the line it lacks, from zero: 1
    // after a single line, 0 for an empty file.
    const Case cases[] = {
        {"x\r\n3\r\n", "'x' is not a valid integer value"},
        {"2\r\n3,0\r\n", "'3,0' is not a valid integer value"},
        {"2\r\n", "List index out of bounds (1)"},
        {"", "List index out of bounds (0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TableStore t;
        try {
            readDataBase(writeFile(dir.filePath("bad.vsdb"), c.bytes), t);
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL
            // would leave the test here.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
    }
    TableStore t;
    EXPECT_THROW(readDataBase(dir.filePath("missing.vsdb"), t), Error);
}

TEST(TextTable, OneCellPerLineInColumnZero) {
    QTemporaryDir dir;
    TableStore t;
    // Numbers and headers are not told apart here, and empty lines are cells too. The text has
    // five line breaks and so gives five cells, the last one empty.
    readTextTable(writeFile(dir.filePath("c.txt"), "x^2\r\n1\r\n\r\n4\r\n\r\n"), t);
    EXPECT_EQ(columns(t), (QList<QStringList>{{"x^2", "1", "", "4", ""}}));
    // An empty file has no lines, yet the table still has one row with an empty cell.
    TableStore e;
    readTextTable(writeFile(dir.filePath("empty.txt"), ""), e);
    EXPECT_EQ(e.rowCount(), 1);
    EXPECT_EQ(e.Cells(0, 0), "");
}

TEST(DataBase, WriterCleansCellsAndSkipsEmptyOnes) {
    SeparatorScope comma(u',');
    QTemporaryDir dir;
    TableStore t = tableOf({{"a, b", "1.5", "", "2"}, {"   ", "3"}});
    // The row count goes into the file's second line as it stands: 6, although the longer column
    // has only four cells.
    t.setRowCount(6);
    const QString path = dir.filePath("w.vsdb");
    writeDataBase(path, t);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The space in "a, b" is dropped and the point of 1.5 becomes the user's comma. The empty cell
    // between 1.5 and 2 leaves no line, so 2 would move up a row when read back. The cell of three
    // blanks does leave an empty line, and that line opens the second column for the reader.
    EXPECT_EQ(f.readAll(), QByteArray("2\r\n6\r\na,b\r\n1,5\r\n2\r\n\r\n3\r\n"));
    EXPECT_EQ(dataBaseLines(t), (QStringList{"2", "6", "a,b", "1,5", "2", "", "3"}));
}

TEST(DataBase, RoundTripOfCleanTables) {
    SeparatorScope comma(u',');
    QTemporaryDir dir;
    // Both columns are full and equally long, with no spaces and no points, since the writer
    // changes or drops such cells and the table would not come back equal.
    const QList<QStringList> cols{{"Speed", "1,5", "-2,25", "3E5"}, {"Force", "7", "8", "9"}};
    TableStore t = tableOf(cols);
    const QString path = dir.filePath("r.vsdb");
    writeDataBase(path, t);
    TableStore back;
    readDataBase(path, back);
    EXPECT_EQ(columns(back), cols);

    // Read back on a point system: the values written with the comma stay in their column.
    SeparatorScope point(u'.');
    // Two numbers carry a comma and none a point, so the comma is the mark again, and 3E5 and the
    // whole numbers fit either one.
    TableStore onPoint;
    readDataBase(path, onPoint);
    EXPECT_EQ(columns(onPoint), cols);
}

TEST(TextTable, OneColumnWriterReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("curve.txt");
    // The second argument is written as the first line, above the values; the values go out as
    // given, with 2,5 keeping its comma.
    writeOneColumnText(path, "curve.txt", {"1", "2,5", "3"});
    EXPECT_EQ(readTextLines(path), (QStringList{"curve.txt", "1", "2,5", "3"}));
}

TEST(Findings, NulRightAfterALineBreakEndsTheText) {
    const QString dir = QStringLiteral(VORTANE_TEST_DATA "/findings/");
    TableStore t;
    readTextTable(dir + "nul_after_line_break.txt", t);
    // An empty line left over after the last break would be one more cell here, and in the data
    // base below, being no number, a second column.
    EXPECT_EQ(columns(t), (QList<QStringList>{{"a"}}));
    TableStore d;
    readDataBase(dir + "nul_after_line_break.vsdb", d);
    EXPECT_EQ(columns(d), (QList<QStringList>{{"Time", "0", "1"}}));
}

TEST(DataBase, DeclaredCountsFarBeyondTheCellsWriteQuickly) {
    QTemporaryDir dir;
    TableStore t;
    // Three columns of 2000000000 rows are six thousand million declared cells, so visiting each
    // of them would take far too long. For the same reason the table is checked through its lines
    // and not with columns().
    readDataBase(writeFile(dir.filePath("huge.vsdb"), "3\r\n2000000000\r\nA\r\n1\r\n"), t);
    EXPECT_EQ(dataBaseLines(t), (QStringList{"3", "2000000000", "A", "1"}));
}

TEST(DataBase, OldFilesInTheWindowsCodePageOfTheUserLanguage) {
    // Written by the Windows programs: Windows-1251 without a mark. A Russian user sees the
    // headers; any other user the same table in Windows-1252.
    SeparatorScope comma(u',');
    const QString base = QStringLiteral(VORTANE_TEST_DATA "/text_file/cp1251.vsdb");
    const QString text = QStringLiteral(VORTANE_TEST_DATA "/text_file/cp1251.txt");
    struct Case {
        const char* locale;
        QStringList headers;
        QString textHeader;
    };
    // Both code pages use one byte per character and agree on digits, comma and minus. Only the
    // headers differ, each with the same number of characters in both readings.
    const Case cases[] = {
        {"ru_RU.UTF-8",
         {QString::fromUtf8("Время"), QString::fromUtf8("Давление"),
          QString::fromUtf8("Опыт№1 (°С)")},
         QString::fromUtf8("Уровень, м")},
        {"en_US.UTF-8",
         {QString::fromUtf8("Âðåìÿ"), QString::fromUtf8("Äàâëåíèå"),
          QString::fromUtf8("Îïûò¹1 (°Ñ)")},
         QString::fromUtf8("Óðîâåíü, ì")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        LocaleScope locale(c.locale);
        TableStore t;
        readDataBase(base, t);
        EXPECT_EQ(columns(t), (QList<QStringList>{{c.headers[0], "0,5", "1", "1,5"},
                                                  {c.headers[1], "101,3", "99,8", ""},
                                                  {c.headers[2], "-2", "3,25", "7"}}));
        TableStore one;
        readTextTable(text, one);
        EXPECT_EQ(columns(one), (QList<QStringList>{{c.textHeader, "1,5", "2"}}));
    }
}

TEST(DataBase, ABinaryFileQuotesAShortPieceOfItsFirstLine) {
    // A picture opened as a data base: its first "line" runs for thousands of bytes.
    QTemporaryDir dir;
    QByteArray garbage;
    for (int i = 0; i < 3000; ++i)
        garbage.append(static_cast<char>('A' + i % 26));
    // The second line is a valid count, so the error can only come from the first.
    garbage.append("\r\n5\r\n");
    TableStore t;
    try {
        readDataBase(writeFile(dir.filePath("picture.vsdb"), garbage), t);
        FAIL() << "no error";
    } catch (const Error& e) {
        // The quoted piece is 60 characters long, two alphabets of 26 and the letters A to H, with
        // an ellipsis in place of the other 2940.
        EXPECT_EQ(e.message(),
                  QStringLiteral("'ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH…' "
                                 "is not a valid integer value"));
    }
}
