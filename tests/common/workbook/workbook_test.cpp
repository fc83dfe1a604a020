/*
 * Checks reading .xls and .xlsx workbooks into a TableStore and saving a TableStore as a workbook.
 * Reading tests load a fixture into an empty table through `load` and compare the texts of single
 * cells, addressed as zero-based (column, row). Saving tests write into a temporary folder, then
 * read the file back with the same loader or look at its raw XML through `zipPart`. Tests that
 * compare decimal numbers pin the decimal separator with a SeparatorScope first, which has to
 * outlive the load and the comparisons. Tests of failure go through `errorOf`, which turns the
 * thrown Error into its message, and then check that the table or the old file is unchanged.
 */
#include "common/workbook/workbook.h"
#include "tests/common/workbook/workbook_test_support.h"

#include "common/number_text.h"
#include "common/table_store.h"
#include "common/vortane_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <vector>

using vortane::Error;
using vortane::LoadWorkbookToGrid;
using vortane::SaveGridToWorkbook;
using vortane::TableStore;

namespace {

using vortane::test::errorOf;
using vortane::testing::SeparatorScope;

QString fixture(const char* name) {
    return vortane::test::workbookFixture(name);
}

// Starts from an empty table. An Error is not caught here, so an unreadable file fails the calling
// test; tests that expect an error call LoadWorkbookToGrid inside `errorOf` instead.
TableStore load(const QString& path) {
    return vortane::test::loadWorkbook(path);
}

/// The bytes of one part of a zip file.
std::string zipPart(const QString& path, const char* part) {
    // Filled by libzip when opening fails. The reason is not passed on: an archive that cannot be
    // opened and a part that does not exist both give an empty string. A check that some text is
    // absent therefore needs a second check that finds something in the same part or archive.
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z)
        return {};
    std::string out;
    if (zip_file_t* f = zip_fopen(z, part, 0)) {
        char buf[4096];
        // Signed, because zip_fread returns -1 on an error and 0 at the end of the part; the loop
        // stops on both, before the cast to an unsigned size.
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    // Closes the archive without writing anything back, which is all a read-only look needs.
    zip_discard(z);
    return out;
}

TEST(LoadWorkbook, TenRowsByThreeColumnsGiveTwelveRowsWithTwoEmptyBelow) {
    SeparatorScope comma(u',');
    const TableStore t = load(fixture("ten_by_three.xlsx"));
    ASSERT_EQ(t.columnCount(), 3);
    // Ten rows of data and the two empty rows the loader adds below the last used one: 10 + 2 =
    // 12. The same sum gives the row counts expected of the other fixtures.
    ASSERT_EQ(t.rowCount(), 12);
    EXPECT_EQ(t.Cells(0, 0), "Time");
    EXPECT_EQ(t.Cells(1, 0), "U");
    EXPECT_EQ(t.Cells(2, 0), "I");
    EXPECT_EQ(t.Cells(0, 1), "0");
    EXPECT_EQ(t.Cells(2, 1), "0"); // written as -0.0
    EXPECT_EQ(t.Cells(1, 2), "0,5");
    // Row index 9 is the tenth and last row of data; indexes 10 and 11, checked below, are the
    // added ones.
    EXPECT_EQ(t.Cells(2, 9), "-2");
    EXPECT_EQ(t.Cells(1, 9), "4");
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(t.Cells(c, 10), "");
        EXPECT_EQ(t.Cells(c, 11), "");
    }
}

// The data begins at C3, which is column 2, row 2 here. Columns A and B and the first two rows
// must stay in the table as empty cells, so that a cell keeps its worksheet position.
TEST(LoadWorkbook, DataAwayFromA1IsStillReadFromA1) {
    const TableStore t = load(fixture("offset_c3.xlsx"));
    ASSERT_EQ(t.columnCount(), 4);
    // The last used row is the fifth (index 4, holding "3"), so 5 + 2 = 7.
    ASSERT_EQ(t.rowCount(), 7);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(t.Cells(c, r), "") << c << "," << r;
    EXPECT_EQ(t.Cells(0, 2), "");
    EXPECT_EQ(t.Cells(2, 2), "Head");
    EXPECT_EQ(t.Cells(3, 2), "Other");
    EXPECT_EQ(t.Cells(2, 4), "3");
    EXPECT_EQ(t.Cells(3, 4), "");
}

