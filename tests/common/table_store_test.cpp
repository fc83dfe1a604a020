/*
 * Pins down how TableStore sizes itself and keeps cells: the counts never fall below one, writing
 * a cell beyond them raises them, and reading outside the stored cells gives an empty string.
 * Declared counts and stored cells are separate, which the tests for shrinking and for huge counts
 * rely on.
 */
#include "common/table_store.h"

#include <gtest/gtest.h>

using vortane::TableStore;

TEST(TableStore, StartsAndClearsToOneByOne) {
    TableStore t;
    EXPECT_EQ(t.columnCount(), 1);
    EXPECT_EQ(t.rowCount(), 1);
    t.setColumnCount(0);
    t.setRowCount(-5);
    EXPECT_EQ(t.columnCount(), 1);
    EXPECT_EQ(t.rowCount(), 1);
    // Indexes start at 0, so column 4 and row 9 make 5 columns and 10 rows.
    t.setCell(4, 9, u"x");
    EXPECT_EQ(t.columnCount(), 5);
    EXPECT_EQ(t.rowCount(), 10);
    t.clear();
    EXPECT_EQ(t.columnCount(), 1);
    EXPECT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.Cells(4, 9), QString());
}

TEST(TableStore, CellsInAnyOrder) {
    TableStore t;
    t.setColumnCount(2);
    t.setRowCount(5);
    t.setCell(0, 0, u"h");
    t.setCell(0, 3, QString::fromUtf8("Ж3"));
    t.setCell(0, 1, u"one");   // before the stored end
    t.setCell(0, 3, u"three"); // the last stored cell again
    t.setCell(1, 2, u"b");
    EXPECT_EQ(t.Cells(0, 0), "h");
    EXPECT_EQ(t.Cells(0, 1), "one");
    EXPECT_EQ(t.Cells(0, 2), "");
    EXPECT_EQ(t.Cells(0, 3), "three");
    EXPECT_EQ(t.Cells(1, 2), "b");
    EXPECT_EQ(t.Cells(1, 0), "");
    EXPECT_EQ(t.Cells(-1, 0), "");
    EXPECT_EQ(t.Cells(0, 99), "");
    t.setCell(0, 1, u"");
    EXPECT_EQ(t.Cells(0, 1), "");
}

TEST(TableStore, ShrinkingDropsCellsForGood) {
    TableStore t;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 4; ++r)
            t.setCell(c, r, QString::number(c * 10 + r));
    t.setCell(1, 0, u"edited");
    // Shrinking and growing again must not bring old cells back: (1, 2) and (4, 0) were filled
    // above and read as empty below.
    t.setColumnCount(2);
    t.setRowCount(2);
    t.setColumnCount(5);
    t.setRowCount(4);
    EXPECT_EQ(t.Cells(1, 0), "edited");
    EXPECT_EQ(t.Cells(1, 1), "11");
    EXPECT_EQ(t.Cells(1, 2), "");
    EXPECT_EQ(t.Cells(4, 0), "");
    t.clearCells();
    EXPECT_EQ(t.columnCount(), 5);
    EXPECT_EQ(t.Cells(1, 0), "");
}

TEST(TableStore, DeclaredCountsCostNothing) {
    TableStore t;
    t.setColumnCount(2000000000);
    t.setRowCount(2000000000);
    EXPECT_EQ(t.Cells(1999999999, 1999999999), "");
    t.setCell(3, 1000000, u"far");
    EXPECT_EQ(t.Cells(3, 1000000), "far");
    EXPECT_EQ(t.Cells(3, 999999), "");
    // Used rows run up to the last stored cell, so a lone cell in row 1,000,000 counts as
    // 1,000,001; an untouched column has 0.
    EXPECT_EQ(t.usedRowCount(3), 1000001);
    EXPECT_EQ(t.usedRowCount(4), 0);
}
