// Project files without any window: the header the writer builds from the records, the cell list
// written unchanged, reading back, the plan of the rebuild and the damage it stops at, and saves
// that fail leaving the earlier file as it was.
#include "analysis/column_values.h"
#include "common/cancellation.h"
#include "common/number_text.h"
#include "common/table_kind.h"
#include "common/vortane_error.h"
#include "tests/support/separator_scope.h"
#include "tests/support/write_file.h"
#include "workstation/project/project_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vortane;
using namespace vortane::workstation;
using namespace vortane::workstation::project;
using vortane::analysis::Smoothing;
using vortane::testing::writeFile;

namespace {

// The "-1" text is what the header holds on each line of a slot with no record, so this list is
// the expected content of an unused stretch: 16 lines for four schedules, 3 for the phase
// portrait, 4 for the pseudo-phase portrait.
QStringList minusOnes(int n) {
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("-1");
    return l;
}

// Each inner list is one column from row 0 down, its heading first. Columns may differ in length;
// the table's row count is then that of the longest, so {"A", "1"} beside {"C", "3", "4"} gives 3
// rows.
TableStore tableOf(const QList<QStringList>& cols) {
    TableStore t;
    t.setColumnCount(static_cast<int>(cols.size()));
    for (int c = 0; c < cols.size(); ++c)
        for (int r = 0; r < cols[c].size(); ++r)
            t.setCell(c, r, cols[c][r]);
    return t;
}

// Reads each column down to the table's row count, not to its own last cell, so a shorter column
// comes out padded. Tables of uneven columns need the usedRowCount variant further down.
QList<QStringList> columns(const TableStore& t) {
    QList<QStringList> out;
    for (int c = 0; c < t.columnCount(); ++c) {
        QStringList col;
        for (qsizetype r = 0; r < t.rowCount(); ++r)
            col << t.Cells(c, r);
        out << col;
    }
    return out;
}

// Opens without the text flag so that CR LF pairs stay visible in comparisons. A failed open is
// recorded but does not stop the test; readAll then yields an empty array.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

/// A header of 33 lines: the counts, then the given lines from line 3 on, "-1" for the rest.
QStringList header(const QStringList& fromLine3, int columns = 3) {
    // The row count is a fixed 5, because replayPlan takes the column count as its own argument
    // and these tests look only at the records. Padding only adds lines: a list of more than 31
    // would make the header longer than HeaderLineCount.
    QStringList h{QString::number(columns), QStringLiteral("5")};
    h << fromLine3;
    while (h.size() < HeaderLineCount)
        h << QStringLiteral("-1");
    return h;
}

/// The header with line n (from 1) replaced.
QStringList with(QStringList h, int n, const QString& text) {
    // The list is taken by value, so the caller's header stays intact and calls can be nested to
    // change several lines. Counting from 1 matches the line numbers in the damage messages; n
    // must lie within the header.
    h[n - 1] = text;
    return h;
}

const QStringList twoSchedules{"2", "2", "1", "7", "0", "3", "0", "7"};

} // namespace

// ---- the smoothing codes -----------------------------------------------------------------------

// The file codes the smoothing one way in a schedule record and another on the portrait lines;
// a code written for one smoothing and read back as another rebuilds a different curve.
TEST(SmoothingCodes, EachSmoothingIsWrittenAsItsCodeAndReadsBackAsItself) {
    struct Row {
        Smoothing smoothing;
        int scheduleCode;
        int portraitCode;
        std::optional<Smoothing> portraitReadBack; // a portrait is never unsmoothed
    };
    // The two codings overlap, which is what makes a mix-up possible: code 2 is least squares in a
    // schedule but spline on a portrait line, and code 3 is spline in a schedule but no smoothing
    // at all on a portrait line.
    const Row rows[] = {
        {Smoothing::None, 1, 3, std::nullopt},
        {Smoothing::Lsm, 2, 1, Smoothing::Lsm},
        {Smoothing::Spline, 3, 2, Smoothing::Spline},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scheduleCode);
        EXPECT_EQ(scheduleSmoothingCode(row.smoothing), row.scheduleCode);
        EXPECT_EQ(scheduleSmoothingOfCode(row.scheduleCode), row.smoothing);
        EXPECT_EQ(portraitSmoothingCode(row.smoothing), row.portraitCode);
        EXPECT_EQ(portraitSmoothingOfCode(row.portraitCode), row.portraitReadBack);

        // Through the writer and the plan of the rebuild, as a saved project is reopened.
        ProjectRecords r;
        // Derivative and degree are given for each smoothing alike, so the checks below show which
        // of them the plan really takes over.
        r.ScheduleLog = scheduleRecordLines(1, row.smoothing, true, 4);
        r.PhaseDone = true;
        r.PhaseColumn = 0;
        r.PhaseSmoothing = row.smoothing;
        r.PhaseDegree = 5;
        r.PseudoDone = true;
        // Both columns must exist in the three-column table below, since the writer turns a
        // portrait of an absent column into "-1" lines.
        r.PseudoXColumn = 0;
        r.PseudoYColumn = 2;
        r.PseudoSmoothing = row.smoothing;
        r.PseudoDegree = 6;
        const auto steps = replayPlan(projectHeader(tableOf({{"A"}, {"B"}, {"C"}}), r), 3);
        // One schedule, then one step for each portrait. The size is asserted, not just expected,
        // because the lines below index into the plan and would read past its end if it were
        // shorter.
        ASSERT_EQ(steps.size(), 3u);
        const auto& schedule = std::get<ScheduleStep>(steps[0]);
        EXPECT_EQ(schedule.column, 1);
        EXPECT_EQ(schedule.smoothing, row.smoothing);
        // The record was written with the derivative on, yet for an unsmoothed curve the plan
        // turns it off: a derivative is rebuilt only together with a smoothing.
        EXPECT_EQ(schedule.derivative, row.smoothing != Smoothing::None);
        // Only least squares uses a degree. For the other smoothings the plan leaves 0, although
        // the record's fourth line holds 4.
        EXPECT_EQ(schedule.degree, row.smoothing == Smoothing::Lsm ? 4 : 0);
        const auto& phase = std::get<PhaseStep>(steps[1]);
        EXPECT_EQ(phase.smoothing, row.portraitReadBack);
        EXPECT_EQ(phase.degree, row.smoothing == Smoothing::Lsm ? 5 : 0);
        const auto& pseudo = std::get<PseudoStep>(steps[2]);
        EXPECT_EQ(pseudo.smoothing, row.portraitReadBack);
        EXPECT_EQ(pseudo.degree, row.smoothing == Smoothing::Lsm ? 6 : 0);
    }
}

