// Excel 2.x, 3.0 and 4.0 files (bare BIFF2 to BIFF4 records, tests/data/xls/make_old_biff.py):
// every cell record of each version, the code page of the byte texts, dates by the number
// formats, the first worksheet of an Excel 4.0 workbook; each read as gnumeric (and, for the
// texts in a code page, LibreOffice) reads it. Files that stay unreadable say what they are.
#include "tests/common/workbook/independent_readers.h"
#include "tests/common/workbook/workbook_test_support.h"
#include "tests/support/separator_scope.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using vortane::TableStore;
using vortane::test::errorOf;
using vortane::test::loadWorkbook;
using vortane::test::RussianUser;

QString oldFixture(const char* name) {
    return QStringLiteral(VORTANE_TEST_DATA "/xls/") + QString::fromUtf8(name);
}

// Column and row count from zero, in the order in which Cells takes them. The text is UTF-8 and is
// compared whole; the last member only explains a failure message.
struct Expect {
    const char* file;
    int column, row;
    const char* text;
    const char* what;
};

// The texts are those a Russian user sees: a decimal comma, dates as day.month.year, and seconds
// left out when they are zero. Values in a number format are expected as the value and not as the
// format would show them, while 2/3 in the general format is expected with 15 digits,
// 0,666666666666667.
const Expect kCells[] = {
    {"biff2_cells.xls", 0, 0, "plain", "LABEL"},
    {"biff2_cells.xls", 1, 0, "7", "INTEGER"},
    {"biff2_cells.xls", 2, 0, "3,14159", "NUMBER"},
    {"biff2_cells.xls", 3, 0, "05.01.2020", "NUMBER in a date format"},
    {"biff2_cells.xls", 0, 1, "café", "LABEL in Windows-1252, the code page without CODEPAGE"},
    {"biff2_cells.xls", 1, 1, "65535", "INTEGER at its largest"},
    {"biff2_cells.xls", 2, 1, "-0,025", "negative NUMBER"},
    {"biff2_cells.xls", 3, 1, "05.01.2020 12:00", "date and time"},
    {"biff2_cells.xls", 0, 2, "TRUE", "BOOLERR boolean"},
    {"biff2_cells.xls", 1, 2, "#DIV/0!", "BOOLERR error"},
    {"biff2_cells.xls", 2, 2, "FALSE", "BOOLERR boolean"},
    {"biff2_cells.xls", 3, 2, "05.01.2020", "a date format named by IXFE (XF 63)"},
    {"biff2_cells.xls", 0, 3, "42", "FORMULA number"},
    {"biff2_cells.xls", 1, 3, "formula text", "FORMULA text in the STRING record after it"},
    {"biff2_cells.xls", 2, 3, "TRUE", "FORMULA boolean"},
    {"biff2_cells.xls", 3, 3, "#N/A", "FORMULA error"},
    {"biff2_cells.xls", 0, 4, "", "BLANK"},
    {"biff2_cells.xls", 1, 4, "after a blank", "a cell after BLANK"},
    {"biff2_cells.xls", 3, 6, "1E-7", "a small NUMBER"},
    {"biff3_cells.xls", 0, 0, "Время", "LABEL in code page 1251"},
    {"biff3_cells.xls", 1, 0, "Сила, Н", "LABEL in code page 1251"},
    {"biff3_cells.xls", 0, 1, "7", "RK integer"},
    {"biff3_cells.xls", 1, 1, "1,23", "RK integer in hundredths"},
    {"biff3_cells.xls", 2, 1, "05.01.2020", "RK in a date format"},
    {"biff3_cells.xls", 0, 2, "0,5", "RK double"},
    {"biff3_cells.xls", 1, 2, "-0,025", "RK double in hundredths"},
    {"biff3_cells.xls", 2, 2, "05.01.2020 06:00", "NUMBER as date and time"},
    {"biff3_cells.xls", 0, 3, "0,666666666666667", "NUMBER in the general format"},
    {"biff3_cells.xls", 1, 3, "1,5", "NUMBER in a number format: the value"},
    {"biff3_cells.xls", 2, 3, "18:00", "a time of day"},
    {"biff3_cells.xls", 0, 4, "TRUE", "BOOLERR boolean"},
    {"biff3_cells.xls", 1, 4, "#VALUE!", "BOOLERR error"},
    {"biff3_cells.xls", 2, 4, "", "BLANK"},
    {"biff3_cells.xls", 0, 5, "2,5", "FORMULA number"},
    {"biff3_cells.xls", 1, 5, "итог", "FORMULA text in code page 1251"},
    {"biff3_cells.xls", 2, 5, "FALSE", "FORMULA boolean"},
    {"biff4_cells_1904.xls", 2, 1, "05.01.2020", "a date of the 1904 system"},
    {"biff4_cells_1904.xls", 2, 2, "05.01.2020 12:00", "FORMULA number in a date format"},
    {"biff4_cells_1904.xls", 1, 3, "#DIV/0!", "FORMULA error"},
    {"biff4_cells_1904.xls", 2, 3, "Größe", "FORMULA text"},
    {"biff4_workbook.xlw", 0, 0, "x", "first worksheet of an Excel 4.0 workbook"},
    {"biff4_workbook.xlw", 1, 1, "0,1", "its formats and cells"},
    {"biff4_workbook.xlw", 2, 1, "05.01.2020", "its own date formats"},
    {"biff4_workbook.xlw", 2, 3, "Größe", "its formula texts"},
    {"biff4_in_compound_file.xls", 2, 2, "05.01.2020 12:00",
     "an Excel 4.0 stream in a compound file"},
};

