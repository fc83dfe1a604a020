/*
 * Checks how CM reads one table column into an AnalysisState. It starts below the header, converts
 * cells until the first empty or blank one or the table's end, and sets the values, their count,
 * the largest absolute value and PointIndex together. A column without numbers returns false and
 * raises a flag, while a cell that does not convert throws. Tables are built in memory by tableOf,
 * and SeparatorScope pins the decimal separator where the text depends on it. The count that CM
 * leaves in the state is then what columnStopNote needs to tell where a column was cut short.
 */
#include "common/number_text.h"
#include "common/vortane_error.h"
#include "analysis/column_values.h"
#include "tests/support/separator_scope.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QString>
#include <QStringList>
#include <vector>

using namespace vortane;
using namespace vortane::analysis;
using vortane::testing::SeparatorScope;

namespace {

// Builds a table whose column c holds the given cells from row 0 (the header) down.
TableStore tableOf(const std::vector<QStringList>& columns) {
    TableStore t;
    // Starting at 1 keeps a header row even when no columns are given. The table gets the length
    // of its longest column, and the cells a shorter column does not fill count as empty when
    // read.
    qsizetype rows = 1;
    for (const QStringList& col : columns)
        rows = std::max(rows, col.size());
    t.setColumnCount(static_cast<int>(columns.size()));
    t.setRowCount(rows);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        for (qsizetype r = 0; r < columns[c].size(); ++r)
            t.setCell(c, r, columns[c][r]);
    return t;
}

struct ColumnCase {
    const char* what;
    char separator;
    QStringList cells; // header first
    std::vector<double> expected;
};

// Test names show the case.
void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.what;
}

class ColumnValuesCase : public ::testing::TestWithParam<ColumnCase> {};

} // namespace

TEST_P(ColumnValuesCase, ReadsTheNumbersDownToTheFirstEmptyCell) {
    const ColumnCase& c = GetParam();
    SeparatorScope pin(QChar::fromLatin1(c.separator));
    // A second column with more rows, so the table does not end where the column does.
    QStringList other{"other"};
    // Twelve numbers and a header make 13 rows. The shorter cases therefore stop at a gap, while
    // the case with 12 values fills the table to its last row and has to stop there without any
    // empty cell.
    for (int i = 0; i < 12; ++i)
        other << QString::number(i);
    const TableStore table = tableOf({c.cells, other});

    AnalysisState s;
    ASSERT_TRUE(CM(s, table, 0));
    EXPECT_EQ(s.ColumnValues, c.expected);
    EXPECT_EQ(s.ValueCount, c.expected.size());
    // PointIndex is one more than the number of values: three values give 4.
    EXPECT_EQ(s.PointIndex, c.expected.size() + 1);
    // The scale is an absolute value, so the column holding only -4 must give 4.
    EXPECT_EQ(s.ValueMaxAbs, Maxa(s.ColumnValues, s.ValueCount));
    EXPECT_FALSE(s.NoNumberFlag);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ColumnValuesCase,
    ::testing::Values(
        ColumnCase{"blanks around, point on a comma system",
                   ',',
                   {"h", "1", "  2 ", "3.5", "", "7"},
                   {1, 2, 3.5}},
        ColumnCase{"blanks around, comma on a point system",
                   '.',
                   {"h", "1", " 2", "3,5", ""},
                   {1, 2, 3.5}},
        ColumnCase{"a cell of blanks ends the column", ',', {"h", "-4", "   ", "5"}, {-4}},
        ColumnCase{"values below a gap are never read",
                   '.',
                   {"h", "1", "2", "3", "", "4", "5"},
                   {1, 2, 3}},
        ColumnCase{
            "blanks inside a number are removed", '.', {"h", "1 000", "- 2.5e 1"}, {1000, -25}},
        ColumnCase{"the end of the table ends the column",
                   '.',
                   {"h", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "-12"},
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -12}}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) {
        // The index is used because test names may hold only letters, digits and underscores,
        // while the case descriptions contain spaces and commas.
        return "case" + std::to_string(info.index);
    });

TEST(ColumnValues, NoNumberUnderTheHeaderSetsTheFlagAndEmptiesTheColumn) {
    const TableStore table = tableOf({{"a", "1", "2"}, {"empty"}, {"blank", " "}});
    AnalysisState s;
    // A good read first fills the state, so that the emptying checked below is a visible change.
    ASSERT_TRUE(CM(s, table, 0));
    // Column 1 has only its header and column 2 a blank cell under it. Column 3 is just past the
    // last one, and -1 and 99 are also outside the table: a bad column number is reported like an
    // empty column, not thrown.
    for (int column : {1, 2, 3, -1, 99}) {
        // The flag is lowered before each call, otherwise the first failure would satisfy the
        // check for the later columns.
        s.NoNumberFlag = false;
        EXPECT_FALSE(CM(s, table, column)) << "column " << column;
        EXPECT_TRUE(s.NoNumberFlag) << "column " << column;
        EXPECT_TRUE(s.ColumnValues.empty());
        EXPECT_EQ(s.ValueCount, 0u);
        EXPECT_EQ(s.PointIndex, 1u);
    }
    EXPECT_EQ(noNumberMessage(), "There is no number in column!");
}