TEST(SmoothingCodes, CodesTheWriterNeverWritesStandForNoSmoothing) {
    // These lie outside 1 to 3, so neither coding knows them. Code 3 is checked apart because it
    // is a valid schedule code (spline) and fails only as a portrait code.
    for (int code : {-1, 0, 4, 7, 1000}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(scheduleSmoothingOfCode(code), std::nullopt);
        EXPECT_EQ(portraitSmoothingOfCode(code), std::nullopt);
    }
    EXPECT_EQ(portraitSmoothingOfCode(3), std::nullopt);
}

TEST(SmoothingCodes, AScheduleRecordIsFourLines) {
    // The order is column, smoothing code, derivative as 0 or 1, degree. The degree is written for
    // a spline too, so each record keeps its four lines and the next one starts where the reader
    // looks for it.
    EXPECT_EQ(scheduleRecordLines(12, Smoothing::Lsm, false, 10),
              QStringList({"12", "2", "0", "10"}));
    EXPECT_EQ(scheduleRecordLines(0, Smoothing::Spline, true, 7),
              QStringList({"0", "3", "1", "7"}));
}

// ---- the writer ------------------------------------------------------------------------------

TEST(ProjectHeader, TwoSchedulesAndNoPortraits) {
    ProjectRecords r;
    r.ScheduleLog = twoSchedules;
    const TableStore t = tableOf({{"A", "1"}, {"B", "2"}, {"C", "3", "4"}});
    const QStringList h = projectHeader(t, r);
    ASSERT_EQ(h.size(), HeaderLineCount);
    // Columns, then rows. The rows are 3 because the longest column, C, has a heading and two
    // values; headings count as rows.
    EXPECT_EQ(h.mid(0, 2), QStringList({"3", "3"}));
    EXPECT_EQ(h.mid(2, 8), twoSchedules);    // lines 3 to 10
    EXPECT_EQ(h.mid(10, 16), minusOnes(16)); // lines 11 to 26
    EXPECT_EQ(h.mid(26, 3), minusOnes(3));   // no phase portrait
    EXPECT_EQ(h.mid(29, 4), minusOnes(4));   // no pseudo-phase portrait
}

TEST(ProjectHeader, PortraitsKeepColumnsBeyondAByte) {
    ProjectRecords r;
    r.PhaseDone = true;
    r.PhaseColumn = 299;
    r.PhaseSmoothing = Smoothing::Spline;
    r.PhaseDegree = 7;
    r.PseudoDone = true;
    r.PseudoXColumn = 300;
    r.PseudoYColumn = 301;
    r.PseudoSmoothing = Smoothing::Lsm;
    r.PseudoDegree = 3;
    TableStore t;
    // Makes columns 299 to 301 exist, without which both portraits would be written as "-1". Cut
    // to one byte, 299 would become 43, 300 would become 44 and 301 would become 45.
    t.setColumnCount(302);
    const QStringList h = projectHeader(t, r);
    EXPECT_EQ(h.mid(26, 3), QStringList({"299", "2", "7"}));
    EXPECT_EQ(h.mid(29, 4), QStringList({"300", "301", "1", "3"}));
}