TEST(LoadWorkbook, FirstWorksheetIsReadWhateverSheetWasActive) {
    // A chart sheet comes first and the third sheet is active; the second is the first worksheet.
    const TableStore t = load(fixture("first_sheet_not_active.xlsx"));
    EXPECT_EQ(t.Cells(0, 0), "first sheet");
    EXPECT_EQ(t.columnCount(), 2);
    EXPECT_EQ(t.rowCount(), 4);

    // openpyxl, with its absolute part names, saved with the second sheet active.
    SeparatorScope point(u'.');
    const TableStore o = load(fixture("openpyxl.xlsx"));
    EXPECT_EQ(o.columnCount(), 2);
    EXPECT_EQ(o.rowCount(), 8);
    EXPECT_EQ(o.Cells(0, 0), "t");
    EXPECT_EQ(o.Cells(1, 0), "x");
    EXPECT_EQ(o.Cells(1, 4), "0.3"); // 3 * 0.1 is 0.30000000000000004
    EXPECT_EQ(o.Cells(0, 5), "4");
}

TEST(LoadWorkbook, SharedInlineRichAndOtherCellKinds) {
    SeparatorScope comma(u',');
    const TableStore t = load(fixture("string_kinds.xlsx"));
    struct Expect {
        int column, row;
        const char* text;
    };
    // Positions and texts as the table must show them. The empty texts matter as much as the
    // others: they tell a cell without a value from one that shows a zero or a stray text.
    const Expect cells[] = {
        {0, 0, "plain"},
        {1, 0, "rich text"}, // runs joined, formatting dropped
        {2, 0, "漢字"},      // the phonetic reading is not shown
        {3, 0, "Код & <503>"},
        {4, 0, "line\rbreak"},
        {0, 1, "inline"},
        {1, 1, "inline rich"},
        {2, 1, "ab"}, // a formula shows its cached value
        {3, 1, "TRUE"},
        {4, 1, "FALSE"},
        {0, 2, "#DIV/0!"},
        {1, 2, "2,5"},
        {2, 2, ""}, // formatted, but no value
        {3, 2, ""}, // an empty shared text
    };
    for (const Expect& e : cells)
        EXPECT_EQ(t.Cells(e.column, e.row), QString::fromUtf8(e.text)) << e.column << "," << e.row;
    // Cells without a value do not widen the table (the styled Z40 is not its last cell).
    EXPECT_EQ(t.columnCount(), 5);
    // The last row with a value has index 2, so 3 + 2 = 5. Were the styled Z40 counted, the table
    // would have 26 columns and 42 rows.
    EXPECT_EQ(t.rowCount(), 5);
}

TEST(LoadWorkbook, NumbersInTheRegionalGeneralFormat) {
    // The numbers as the fixture holds them down column A, in this order. They serve as labels for
    // failures and give the expected row count, so an entry added here also needs one in `comma`
    // and a row in the fixture.
    const char* const written[] = {"1.5",
                                   "-0.25",
                                   "1E-5",
                                   "123456789012345678",
                                   "0.30000000000000004",
                                   "1e20",
                                   "100",
                                   "0",
                                   "-0",
                                   "2.5E+3",
                                   "0.0001",
                                   "1E+15",
                                   "999999999999999",
                                   "3.14159265358979311"};
    // What the table must show: at most 15 significant digits, no plus sign in the exponent, no
    // negative zero. The pairs sit on both sides of the switch to an exponent: 0.0001 stays plain
    // and 1E-5 does not; 999999999999999, with 15 digits, stays plain and 1E+15, with 16, does
    // not.
    const char* const comma[] = {"1,5",
                                 "-0,25",
                                 "1E-5",
                                 "1,23456789012346E17",
                                 "0,3",
                                 "1E20",
                                 "100",
                                 "0",
                                 "0",
                                 "2500",
                                 "0,0001",
                                 "1E15",
                                 "999999999999999",
                                 "3,14159265358979"};
    {
        SeparatorScope sep(u',');
        const TableStore t = load(fixture("numbers.xlsx"));
        // Fourteen numbers and the two empty rows, 16 in all. It is an ASSERT because the loop
        // below reads a row for each number.
        ASSERT_EQ(t.rowCount(), static_cast<qsizetype>(std::size(written)) + 2);
        for (std::size_t i = 0; i < std::size(written); ++i)
            EXPECT_EQ(t.Cells(0, static_cast<qsizetype>(i)), comma[i]) << written[i];
    }
    // The block above has ended the comma scope, so the two settings never overlap. The file is
    // loaded again rather than the first table reused, which shows that the same file follows the
    // separator in force.
    SeparatorScope sep(u'.');
    const TableStore t = load(fixture("numbers.xlsx"));
    EXPECT_EQ(t.Cells(0, 0), "1.5");
    EXPECT_EQ(t.Cells(0, 3), "1.23456789012346E17");
}

