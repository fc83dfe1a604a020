// One sheet saved by gnumeric and by LibreOffice as .xls and as .xlsx must read as the same
// table through either reader: formulas by their results, dates in the user's date format,
// booleans and errors by their names, texts long and short.
#include "tests/common/workbook/workbook_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vortane::TableStore;
using vortane::test::loadWorkbook;
using vortane::test::RussianUser;
using vortane::test::workbookFixture;

// The sheet's file as each program saved it.
const char* const kCaseFiles[] = {"cases_gnumeric.xls", "cases_gnumeric.xlsx",
                                  "cases_libreoffice.xls", "cases_libreoffice.xlsx",
                                  "cases_gnumeric_biff5.xls"};
constexpr const char* kExcel5 = "cases_gnumeric_biff5.xls";

std::string longLatin() {
    std::string s;
    for (int i = 0; i < 9000; ++i)
        s += static_cast<char>('A' + i % 26);
    return s;
}

std::string longCyrillic() {
    QString s;
    for (int i = 0; i < 5000; ++i)
        s += QChar(0x410 + i % 32);
    return s.toStdString();
}

std::string longMixed() {
    std::string s;
    for (int i = 0; i < 700; ++i)
        s += "abcгде";
    return s;
}

struct Case {
    int column, row;
    std::string text;
    const char* what;
    const char* inExcel5 = nullptr; // where Excel 5's code page cannot hold the text
};

std::vector<Case> cases() {
    return {
        {0, 0, "x", "header"},
        {12, 0, "many", "header"},
        {0, 1, "1,5", "number"},
        {0, 3, "4", "number"},
        {1, 1, "3", "formula =A2*2"},
        {1, 2, "5", "formula =A3*2"},
        {1, 3, "8", "formula =SUM(A2:A4)"},
        {2, 1, "ab", "formula text"},
        {2, 2, "КОТ", "formula text in Cyrillic"},
        {2, 3, "xxx", "formula text"},
        {2, 4, "", "formula giving an empty text"},
        {3, 1, "TRUE", "formula boolean"},
        {3, 2, "FALSE", "formula boolean"},
        {3, 3, "TRUE", "boolean value"},
        {3, 4, "FALSE", "boolean value"},
        {4, 1, "#DIV/0!", "formula error =1/0"},
        {4, 2, "#N/A", "formula error =NA()"},
        {4, 3, "#NUM!", "formula error =ACOS(2)"},
        {4, 4, "#VALUE!", "formula error =\"a\"+1"},
        {5, 1, "05.01.2020", "date, built-in format 14"},
        {5, 2, "06.01.2020", "date, format dd.mm.yyyy"},
        {5, 3, "01.03.1900", "day 61 of the 1900 system"},
        {5, 4, "28.02.1900", "day 59 of the 1900 system"},
        {5, 5, "05.01.2020", "date, format [$-409]d-mmm-yy;@"},
        {5, 6, "05.01.2020", "date, format [Red]dd/mm/yyyy"},
        {6, 1, "12:00", "time, built-in format 20"},
        {6, 2, "12:30:15", "time with seconds, formula =TIME(12,30,15)"},
        {6, 3, "18:00", "elapsed time [h]:mm"},
        {7, 1, "05.01.2020 12:00", "date and time, built-in format 22"},
        {7, 2, "05.01.2020 18:00", "date and time, format yyyy-mm-dd hh:mm:ss"},
        {7, 3, "05.01.2020 06:07:08", "date and time, formula"},
        {8, 1, "1234,5", "number, format 0.00"},
        {8, 2, "7", "number, format [Red]0"},
        {8, 3, "3", "number, format 0\" days\""},
        {8, 4, "0,25", "number, format 0%"},
        {9, 1, "Привет, мир", "Cyrillic text"},
        {9, 2, "Ёжик и ёлка", "Cyrillic text"},
        {9, 3, "ΑΒΓ and Кир", "Greek and Cyrillic text", "??? and Кир"},
        {10, 1, "", "formatted cell without a value"},
        {11, 1, longLatin(), "9000 characters, over several records"},
        {11, 2, longCyrillic(), "5000 Cyrillic characters, over several records"},
        {11, 3, longMixed(), "Latin and Cyrillic, over several records"},
        {13, 1, "#NULL!", "error value"},
        {13, 2, "#DIV/0!", "error value"},
        {13, 3, "#VALUE!", "error value"},
        {13, 4, "#REF!", "error value"},
        {13, 5, "#NAME?", "error value"},
        {13, 6, "#NUM!", "error value"},
        {13, 7, "#N/A", "error value"},
        {0, 7, "1", "row of numbers"},
        {5, 7, "6", "row of numbers"},
        {6, 7, "-7", "row of numbers"},
        {7, 7, "0,01", "row of numbers"},
        {0, 8, "blanks right", "text before formatted blanks"},
        {2, 8, "", "formatted blank"},
        {0, 9, "", "empty cell"},
    };
}