TEST(ProjectHeader, MoreThanSixRecordsStopAtSixAndTheLogStopsAtAnEmptyLine) {
    ProjectRecords r;
    for (int k = 0; k < 7; ++k)
        r.ScheduleLog << QString::number(k) << "2"
                      << "0"
                      << "7";
    r.PhaseDone = true;
    r.PhaseColumn = 1;
    r.PhaseSmoothing = Smoothing::Lsm;
    r.PhaseDegree = 4;
    const TableStore t = tableOf({{"A", "1"}, {"B", "2"}});
    QStringList h = projectHeader(t, r);
    ASSERT_EQ(h.size(), HeaderLineCount);
    // The records name columns up to 5 though the table has only two: unlike portraits, schedule
    // records are copied without a check against the table.
    EXPECT_EQ(h.mid(2, 24), r.ScheduleLog.mid(0, 24));
    EXPECT_EQ(h.mid(26, 3), QStringList({"1", "1", "4"})); // the seventh record wrote nothing here
    EXPECT_EQ(h.mid(29, 4), minusOnes(4));

    // The empty text sits where the second record's column belongs. It ends the log there, so the
    // "1", "0", "7" behind it are dropped and the remaining 20 schedule lines, 7 to 26, stay "-1".
    r.ScheduleLog = {"0", "2", "0", "7", "", "1", "0", "7"};
    h = projectHeader(t, r);
    EXPECT_EQ(h.mid(2, 4), QStringList({"0", "2", "0", "7"}));
    EXPECT_EQ(h.mid(6, 20), minusOnes(20));
}

TEST(ProjectFile, CellsAreWrittenAsTheyAreAfterTheHeaderInCrLfLines) {
    // With a comma as the regional separator, a writer that reformatted numbers would turn "1.5"
    // into "1,5"; the expected bytes show that it does not. The point is set again right after the
    // save, before any check can fail.
    setDecimalSeparator(u',');
    QTemporaryDir dir;
    ProjectRecords r;
    r.ScheduleLog = {"1", "3", "1", "7"};
    // Blanks and decimal points stay; an empty cell is left out; a text of blanks is written.
    TableStore t = tableOf({{"Air temp", "1.5", "", "2,5"}, {"  ", "3"}});
    // Larger than the longest column, which has 4 cells. The second header line must therefore
    // come from the table's row count and not from the cells that get written.
    t.setRowCount(6);
    const QString path = dir.filePath("p.vsp");
    writeProject(path, t, r);
    setDecimalSeparator(u'.');

    // The counts, one schedule record, then 27 lines of "-1" fill the header: 2 + 4 + 27 = 33. The
    // cells follow column by column with nothing between columns; where the next one starts is
    // left to the reader to tell from the texts.
    QByteArray expected = "2\r\n6\r\n1\r\n3\r\n1\r\n7\r\n";
    for (int i = 0; i < 27; ++i)
        expected += "-1\r\n";
    expected += "Air temp\r\n1.5\r\n2,5\r\n  \r\n3\r\n";
    EXPECT_EQ(bytesOf(path), expected);
}

TEST(ProjectFile, ALineBreakInsideACellIsWrittenAsABlank) {
    QTemporaryDir dir;
    // The file holds one cell per line, so a break inside a cell would split it in two on reading.
    // Each break character becomes its own blank: CR LF gives two blanks, a lone LF gives one.
    const TableStore t = tableOf({{"Two\r\nlines", "1"}, {"B\nC", "2"}});
    const QString path = dir.filePath("p.vsp");
    writeProject(path, t, ProjectRecords());
    ProjectFile read;
    readProject(path, read);
    EXPECT_EQ(columns(read.table), QList<QStringList>({{"Two  lines", "1"}, {"B C", "2"}}));
}

TEST(ProjectFile, ReadsBackTheHeaderAndTheTable) {
    QTemporaryDir dir;
    ProjectRecords r;
    r.ScheduleLog = twoSchedules;
    r.PseudoDone = true;
    r.PseudoXColumn = 0;
    r.PseudoYColumn = 2;
    r.PseudoSmoothing = Smoothing::Spline;
    r.PseudoDegree = 7;
    const TableStore t = tableOf({{"A", "1", "2"}, {"B", "3", "4"}, {"C", "5", "6"}});
    const QString path = dir.filePath("p.vsp");
    writeProject(path, t, r);

    ProjectFile read;
    readProject(path, read);
    EXPECT_EQ(read.header, projectHeader(t, r));
    EXPECT_EQ(columns(read.table), columns(t));
}

