// Workbooks made to hurt the reader (a text shown by a million cells, millions of texts no cell
// shows, endless nesting, one endless tag, cells longer than any program writes, files that are
// no files, more than the memory holds): each is read with little memory or refused with a
// message that says why. The files are made by the tests; the .xls ones by make_fixtures.py.
#include "tests/common/workbook/generated_workbook.h"
#include "tests/common/workbook/workbook_test_support.h"

#include "common/cancellation.h"
#include "common/workbook/memory_check.h"
#include "common/workbook/ods_reader.h"
#include "common/workbook/workbook_readers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using vortane::TableStore;
using vortane::test::errorOf;
using vortane::test::loadWorkbook;
using vortane::test::sharedXml;
using vortane::test::sheetXml;
using vortane::test::writeWorkbook;

std::string cellXml(const std::string& ref, const std::string& value, const char* type = nullptr) {
    std::string out = "<c r=\"" + ref + "\"";
    if (type)
        out += std::string(" t=\"") + type + "\"";
    if (type && std::string(type) == "inlineStr")
        return out + "><is><t>" + value + "</t></is></c>";
    return out + "><v>" + value + "</v></c>";
}

std::string rowXml(int row, const std::string& cells) {
    return "<row r=\"" + std::to_string(row) + "\">" + cells + "</row>";
}

std::string columnName(int column) {
    std::string letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters;
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

class HostileWorkbook : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    /// Writes the workbook and reads it: the message of the refusal, or "no error".
    QString refusal(const std::string& sheet, const std::string& shared = std::string()) {
        const QString file = path("book.xlsx");
        EXPECT_TRUE(writeWorkbook(file, sheet, shared));
        return errorOf([&] { loadWorkbook(file); });
    }
    QTemporaryDir dir_;
};

TEST_F(HostileWorkbook, ATextShownByManyCellsIsHeldOnce) {
    // One text of the largest size a cell holds, shown by 2,000 x 8 cells.
    const std::string text(32767, 'x');
    std::string rows;
    for (int r = 1; r <= 2000; ++r) {
        std::string cells;
        for (int c = 0; c < 8; ++c)
            cells += cellXml(columnName(c) + std::to_string(r), "0", "s");
        rows += rowXml(r, cells);
    }
    const QString file = path("many.xlsx");
    ASSERT_TRUE(writeWorkbook(file, sheetXml(rows), sharedXml("<si><t>" + text + "</t></si>")));
    const TableStore t = loadWorkbook(file);
    ASSERT_EQ(t.columnCount(), 8);
    ASSERT_EQ(t.rowCount(), 2002);
    EXPECT_EQ(t.cellUtf8(0, 0), text);
    EXPECT_EQ(t.cellUtf8(7, 1999), text);
    // The cells show the one copy the table holds.
    EXPECT_EQ(t.cellUtf8(0, 0).data(), t.cellUtf8(7, 1999).data());
    ASSERT_NE(t.sharedTexts(), nullptr);
    EXPECT_EQ(t.sharedTexts()->count(), 1u);
    // A copy of the table shows the same texts.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
    const TableStore copy = t;
    EXPECT_EQ(copy.cellUtf8(3, 1000), text);
}

