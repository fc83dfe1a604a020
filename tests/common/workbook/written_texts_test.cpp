// Every kind of character a cell can hold, written into a workbook and read back by our reader
// and by independent ones: characters XML cannot carry are written with the format's _xHHHH_
// escape, so that no reader finds the sheet damaged or loses a row. And the rows a worksheet
// cannot hold: empty ones are left out, ones with data refused.
#include "common/table_store.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"
#include "tests/common/workbook/independent_readers.h"
#include "tests/common/workbook/workbook_test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

using vortane::SaveGridToWorkbook;
using vortane::TableStore;

namespace {

/// A kind of character, a text holding it, and what the independent readers show for the text
/// (empty: the text itself). Gnumeric does not decode the format's escapes, so it shows an
/// escaped character as its escape; LibreOffice keeps a cell of several lines as paragraphs,
/// which end with a line feed whatever ended them in the file.
struct Kind {
    const char* name;
    std::string text;
    std::string gnumericShows = {};
    std::string libreOfficeShows = {};
};

const std::vector<Kind>& kinds() {
    using namespace std::string_literals;
    static const std::vector<Kind> all = {
        {"NUL", "a\0b"s, "a_x0000_b"},
        {"control characters XML forbids",
         "a\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18"
         "\x19\x1A\x1B\x1C\x1D\x1E\x1F"
         "b",
         "a_x0001__x0002__x0003__x0004__x0005__x0006__x0007__x0008__x000B__x000C__x000E__x000F_"
         "_x0010__x0011__x0012__x0013__x0014__x0015__x0016__x0017__x0018__x0019__x001A__x001B_"
         "_x001C__x001D__x001E__x001F_b"},
        {"only a control character", "\x01", "_x0001_"},
        {"tab and line feed", "a\tb\nc", ""},
        // Raw, a carriage return would reach every reader as a line feed.
        {"carriage return", "a\rb", "a_x000D_b"},
        {"carriage return and line feed", "a\r\nb\rc\n", "a_x000D_\nb_x000D_c\n", "a\nb\nc\n"},
        {"DEL and C1 controls",
         "a\x7F\xC2\x80\xC2\x85\xC2\x9F"
         "b",
         ""},
        {"Latin-1 and Cyrillic", "caf\xC3\xA9 \xD0\x96", ""},
        {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", ""},
        {"noncharacters XML allows", "\xEF\xB7\x90\xEF\xB7\xAF", ""},
        {"replacement character", "\xEF\xBF\xBD", ""},
        {"U+FFFE and U+FFFF",
         "a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF"
         "c",
         "a_xFFFE_b_xFFFF_c"},
        {"beyond the BMP", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF0\x9F\xBF\xBE\xF4\x8F\xBF\xBF", ""},
        {"texts that read as escapes", "_x0041_ _x005F_ _xfffe_ _X0041_ _x00",
         "_x005F_x0041_ _x005F_x005F_ _x005F_xfffe_ _X0041_ _x00"},
        {"markup", "<a href=\"x\">&amp;</a> '", ""},
        {"blanks around", "  a  ", ""},
        // Bytes that are no UTF-8 cannot reach the file as they are.
        {"bytes that are no UTF-8",
         "a\xFF"
         "b\xC0\xAF"
         "c",
         ""},
    };
    return all;
}

/// What the text reads as: bytes that are no UTF-8 become U+FFFD, one for each.
std::string readsAs(const Kind& k) {
    if (std::string(k.name) == "bytes that are no UTF-8")
        return "a\xEF\xBF\xBD"
               "b\xEF\xBF\xBD\xEF\xBF\xBD"
               "c";
    return k.text;
}

/// One row per kind: its name, its text; a last row after them all.
TableStore kindsTable() {
    TableStore t;
    t.setCell(0, 0, u"kind");
    t.setCell(1, 0, u"text");
    qsizetype r = 1;
    for (const Kind& k : kinds()) {
        t.setCellUtf8(0, r, k.name);
        t.setCellUtf8(1, r, k.text);
        ++r;
    }
    t.setCell(0, r, u"last row");
    t.setCell(1, r, u"end");
    return t;
}

std::string shownBytes(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

enum class Program { Gnumeric, LibreOffice };

/// Checks the rows an independent program read: every row there, in order, the last one too.
void expectRows(const vortane::test::IndependentRead& read, Program program) {
    ASSERT_TRUE(read.failure.isEmpty()) << read.failure.toStdString();
    const std::vector<Kind>& all = kinds();
    ASSERT_EQ(read.rows.size(), all.size() + 2);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Kind& k = all[i];
        const std::vector<std::string>& row = read.rows[i + 1];
        ASSERT_EQ(row.size(), 2u) << k.name;
        EXPECT_EQ(row[0], k.name);
        const std::string& shows =
            program == Program::Gnumeric ? k.gnumericShows : k.libreOfficeShows;
        const std::string expected = shows.empty() ? readsAs(k) : shows;
        EXPECT_EQ(shownBytes(row[1]), shownBytes(expected)) << k.name;
    }
    EXPECT_EQ(read.rows.back(), (std::vector<std::string>{"last row", "end"}));
}

} // namespace

TEST(WrittenTexts, EveryKindOfCharacterReadsBackWithOurReader) {
    QTemporaryDir dir;
    const QString book = dir.filePath("kinds.xlsx");
    const TableStore table = kindsTable();
    ASSERT_TRUE(SaveGridToWorkbook(table, book));
    const TableStore back = vortane::test::loadWorkbook(book);
    ASSERT_EQ(back.rowCount(), table.rowCount() + 2);
    for (qsizetype r = 1; r <= qsizetype(kinds().size()); ++r) {
        const Kind& k = kinds()[std::size_t(r - 1)];
        EXPECT_EQ(shownBytes(std::string(back.cellUtf8(1, r))), shownBytes(readsAs(k))) << k.name;
    }
    EXPECT_EQ(back.Cells(1, table.rowCount() - 1), "end");
}

TEST(WrittenTexts, EveryKindOfCharacterReadsBackWithLibreOffice) {
    if (vortane::test::libreOfficeProgram().isEmpty())
        GTEST_SKIP() << "soffice (Debian package libreoffice-calc) is not installed";
    QTemporaryDir dir;
    const QString book = dir.filePath("kinds.xlsx");
    ASSERT_TRUE(SaveGridToWorkbook(kindsTable(), book));
    expectRows(vortane::test::readWithLibreOffice(book, dir.path()), Program::LibreOffice);
}

TEST(WrittenTexts, EveryKindOfCharacterAndEveryRowAfterItReadsWithGnumeric) {
    if (vortane::test::ssconvertProgram().isEmpty())
        GTEST_SKIP() << "ssconvert (Debian package gnumeric) is not installed";
    QTemporaryDir dir;
    const QString book = dir.filePath("kinds.xlsx");
    ASSERT_TRUE(SaveGridToWorkbook(kindsTable(), book));
    const vortane::test::IndependentRead read = vortane::test::readWithGnumeric(book, dir.path());
    EXPECT_FALSE(read.said.contains("rror")) << read.said.toStdString();
    expectRows(read, Program::Gnumeric);
}

TEST(WrittenRows, EmptyRowsBeyondTheWorksheetAreLeftOutAndRowsWithDataRefused) {
    using vortane::test::errorOf;
    QTemporaryDir dir;
    const qsizetype limit = 1048576;
    // A sheet whose last used row is the last or the one before, as it is read: two empty rows
    // below its data.
    for (qsizetype lastUsed : {limit, limit - 1}) {
        SCOPED_TRACE(lastUsed);
        TableStore sheet;
        sheet.setCell(0, 0, u"header");
        sheet.setCell(1, lastUsed - 1, u"last");
        sheet.setRowCount(lastUsed + 2);
        const QString book = dir.filePath("tall.xlsx");
        ASSERT_TRUE(SaveGridToWorkbook(sheet, book));
        const TableStore back = vortane::test::loadWorkbook(book);
        EXPECT_EQ(back.rowCount(), lastUsed + 2);
        EXPECT_EQ(back.Cells(1, lastUsed - 1), "last");
        EXPECT_EQ(back.Cells(0, 0), "header");
    }
    // Columns likewise: a data base may declare more than a worksheet has.
    TableStore wide;
    wide.setColumnCount(16386);
    wide.setCell(2, 1, u"x");
    ASSERT_TRUE(SaveGridToWorkbook(wide, dir.filePath("wide.xlsx")));
    EXPECT_EQ(vortane::test::loadWorkbook(dir.filePath("wide.xlsx")).Cells(2, 1), "x");

    TableStore tooTall;
    tooTall.setCell(0, limit, u"beyond");
    EXPECT_TRUE(errorOf([&] {
                    SaveGridToWorkbook(tooTall, dir.filePath("x.xlsx"));
                }).contains("spans 1048577 rows"));
    TableStore tooWide;
    tooWide.setCell(16384, 0, u"beyond");
    EXPECT_TRUE(errorOf([&] {
                    SaveGridToWorkbook(tooWide, dir.filePath("x.xlsx"));
                }).contains("spans 16385 columns"));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.xlsx")));
}