TEST(OldBiffReader, EveryCellRecordOfEachVersion) {
    // The expected texts hold decimal commas and day-first dates, so this object has to exist
    // before the first load and stay alive until the last comparison.
    RussianUser user;
    struct Shape {
        const char* file;
        int columns;
        // Worked through for biff2_cells.xls: the lowest cell listed above is in row 6, which
        // makes seven rows, and the two empty ones bring the count to 9. For biff3_cells.xls the
        // last row is 5, so 6 + 2 = 8.
        qsizetype rows; // with the two empty rows below the cells
    };
    for (const Shape& s : {Shape{"biff2_cells.xls", 4, 9}, Shape{"biff3_cells.xls", 3, 8},
                           Shape{"biff4_cells_1904.xls", 3, 6}, Shape{"biff4_workbook.xlw", 3, 6},
                           Shape{"biff4_in_compound_file.xls", 3, 6}}) {
        const TableStore t = loadWorkbook(oldFixture(s.file));
        EXPECT_EQ(t.columnCount(), s.columns) << s.file;
        EXPECT_EQ(t.rowCount(), s.rows) << s.file;
    }
    // The file is loaded again for every expectation, so no check depends on a table that an
    // earlier one has used.
    for (const Expect& e : kCells) {
        const TableStore t = loadWorkbook(oldFixture(e.file));
        EXPECT_EQ(t.Cells(e.column, e.row), QString::fromUtf8(e.text))
            << e.file << ": " << e.what << " at column " << e.column << ", row " << e.row;
    }
}

// One of these names, biff3_cells.xls, is compared by its text in the gnumeric test to leave out
// texts in code page 1251; a renamed fixture has to be changed there too.
const char* const kReadByOthers[] = {"biff2_cells.xls", "biff3_cells.xls", "biff4_cells_1904.xls",
                                     "biff4_workbook.xlw", "biff4_in_compound_file.xls"};