TEST(LoadWorkbook, AbsolutePartNamesPrefixedElementsAndCellsWithoutReferences) {
    SeparatorScope comma(u',');
    const TableStore t = load(fixture("absolute_paths.xlsx"));
    ASSERT_EQ(t.columnCount(), 2);
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.Cells(0, 0), "X");
    EXPECT_EQ(t.Cells(1, 0), "Y");
    EXPECT_EQ(t.Cells(0, 1), "1,25");
    EXPECT_EQ(t.Cells(1, 1), "7");
}

// The last used cell is "corner" at column 3, row 6 (D7), which gives the 4 columns and 7 + 2 = 9
// rows. Its left neighbour is empty and must read as an empty text.
TEST(LoadWorkbook, RealXlsFirstWorksheet) {
    SeparatorScope comma(u',');
    const TableStore t = load(fixture("real.xls"));
    ASSERT_EQ(t.columnCount(), 4);
    ASSERT_EQ(t.rowCount(), 9);
    EXPECT_EQ(t.Cells(0, 0), "Время");
    EXPECT_EQ(t.Cells(1, 0), "U");
    EXPECT_EQ(t.Cells(0, 1), "1");
    EXPECT_EQ(t.Cells(1, 1), "-0,5");
    EXPECT_EQ(t.Cells(1, 4), "1");
    EXPECT_EQ(t.Cells(3, 6), "corner");
    EXPECT_EQ(t.Cells(2, 6), "");
}

// Copies fixtures under the other format's extension and under none. A reader chosen by the
// extension would take the wrong format for the first two copies and have nothing to go by for the
// third. Text cells are compared, so no separator is pinned.
TEST(LoadWorkbook, FormatIsToldByContentNotByName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString xlsxNamedXls = dir.filePath("book.xls");
    const QString xlsNamedXlsx = dir.filePath("book.xlsx");
    const QString noExtension = dir.filePath("book");
    ASSERT_TRUE(QFile::copy(fixture("ten_by_three.xlsx"), xlsxNamedXls));
    ASSERT_TRUE(QFile::copy(fixture("real.xls"), xlsNamedXlsx));
    ASSERT_TRUE(QFile::copy(fixture("real.xls"), noExtension));
    EXPECT_EQ(load(xlsxNamedXls).Cells(0, 0), "Time");
    EXPECT_EQ(load(xlsNamedXlsx).Cells(0, 0), "Время");
    EXPECT_EQ(load(noExtension).Cells(0, 0), "Время");
}

