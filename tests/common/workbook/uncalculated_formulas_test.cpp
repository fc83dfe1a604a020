// Formula cells for which the file holds no result (left to the spreadsheet program by whoever
// wrote the file) read as empty, and the read says how many there are and which comes first.
#include "common/read_notes.h"
#include "common/table_kind.h"
#include "common/table_store.h"
#include "common/workbook/ods_reader.h"
#include "common/workbook/workbook_readers.h"
#include "tests/common/workbook/workbook_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using vortane::ReadNotes;
using vortane::readNotesWarning;
using vortane::readTable;
using vortane::TableKind;
using vortane::TableStore;
using vortane::test::workbookFixture;

/// The table as rows of cells split by '|', the rows by '/'.
std::string cellsOf(const TableStore& t) {
    std::string out;
    for (qsizetype r = 0; r < t.rowCount(); ++r) {
        for (int c = 0; c < t.columnCount(); ++c)
            out += std::string(t.cellUtf8(c, r)) + (c + 1 < t.columnCount() ? "|" : "");
        out += '/';
    }
    return out;
}

struct Fixture {
    const char* file;
    TableKind kind;
};

// The same table written five ways: four formulas without a result, the first B3; the kept
// results (11, an empty text) are no such cells.
const Fixture uncalculated[] = {
    {"formulas_uncalculated.xlsx", TableKind::Workbook},
    {"formulas_uncalculated.ods", TableKind::Ods},
    {"formulas_uncalculated.xls", TableKind::Workbook},
    {"formulas_uncalculated_biff2.xls", TableKind::Workbook},
    {"formulas_uncalculated_biff4.xls", TableKind::Workbook},
};

const char* const expectedCells = "x|y|sum|note/1|10|11|/2|||/3|||/|||/|||/";
const char* const expectedWarning =
    "4 formula cells have no stored result and read as empty (the first: B3); open and save the "
    "file in a spreadsheet program to calculate them";

TEST(UncalculatedFormulas, ReadAsEmptyAndAreCounted) {
    const vortane::testing::SeparatorScope point(u'.');
    for (const Fixture& f : uncalculated) {
        TableStore t;
        const ReadNotes notes = readTable(f.kind, workbookFixture(f.file), t);
        EXPECT_EQ(cellsOf(t), expectedCells) << f.file;
        EXPECT_EQ(notes.uncalculatedFormulas, 4) << f.file;
        EXPECT_EQ(notes.firstUncalculatedRow, 2) << f.file;
        EXPECT_EQ(notes.firstUncalculatedColumn, 1) << f.file;
        EXPECT_EQ(readNotesWarning(notes), QString::fromUtf8(expectedWarning)) << f.file;
    }
}

TEST(UncalculatedFormulas, AnOdsNamedAsAnotherKindStillCounts) {
    // The .ods reader hands an .xlsx under its name to the workbook reader: the notes come along.
    TableStore t;
    EXPECT_EQ(vortane::readOdsSheet(workbookFixture("formulas_uncalculated.xlsx"), t)
                  .uncalculatedFormulas,
              4);
}

TEST(UncalculatedFormulas, CellsCutForSeveralParsersCountAlike) {
    // Segments of a row or two, read at once and handed over in order, give the notes of the
    // one-parser read.
    auto& xlsx = vortane::workbook::parallelSettings();
    auto& ods = vortane::workbook::odsParallelSettings();
    const auto savedXlsx = xlsx;
    const auto savedOds = ods;
    xlsx.minimumBytes = 0;
    xlsx.segmentBytes = 1;
    xlsx.workers = 3;
    ods.minimumBytes = 0;
    ods.segmentBytes = 1;
    ods.workers = 3;
    const std::size_t xlsxBefore = vortane::workbook::sheetsReadInParallel();
    const std::size_t odsBefore = vortane::workbook::odsSheetsReadInParallel();
    for (const Fixture& f : {uncalculated[0], uncalculated[1]}) {
        TableStore t;
        const ReadNotes notes = readTable(f.kind, workbookFixture(f.file), t);
        EXPECT_EQ(readNotesWarning(notes), QString::fromUtf8(expectedWarning)) << f.file;
    }
    EXPECT_EQ(vortane::workbook::sheetsReadInParallel() - xlsxBefore, 1u);
    EXPECT_EQ(vortane::workbook::odsSheetsReadInParallel() - odsBefore, 1u);
    xlsx = savedXlsx;
    ods = savedOds;
}

TEST(UncalculatedFormulas, FormulasWithTheirResultsGiveNoNotes) {
    // Workbooks saved by spreadsheet programs keep every result, texts, errors and empty texts
    // included (the crafted .xls has a text result after a shared formula record).
    const Fixture saved[] = {
        {"cases_libreoffice.xlsx", TableKind::Workbook},
        {"cases_gnumeric.xlsx", TableKind::Workbook},
        {"cases_libreoffice.xls", TableKind::Workbook},
        {"cases_gnumeric.xls", TableKind::Workbook},
        {"crafted.xls", TableKind::Workbook},
        {"../ods/kinds.ods", TableKind::Ods},
    };
    for (const Fixture& f : saved) {
        TableStore t;
        const ReadNotes notes = readTable(f.kind, workbookFixture(f.file), t);
        EXPECT_TRUE(notes.empty()) << f.file << ": " << readNotesWarning(notes).toStdString();
        EXPECT_TRUE(readNotesWarning(notes).isEmpty()) << f.file;
    }
}

TEST(UncalculatedFormulas, TheFirstIsTheFirstInTheSheetHoweverNoted) {
    struct Case {
        std::vector<std::tuple<qsizetype, int, qsizetype>> noted; // row, column, count
        const char* warning;
    };
    const Case cases[] = {
        {{{0, 27, 1}},
         "1 formula cell has no stored result and reads as empty (AB1); open and save the file "
         "in a spreadsheet program to calculate it"},
        {{{9, 0, 2}, {4, 3, 1}, {4, 5, 3}},
         "6 formula cells have no stored result and read as empty (the first: D5); open and save "
         "the file in a spreadsheet program to calculate them"},
        {{{3, 1, 0}}, ""},
    };
    for (const Case& c : cases) {
        ReadNotes notes;
        ReadNotes later;
        for (const auto& [row, column, count] : c.noted)
            later.noteUncalculatedFormulas(row, column, count);
        notes.add(later);
        EXPECT_EQ(readNotesWarning(notes), QString::fromUtf8(c.warning));
        EXPECT_EQ(vortane::readNotesMessage(QStringLiteral("/data/run 5.xlsx"), notes).isEmpty(),
                  notes.empty());
    }
}

} // namespace