// gnumeric's CSV writes dates its own way (2020/01/05 12:00:00, 18:00:00): written again as a
// Russian user's date and time, as our reader writes them.
QString russianDate(const QString& gnumeric) {
    // Date and time are both optional, so that "2020/01/05 12:00:00", "2020/01/05" and "18:00:00"
    // all match one pattern. The price is that an empty string matches as well, which is why
    // emptiness is tested separately below.
    static const QRegularExpression dateTime(
        QStringLiteral("^(?:(\\d{4})/(\\d\\d)/(\\d\\d))? ?(?:(\\d\\d):(\\d\\d):(\\d\\d))?$"));
    const QRegularExpressionMatch m = dateTime.match(gnumeric);
    // An empty result means that the text is no date or time; sameCell relies on that.
    if (gnumeric.isEmpty() || !m.hasMatch())
        return {};
    QString out;
    // A group that took no part in the match has length 0, so this tells a time without a date
    // from a full date and time.
    if (m.capturedLength(1) > 0)
        out = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                  .toString(QStringLiteral("dd.MM.yyyy"));
    if (m.capturedLength(4) > 0) {
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        // Seconds appear only when they are not zero: 18:00:00 becomes 18:00, but 18:00:05 would
        // stay 18:00:05.
        const QString shown = time.toString(
            time.second() ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
        // The blank goes in only after a date: 2020/01/05 12:00:00 gives "05.01.2020 12:00", and
        // 18:00:00 alone gives "18:00".
        out = out.isEmpty() ? shown : out + u' ' + shown;
    }
    return out;
}

// Whether our cell shows what the other program shows: numbers as the same value (ours in the
// general format's 15 digits, theirs in full), dates and times alike, other texts equal.
bool sameCell(const QString& ours, const QString& theirs) {
    // Texts, error values and two empty cells are settled here; only cells written differently by
    // the two programs go on to the number and date comparisons.
    if (ours == theirs)
        return true;
    bool oursNumber = false, theirsNumber = false;
    const double a = QString(ours).replace(u',', u'.').toDouble(&oursNumber);
    const double b = theirs.toDouble(&theirsNumber);
    // The tolerance is relative, because 15 digits lose the same share of a large and a small
    // number. For 0,666666666666667 against 0.6666666666666666 the difference is about 3.3e-16 and
    // the allowance about 6.7e-15. With "less or equal" two zeros agree, although their allowance
    // is zero.
    if (oursNumber && theirsNumber)
        return std::abs(a - b) <= 1e-14 * std::max(std::abs(a), std::abs(b));
    // When their text is no date, the converted text is empty. Without the test for emptiness, an
    // empty cell of ours would then count as equal to any text of theirs.
    const QString date = russianDate(theirs);
    return !date.isEmpty() && date == ours;
}

TEST(OldBiffReader, ReadsEveryCellAsGnumericDoes) {
    if (vortane::test::ssconvertProgram().isEmpty())
        GTEST_SKIP() << "gnumeric's ssconvert is not installed";
    RussianUser user;
    for (const char* name : kReadByOthers) {
        SCOPED_TRACE(name);
        // Each file gets its own folder, removed at the end of its turn, so the output of one
        // conversion cannot be taken for that of the next.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const vortane::test::IndependentRead read =
            vortane::test::readWithGnumeric(oldFixture(name), folder.path());
        ASSERT_TRUE(read.failure.isEmpty()) << read.failure.toStdString();
        const TableStore t = loadWorkbook(oldFixture(name));
        // The CSV lacks the two empty rows that our table has below the cells. The check is an
        // assertion that ends the test, because the loops below index our table by the rows of the
        // CSV.
        ASSERT_EQ(t.rowCount(), static_cast<qsizetype>(read.rows.size()) + 2);
        // gnumeric reads the byte texts of Excel 3.0 and 4.0 files as Windows-1252 whatever their
        // CODEPAGE says; those texts are compared with LibreOffice's below.
        const bool codePage1251 = QByteArray(name) == "biff3_cells.xls";
        for (std::size_t r = 0; r < read.rows.size(); ++r) {
            // The width is checked row by row before the cells are compared, so that c stays
            // inside both tables.
            ASSERT_EQ(read.rows[r].size(), static_cast<std::size_t>(t.columnCount()))
                << "row " << r;
            for (std::size_t c = 0; c < read.rows[r].size(); ++c) {
                const QString theirs = QString::fromStdString(read.rows[r][c]);
                const QString ours = t.Cells(static_cast<int>(c), static_cast<qsizetype>(r));
                // The choice goes by gnumeric's text: Cyrillic bytes read as Windows-1252 come out
                // as characters above 0x7F. Numbers, dates and error values are plain ASCII and
                // are still compared in the 1251 file, and so are texts like "café" and "Größe" in
                // the others.
                const bool latin = std::all_of(theirs.cbegin(), theirs.cend(),
                                               [](QChar ch) { return ch.unicode() < 0x80; });
                if (codePage1251 && !latin)
                    continue;
                EXPECT_TRUE(sameCell(ours, theirs))
                    << "column " << c << ", row " << r << ": ours \"" << ours.toStdString()
                    << "\", gnumeric's \"" << theirs.toStdString() << "\"";
            }
        }
    }
}

TEST(OldBiffReader, TextsInTheirCodePageReadAsLibreOfficeReadsThem) {
    if (vortane::test::libreOfficeProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    RussianUser user;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const vortane::test::IndependentRead read =
        vortane::test::readWithLibreOffice(oldFixture("biff3_cells.xls"), folder.path());
    ASSERT_TRUE(read.failure.isEmpty()) << read.failure.toStdString();
    const TableStore t = loadWorkbook(oldFixture("biff3_cells.xls"));
    int texts = 0;
    for (std::size_t r = 0; r < read.rows.size(); ++r)
        for (std::size_t c = 0; c < read.rows[r].size(); ++c) {
            const QString theirs = QString::fromStdString(read.rows[r][c]);
            // The range is the Unicode block of Cyrillic, 0x0400 to 0x04FF. One such letter is
            // enough, so "Сила, Н" counts despite its comma and blank.
            const bool cyrillic = std::any_of(theirs.cbegin(), theirs.cend(), [](QChar ch) {
                return ch.unicode() >= 0x0400 && ch.unicode() < 0x0500;
            });
            if (!cyrillic)
                continue;
            ++texts;
            EXPECT_EQ(t.Cells(static_cast<int>(c), static_cast<qsizetype>(r)), theirs)
                << "column " << c << ", row " << r;
        }
    // The cells to compare are picked by what LibreOffice returned. Without this count, a
    // conversion that lost the Cyrillic letters would compare nothing and pass.
    EXPECT_EQ(texts, 4); // the three headers and the formula's text
}

TEST(OldBiffReader, UnreadableFilesSayWhatTheyAreAndLeaveTheTable) {
    struct Case {
        QString path;
        const char* says;
    };
    // This advice is looked for in addition to the text of the case, whenever a message speaks of
    // a password; both password cases come through here.
    const QString password = QStringLiteral(
        "is protected by a password: remove the password in the spreadsheet program and save it "
        "again");
    const Case cases[] = {
        {oldFixture("biff4_password.xls"), "\"biff4_password.xls\" is protected by a password"},
        {oldFixture("encryption_info_only.xls"), "is protected by a password"},
        {oldFixture("biff3_chart.xls"), "\"biff3_chart.xls\" is an Excel 3.0 chart, not a "
                                        "worksheet"},
        {oldFixture("biff3_truncated.xls"),
         "\"biff3_truncated.xls\" is damaged: a record runs past the end"},
        {oldFixture("lotus.wk1"), "\"lotus.wk1\" is a Lotus 1-2-3 worksheet, not a workbook the "
                                  "program reads"},
        {oldFixture("web_page.xls"), "\"web_page.xls\" is a web page (HTML), not a workbook"},
        {oldFixture("presentation.ppt"),
         "\"presentation.ppt\" is a PowerPoint presentation, not a workbook"},
        {oldFixture("make_old_biff.py"), "\"make_old_biff.py\" is not a workbook: it holds text"},
    };
    for (const Case& c : cases) {
        TableStore t;
        // A cell at column 1 makes the table two columns wide. The text and the width are checked
        // after the refusal, so a reader that cleared or filled the table before failing would be
        // noticed.
        t.setCell(1, 1, u"kept");
        const QString message = errorOf([&] { vortane::LoadWorkbookToGrid(t, c.path); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.path.toStdString() << ": " << message.toStdString();
        if (message.contains(QStringLiteral("password"))) {
            EXPECT_TRUE(message.contains(password)) << message.toStdString();
        }
        // The Lotus case leads here through its own expected text: a refusal worded this way must
        // also list the kinds of workbook that can be read.
        if (message.contains(QStringLiteral("not a workbook the program reads"))) {
            EXPECT_TRUE(message.contains(QStringLiteral(
                "the program reads Excel workbooks: .xlsx, .xlsm, .xltx, .xltm, and .xls from "
                "Excel 2.x to Excel 2003")))
                << message.toStdString();
        }
        EXPECT_EQ(t.Cells(1, 1), "kept") << c.path.toStdString();
        EXPECT_EQ(t.columnCount(), 2);
    }
}

TEST(OldBiffReader, ProgressReachesTheEnd) {
    std::vector<int> seen;
    TableStore t;
    vortane::LoadWorkbookToGrid(t, oldFixture("biff4_workbook.xlw"), [&](int percent) {
        // Returning true lets the load go on; the second load below returns false to cancel it.
        seen.push_back(percent);
        return true;
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    // Each percentage has to be greater than the one before, so a repeated value fails as much as
    // a step back.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(seen[i - 1], seen[i]);
    // The callback refuses at its first call. The load must then end in an error that says it was
    // cancelled, with the table as it was before.
    TableStore kept;
    kept.setCell(0, 0, u"kept");
    const QString message = errorOf([&] {
        vortane::LoadWorkbookToGrid(kept, oldFixture("biff2_cells.xls"), [](int) { return false; });
    });
    EXPECT_TRUE(message.contains(QStringLiteral("cancelled"))) << message.toStdString();
    EXPECT_EQ(kept.Cells(0, 0), "kept");
}

} // namespace