TEST(LoadWorkbook, MacroEnabledWorkbooksAndTemplatesReadAsTheWorkbookTheyWereSavedFrom) {
    SeparatorScope comma(u',');
    const TableStore expected = load(fixture("cases_libreoffice.xlsx"));
    // Guards the comparison below: two empty tables would match cell by cell without proving
    // anything. More than 4 rows means at least 3 rows up to the last used one.
    ASSERT_GT(expected.rowCount(), 4);
    const struct {
        const char* file;
        const char* mainType; // the workbook part's type in [Content_Types].xml
        bool macros;          // the package holds a VBA project
    } cases[] = {
        {"cases_libreoffice.xltx",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml", false},
        {"cases_libreoffice.xlsm", "application/vnd.ms-excel.sheet.macroEnabled.main+xml", false},
        {"cases_vba.xlsm", "application/vnd.ms-excel.sheet.macroEnabled.main+xml", true},
        {"cases_vba.xltm", "application/vnd.ms-excel.template.macroEnabled.main+xml", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The fixture is what its name says.
        EXPECT_NE(zipPart(fixture(c.file), "[Content_Types].xml").find(c.mainType),
                  std::string::npos);
        // The type and the VBA project are checked apart, because cases_libreoffice.xlsm has the
        // macro-enabled type but holds no project. The type check before this one also shows that
        // the archive opened, without which an empty result would say nothing.
        EXPECT_EQ(zipPart(fixture(c.file), "xl/vbaProject.bin").empty(), !c.macros);
        const TableStore t = load(fixture(c.file));
        // Both sizes must match before the loops, which use one pair of indexes for both tables.
        ASSERT_EQ(t.columnCount(), expected.columnCount());
        ASSERT_EQ(t.rowCount(), expected.rowCount());
        for (int col = 0; col < t.columnCount(); ++col)
            for (qsizetype row = 0; row < t.rowCount(); ++row)
                EXPECT_EQ(t.Cells(col, row), expected.Cells(col, row)) << col << "," << row;
    }
}

TEST(LoadWorkbook, BadFilesAreClearErrorsAndLeaveTheTableAsItWas) {
    QTemporaryDir dir;
    struct Case {
        QString path;
        const char* says;
    };
    // Each entry gives a part of the message that tells its failure from the others, not the whole
    // text. The temporary folder itself serves as the path that is a folder.
    const Case cases[] = {
        {fixture("missing.xlsx"), "does not exist"},
        {dir.path(), "is a folder"},
        {fixture("not_a_workbook.xlsx"), "is not a workbook"},
        {fixture("no_worksheet.xlsx"), "holds no worksheet"},
        {fixture("truncated.xlsx"), "is damaged"},
        {fixture("broken_xml.xlsx"), "mismatched tag"},
        {fixture("bad_shared_index.xlsx"), "refers to shared text \"7\""},
        {fixture("bad_reference.xlsx"), "\"XFE1\" is not a cell"},
        {fixture("doctype.xlsx"), "declares a document type"},
        {fixture("sparse_far.xlsx"), "too far apart"},
        {fixture("corrupt.xls"), "is damaged"},
        {fixture("truncated.xls"), "is damaged"},
        // Found by fuzzing an earlier reader (which over-read a buffer on it): its chain of
        // sectors leaves the file.
        {fixture("findings/freexl_overread.xls"), "is damaged"},
    };
    for (const Case& c : cases) {
        // A new table for each case, so that one failed load cannot hide what another did. The
        // cell at (1, 1) makes it two columns wide, which the column count below checks again.
        TableStore t;
        t.setCell(1, 1, u"kept");
        // When nothing is thrown this is "no error", which contains none of the expected parts, so
        // a load that wrongly succeeds fails the next check.
        const QString message = errorOf([&] { LoadWorkbookToGrid(t, c.path); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.path.toStdString() << ": " << message.toStdString();
        EXPECT_EQ(t.Cells(1, 1), "kept") << c.path.toStdString();
        EXPECT_EQ(t.columnCount(), 2);
    }
}

TEST(LoadWorkbook, ProgressReachesTheEndAndCancelKeepsTheTable) {
    std::vector<int> seen;
    TableStore t;
    // The callback's result decides whether the load goes on: true continues it, false cancels it.
    LoadWorkbookToGrid(t, fixture("ten_by_three.xlsx"), [&](int percent) {
        seen.push_back(percent);
        return true;
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);

    // One file of each format, because both kinds of load must obey the callback. It refuses at
    // its first call, and the cancelled load must end in an Error and not in a partly filled
    // table.
    for (const char* name : {"ten_by_three.xlsx", "real.xls"}) {
        TableStore kept;
        kept.setCell(0, 0, u"kept");
        const QString message =
            errorOf([&] { LoadWorkbookToGrid(kept, fixture(name), [](int) { return false; }); });
        EXPECT_TRUE(message.contains("cancelled")) << message.toStdString();
        EXPECT_EQ(kept.Cells(0, 0), "kept");
    }
}

// A 3 by 5 table of texts that a writer could easily change: number-like, formula-like, blanks,
// markup, control characters. Rows 3 and 4 and cell B2 stay empty on purpose; the round trip looks
// for them in the XML. The last text is split into two literals because "\x01b" would be read as
// the one escape 0x1B.
TableStore sampleTable() {
    TableStore t;
    t.setColumnCount(3);
    t.setRowCount(5);
    t.setCell(0, 0, u"Время, с");
    t.setCell(0, 1, u"0,5");
    t.setCell(0, 2, u"1.5");  // a text that looks like a number stays the text
    t.setCell(0, 3, u"=1+1"); // never becomes a formula
    // Two blanks are a text, not an empty cell, and must come back as two blanks.
    t.setCell(1, 0, u"  ");
    t.setCell(1, 2, u"after a gap");
    t.setCell(2, 0, u"<&>\"'");
    t.setCell(2, 1, u"tab\tand\nnewline");
    // Reads as escapes, yet is a text of its own; and a character XML cannot carry.
    t.setCell(2, 2,
              QString::fromUtf8("x_x0041_y_x005F_ a\x01"
                                "b"));
    return t;
}

TEST(SaveWorkbook, RoundTripKeepsEveryCellAsText) {
    SeparatorScope comma(u',');
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xlsx");
    const TableStore t = sampleTable();
    EXPECT_TRUE(SaveGridToWorkbook(t, path));
    const TableStore back = load(path);
    // The last used cell is C3 (row 3 and 4 of the table were empty), then the two empty rows.
    EXPECT_EQ(back.columnCount(), 3);
    EXPECT_EQ(back.rowCount(), 6);
    // Runs over the original's size and not the loaded one's, so the original's empty cells are
    // compared too.
    for (int c = 0; c < t.columnCount(); ++c)
        for (qsizetype r = 0; r < t.rowCount(); ++r)
            EXPECT_EQ(back.Cells(c, r), t.Cells(c, r)) << c << "," << r;

    const std::string book = zipPart(path, "xl/workbook.xml");
    // The sheet's name comes from the writer: neither the table nor the path holds it.
    EXPECT_NE(book.find("name=\"Код 503\""), std::string::npos) << book;
    const std::string sheet = zipPart(path, "xl/worksheets/sheet1.xml");
    // The text "=1+1" must not have turned into a formula element. An empty `sheet` would pass
    // here as well; the two searches below, which must find something, rule that out.
    EXPECT_EQ(sheet.find("<f>"), std::string::npos);
    // Empty cells are written too, as formatted cells without a value.
    EXPECT_NE(sheet.find("r=\"B2\""), std::string::npos);
    // C5 is the corner of the 3 by 5 table, in a row without any data, so the written cells follow
    // the table's declared size.
    EXPECT_NE(sheet.find("r=\"C5\""), std::string::npos);
}

TEST(SaveWorkbook, NamesAndFormatOfTheFileWritten) {
    QTemporaryDir dir;
    const TableStore t = sampleTable();
    EXPECT_TRUE(SaveGridToWorkbook(t, dir.filePath("run1")));
    EXPECT_TRUE(QFile::exists(dir.filePath("run1.xlsx")));
    EXPECT_FALSE(QFile::exists(dir.filePath("run1")));
    // A name ending in .xls is kept; the content is an .xlsx workbook, which the reader tells.
    EXPECT_TRUE(SaveGridToWorkbook(t, dir.filePath("run2.xls")));
    EXPECT_EQ(load(dir.filePath("run2.xls")).Cells(0, 0), "Время, с");
    // Only the last part of the path counts: the dot in "a.b" is no extension. A trailing dot is
    // completed, not doubled, and an extension that is already there is kept, even a foreign one.
    // These calls work out names and must create no files, as the count below confirms.
    EXPECT_EQ(vortane::workbookFileName("a.b/run3"), "a.b/run3.xlsx");
    EXPECT_EQ(vortane::workbookFileName("run4."), "run4.xlsx");
    EXPECT_EQ(vortane::workbookFileName("run5.vsdb"), "run5.vsdb");
    // Nothing else is left in the folder (no temporary files).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(SaveWorkbook, FailedSaveLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.xlsx");
    {
        // The block closes the file before the first save, so its content is on disk by then.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous content");
    }
    const QString folder = dir.filePath("folder.xlsx");
    ASSERT_TRUE(QDir().mkdir(folder));
    TableStore tooLong;
    // Column 1, row 3 is the cell the message calls B4. Its 40000 characters exceed the 32,767 a
    // cell may hold.
    tooLong.setCell(1, 3, QString(40000, u'x'));
    // Beyond the worksheet's limits only cells with data count: empty ones are left out.
    TableStore tooManyRows;
    // Indexes start at zero, so this is one row past the last of a worksheet's 1048576, and the
    // message speaks of 1048577. The column 16384 below is likewise the 16385th.
    tooManyRows.setCell(0, 1048576, u"x");
    TableStore tooManyColumns;
    tooManyColumns.setCell(16384, 0, u"x");
    struct Case {
        const TableStore* table;
        QString path;
        const char* says;
    };
    // The last two cases use a table that cannot be saved either, yet expect a message about the
    // path: a bad target is reported before the table's content.
    const Case cases[] = {
        {&tooLong, path, "cell B4 holds more than 32,767 characters"},
        {&tooManyRows, path, "1048577 rows"},
        {&tooManyColumns, path, "16385 columns"},
        {&tooLong, dir.filePath("no/such/folder/x.xlsx"), "does not exist"},
        {&tooLong, folder, "is a folder"},
    };
    for (const Case& c : cases) {
        const QString message = errorOf([&] { SaveGridToWorkbook(*c.table, c.path); });
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "previous content");
    // Lists files alone, so "folder.xlsx" does not appear; the next line checks that nothing was
    // left inside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.xlsx"});
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(SaveWorkbook, ReplacesAnExistingWorkbook) {
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    TableStore first;
    first.setColumnCount(5);
    // Makes the first workbook five columns wide. If anything of it survived the second save, the
    // column count of 1 or the text of A1 would differ.
    first.setCell(4, 0, u"wide");
    ASSERT_TRUE(SaveGridToWorkbook(first, path));
    TableStore second;
    second.setCell(0, 0, u"narrow");
    ASSERT_TRUE(SaveGridToWorkbook(second, path));
    const TableStore back = load(path);
    EXPECT_EQ(back.columnCount(), 1);
    EXPECT_EQ(back.Cells(0, 0), "narrow");
}

TEST(LoadWorkbook, SheetOfMoreThanAMillionRowsReadsWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tall.xlsx");
    TableStore t;
    // The number of rows an .xlsx worksheet can hold, so the last row written is the last one
    // possible.
    const qsizetype rows = 1048576;
    t.setRowCount(rows);
    t.setCell(0, 0, u"header");
    // Each row holds its index modulo 1000, so a lost or repeated row shifts the texts after it
    // and shows up at the end. Row 0 is left out because it holds the header.
    for (qsizetype r = 1; r < rows; ++r)
        t.setCellUtf8(0, r, std::to_string(r % 1000));
    t.setCell(1, rows - 1, u"last");
    ASSERT_TRUE(SaveGridToWorkbook(t, path));
    const TableStore back = load(path);
    // The two empty rows are added even though the table then has more rows than a worksheet can.
    ASSERT_EQ(back.rowCount(), rows + 2);
    EXPECT_EQ(back.Cells(0, 0), "header");
    EXPECT_EQ(back.Cells(0, 999), "999");
    // The last index is 1048575, so the text expected is "575".
    EXPECT_EQ(back.Cells(0, rows - 1), QString::number((rows - 1) % 1000));
    EXPECT_EQ(back.Cells(1, rows - 1), "last");
}

} // namespace