TEST(ProjectFile, ANumberHeaderShiftsTheTableAsInADataBase) {
    QTemporaryDir dir;
    // In the cell list a text that is no number starts a new column. "1999" reads as a number, so
    // it continues column A as A, 1, 1999, 2, and C becomes the second column, index 1.
    const TableStore t = tableOf({{"A", "1"}, {"1999", "2"}, {"C", "3"}});
    const QString path = dir.filePath("p.vsp");
    writeProject(path, t, ProjectRecords());
    ProjectFile read;
    readProject(path, read);
    EXPECT_EQ(read.table.Cells(0, 2), QStringLiteral("1999"));
    EXPECT_EQ(read.table.Cells(1, 0), QStringLiteral("C"));
}

// The decimal mark is the file's own, told from its numbers: a header written with the other mark
// stays a header when the file is read, and again when the table is saved as a project and
// reopened on the same machine; files of one mark read alike under either regional separator.
TEST(ProjectFile, TablesOfEitherDecimalMarkComeBackAsTheyWereRead) {
    struct Case {
        const char* name;
        TableKind kind;
        const char* fileName;
        QByteArray bytes;
        QList<QStringList> table; // each column down to its last stored cell
        int column;               // the column CM reads
        std::vector<double> values;
    };
    // In the first case 0,5 and 1,5 make the comma the file's mark, so 1.5 is no number there and
    // starts the second column. By the same rule "1,234" is the value 1.234 beside 2,5 but a
    // heading beside 1.5 and 2.5.
    const Case cases[] = {
        {"data base of comma numbers with a point header",
         TableKind::DataBase,
         "c.vsdb",
         "2\r\n3\r\nSpeed\r\n0,5\r\n1,5\r\n1.5\r\n2,5\r\n3,5\r\n",
         {{"Speed", "0,5", "1,5"}, {"1.5", "2,5", "3,5"}},
         1,
         {2.5, 3.5}},
        {"data base of point numbers with a comma header",
         TableKind::DataBase,
         "p.vsdb",
         "2\r\n3\r\nSpeed\r\n0.5\r\n1.5\r\n1,5\r\n2.5\r\n-3.5\r\n",
         {{"Speed", "0.5", "1.5"}, {"1,5", "2.5", "-3.5"}},
         1,
         {2.5, -3.5}},
        {"data base of comma numbers only",
         TableKind::DataBase,
         "o.vsdb",
         "2\r\n3\r\nT\r\n0,5\r\n1,5\r\nU\r\n2\r\n3E2\r\n",
         {{"T", "0,5", "1,5"}, {"U", "2", "3E2"}},
         0,
         {0.5, 1.5}},
        {"data base of point numbers only",
         TableKind::DataBase,
         "q.vsdb",
         "2\r\n3\r\nT\r\n0.5\r\n1.5\r\nU\r\n2\r\n-4.25\r\n",
         {{"T", "0.5", "1.5"}, {"U", "2", "-4.25"}},
         1,
         {2, -4.25}},
        {"a thousands-like comma among comma numbers is a value",
         TableKind::DataBase,
         "k.vsdb",
         "1\r\n3\r\nT\r\n1,234\r\n2,5\r\n",
         {{"T", "1,234", "2,5"}},
         0,
         {1.234, 2.5}},
        {"a thousands-like comma among point numbers is a header",
         TableKind::DataBase,
         "m.vsdb",
         "2\r\n3\r\nT\r\n1.5\r\n2.5\r\n1,234\r\n3.5\r\n",
         {{"T", "1.5", "2.5"}, {"1,234", "3.5"}},
         1,
         {3.5}},
        {"semicolon table of comma numbers with a point header",
         TableKind::Csv,
         "c.csv",
         "Speed;1.5\r\n0,5;2,5\r\n1,5;3,5\r\n",
         {{"Speed", "0,5", "1,5"}, {"1.5", "2,5", "3,5"}},
         1,
         {2.5, 3.5}},
        {"comma table of point numbers with a comma header",
         TableKind::Csv,
         "p.csv",
         "Speed,\"1,5\"\n0.5,2.5\n1.5,-3.5\n",
         {{"Speed", "0.5", "1.5"}, {"1,5", "2.5", "-3.5"}},
         1,
         {2.5, -3.5}},
        {"one-column text table of comma numbers",
         TableKind::Text,
         "c.txt",
         "y = 2.5*x\r\n0,5\r\n1,25\r\n",
         {{"y = 2.5*x", "0,5", "1,25"}},
         0,
         {0.5, 1.25}},
        {"one-column text table of point numbers",
         TableKind::Text,
         "p.txt",
         "y = 2,5*x\r\n0.5\r\n1.25\r\n",
         {{"y = 2,5*x", "0.5", "1.25"}},
         0,
         {0.5, 1.25}},
    };
    // Stops at each column's own last stored cell, so columns of unequal length, such as {"T",
    // "1.5", "2.5"} beside {"1,234", "3.5"}, compare without padding.
    auto stored = [](const TableStore& t) {
        QList<QStringList> out;
        for (int c = 0; c < t.columnCount(); ++c) {
            QStringList col;
            for (qsizetype r = 0; r < t.usedRowCount(c); ++r)
                col << t.Cells(c, r);
            out << col;
        }
        return out;
    };
    // A fresh state for each call keeps values of an earlier column out of the result. The heading
    // in row 0 is not among the values.
    auto valuesOf = [](const TableStore& t, int column) {
        analysis::AnalysisState state;
        EXPECT_TRUE(analysis::CM(state, t, column));
        return std::vector<double>(state.ColumnValues.begin(), state.ColumnValues.end());
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // Each file is read under both separators against the same expected table, so a reader
        // that took the mark from the regional setting would fail one of the two passes.
        for (char16_t user : {u'.', u','}) {
            SCOPED_TRACE(std::string(c.name) + ", regional separator " + char(user));
            vortane::testing::SeparatorScope separator(user);
            TableStore read;
            readTable(c.kind, writeFile(dir.filePath(c.fileName), c.bytes), read);
            EXPECT_EQ(stored(read), c.table);
            EXPECT_EQ(valuesOf(read, c.column), c.values);

            const QString path = dir.filePath("p.vsp");
            // A project stores the cells but not the mark, so reading it back has to find the mark
            // again from the cell texts alone. That is why the table and its values are checked a
            // second time.
            writeProject(path, read, ProjectRecords());
            ProjectFile reopened;
            readProject(path, reopened);
            EXPECT_EQ(stored(reopened.table), c.table);
            EXPECT_EQ(reopened.table.columnCount(), read.columnCount());
            EXPECT_EQ(reopened.table.rowCount(), read.rowCount());
            EXPECT_EQ(valuesOf(reopened.table, c.column), c.values);
        }
    }
}

