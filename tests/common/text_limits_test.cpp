// The bounds the text readers (CSV, .txt, .vsdb) keep while they read: the columns of a table, the
// characters of a cell, and what a file of nothing but line breaks or UTF-16 text costs.
#include "common/csv_reader.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/text_file.h"
#include "common/vortane_error.h"
#include "tests/support/qstring_print.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>

using namespace vortane;
using vortane::testing::writeFile;

namespace {

QString errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

QString shown(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

QByteArray repeated(const char* text, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

QByteArray utf16le(const QString& text) {
    QByteArray out("\xFF\xFE", 2);
    for (const QChar ch : text)
        out.append(static_cast<char>(ch.unicode() & 0xFF))
            .append(static_cast<char>(ch.unicode() >> 8));
    return out;
}

using Reader = std::function<void(const QString&, TableStore&)>;

struct CellCase {
    const char* what;
    QByteArray cell; // the long cell's text, UTF-8
    bool fits;       // 32,767 characters or fewer (UTF-16 units)
};

const CellCase cellCases[] = {
    {"32,767 letters", repeated("x", 32767), true},
    {"32,768 letters", repeated("x", 32768), false},
    {"32,767 two-byte letters", repeated("\xD0\x96", 32767), true},
    {"16,383 four-byte characters and a letter", repeated("\xF0\x9F\x98\x80", 16383) + "x", true},
    {"16,384 four-byte characters, two units each", repeated("\xF0\x9F\x98\x80", 16384), false},
    // Far past any cell, in one piece of the file: refused without keeping the rest.
    {"three megabytes", repeated("y", 3 << 20), false},
};

struct ReaderCase {
    const char* what;
    const char* name;
    Reader read;
    std::function<QByteArray(const QByteArray&)> file; // the file holding the cell
    std::function<QString(const QString&)> message;    // the refusal for that file
};

const ReaderCase readerCases[] = {
    {"CSV, unquoted", "t.csv", readCsv,
     [](const QByteArray& c) { return "a,b\r\n1," + c + "\r\n"; },
     [](const QString& p) {
         return QStringLiteral("Row 2, column 2 of the CSV file \"%1\" holds more than 32,767 "
                               "characters, more than a cell can hold")
             .arg(shown(p));
     }},
    {"CSV, quoted", "q.csv", readCsv,
     [](const QByteArray& c) { return "a,b\r\n1,\"" + c + "\"\r\n"; },
     [](const QString& p) {
         return QStringLiteral("Row 2, column 2 of the CSV file \"%1\" holds more than 32,767 "
                               "characters, more than a cell can hold")
             .arg(shown(p));
     }},
    {"CSV, UTF-16", "w.csv", readCsv,
     [](const QByteArray& c) { return utf16le(QString::fromUtf8("a;b\r\n1;" + c + "\r\n")); },
     [](const QString& p) {
         return QStringLiteral("Row 2, column 2 of the CSV file \"%1\" holds more than 32,767 "
                               "characters, more than a cell can hold")
             .arg(shown(p));
     }},
    {"text table", "t.txt", readTextTable, [](const QByteArray& c) { return "a\r\n" + c + "\r\n"; },
     [](const QString& p) {
         return QStringLiteral("Line 2 of file \"%1\" holds more than 32767 characters")
             .arg(shown(p));
     }},
    {"text table, UTF-16", "w.txt", readTextTable,
     [](const QByteArray& c) { return utf16le(QString::fromUtf8("a\r\n" + c)); },
     [](const QString& p) {
         return QStringLiteral("Line 2 of file \"%1\" holds more than 32767 characters")
             .arg(shown(p));
     }},
    {"data base", "t.vsdb", readDataBase,
     [](const QByteArray& c) { return "1\r\n2\r\nh\r\n" + c + "\r\n1\r\n"; },
     [](const QString& p) {
         return QStringLiteral("Line 4 of file \"%1\" holds more than 32767 characters")
             .arg(shown(p));
     }},
};

TEST(TextLimits, ACellOfMoreCharactersThanACellHoldsIsRefusedByNameInEveryTextReader) {
    QTemporaryDir dir;
    for (const ReaderCase& r : readerCases)
        for (const CellCase& c : cellCases) {
            SCOPED_TRACE(std::string(r.what) + ": " + c.what);
            const QString path = writeFile(dir.filePath(QString::fromUtf8(r.name)), r.file(c.cell));
            TableStore t;
            const QString error = errorOf([&] { r.read(path, t); });
            if (c.fits) {
                EXPECT_EQ(error, QString());
                bool found = false;
                for (int col = 0; col < t.columnCount(); ++col)
                    for (qsizetype row = 0; row < t.rowCount(); ++row)
                        found = found || t.cellUtf8(col, row) ==
                                             std::string_view(c.cell.constData(), c.cell.size());
                EXPECT_TRUE(found) << "the long cell is read whole";
            } else {
                EXPECT_EQ(error, r.message(path));
            }
        }
}

TEST(TextLimits, ALineLimitCountsTheLineThatIsStillOpen) {
    // Lines after a long one are never passed on: the read ends at the line that is too long,
    // whether it ends in the piece that shows it or runs on past every piece.
    QTemporaryDir dir;
    const QString endless =
        writeFile(dir.filePath("endless.txt"), "one\r\ntwo\r\n" + repeated("z", 5 << 20));
    QStringList seen;
    const QString error = errorOf([&] {
        forEachTextLine(
            endless,
            [&](std::string_view line) {
                seen << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
                return true;
            },
            100);
    });
    EXPECT_EQ(
        error,
        QStringLiteral("Line 3 of file \"%1\" holds more than 100 characters").arg(shown(endless)));
    EXPECT_EQ(seen, QStringList({"one", "two"}));
    // Without a limit the same file is read whole.
    qsizetype longest = 0;
    forEachTextLine(endless, [&](std::string_view line) {
        longest = std::max<qsizetype>(longest, static_cast<qsizetype>(line.size()));
        return true;
    });
    EXPECT_EQ(longest, 5 << 20);
}

TEST(TextLimits, ADataBaseOfMoreColumnsThanAWorksheetIsDamageAndStopsAtTheFirstOneTooMany) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QByteArray bytes;
        int columns;     // when read
        QString message; // %1 for the file
    };
    const QByteArray words = repeated("w\r\n", 16384);
    const Case cases[] = {
        {"16,384 columns declared", "16384\r\n1\r\nA\r\n", 16384, {}},
        {"16,385 columns declared", "16385\r\n1\r\nA\r\n", 0,
         "Line 1 of file \"%1\": 16385 columns are more than a table can hold (16384)"},
        {"2,097,151 columns declared", "2097151\r\n1\r\n", 0,
         "Line 1 of file \"%1\": 2097151 columns are more than a table can hold (16384)"},
        {"16,384 one-word columns", "1\r\n1\r\n" + words, 16384, {}},
        {"16,385 one-word columns", "1\r\n1\r\n" + words + "w\r\n", 0,
         "Line 16387 of file \"%1\" starts column 16385, more than a table can hold (16384)"},
        // Each empty line is a header of its own: 10^8 of them ask as many columns.
        {"a million empty lines", "1\r\n1\r\n" + QByteArray(1000000, '\n'), 0,
         "Line 16387 of file \"%1\" starts column 16385, more than a table can hold (16384)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(dir.filePath("t.vsdb"), c.bytes);
        TableStore t;
        const QString error = errorOf([&] { readDataBase(path, t); });
        if (c.message.isEmpty()) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(t.columnCount(), c.columns);
        } else {
            EXPECT_EQ(error, c.message.arg(shown(path)));
            EXPECT_LE(t.columnCount(), 16384);
        }
    }
}

TEST(TextLimits, EmptyLinesOfATextTableAreCountedNotStored) {
    QTemporaryDir dir;
    const QString path =
        writeFile(dir.filePath("t.txt"), "head\r\n1\r\n" + QByteArray(1000000, '\n'));
    TableStore t;
    readTextTable(path, t);
    EXPECT_EQ(t.rowCount(), 2 + 1000000);
    EXPECT_EQ(t.usedRowCount(0), 2); // nothing is kept for the empty rows
    EXPECT_EQ(t.Cells(0, 1), "1");
    EXPECT_EQ(t.Cells(0, 500000), "");

    // A value below them still lands in its row.
    const QString later =
        writeFile(dir.filePath("later.txt"), "head\r\n" + QByteArray(1000, '\n') + "7\r\n");
    TableStore u;
    readTextTable(later, u);
    EXPECT_EQ(u.rowCount(), 1002);
    EXPECT_EQ(u.Cells(0, 1001), "7");
}

TEST(TextLimits, AValueBelowTheRowsATableHoldsIsRefusedAndEmptyRowsAboveItCostNothing) {
    // Thirty-three million empty lines are only counted; a value below them all would need a
    // row entry for each of them.
    QTemporaryDir dir;
    const QByteArray empty(static_cast<qsizetype>(kMaxTableRows) - 2, '\n');
    struct Case {
        const char* what;
        const char* name;
        Reader read;
        QString message; // %1 for the file
    };
    const Case cases[] = {
        {"CSV", "t.csv", readCsv,
         "Row 33554432 of the CSV file \"%1\" lies beyond the rows a table can hold (33554431)"},
        {"text table", "t.txt", readTextTable,
         "Line 33554432 of file \"%1\" lies beyond the rows a table can hold (33554431)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path =
            writeFile(dir.filePath(QString::fromUtf8(c.name)), "h\n" + empty + "\n7\n");
        TableStore t;
        EXPECT_EQ(errorOf([&] { c.read(path, t); }), c.message.arg(shown(path)));
        EXPECT_LE(t.usedRowCount(0), 1);
        QFile::remove(path);
    }
    // In the last row a table holds the value is read.
    const QString last = writeFile(dir.filePath("last.txt"), "h\n" + empty + "7\n");
    TableStore t;
    readTextTable(last, t);
    EXPECT_EQ(t.rowCount(), kMaxTableRows);
    EXPECT_EQ(t.Cells(0, kMaxTableRows - 1), "7");
}

TEST(TextLimits, Utf16IsDecodedAPieceAtATimeWithCharactersCutAtAPiecesEnd) {
    // The pieces are 1 MiB: a surrogate pair is placed across the first piece's end, and many
    // pieces follow. Both readers read every line, the cut character whole.
    QTemporaryDir dir;
    QString text = QStringLiteral("Name\r\n");
    const qsizetype cutAt = ((1 << 20) - 2) / 2 - 1; // the unit index whose pair spans the cut
    while (text.size() + 6 < cutAt)
        text += QStringLiteral("Спад\r\n");
    while (text.size() < cutAt)
        text += u'a';
    text += QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("\r\n");
    for (int i = 0; i < 200000; ++i)
        text += QStringLiteral("Ж%1\r\n").arg(i);
    const QByteArray bytes = utf16le(text);
    ASSERT_GT(bytes.size(), 3 << 20);
    ASSERT_EQ(bytes.mid((1 << 20) - 2, 2), QByteArray("\x3D\xD8", 2)); // the high surrogate

    TableStore fromText, fromCsv;
    readTextTable(writeFile(dir.filePath("t.txt"), bytes), fromText);
    readCsv(writeFile(dir.filePath("t.csv"), bytes), fromCsv);
    for (const TableStore* t : {&fromText, &fromCsv}) {
        ASSERT_EQ(t->columnCount(), 1);
        ASSERT_EQ(t->rowCount(), text.count(QStringLiteral("\r\n")));
        const qsizetype cutRow = text.left(cutAt).count(QStringLiteral("\r\n"));
        EXPECT_TRUE(t->Cells(0, cutRow).endsWith(QString::fromUtf8("\xF0\x9F\x98\x80")))
            << t->Cells(0, cutRow).toStdString();
        EXPECT_EQ(t->Cells(0, t->rowCount() - 1), QStringLiteral("Ж199999"));
        EXPECT_EQ(t->Cells(0, 0), "Name");
    }
}

TEST(TextLimits, TheCsvReaderReservesByTheBytesReadNotByTheFilesSize) {
    // A sparse file: a few megabytes of records, then a hole of 200 GB that reads as NUL bytes and
    // ends the text. Room reserved by the file's size would be asked for the whole of it.
    QTemporaryDir dir;
    QByteArray records("Time;Value\r\n");
    for (int i = 0; records.size() < (9 << 20); ++i)
        records += QByteArray::number(i) + ";" + QByteArray::number(i * 3) + ",5\r\n";
    const QString path = writeFile(dir.filePath("sparse.csv"), records);
    const qint64 rows = records.count("\r\n");
    {
        QFile f(path);
        if (!f.resize(qint64{200} << 30))
            GTEST_SKIP() << "this file system cannot hold a sparse file of 200 GB";
    }
    TableStore t;
    readCsv(path, t);
    EXPECT_EQ(t.rowCount(), rows);
    EXPECT_EQ(t.Cells(1, rows - 1),
              QString::fromLatin1(records.split('\n').at(rows - 1)).section(u';', 1).trimmed());
    QFile::remove(path);
}

} // namespace