TEST_F(HostileWorkbook, OnlyTheTextsCellsShowAreKept) {
    std::string items;
    for (int i = 0; i <= 300000; ++i)
        items += "<si><t>text " + std::to_string(i) + "</t></si>";
    // Texts named near the start and far beyond what a few cells make likely, out of order.
    std::string rows =
        rowXml(1, cellXml("A1", "300000", "s") + cellXml("B1", "5", "s")) +
        rowXml(2, cellXml("A2", "5", "s") + cellXml("B2", "42") + cellXml("C2", "299999", "s")) +
        rowXml(3, cellXml("A3", "1000", "s"));
    // Room enough in the sheet for cells that show every text (other sheets would have them),
    // before the sheet data: the rows are still cut into segments.
    std::string sheet = sheetXml(rows);
    sheet.insert(sheet.find("<sheetData>"), std::string(std::size_t{300001} * 21, ' '));
    const QString file = path("unused.xlsx");
    ASSERT_TRUE(writeWorkbook(file, sheet, sharedXml(items)));
    for (const auto& [minimum, what] :
         {std::pair<std::uint64_t, const char*>{~std::uint64_t(0), "one parser"},
          std::pair<std::uint64_t, const char*>{0, "segments"}}) {
        auto& settings = vortane::workbook::parallelSettings();
        const auto saved = settings;
        settings.minimumBytes = minimum;
        settings.segmentBytes = 16;
        const std::size_t before = vortane::workbook::sheetsReadInParallel();
        const TableStore t = loadWorkbook(file);
        EXPECT_EQ(vortane::workbook::sheetsReadInParallel() - before, minimum == 0 ? 1u : 0u);
        settings = saved;
        EXPECT_EQ(t.Cells(0, 0), "text 300000") << what;
        EXPECT_EQ(t.Cells(1, 0), "text 5") << what;
        EXPECT_EQ(t.Cells(0, 1), "text 5") << what;
        EXPECT_EQ(t.Cells(1, 1), "42") << what;
        EXPECT_EQ(t.Cells(2, 1), "text 299999") << what;
        EXPECT_EQ(t.Cells(0, 2), "text 1000") << what;
        ASSERT_NE(t.sharedTexts(), nullptr);
        EXPECT_EQ(t.sharedTexts()->count(), 4u) << what;
    }
    // The texts before the one a cell shows could not all be shown by the workbook's cells:
    // millions of them would only take the time to read them.
    EXPECT_TRUE(
        refusal(sheetXml(rowXml(1, cellXml("A1", "99999", "s"))),
                sharedXml(repeated("<si/>", 100000)))
            .startsWith("The workbook \"book.xlsx\" is damaged: cell A1 refers to shared "
                        "text \"99999\", but the workbook's sheets have room for at most "));
}

TEST_F(HostileWorkbook, SharedTextsNamedBeyondTheTableOrEmpty) {
    const std::string items = "<si><t>a</t></si><si><t></t></si><si><t>c</t></si>";
    // An empty text is no value: the table ends with the last cell that shows one.
    const QString file = path("empty.xlsx");
    ASSERT_TRUE(writeWorkbook(
        file, sheetXml(rowXml(1, cellXml("A1", "0", "s")) + rowXml(9, cellXml("D9", "1", "s"))),
        sharedXml(items)));
    const TableStore t = loadWorkbook(file);
    EXPECT_EQ(t.columnCount(), 1);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.Cells(0, 0), "a");

    EXPECT_EQ(refusal(sheetXml(rowXml(1, cellXml("A1", "2", "s")) +
                               rowXml(7, cellXml("B7", "3", "s") + cellXml("C7", "0", "s"))),
                      sharedXml(items)),
              "The workbook \"book.xlsx\" is damaged: cell B7 refers to shared text \"3\", but "
              "the workbook holds 3");
    EXPECT_EQ(refusal(sheetXml(rowXml(1, cellXml("A1", "0", "s")))),
              "The workbook \"book.xlsx\" is damaged: cell A1 refers to shared text \"0\", but "
              "the workbook holds 0");
    EXPECT_TRUE(refusal(sheetXml(rowXml(1, cellXml("A1", "99999999999", "s"))), sharedXml(items))
                    .contains("cell A1 refers to shared text \"99999999999\", which is not the "
                              "number of a shared text"));
}

struct LongCell {
    const char* what;
    std::string sheet;
    std::string shared;
    const char* refused; // the cell named, or null when the cell is read
};

