// Tables written as Excel 97-2003 workbooks: the compound file around the workbook stream, read
// by our reader, by gnumeric's ssconvert and by LibreOffice, every cell as the table has it; and
// the rows and columns such a worksheet cannot hold, refused before anything is written.
#include "common/table_store.h"
#include "common/workbook/biff_records.h"
#include "common/workbook/compound_file.h"
#include "common/workbook/compound_file_writer.h"
#include "common/workbook/workbook.h"
#include "tests/common/workbook/independent_readers.h"
#include "tests/common/workbook/workbook_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>
#include <vector>

using vortane::SaveGridToWorkbook;
using vortane::TableStore;
using vortane::test::errorOf;
using vortane::test::loadWorkbook;

namespace {

std::vector<std::uint8_t> bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return {all.begin(), all.end()};
}

/// The workbook stream of a written .xls file, as our compound-file reader finds it.
std::vector<std::uint8_t> workbookStream(const std::vector<std::uint8_t>& file) {
    const vortane::workbook::CompoundFile container(file);
    const int entry = container.findStream(u"Workbook");
    EXPECT_GE(entry, 0);
    return entry < 0 ? std::vector<std::uint8_t>() : container.readStream(entry);
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string s;
    for (std::size_t i = 0; i < times; ++i)
        s += piece;
    return s;
}

/// A table of what cells hold: Cyrillic and Latin texts, texts that look like numbers, empty
/// cells among full ones, texts longer than a record (one-byte and two-byte characters), the
/// longest text a cell holds, and enough different texts that the shared text table goes on in
/// several continuation records.
TableStore variedTable() {
    TableStore t;
    t.setCell(0, 0, u"Время, с");
    t.setCell(1, 0, u"Сила");
    t.setCell(2, 0, u"note");
    const char* numbers[] = {"0,5", "1.5", "-2E-3", "007", "1e308", "NaN", "TRUE"};
    qsizetype r = 1;
    for (const char* n : numbers) {
        t.setCellUtf8(0, r, n);
        t.setCellUtf8(2, r, "same text");
        ++r; // column B stays empty
    }
    t.setCellUtf8(1, r++, "tab\tand\nline feed, \"quoted\"");
    t.setCellUtf8(1, r++, repeated("ab", 10000));               // 20,000 one-byte characters
    t.setCellUtf8(1, r++, repeated("Жё", 6000));                // 12,000 two-byte characters
    t.setCellUtf8(2, r++, repeated("x", 32767));                // the most a cell holds
    t.setCellUtf8(0, r++, "beyond the BMP \xF0\x9F\x98\x80 and ok");
    t.setCellUtf8(1, r++, "bytes that are no UTF-8: \xFF.");
    for (int k = 0; k < 1500; ++k)
        t.setCellUtf8(k % 3, r++, (k % 2 ? "строка " : "row ") + std::to_string(k));
    t.setCell(2, r, u"last");
    return t;
}

/// What a cell of the varied table reads as.
std::string readsAs(const TableStore& t, int c, qsizetype r) {
    const std::string s(t.cellUtf8(c, r));
    return s == "bytes that are no UTF-8: \xFF." ? "bytes that are no UTF-8: \xEF\xBF\xBD." : s;
}

/// Rows of a CSV without the empty fields at their ends and without empty rows at the end.
std::vector<std::vector<std::string>> trimmed(std::vector<std::vector<std::string>> rows) {
    for (auto& row : rows)
        while (!row.empty() && row.back().empty())
            row.pop_back();
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    return rows;
}

std::vector<std::vector<std::string>> expectedRows(const TableStore& t) {
    std::vector<std::vector<std::string>> rows;
    for (qsizetype r = 0; r < t.rowCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < t.columnCount(); ++c)
            rows.back().push_back(readsAs(t, c, r));
    }
    return trimmed(rows);
}

void expectSameRows(const std::vector<std::vector<std::string>>& read,
                    const std::vector<std::vector<std::string>>& expected) {
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t r = 0; r < read.size(); ++r)
        EXPECT_EQ(read[r], expected[r]) << "row " << r + 1;
}

} // namespace

