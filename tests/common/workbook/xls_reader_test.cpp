// The .xls reader on hand-made files: every kind of cell record, texts continued across records,
// sheets that are no worksheets, the containers' variants, and damage of each kind.
#include "tests/common/workbook/workbook_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vortane::TableStore;
using vortane::test::errorOf;
using vortane::test::loadWorkbook;
using vortane::test::RussianUser;
using vortane::test::workbookFixture;

// One expected cell: its zero-based position, its text in UTF-8, and the kind of record it stands
// for, printed when the check fails.
struct Expect {
    int column, row;
    const char* text;
    const char* what;
};

// Decimal commas and day-first dates hold only under RussianUser. A value in hundredths is divided
// by 100 when read, so "1,23" is stored as the integer 123. Whether a number shows as a date
// depends on its cell format: in the format with a quoted h, the letter is plain text and no hour,
// so 0,25 stays a number.
const Expect kCrafted[] = {
    {0, 0, "plain", "shared text"},
    {0, 1, "abcЖЖЖ", "shared text going on two bytes wide in the next record"},
    {0, 2, "ЖЖxyz", "shared text going on one byte wide in the next record"},
    {0, 3, "head", "shared text whose characters start the next record"},
    {0, 4, "rich", "formatting runs cut across records"},
    {0, 5, "ext", "extended data cut across records"},
    {0, 6, "ЯЯ", "rich and extended text"},
    {0, 7, "", "empty shared text"},
    {0, 8, "end", "shared text after all those"},
    {1, 0, "7", "RK integer"},
    {1, 1, "1,23", "RK integer in hundredths"},
    {1, 2, "0,5", "RK double"},
    {1, 3, "-0,025", "RK double in hundredths"},
    {1, 4, "3,14159", "NUMBER"},
    {2, 0, "TRUE", "BOOLERR boolean"},
    {2, 1, "#DIV/0!", "BOOLERR error"},
    {2, 2, "FALSE", "BOOLERR boolean"},
    {2, 3, "42", "formula number"},
    {2, 4, "formula text", "formula text in the STRING record after a shared formula"},
    {2, 5, "FALSE", "formula boolean"},
    {2, 6, "#N/A", "formula error"},
    {2, 7, "", "formula giving an empty text"},
    {3, 0, "label Ω", "LABEL two bytes wide"},
    {3, 1, "label é", "LABEL one byte wide"},
    {3, 2, "ЖЖlong", "formula text continued in a CONTINUE record"},
    {3, 3, "", "BLANK"},
    {4, 0, "05.01.2020", "NUMBER in a built-in date format"},
    {4, 1, "05.01.2020", "RK in a custom date format"},
    {4, 2, "05.01.2020 12:00", "date and time"},
    {4, 3, "0,25", "a custom format with a quoted h"},
    {0, 9, "1", "MULRK"},
    {1, 9, "2,5", "MULRK"},
    {2, 9, "-3", "MULRK"},
    {3, 9, "0,07", "MULRK"},
    {0, 10, "", "MULBLANK"},
    {4, 10, "after blanks", "a cell after MULBLANK"},
};

TEST(XlsReader, EveryCellRecordOfTheFirstWorksheet) {
    // Pins the decimal separator and the date locale for the whole test; both are given back when
    // it goes out of scope, after the last file.
    RussianUser user;
    // The same workbook stream in regular sectors of 512 and of 4096 bytes and in the small
    // streams' sectors; with an absurd count of shared texts declared; behind a directory whose
    // links go round in a circle.
    for (const char* name : {"crafted.xls", "crafted_4096.xls", "crafted_mini.xls",
                             "crafted_sst_count.xls", "crafted_directory_loop.xls"}) {
        SCOPED_TRACE(name);
        // All these variants must load and give the same cells. The wrong count of shared texts
        // and the circular directory are flaws the reader has to get past, unlike the damage in
        // the next test.
        const TableStore t = loadWorkbook(workbookFixture(name));
        // A chart sheet and a dialog sheet come first: the third sheet is the first worksheet.
        // The embedded chart's number at A1 is not a cell of the sheet.
        EXPECT_EQ(t.columnCount(), 5);
        // The last used row has index 10 ("after blanks"), so 11 rows and the two empty ones below
        // them.
        EXPECT_EQ(t.rowCount(), 13);
        for (const Expect& e : kCrafted)
            EXPECT_EQ(t.Cells(e.column, e.row), QString::fromUtf8(e.text))
                << e.what << " at column " << e.column << ", row " << e.row;
    }
}

// Unlike the variants above, these files must be refused, each with a message that names its own
// cause, and the table passed in must keep its content.
TEST(XlsReader, DamagedFilesAreClearErrorsAndLeaveTheTableAsItWas) {
    struct Case {
        const char* name;
        const char* says;
    };
    // The parts are longer than "is damaged" so that a file refused for the wrong reason fails
    // too. For the shared text index, 9 texts have the indexes 0 to 8, so index 9 is the first one
    // out of range. Two entries also check that the message quotes the file's name.
    const Case cases[] = {
        {"damaged_fat_loop.xls", "is damaged: a chain of sectors runs in a circle"},
        {"damaged_mini_loop.xls", "is damaged: a chain of small sectors runs in a circle"},
        {"damaged_sector_beyond.xls", "is damaged: a stream refers to a sector beyond the end"},
        {"damaged_fat_count.xls", "is damaged: its allocation table is larger than the file"},
        {"damaged_sst_index.xls",
         "is damaged: cell A1 refers to shared text 9, but the workbook holds 9"},
        {"damaged_record_past_end.xls", "is damaged: a record runs past the end"},
        {"damaged_text_past_end.xls", "is damaged: a text runs past the end of its record"},
        {"damaged_sheet_offset.xls", "is damaged: a sheet begins beyond the end"},
        {"damaged_sheet_without_end.xls", "is damaged: a sheet ends before its end record"},
        {"no_workbook_stream.xls", "\"no_workbook_stream.xls\" is a Word document, not a workbook"},
        {"password.xls", "\"password.xls\" is protected by a password: remove the password in "
                         "the spreadsheet program and save it again"},
        {"encrypted_package.xls", "is protected by a password: remove the password"},
        {"only_chart.xls", "holds no worksheet"},
    };
    for (const Case& c : cases) {
        // A new table per case, with one cell to look for after the failed load.
        TableStore t;
        t.setCell(1, 1, u"kept");
        // Gives "no error" if the load succeeds, which matches none of the parts above.
        const QString message =
            errorOf([&] { vortane::LoadWorkbookToGrid(t, workbookFixture(c.name)); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << message.toStdString();
        EXPECT_EQ(t.Cells(1, 1), "kept") << c.name;
    }
}

TEST(XlsReader, ProgressReachesTheEnd) {
    std::vector<int> seen;
    TableStore t;
    // Returning true lets the load go on; the callback just records the percentages.
    vortane::LoadWorkbookToGrid(t, workbookFixture("cases_libreoffice.xls"), [&](int percent) {
        seen.push_back(percent);
        return true;
    });
    // Must stop the test when nothing was reported, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    // Compares each value with the one before it, hence the start at 1. The rise must be strict:
    // 40, 41 passes, while 40, 40 fails, so the same percentage may not be reported twice.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(seen[i - 1], seen[i]);
}

} // namespace