TEST_F(HostileWorkbook, CellsOverTheLargestACellHoldsAreRefusedByName) {
    const std::string most(32767, 'x'), over(32768, 'x');
    const std::string smile = "\xF0\x9F\x98\x80"; // two UTF-16 units, as the programs count
    const std::string row1 = rowXml(1, cellXml("A1", "1"));
    const LongCell cases[] = {
        {"number of 32,768 digits",
         sheetXml(row1 + rowXml(7, cellXml("B7", std::string(32768, '1')))), "", "B7"},
        {"number of 2 MB", sheetXml(row1 + rowXml(7, cellXml("B7", std::string(2 << 20, '1')))), "",
         "B7"},
        {"inline text of 32,768", sheetXml(rowXml(3, cellXml("C3", over, "inlineStr"))), "", "C3"},
        {"formula text of 40,000",
         sheetXml(rowXml(2, cellXml("A2", std::string(40000, 'y'), "str"))), "", "A2"},
        {"shared text of 32,768", sheetXml(row1 + rowXml(7, cellXml("B7", "1", "s"))),
         sharedXml("<si><t>" + most + "</t></si><si><t>" + over + "</t></si>"), "B7"},
        {"shared text of 3 MB", sheetXml(rowXml(4, cellXml("D4", "0", "s"))),
         sharedXml("<si><t>" + std::string(3 << 20, 'z') + "</t></si>"), "D4"},
        {"16,384 characters of two units",
         sheetXml(rowXml(1, cellXml("A1", repeated(smile, 16384), "inlineStr"))), "", "A1"},
        {"32,767 characters", sheetXml(rowXml(1, cellXml("A1", most, "inlineStr"))), "", nullptr},
        {"16,383 characters of two units and one",
         sheetXml(rowXml(1, cellXml("A1", repeated(smile, 16383) + "x", "inlineStr"))), "",
         nullptr},
        {"32,767 escapes, seven bytes each",
         sheetXml(rowXml(1, cellXml("A1", repeated("_x0041_", 32767), "inlineStr"))), "", nullptr},
        {"shared text of 32,767", sheetXml(rowXml(1, cellXml("A1", "0", "s"))),
         sharedXml("<si><t>" + most + "</t></si>"), nullptr},
    };
    for (const LongCell& c : cases) {
        const QString message = refusal(c.sheet, c.shared);
        if (c.refused)
            EXPECT_EQ(message, QStringLiteral("The workbook \"book.xlsx\" is damaged: cell %1 "
                                              "holds more than 32,767 characters")
                                   .arg(QString::fromLatin1(c.refused)))
                << c.what;
        else
            EXPECT_EQ(message, "no error") << c.what;
    }
}

TEST_F(HostileWorkbook, XlsCellsOverTheLargestACellHoldsAreRefusedByName) {
    const struct {
        const char* file;
        const char* cell;
    } cases[] = {{"long_label.xls", "C2"}, {"long_shared.xls", "B7"}, {"long_formula.xls", "A3"}};
    for (const auto& c : cases) {
        const QString message =
            errorOf([&] { loadWorkbook(vortane::test::workbookFixture(c.file)); });
        EXPECT_EQ(message, QStringLiteral("The workbook \"%1\" is damaged: cell %2 holds more than "
                                          "32,767 characters")
                               .arg(QString::fromLatin1(c.file), QString::fromLatin1(c.cell)))
            << message.toStdString();
    }
    // The shared text of exactly 32,767 characters beside them is read.
    const TableStore t = loadWorkbook(vortane::test::workbookFixture("long_shared_most.xls"));
    EXPECT_EQ(t.cellUtf8(0, 0).size(), 32767u);
}

TEST_F(HostileWorkbook, NestingDeeperThanAnyWorkbookIsDamage) {
    const std::string deep = repeated("<x>", 100000) + repeated("</x>", 100000);
    const QString expected = "its elements nest deeper than 64 levels";
    EXPECT_TRUE(refusal(sheetXml(deep)).contains(expected));
    EXPECT_TRUE(
        refusal(sheetXml(rowXml(1, cellXml("A1", "0", "s"))), sharedXml("<si>" + deep + "</si>"))
            .contains(expected));
    // Nesting as deep as a workbook has, and some more, is read.
    EXPECT_EQ(refusal(sheetXml(repeated("<x>", 50) + repeated("</x>", 50) +
                               rowXml(1, cellXml("A1", "1")))),
              "no error");
}

TEST_F(HostileWorkbook, OneEndlessTokenIsRefusedWhileItIsRead) {
    const std::string big(8 << 20, 'a');
    const std::string row = rowXml(1, cellXml("A1", "1"));
    const QString expected = "holds a single tag, text or comment of more than 4 MB";
    EXPECT_TRUE(refusal(sheetXml("<x a=\"" + big + "\"/>" + row)).contains(expected));
    EXPECT_TRUE(refusal(sheetXml("<!--" + big + "-->" + row)).contains(expected));
    EXPECT_TRUE(refusal(sheetXml("<" + big + "/>" + row)).contains(expected));
    EXPECT_TRUE(refusal(sheetXml(rowXml(1, cellXml("A1", "0", "s"))),
                        sharedXml("<si a=\"" + big + "\"><t>a</t></si>"))
                    .contains(expected));
    // A long text that is no cell's is read through: the parser gives it piece by piece.
    EXPECT_EQ(refusal(sheetXml(big + row)), "no error");
    EXPECT_EQ(refusal(sheetXml("<x a=\"" + std::string(3 << 20, 'a') + "\"/>" + row)), "no error");
}