TEST(CompoundFileWriter, EveryStreamSizeReadsBackWhole) {
    using namespace vortane::workbook;
    // Small streams padded past the mini-stream size, one ending on a sector and one past it,
    // and one whose allocation table needs sectors beyond the 109 the header lists.
    for (const std::size_t size : {std::size_t(0), std::size_t(100), std::size_t(4096),
                                   std::size_t(4097), std::size_t(9) << 20}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> stream(size);
        for (std::size_t i = 0; i < size; ++i)
            stream[i] = static_cast<std::uint8_t>(i * 7 + i / 509);
        // Given in two pieces, as the workbook writer gives its records.
        const std::span<const std::uint8_t> whole(stream);
        const std::span<const std::uint8_t> pieces[] = {whole.first(size / 3),
                                                        whole.subspan(size / 3)};
        std::vector<std::uint8_t> file;
        writeCompoundFile(
            [&file](const char* data, std::size_t n) { file.insert(file.end(), data, data + n); },
            u"Workbook", pieces, kExcelWorkbookClass);
        ASSERT_EQ(file.size() % 512, 0u);
        const std::uint32_t difatSectors = le32(file, 72);
        EXPECT_EQ(difatSectors > 0, size > (std::size_t(8) << 20));

        const CompoundFile container(file);
        const int entry = container.findStream(u"WORKBOOK");
        ASSERT_GE(entry, 0);
        std::vector<std::uint8_t> expected = stream;
        expected.resize(std::max<std::size_t>(size, 4096));
        EXPECT_EQ(container.streamSize(entry), expected.size());
        EXPECT_TRUE(container.readStream(entry) == expected);
    }
}

TEST(XlsWriter, EveryCellReadsBackWithOurReader) {
    QTemporaryDir dir;
    const QString book = dir.filePath("varied.xls");
    const TableStore table = variedTable();
    ASSERT_TRUE(SaveGridToWorkbook(table, book));

    const std::vector<std::uint8_t> file = bytesOf(book);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 8),
              std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));

    // The texts are shared, their table longer than a record: it goes on in continuations.
    const std::vector<std::uint8_t> stream = workbookStream(file);
    vortane::workbook::BiffStream records(stream);
    vortane::workbook::BiffRecord r;
    std::uint16_t before = 0;
    int continues = 0, labels = 0, sheetName = 0;
    while (records.next(r)) {
        if (r.type == vortane::workbook::biff::kContinue && before == vortane::workbook::biff::kSst)
            ++continues;
        else
            before = r.type;
        labels += r.type == vortane::workbook::biff::kLabelSst;
        if (r.type == vortane::workbook::biff::kBoundSheet) {
            ASSERT_GE(r.data.size(), 8u + 14u);
            EXPECT_EQ(r.data[6], 7); // "Код 503", in two-byte characters
            EXPECT_EQ(r.data[7], 1);
            EXPECT_EQ(r.data[8], 0x1A); // К, U+041A
            EXPECT_EQ(r.data[9], 0x04);
            ++sheetName;
        }
    }
    EXPECT_GE(continues, 4);
    EXPECT_EQ(sheetName, 1);
    int full = 0;
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        for (int c = 0; c < table.columnCount(); ++c)
            full += !table.cellUtf8(c, row).empty();
    EXPECT_EQ(labels, full);

    const TableStore back = loadWorkbook(book);
    ASSERT_EQ(back.rowCount(), table.rowCount() + 2);
    ASSERT_EQ(back.columnCount(), table.columnCount());
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        for (int c = 0; c < table.columnCount(); ++c)
            ASSERT_EQ(std::string(back.cellUtf8(c, row)), readsAs(table, c, row))
                << vortane::workbook::cellName(row, c).toStdString();
}

TEST(XlsWriter, EveryCellReadsBackWithGnumericAsTheXlsxDoes) {
    if (vortane::test::ssconvertProgram().isEmpty())
        GTEST_SKIP() << "ssconvert (Debian package gnumeric) is not installed";
    QTemporaryDir dir;
    const TableStore table = variedTable();
    ASSERT_TRUE(SaveGridToWorkbook(table, dir.filePath("varied.xls")));
    ASSERT_TRUE(SaveGridToWorkbook(table, dir.filePath("varied.xlsx")));
    QDir().mkpath(dir.filePath("xls"));
    QDir().mkpath(dir.filePath("xlsx"));
    const vortane::test::IndependentRead xls =
        vortane::test::readWithGnumeric(dir.filePath("varied.xls"), dir.filePath("xls"));
    ASSERT_TRUE(xls.failure.isEmpty()) << xls.failure.toStdString();
    EXPECT_FALSE(xls.said.contains("rror")) << xls.said.toStdString();
    expectSameRows(trimmed(xls.rows), expectedRows(table));
    const vortane::test::IndependentRead xlsx =
        vortane::test::readWithGnumeric(dir.filePath("varied.xlsx"), dir.filePath("xlsx"));
    ASSERT_TRUE(xlsx.failure.isEmpty()) << xlsx.failure.toStdString();
    EXPECT_EQ(xls.rows, xlsx.rows);
}