TEST(SameTexts, EveryCaseReadsAlikeFromEachProgramsXlsAndXlsx) {
    RussianUser user;
    const std::vector<Case> table = cases();
    for (const char* name : kCaseFiles) {
        SCOPED_TRACE(name);
        const TableStore t = loadWorkbook(workbookFixture(name));
        // A1 to M301, the last used cell, and the two empty rows.
        EXPECT_EQ(t.columnCount(), 14);
        EXPECT_EQ(t.rowCount(), 303);
        for (const Case& c : table) {
            const bool excel5 = std::string(name) == kExcel5;
            const std::string expected = excel5 && c.inExcel5 ? c.inExcel5 : c.text;
            EXPECT_EQ(std::string(t.cellUtf8(c.column, c.row)), expected)
                << c.what << " at column " << c.column << ", row " << c.row;
        }
        for (int r = 1; r <= 300; ++r) {
            const int sheetRow = r + 1;
            const std::string expected =
                (sheetRow % 2 ? "row " : "строка ") + std::to_string(sheetRow);
            EXPECT_EQ(std::string(t.cellUtf8(12, r)), expected) << "shared text of row " << r;
        }
    }
}

TEST(SameTexts, WholeTablesAreEqualCellByCell) {
    RussianUser user;
    const TableStore reference = loadWorkbook(workbookFixture(kCaseFiles[0]));
    for (const char* name :
         {"cases_gnumeric.xlsx", "cases_libreoffice.xls", "cases_libreoffice.xlsx"}) {
        const TableStore t = loadWorkbook(workbookFixture(name));
        ASSERT_EQ(t.columnCount(), reference.columnCount()) << name;
        ASSERT_EQ(t.rowCount(), reference.rowCount()) << name;
        for (int c = 0; c < t.columnCount(); ++c)
            for (qsizetype r = 0; r < t.rowCount(); ++r)
                ASSERT_EQ(t.cellUtf8(c, r), reference.cellUtf8(c, r))
                    << name << " column " << c << ", row " << r;
    }
}

TEST(SameTexts, DatesOfThe1904SystemFromEachProgram) {
    RussianUser user;
    for (const char* name : {"dates1904_gnumeric.xls", "dates1904_gnumeric.xlsx",
                             "dates1904_libreoffice.xls", "dates1904_libreoffice.xlsx"}) {
        const TableStore t = loadWorkbook(workbookFixture(name));
        EXPECT_EQ(t.Cells(0, 1), "05.01.2020") << name; // day 42373 counted from 1904
        EXPECT_EQ(t.Cells(0, 2), "05.01.2020 12:00") << name;
    }
}

TEST(SameTexts, XlsxDatesByTheCellsFormat) {
    RussianUser user;
    const TableStore t = loadWorkbook(workbookFixture("date_cells.xlsx"));
    struct Expect {
        int column, row;
        const char* text;
    };
    const Expect cells[] = {
        {0, 0, "05.01.2020"},       // built-in 14, in a styles part of another name
        {1, 0, "05.01.2020 12:00"}, // built-in 22
        {2, 0, "43835"},            // a custom format whose d is quoted
        {3, 0, "06.01.2020"},       // a custom format with escaped dashes
        {0, 1, "05.01.2020 12:30"}, // an ISO date and time
        {1, 1, "05.01.2020"},       // an ISO date
        {2, 1, "not a date"},       // a date cell that holds none
        {0, 2, "43835"},            // a format index the styles do not have
        {1, 2, "43835"},            // a text in a date format stays the text
        {2, 2, "-1"},               // no day before the first
        {3, 2, "60"},               // the 29 February 1900 that never was
    };
    for (const Expect& e : cells)
        EXPECT_EQ(t.Cells(e.column, e.row), QString::fromUtf8(e.text)) << e.column << "," << e.row;
}

} // namespace