TEST_F(HostileWorkbook, OnlyRegularFilesAreOpened) {
    const QString fifo = path("fifo.xlsx");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = path("socket.xlsx");
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString link = path("link.xlsx");
    ASSERT_TRUE(QFile::link(fifo, link));
    for (const QString& file :
         {fifo, socketPath, link, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
        TableStore t;
        t.setCell(0, 0, u"kept");
        const QString message = errorOf([&] { vortane::LoadWorkbookToGrid(t, file); });
        EXPECT_TRUE(message.contains("is not a regular file")) << message.toStdString();
        EXPECT_EQ(t.Cells(0, 0), "kept");
        // The OpenDocument reader alike: a pipe without a writer would hold it forever.
        const QString ods = errorOf([&] { vortane::readOdsSheet(file, t); });
        EXPECT_TRUE(ods.contains("is not a regular file")) << ods.toStdString();
    }
    close(s);
}

class MemoryPinned : public HostileWorkbook {
protected:
    void TearDown() override { vortane::workbook::setFreeMemoryForTests(std::nullopt); }
};

TEST_F(MemoryPinned, AReadThatCannotFitIsRefusedWithWhatItNeeds) {
    // 20,000 cells of 400 characters: about 8 MB, with 2 MB free.
    std::string rows;
    for (int r = 1; r <= 20000; ++r)
        rows += rowXml(r, cellXml("A" + std::to_string(r), std::string(400, 'w'), "inlineStr"));
    const QString file = path("big.xlsx");
    ASSERT_TRUE(writeWorkbook(file, sheetXml(rows)));
    vortane::workbook::setFreeMemoryForTests(std::uint64_t(2) << 20);
    TableStore t;
    t.setCell(0, 0, u"kept");
    EXPECT_EQ(errorOf([&] { vortane::LoadWorkbookToGrid(t, file); }),
              "Not enough memory to read the workbook \"big.xlsx\": it needs more than 2 MB, and "
              "2 MB are free");
    EXPECT_EQ(t.Cells(0, 0), "kept");

    // The .xls reader holds the workbook stream whole (5,000 bytes here): known at once.
    vortane::workbook::setFreeMemoryForTests(1024);
    EXPECT_EQ(errorOf([&] { loadWorkbook(vortane::test::workbookFixture("crafted.xls")); }),
              "Not enough memory to read the workbook \"crafted.xls\": it needs 5 KB, and 1 KB "
              "are free");
    vortane::workbook::setFreeMemoryForTests(std::uint64_t(64) << 20);
    EXPECT_EQ(loadWorkbook(vortane::test::workbookFixture("crafted.xls")).Cells(0, 0), "plain");
    EXPECT_EQ(loadWorkbook(file).Cells(0, 19999), QString(400, u'w'));
}

TEST_F(HostileWorkbook, CancelStopsTheReadSoonAndKeepsTheTable) {
    std::string rows;
    for (int r = 1; r <= 60000; ++r)
        rows += rowXml(r, cellXml("A" + std::to_string(r), std::to_string(r)) +
                              cellXml("B" + std::to_string(r), "text", "inlineStr"));
    const QString file = path("long.xlsx");
    ASSERT_TRUE(writeWorkbook(file, sheetXml(rows)));
    auto& settings = vortane::workbook::parallelSettings();
    const auto saved = settings;
    for (const std::uint64_t minimum : {~std::uint64_t(0), std::uint64_t(0)}) {
        settings.minimumBytes = minimum;
        settings.segmentBytes = 64 << 10;
        std::atomic<bool> stop{false};
        const vortane::CancelScope scope(&stop);
        TableStore t;
        t.setCell(0, 0, u"kept");
        int last = -1;
        EXPECT_THROW(vortane::LoadWorkbookToGrid(t, file,
                                                 [&](int percent) {
                                                     last = percent;
                                                     if (percent >= 10)
                                                         stop = true;
                                                     return true;
                                                 }),
                     vortane::Cancelled);
        EXPECT_LT(last, 50) << "in parallel: " << (minimum == 0);
        EXPECT_EQ(t.Cells(0, 0), "kept");
    }
    settings = saved;
    // A flag already set stops either reader before it gives anything.
    std::atomic<bool> stop{true};
    const vortane::CancelScope scope(&stop);
    for (const QString& name : {file, vortane::test::workbookFixture("crafted.xls")}) {
        TableStore t;
        t.setCell(0, 0, u"kept");
        EXPECT_THROW(vortane::LoadWorkbookToGrid(t, name), vortane::Cancelled);
        EXPECT_EQ(t.Cells(0, 0), "kept");
    }
}

} // namespace
