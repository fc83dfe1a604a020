// Which reader a file gets when no filter chooses it: the first bytes of a spreadsheet package,
// then the extension, then (when asked) the first lines; and which files hold no table.
#include "common/table_kind.h"
#include "common/table_store.h"
#include "tests/support/qstring_print.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

using namespace vortane;
using vortane::testing::writeFile;

namespace {

// Gives a fixture's content another name, so that content and extension can disagree. QFile::copy
// does not overwrite, so each name may be used once per folder.
QString copyOf(const QTemporaryDir& dir, const char* fixture, const char* name) {
    QString target = dir.filePath(QLatin1String(name));
    QFile::copy(QStringLiteral(VORTANE_TEST_DATA "/") + QLatin1String(fixture), target);
    return target;
}

} // namespace

TEST(TableKindOfFile, ContentThenExtensionThenText) {
    QTemporaryDir dir;
    // The files are made while this array is initialised, so their names must differ. Of the files
    // without a known extension, e.dat starts with two whole numbers, the counts of a data base,
    // while g2.dat has only one and is plain text; f.dat, f2.dat and f3 are CSV by a semicolon, a
    // tab and a comma. d.Csv starts with two whole numbers as well, but there the extension has
    // already decided. Byte strings with NULs inside need their length given, such as 14 for a
    // two-byte mark and six UTF-16 units.
    const struct {
        QString file;
        std::optional<TableKind> named;  // without reading the text
        std::optional<TableKind> byText; // with it
    } cases[] = {
        // Packages by their first bytes, whatever the name.
        {copyOf(dir, "ods/station.ods", "a.ods"), TableKind::Ods, TableKind::Ods},
        {copyOf(dir, "ods/station.ods", "a.xlsx"), TableKind::Ods, TableKind::Ods},
        {copyOf(dir, "ods/station.ods", "a.vsdb"), TableKind::Ods, TableKind::Ods},
        {copyOf(dir, "ods/text_document.ods", "letter"), TableKind::Ods, TableKind::Ods},
        {copyOf(dir, "converter/station.xlsx", "b.ods"), TableKind::Workbook, TableKind::Workbook},
        {copyOf(dir, "converter/station.xlsx", "b"), TableKind::Workbook, TableKind::Workbook},
        {copyOf(dir, "workbook/real.xls", "c.txt"), TableKind::Workbook, TableKind::Workbook},
        // Excel 2.x to 4.0 files are bare records: a worksheet, and a workbook of Excel 4.0
        // (.xlw), by their BOF record.
        {copyOf(dir, "xls/biff2_cells.xls", "c2.txt"), TableKind::Workbook, TableKind::Workbook},
        {copyOf(dir, "xls/biff3_cells.xls", "c3"), TableKind::Workbook, TableKind::Workbook},
        {copyOf(dir, "xls/biff4_workbook.xlw", "c4.xlw"), TableKind::Workbook,
         TableKind::Workbook},
        // Text by the extension in any case, which the text does not overrule.
        {writeFile(dir.filePath("d.VSDB"), "a;b\r\n"), TableKind::DataBase, TableKind::DataBase},
        {writeFile(dir.filePath("d.Csv"), "1\r\n2\r\n"), TableKind::Csv, TableKind::Csv},
        {writeFile(dir.filePath("d.txt"), "a;b\r\n"), TableKind::Text, TableKind::Text},
        {writeFile(dir.filePath("d.xls"), "hello"), TableKind::Workbook, TableKind::Workbook},
        // Macro-enabled workbooks and templates, named so in any case, are workbooks too.
        {writeFile(dir.filePath("d.XLSM"), "hello"), TableKind::Workbook, TableKind::Workbook},
        {writeFile(dir.filePath("d.xltx"), "a;b\r\n"), TableKind::Workbook, TableKind::Workbook},
        {writeFile(dir.filePath("d.Xltm"), "2\r\n3\r\n"), TableKind::Workbook, TableKind::Workbook},
        {copyOf(dir, "workbook/cases_vba.xltm", "template"), TableKind::Workbook,
         TableKind::Workbook},
        {copyOf(dir, "workbook/cases_vba.xlsm", "book.ods"), TableKind::Workbook,
         TableKind::Workbook},
        // Names that only look alike are not.
        {writeFile(dir.filePath("d.xlsb.txt"), "a;b\r\n"), TableKind::Text, TableKind::Text},
        {writeFile(dir.filePath("d.xlt"), "x\r\n"), std::nullopt, TableKind::Text},
        // No known extension: the first lines.
        {writeFile(dir.filePath("e.dat"), "2\r\n3\r\nx\r\n1\r\n"), std::nullopt,
         TableKind::DataBase},
        {writeFile(dir.filePath("e16.dat"), QByteArray("\xFF\xFE"
                                                       "2\0\r\0\n\0"
                                                       "3\0\r\0\n\0",
                                                       14)),
         std::nullopt, TableKind::DataBase},
        {writeFile(dir.filePath("f.dat"), "time;U\r\n0,5;1\r\n"), std::nullopt, TableKind::Csv},
        {writeFile(dir.filePath("f2.dat"), "time\tU\r\n"), std::nullopt, TableKind::Csv},
        {writeFile(dir.filePath("f3"), "time,U\n0.5,1\n"), std::nullopt, TableKind::Csv},
        {writeFile(dir.filePath("g.dat"), "Level\r\n1,5\r\n"), std::nullopt, TableKind::Text},
        {writeFile(dir.filePath("g2.dat"), "12\r\nLevel\r\n"), std::nullopt, TableKind::Text},
        {writeFile(dir.filePath("h.dat"), ""), std::nullopt, TableKind::Text},
        // Nothing tells a binary file, nor a file that is not there.
        {writeFile(dir.filePath("i.png"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)),
         std::nullopt, std::nullopt},
        {dir.filePath("missing.dat"), std::nullopt, std::nullopt},
        {dir.path(), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The flag says whether the text may be consulted. It matters only where neither the first
        // bytes nor the extension gave a kind; in the cases where they did, both calls agree.
        EXPECT_EQ(tableKindOfFile(c.file, false), c.named);
        EXPECT_EQ(tableKindOfFile(c.file, true), c.byText);
    }
}

TEST(TableKindOfFile, TheFiltersAfterTheKindsFollowTheFileTheKindsFiltersDoNot) {
    QTemporaryDir dir;
    // Content and name contradict each other here: an OpenDocument package called .vsdb. This
    // shows whether a filter follows the file or its own kind.
    const QString ods = copyOf(dir, "ods/station.ods", "sheet.vsdb");
    const QString text = writeFile(dir.filePath("base.dat"), "1\r\n2\r\nx\r\n");
    // Two filters come after one for each kind. A new kind moves them along, so code should take
    // their positions from the enumeration and not from fixed numbers.
    EXPECT_EQ(openFilterCount, static_cast<int>(TableKinds.size()) + 2);
    // A filter that names a kind wins over the content: even the data base filter returns its own
    // kind for a package.
    for (TableKind kind : TableKinds)
        EXPECT_EQ(tableKindForOpen(openFilterIndex(kind), ods), kind);
    // These two filters leave the choice to the file. The package is known by its first bytes in
    // spite of its name, and base.dat by its two count lines, so the text is consulted as well. By
    // themselves they stand for no kind.
    for (OpenFilterAfterKinds filter :
         {OpenFilterAfterKinds::AllSupported, OpenFilterAfterKinds::AllFiles}) {
        EXPECT_EQ(tableKindForOpen(static_cast<int>(filter), ods), TableKind::Ods);
        EXPECT_EQ(tableKindForOpen(static_cast<int>(filter), text), TableKind::DataBase);
        EXPECT_EQ(tableKindOfOpenFilter(static_cast<int>(filter)), std::nullopt);
    }
    // Filters are numbered from 1, so 0 and one past the count are outside on either side and give
    // no kind, even for a file whose content would tell.
    for (int index : {0, openFilterCount + 1})
        EXPECT_EQ(tableKindForOpen(index, ods), std::nullopt) << index;
    // The first filter after the kinds lists every extension the kinds have.
    for (const char* name :
         {"a.xls", "a.xlsx", "a.xlsm", "a.xltx", "a.xltm", "a.vsdb", "a.txt", "a.csv", "a.ods"}) {
        // The list is split into whole patterns before the search, because in the joined string
        // *.xls would also be found inside *.xlsx.
        EXPECT_TRUE(tableKindOfExtension(QLatin1String(name)));
        EXPECT_TRUE(supportedFilePatterns().split(u' ').contains(
            QStringLiteral("*.") + QFileInfo(QLatin1String(name)).suffix()))
            << name;
    }
}

TEST(TableKindOfExtension, TheWorkbookFilterListsEveryWorkbookExtension) {
    const QStringList patterns = workbookFilePatterns().split(u' ');
    // Compares the order as well as the content, so an added extension has to be entered here too.
    EXPECT_EQ(patterns, QStringList({"*.xls", "*.xlsx", "*.xlsm", "*.xltx", "*.xltm"}));
    for (const QString& pattern : patterns) {
        SCOPED_TRACE(pattern.toStdString());
        // Dropping the asterisk turns the pattern into a file name: *.xlsm becomes a.xlsm.
        const QString name = QStringLiteral("a") + pattern.mid(1);
        EXPECT_EQ(tableKindOfExtension(name), TableKind::Workbook);
        EXPECT_EQ(tableKindOfExtension(name.toUpper()), TableKind::Workbook);
        EXPECT_TRUE(supportedFilePatterns().split(u' ').contains(pattern));
        // The two the design names keep their own spellings at the workstation's start.
        const bool added = pattern != u"*.xls" && pattern != u"*.xlsx";
        EXPECT_EQ(hasMacroOrTemplateWorkbookExtension(name), added);
        EXPECT_EQ(hasMacroOrTemplateWorkbookExtension(name.toUpper()), added);
    }
    // Only the last suffix counts, so a.xlsm.txt does not qualify, and neither does a bare "xlsm",
    // which has no suffix at all. The extensions .xlt and .xlsb are not among the workbook
    // patterns.
    for (const char* other : {"a.vsdb", "a.csv", "a.ods", "a.xlt", "a.xlsb", "xlsm", "a.xlsm.txt"})
        EXPECT_FALSE(hasMacroOrTemplateWorkbookExtension(QLatin1String(other))) << other;
}

TEST(FileHoldsNoTable, EmptyOrBlankTextAndAnEmptyPackage) {
    QTemporaryDir dir;
    // With 100 KiB of blanks before the x, an answer taken from the first bytes alone would be
    // wrong. The braces make the product a qsizetype, the type the constructor takes.
    const QByteArray longBlank(qsizetype{100} * 1024, ' ');
    // For the text kinds a file holds no table if nothing but blanks and line breaks comes before
    // its end or the first NUL; a byte order mark does not count as content. For the package kinds
    // only a file of zero bytes qualifies, so blank lines give true in one column and false in the
    // other. Two count lines alone are already content, even without a cell.
    const struct {
        const char* name;
        QByteArray bytes;
        bool textKinds; // read as a data base, text table or CSV
        bool workbooks; // read as a workbook or OpenDocument spreadsheet
    } cases[] = {
        {"empty", "", true, true},
        {"blank lines", "\r\n \r\n\t\n\r", true, false},
        {"utf-8 mark only", "\xEF\xBB\xBF", true, false},
        {"utf-16 blanks", QByteArray("\xFF\xFE \0\r\0\n\0", 8), true, false},
        {"text up to a NUL", QByteArray("\r\n\0abc", 6), true, false},
        {"a value", "\r\n1\r\n", false, false},
        {"counts", "2\r\n3\r\n", false, false},
        {"blanks beyond the first bytes", longBlank + "x", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeFile(dir.filePath(QLatin1String(c.name)), c.bytes);
        for (TableKind kind : {TableKind::DataBase, TableKind::Text, TableKind::Csv})
            EXPECT_EQ(fileHoldsNoTable(kind, file), c.textKinds);
        for (TableKind kind : {TableKind::Workbook, TableKind::Ods})
            EXPECT_EQ(fileHoldsNoTable(kind, file), c.workbooks);
    }
    // A missing file and a folder are not reported as empty. False therefore does not promise that
    // there is a table, only that the file was not found to be blank.
    EXPECT_FALSE(fileHoldsNoTable(TableKind::Text, dir.filePath("missing.txt")));
    EXPECT_FALSE(fileHoldsNoTable(TableKind::Text, dir.path()));
}

TEST(TableHoldsNoText, OnlyCellsOfBlanksAreNoText) {
    TableStore t;
    EXPECT_TRUE(tableHoldsNoText(t));
    // Declared rows and columns are no text by themselves. The blanks then go into the last cell
    // of the 3 x 5 table, so the search has to accept a cell that is set but blank.
    t.setRowCount(5);
    t.setColumnCount(3);
    t.setCell(2, 4, u" \t");
    EXPECT_TRUE(tableHoldsNoText(t));
    // A zero is a value like any other, and one such cell is enough.
    t.setCell(1, 3, u"0");
    EXPECT_FALSE(tableHoldsNoText(t));
    // The message quotes the file name without its folder.
    EXPECT_TRUE(noTableMessage(QStringLiteral("/data/замер.vsdb"))
                    .startsWith(QStringLiteral("\"замер.vsdb\" holds no table")));
}