TEST(XlsWriter, EveryCellReadsBackWithLibreOfficeAsTheXlsxDoes) {
    if (vortane::test::libreOfficeProgram().isEmpty())
        GTEST_SKIP() << "soffice (Debian package libreoffice-calc) is not installed";
    QTemporaryDir dir;
    const TableStore table = variedTable();
    ASSERT_TRUE(SaveGridToWorkbook(table, dir.filePath("varied.xls")));
    ASSERT_TRUE(SaveGridToWorkbook(table, dir.filePath("varied.xlsx")));
    QDir().mkpath(dir.filePath("xls"));
    QDir().mkpath(dir.filePath("xlsx"));
    const vortane::test::IndependentRead xls =
        vortane::test::readWithLibreOffice(dir.filePath("varied.xls"), dir.filePath("xls"));
    ASSERT_TRUE(xls.failure.isEmpty()) << xls.failure.toStdString();
    expectSameRows(trimmed(xls.rows), expectedRows(table));
    const vortane::test::IndependentRead xlsx =
        vortane::test::readWithLibreOffice(dir.filePath("varied.xlsx"), dir.filePath("xlsx"));
    ASSERT_TRUE(xlsx.failure.isEmpty()) << xlsx.failure.toStdString();
    EXPECT_EQ(xls.rows, xlsx.rows);
}

TEST(XlsWriter, FileTellsAnExcelCompoundDocument) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("file"));
    if (program.isEmpty())
        GTEST_SKIP() << "file (Debian package file) is not installed";
    QTemporaryDir dir;
    TableStore table;
    table.setCell(0, 0, u"x");
    ASSERT_TRUE(SaveGridToWorkbook(table, dir.filePath("small.xls")));
    QProcess process;
    process.start(program, {QStringLiteral("-b"), dir.filePath("small.xls")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray said = process.readAllStandardOutput();
    EXPECT_TRUE(said.contains("CDFV2") || said.contains("Composite Document File V2"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("Excel")) << said.toStdString();
}

TEST(XlsWriter, RowsAndColumnsBeyondTheFormatAreRefusedBeforeAnythingIsWritten) {
    QTemporaryDir dir;
    // Empty rows and columns beyond the worksheet are left out, as they are from an .xlsx.
    TableStore tall;
    tall.setCell(0, 0, u"header");
    tall.setCell(1, 65535, u"last");
    tall.setRowCount(65538);
    tall.setColumnCount(300);
    ASSERT_TRUE(SaveGridToWorkbook(tall, dir.filePath("tall.xls")));
    const TableStore back = loadWorkbook(dir.filePath("tall.xls"));
    EXPECT_EQ(back.Cells(1, 65535), "last");
    EXPECT_EQ(back.Cells(0, 0), "header");
    EXPECT_EQ(back.rowCount(), 65536 + 2);

    // What cannot be written leaves an existing file as it was, and no file beside it.
    const QString target = dir.filePath("kept.xls");
    {
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("old content");
    }
    TableStore tooTall;
    tooTall.setCell(0, 65536, u"beyond");
    TableStore tooWide;
    tooWide.setCell(256, 0, u"beyond");
    TableStore tooLong;
    tooLong.setCellUtf8(1, 2, repeated("y", 32768));
    const struct {
        const TableStore* table;
        const char* says;
    } refused[] = {
        {&tooTall, "the table's data spans 65537 rows, and an .xls worksheet holds at most "
                   "65,536 (save it as .xlsx"},
        {&tooWide, "the table's data spans 257 columns, and an .xls worksheet holds at most 256 "
                   "(save it as .xlsx"},
        {&tooLong, "cell B3 holds more than 32,767 characters"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.says);
        const QString error = errorOf([&] { SaveGridToWorkbook(*r.table, target); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.says))) << error.toStdString();
        EXPECT_TRUE(error.contains("kept.xls")) << error.toStdString();
        EXPECT_EQ(bytesOf(target), (std::vector<std::uint8_t>{'o', 'l', 'd', ' ', 'c', 'o', 'n',
                                                              't', 'e', 'n', 't'}));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"kept.xls", "tall.xls"}));
    }
    // The same tables still go to an .xlsx, whose worksheet holds them.
    ASSERT_TRUE(SaveGridToWorkbook(tooWide, dir.filePath("wide.xlsx")));
    EXPECT_EQ(loadWorkbook(dir.filePath("wide.xlsx")).Cells(256, 0), "beyond");
}