TEST(ProjectFile, AMillionRowsSaveAndOpenWhole) {
    QTemporaryDir dir;
    TableStore t;
    t.setCell(0, 0, u"Signal");
    for (int i = 1; i <= 1'000'000; ++i)
        t.setCell(0, i, QString::number(i));
    t.setCell(1, 0, u"Second");
    t.setCell(1, 1, u"5");
    const QString path = dir.filePath("big.vsp");
    writeProject(path, t, ProjectRecords());

    ProjectFile read;
    readProject(path, read);
    // One heading and a million values in the first column. The second column is much shorter and
    // comes last in the file, so its cells are found only if the whole list was read.
    EXPECT_EQ(read.table.rowCount(), 1'000'001);
    EXPECT_EQ(read.table.columnCount(), 2);
    EXPECT_EQ(read.table.Cells(0, 1'000'000), QStringLiteral("1000000"));
    EXPECT_EQ(read.table.Cells(1, 1), QStringLiteral("5"));
}

TEST(ProjectFile, ReadsUtf8AndUtf16MarksAndAnyLineBreak) {
    QTemporaryDir dir;
    // The first line ends in LF, the second in a lone CR, the next 31 in CR LF and the cells in LF
    // again. All must count as single breaks for the header to come out at 2 + 31 = 33 lines.
    QByteArray body = "1\n3\r";
    for (int i = 0; i < 31; ++i)
        body += "-1\r\n";
    body += "Температура\n1\n2\n";
    const QString utf8 = writeFile(dir.filePath("u8.vsp"), "\xEF\xBB\xBF" + body);
    QByteArray le = "\xFF\xFE";
    // Writes each 16-bit unit low byte first, as the FF FE mark announces. The Cyrillic heading
    // has non-zero high bytes, so swapped or dropped bytes would show.
    for (QChar c : QString::fromUtf8(body))
        le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
    const QString utf16 = writeFile(dir.filePath("u16.vsp"), le);
    for (const QString& path : {utf8, utf16}) {
        ProjectFile read;
        readProject(path, read);
        EXPECT_EQ(read.header.size(), HeaderLineCount);
        EXPECT_EQ(columns(read.table),
                  QList<QStringList>({{QStringLiteral("Температура"), "1", "2"}}));
    }
}