// The flag is sticky: a caller that relies on it must clear it before reading, or use the returned
// value instead.
TEST(ColumnValues, ASuccessfulReadNeverClearsTheFlag) {
    const TableStore table = tableOf({{"a", "1"}});
    AnalysisState s;
    s.NoNumberFlag = true;
    EXPECT_TRUE(CM(s, table, 0));
    EXPECT_TRUE(s.NoNumberFlag);
}

// The second column is shorter and smaller, so anything left over would show: the count must drop
// from 4 to 2 and the scale from 9 to 0.5.
TEST(ColumnValues, ASecondColumnReplacesTheFirstEntirely) {
    SeparatorScope pin('.');
    const TableStore table = tableOf({{"long", "9", "-8", "7", "6"}, {"short", "0.5", "0.25"}});
    AnalysisState s;
    ASSERT_TRUE(CM(s, table, 0));
    EXPECT_EQ(s.ValueMaxAbs, 9.0);
    ASSERT_TRUE(CM(s, table, 1));
    EXPECT_EQ(s.ColumnValues, (TArray{0.5, 0.25}));
    EXPECT_EQ(s.ValueCount, 2u);
    EXPECT_EQ(s.ValueMaxAbs, 0.5);
    EXPECT_EQ(s.PointIndex, 3u);
}

// In the bad column 4 and 5 convert before x1 fails, so the state may be changed only once the
// whole column has converted. 1e400 is well formed but beyond the largest double, about 1.8e308,
// and gets the same message as text that is no number.
TEST(ColumnValues, ACellThatIsNoNumberFailsAndLeavesTheStateAsItWas) {
    SeparatorScope pin(',');
    const TableStore table =
        tableOf({{"good", "1", "2", "3"}, {"bad", "4", "5", "x1"}, {"huge", "1", "1e400"}});
    AnalysisState s;
    ASSERT_TRUE(CM(s, table, 0));
    for (auto [column, message] : {std::pair{1, "'x1' is not a valid floating point value"},
                                   std::pair{2, "'1e400' is not a valid floating point value"}}) {
        try {
            CM(s, table, column);
            // Reached only when CM returns without throwing; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "column " << column << " converted";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(message));
        }
        EXPECT_EQ(s.ColumnValues, (TArray{1, 2, 3}));
        EXPECT_EQ(s.ValueCount, 3u);
        EXPECT_EQ(s.ValueMaxAbs, 3.0);
        EXPECT_EQ(s.PointIndex, 4u);
    }
}

TEST(ColumnValues, ColumnsLongerThanSixteenBitCountsAreReadWhole) {
    SeparatorScope pin('.');
    // A 16-bit count would wrap at 65536 and leave 70000 - 65536 = 4464 values.
    const qsizetype n = 70000;
    TableStore table;
    table.setRowCount(n + 1);
    table.setCell(0, 0, u"long");
    for (qsizetype r = 1; r <= n; ++r)
        table.setCell(0, r, QString::number(r));
    AnalysisState s;
    ASSERT_TRUE(CM(s, table, 0));
    ASSERT_EQ(s.ValueCount, static_cast<std::size_t>(n));
    EXPECT_EQ(s.ColumnValues.back(), 70000.0);
    EXPECT_EQ(s.PointIndex, static_cast<std::size_t>(n + 1));
    EXPECT_EQ(s.ValueMaxAbs, 70000.0);
}

TEST(ColumnValues, AColumnCutShortByAnEmptyCellSaysWhereItStops) {
    // Rows are counted from 1 with the header row as row 1, as a workbook numbers them.
    struct Case {
        QStringList cells; // header first
        QString note;
    };
    // The stopping row is the count plus 2, one for the header and one for the step to the next
    // row: six numbers fill rows 2 to 7, so the column stops at row 8. Text that is no number,
    // such as x, also counts as content below the gap.
    const Case cases[] = {
        {{"A", "1", "2", "3", "4", "5", "6", "", "5"}, "6 numbers (column stops at row 8)"},
        {{"A", "1", "   ", "7"}, "1 number (column stops at row 3)"},
        {{"A", "1", "2", "", "", "", "", " x "}, "2 numbers (column stops at row 4)"},
        // Only empty or blank cells below: the column runs to the table's end.
        {{"A", "1", "2", "3"}, ""},
        {{"A", "1", "2", "", ""}, ""},
        {{"A", "1", "", "  ", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.join('|').toStdString());
        // A longer neighbour makes the table run on below the column.
        const TableStore t = tableOf({c.cells, QStringList(12, QStringLiteral("9"))});
        AnalysisState state;
        ASSERT_TRUE(CM(state, t, 0));
        EXPECT_EQ(columnStopNote(t, 0, state.ValueCount), c.note);
    }
    // This column does have a value below a gap, but columns 5 and -1 are outside the table, and
    // for them the note is empty rather than an error.
    const TableStore t = tableOf({{"A", "1", "", "2"}});
    EXPECT_TRUE(columnStopNote(t, 5, 1).isEmpty());
    EXPECT_TRUE(columnStopNote(t, -1, 1).isEmpty());
}