TEST(ProjectFile, ACountLineThatIsNoIntegerOrNoTableIsNamed) {
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"x\r\n3\r\n", "Line 1 of the project file: 'x' is not a valid integer value"},
        {"2\r\n3.5\r\n", "Line 2 of the project file: '3.5' is not a valid integer value"},
        {"2147483647\r\n3\r\n",
         "Line 1 of the project file: 2147483647 columns are more than a table can hold (16384)"},
        // Every column is an item of nine choosers: past a worksheet's width it is damage.
        {"2097151\r\n3\r\n",
         "Line 1 of the project file: 2097151 columns are more than a table can hold (16384)"},
        {"16385\r\n3\r\n",
         "Line 1 of the project file: 16385 columns are more than a table can hold (16384)"},
        // Every row a row of the grid: refused by the count before any is made.
        {"1\r\n2147483647\r\n",
         "Line 2 of the project file: 2147483647 rows are more than a table can hold (33554431)"},
        {"1\r\n33554432\r\n",
         "Line 2 of the project file: 33554432 rows are more than a table can hold (33554431)"},
    };
    // These files end right after the two counts, so the error has to come from the counts
    // themselves, before any later line is needed. The try block is used instead of EXPECT_THROW
    // because the message is compared too.
    for (const Case& c : cases) {
        ProjectFile read;
        try {
            readProject(writeFile(dir.filePath("bad.vsp"), c.bytes), read);
            ADD_FAILURE() << "no error for " << c.bytes.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    ProjectFile missing;
    EXPECT_THROW(readProject(dir.filePath("none.vsp"), missing), Error);
}
TEST(ProjectFile, TheCellListKeepsTheTablesBoundsAndACellsLength) {
    // The largest counts a table holds are read; a cell list that starts a column past them, or a
    // line longer than any cell, ends the read at that line, naming the file.
    QTemporaryDir dir;
    QByteArray header = "16384\r\n33554431\r\n";
    for (int i = 2; i < HeaderLineCount; ++i)
        header += "-1\r\n";
    const QByteArray words = [] {
        QByteArray w;
        for (int i = 0; i < 16384; ++i)
            w += "w\r\n";
        return w;
    }();
    struct Case {
        const char* what;
        QByteArray cells;
        QString message; // %1 for the file
    };
    const Case cases[] = {
        {"16,384 one-word columns", words, {}},
        {"16,385 one-word columns", words + "w\r\n",
         "Line 16418 of file \"%1\" starts column 16385, more than a table can hold (16384)"},
        {"a cell of 32,767 characters", "h\r\n" + QByteArray(32767, '7') + "\r\n", {}},
        {"a cell of 32,768 characters", "h\r\n" + QByteArray(32768, '7') + "\r\n",
         "Line 35 of file \"%1\" holds more than 32767 characters"},
        {"an endless line", "h\r\n" + QByteArray(4 << 20, 'x'),
         "Line 35 of file \"%1\" holds more than 32767 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(dir.filePath("t.vsp"), header + c.cells);
        ProjectFile read;
        QString error;
        try {
            readProject(path, read);
        } catch (const Error& e) {
            error = e.message();
        }
        EXPECT_EQ(error, c.message.isEmpty() ? QString()
                                             : c.message.arg(QFileInfo(path).absoluteFilePath()));
        // Holds after a failed read too: the column past the limit must not have been added before
        // the error.
        EXPECT_LE(read.table.columnCount(), 16384);
        if (c.message.isEmpty()) {
            // The row count comes from the header's second line; the cells of these cases fill two
            // rows at most.
            EXPECT_EQ(read.table.rowCount(), 33554431);
            EXPECT_EQ(read.header.size(), HeaderLineCount);
        }
    }
}

TEST(ProjectHeader, APortraitOfAColumnTheTableLacksIsWrittenAsNone) {
    // Portraits made from an earlier data base of more columns: a record naming a column this
    // table lacks would stop the reopened project at its line.
    ProjectRecords r;
    r.PhaseDone = true;
    r.PhaseSmoothing = Smoothing::Lsm;
    r.PhaseDegree = 4;
    r.PseudoDone = true;
    r.PseudoSmoothing = Smoothing::Spline;
    r.PseudoDegree = 7;
    const TableStore t = tableOf({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    struct Case {
        int phase, x, y;
        QStringList phaseLines, pseudoLines;
    };
    // With three columns the valid numbers are 0 to 2, so 3 is the first one missing. The
    // portraits are dropped independently, but a pseudo-phase portrait lacking either of its
    // columns loses all four lines.
    const Case cases[] = {
        {2, 0, 2, {"2", "1", "4"}, {"0", "2", "2", "7"}}, // the last column is still there
        {3, 1, 2, minusOnes(3), {"1", "2", "2", "7"}},
        {1, 3, 0, {"1", "1", "4"}, minusOnes(4)}, // the X column is gone
        {1, 0, 5, {"1", "1", "4"}, minusOnes(4)}, // the Y column is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase * 100 + c.x * 10 + c.y);
        r.PhaseColumn = c.phase;
        r.PseudoXColumn = c.x;
        r.PseudoYColumn = c.y;
        const QStringList h = projectHeader(t, r);
        EXPECT_EQ(h.mid(26, 3), c.phaseLines);
        EXPECT_EQ(h.mid(29, 4), c.pseudoLines);
        // Whatever was written, the plan of its rebuild has no damage.
        EXPECT_EQ(planDamage(replayPlan(h, t.columnCount())), QString());
    }
}

// ---- the plan of the rebuild -----------------------------------------------------------------

TEST(ReplayPlan, TwoSchedulesThenNoPortraits) {
    // Four steps for two schedules: the portraits have their steps even when the header holds
    // none, marked by column -1. Code that walks the plan must test for that value before using
    // the column.
    const auto steps = replayPlan(header(twoSchedules), 3);
    ASSERT_EQ(steps.size(), 4u);
    const auto& first = std::get<ScheduleStep>(steps[0]);
    EXPECT_EQ(first.column, 2);
    EXPECT_EQ(first.smoothing, Smoothing::Lsm);
    EXPECT_TRUE(first.derivative);
    EXPECT_EQ(first.degree, 7);
    const auto& second = std::get<ScheduleStep>(steps[1]);
    EXPECT_EQ(second.column, 0);
    EXPECT_EQ(second.smoothing, Smoothing::Spline);
    EXPECT_FALSE(second.derivative);
    EXPECT_EQ(std::get<PhaseStep>(steps[2]).column, -1);
    EXPECT_EQ(std::get<PseudoStep>(steps[3]).xColumn, -1);
}

TEST(ReplayPlan, TheFirstEmptySlotEndsTheSchedules) {
    // "-1" in slot 0 but slot 1 filled: no schedule at all.
    const auto steps = replayPlan(header(QStringList(minusOnes(4)) << "1"
                                                                   << "1"
                                                                   << "0"
                                                                   << "7"),
                                  3);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<PhaseStep>(steps[0]));
}

TEST(ReplayPlan, PortraitsWithTheirSettings) {
    // 400 columns, so that 300 and 301 are valid. The indices below are line numbers less one: 26
    // to 28 are the phase lines, 29 to 32 the pseudo-phase lines.
    QStringList h = header({}, 400);
    h[26] = "1", h[27] = "1", h[28] = "4";                  // phase: column 1, LSM 4
    h[29] = "300", h[30] = "301", h[31] = "2", h[32] = "x"; // pseudo: spline reads no degree
    const auto steps = replayPlan(h, 400);
    ASSERT_EQ(steps.size(), 2u);
    const auto& phase = std::get<PhaseStep>(steps[0]);
    EXPECT_EQ(phase.column, 1);
    EXPECT_EQ(phase.smoothing, Smoothing::Lsm);
    EXPECT_EQ(phase.degree, 4);
    const auto& pseudo = std::get<PseudoStep>(steps[1]);
    EXPECT_EQ(pseudo.xColumn, 300);
    EXPECT_EQ(pseudo.yColumn, 301);
    EXPECT_EQ(pseudo.smoothing, Smoothing::Spline);

    // Only one of the two pseudo-phase columns: none is built.
    h[30] = "-1";
    EXPECT_EQ(std::get<PseudoStep>(replayPlan(h, 400)[1]).xColumn, -1);
}

TEST(ReplayPlan, DamageEndsThePlanNamingTheLineAfterWhatCanBeRebuilt) {
    const QStringList good = header(twoSchedules);
    struct Case {
        const char* what;
        QStringList header;
        std::size_t stepsBefore; // steps kept before the failure
        const char* message;
    };
    const Case cases[] = {
        {"fewer than 33 lines", good.mid(0, 20), 0,
         "Line 21 of the project file: missing, the file is cut short (a project has at least "
         "33 lines)"},
        {"cut short after the counts", good.mid(0, 2), 0,
         "Line 3 of the project file: missing, the file is cut short (a project has at least "
         "33 lines)"},
        {"an empty file",
         {},
         0,
         "Line 1 of the project file: missing, the file is cut short (a project has at least "
         "33 lines)"},
        {"cut short by one line", good.mid(0, 32), 0,
         "Line 33 of the project file: missing, the file is cut short (a project has at least "
         "33 lines)"},
        {"a column line that is no number", with(good, 7, "two"), 1,
         "Line 7 of the project file: 'two' is not a valid integer value"},
        {"a smoothing line that is no number", with(good, 4, ""), 0,
         "Line 4 of the project file: '' is not a valid integer value"},
        {"a column the table does not have", with(good, 7, "3"), 1,
         "Line 7 of the project file: the table has no column 3 (it has 3)"},
        {"a smoothing code the writer never writes", with(good, 4, "40"), 0,
         "Line 4 of the project file: the smoothing code 40 is none of 1 (none), 2 (least "
         "squares), 3 (spline)"},
        {"the second record's smoothing code", with(good, 8, "0"), 1,
         "Line 8 of the project file: the smoothing code 0 is none of 1 (none), 2 (least "
         "squares), 3 (spline)"},
        {"a derivative line that is no number", with(good, 5, "yes"), 0,
         "Line 5 of the project file: 'yes' is not a valid integer value"},
        {"the phase smoothing", with(with(good, 27, "1"), 28, "3"), 2,
         "Line 28 of the project file: the smoothing code 3 is none of 1 (least squares), 2 "
         "(spline)"},
        {"the pseudo-phase smoothing", with(with(with(good, 30, "0"), 31, "1"), 32, "-1"), 3,
         "Line 32 of the project file: the smoothing code -1 is none of 1 (least squares), 2 "
         "(spline)"},
        {"the phase column", with(good, 27, "9"), 2,
         "Line 27 of the project file: the table has no column 9 (it has 3)"},
        {"the pseudo-phase degree",
         with(with(with(with(good, 30, "0"), 31, "1"), 32, "1"), 33, "7.5"), 3,
         "Line 33 of the project file: '7.5' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto steps = replayPlan(c.header, 3);
        // The failure is itself a step and always the last one, hence the one added. planDamage
        // takes its message from there and gives an empty text for a plan without one.
        ASSERT_EQ(steps.size(), c.stepsBefore + 1);
        ASSERT_TRUE(std::holds_alternative<ReplayFailure>(steps.back()));
        EXPECT_EQ(std::get<ReplayFailure>(steps.back()).message, QString::fromUtf8(c.message));
        EXPECT_EQ(planDamage(steps), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(planDamage(replayPlan(good, 3)), QString());
}

TEST(ReplayPlan, ADegreeOutsideOneToTenIsNoDamageAndReachesThePageAsWritten) {
    // The pages' up-downs clamp the degree, as they do a degree set by hand.
    for (const int degree : {0, 11, 99, -4, 1, 10}) {
        SCOPED_TRACE(degree);
        const QString d = QString::number(degree);
        QStringList h = with(header(twoSchedules), 6, d);
        h = with(with(with(h, 27, "1"), 28, "1"), 29, d);
        h = with(with(with(with(h, 30, "0"), 31, "2"), 32, "1"), 33, d);
        const auto steps = replayPlan(h, 3);
        ASSERT_EQ(steps.size(), 4u);
        EXPECT_EQ(std::get<ScheduleStep>(steps[0]).degree, degree);
        EXPECT_EQ(std::get<PhaseStep>(steps[2]).degree, degree);
        EXPECT_EQ(std::get<PseudoStep>(steps[3]).degree, degree);
    }
}

// ---- saves that fail ---------------------------------------------------------------------------

namespace {

const QByteArray earlier = "the earlier project\r\n";

// Large enough for the failures to strike in mid-save: 200,000 values such as "1.25" make about 2
// MB of lines, far beyond the 64 KiB limit set below.
TableStore bigTable() {
    TableStore t;
    t.setCell(0, 0, u"value");
    for (int i = 1; i <= 200'000; ++i)
        t.setCell(0, i, QString::number(i) + QStringLiteral(".25"));
    return t;
}

} // namespace

TEST(ProjectFile, AFullDiskLeavesTheEarlierProjectAsItWas) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("run.vsp"), earlier);
    const TableStore t = bigTable();

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error the writer can report, so this must come before the
    // limit is lowered.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = rlim_t{64} * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        writeProject(path, t, ProjectRecords());
    } catch (const Error&) {
        threw = true;
    }
    // The limit holds for every file the process writes, so it is lifted before the checks and not
    // left to hamper the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(threw);
    EXPECT_EQ(bytesOf(path), earlier);
    // Hidden files are listed as well, so a half-written temporary file left beside the project
    // would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"run.vsp"}));
}

TEST(ProjectFile, AReadOnlyFolderLeavesTheEarlierProjectAsItWas) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("locked");
    const QString folder = dir.filePath("locked");
    const QString path = folder + "/run.vsp";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    // Without write permission no file can be created in the folder or renamed into it. The
    // project file keeps its own permissions, so a writer that fell back to overwriting it in
    // place could still damage it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
    // The administrator writes anywhere: the save then runs as an ordinary user in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since a process that has given up the administrator's user id may
        // no longer change its group. It happens in the child because the change cannot be undone
        // and the parent still has to restore the folder.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        try {
            writeProject(path, bigTable(), ProjectRecords());
        } catch (const Error&) {
            // _exit skips destructors and exit handlers, so the child's copy of the temporary
            // folder object does not delete the folder the parent is about to check. Here 0 means
            // the save failed with Error, as wanted.
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal, for instance after an exception of another type, has no exit code
    // to read, so this is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save claimed success; 3: no ordinary user";
    EXPECT_EQ(bytesOf(path), earlier);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"run.vsp"}));
    // Write permission is given back so that the temporary folder can remove the file inside when
    // it goes out of scope.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ProjectFile, ACancelledSaveOrOpenStopsAndKeepsTheEarlierProject) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("run.vsp"), earlier);
    // Set before the save begins, so the result does not depend on timing: whichever check comes
    // first finds the request.
    const std::atomic<bool> stop{true};
    {
        // The inner block ends this scope before the second save, which has to complete to give
        // the read below a whole project to be stopped in.
        CancelScope scope(&stop);
        EXPECT_THROW(writeProject(path, bigTable(), ProjectRecords()), Cancelled);
    }
    EXPECT_EQ(bytesOf(path), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"run.vsp"}));

    const QString whole = dir.filePath("whole.vsp");
    writeProject(whole, bigTable(), ProjectRecords());
    CancelScope scope(&stop);
    ProjectFile read;
    EXPECT_THROW(readProject(whole, read), Cancelled);
}
