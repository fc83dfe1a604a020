// A sheet cut into segments for several parsers must give the very table (or the very error)
// that one parser reading it from start to end gives.
#include "common/workbook/memory_check.h"
#include "common/workbook/workbook.h"
#include "common/workbook/workbook_readers.h"

#include "common/number_text.h"
#include "common/table_store.h"
#include "common/vortane_error.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

using vortane::workbook::parallelSettings;
using vortane::workbook::ParallelSettings;
using vortane::workbook::sheetsReadInParallel;

/// The table's size and cells as one text, or the error's message.
std::string readAsText(const QString& path) {
    vortane::TableStore t;
    try {
        vortane::LoadWorkbookToGrid(t, path);
    } catch (const vortane::Error& e) {
        // The message takes the table's place, so a damaged workbook passes only when both ways of
        // reading fail with the same words.
        return "error: " + e.message().toStdString();
    }
    std::string out = std::to_string(t.columnCount()) + "x" + std::to_string(t.rowCount()) + "\n";
    for (qsizetype r = 0; r < t.rowCount(); ++r) {
        for (int c = 0; c < t.columnCount(); ++c) {
            out += t.cellUtf8(c, r);
            out += '\t';
        }
        out += '\n';
    }
    return out;
}

class ParallelRead : public ::testing::Test {
protected:
    // Both reads of a file must meet the same checks: the machine's free memory, which other
    // tests running beside this one move, is held still.
    void SetUp() override { vortane::workbook::setFreeMemoryForTests(std::uint64_t(1) << 40); }
    void TearDown() override {
        parallelSettings() = saved_;
        vortane::workbook::setFreeMemoryForTests(std::nullopt);
    }
    ParallelSettings saved_ = parallelSettings();
};

TEST_F(ParallelRead, SegmentsGiveTheSequentialResult) {
    const QDir fixtures(QStringLiteral(VORTANE_TEST_DATA "/workbook"));
    const QStringList names = fixtures.entryList({"*.xlsx"}, QDir::Files);
    // A wrong directory gives an empty list, and the loop would then pass without reading
    // anything.
    ASSERT_GT(names.size(), 10);
    std::size_t cut = 0;
    for (const QString& name : names) {
        const QString path = fixtures.filePath(name);
        parallelSettings().minimumBytes = ~std::uint64_t(0); // never in parallel
        const std::string sequential = readAsText(path);
        for (std::size_t segment : {1, 60, 100000}) {
            for (const bool threads : {true, false}) {
                parallelSettings().minimumBytes = 0;
                parallelSettings().segmentBytes = segment;
                parallelSettings().workers = 3;
                parallelSettings().threads = threads;
                // The counter runs on across reads, so a read's share is the difference. Three
                // segment sizes, with and without threads, make six reads of a fixture; six sheets
                // cut in each of them reach the final bound of 36.
                const std::size_t before = sheetsReadInParallel().load();
                EXPECT_EQ(readAsText(path), sequential)
                    << name.toStdString() << ", segments of " << segment
                    << (threads ? " on threads" : " in turn");
                cut += sheetsReadInParallel().load() - before;
            }
        }
    }
    // Most fixtures are cut; the others (damage, rows without numbers) are read in one pass.
    EXPECT_GE(cut, 2 * 3 * 6u);
}

TEST_F(ParallelRead, WrittenSheetReadsTheSameBothWays) {
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    vortane::TableStore t;
    for (qsizetype r = 0; r < 20000; ++r) {
        t.setCellUtf8(0, r, std::to_string(r));
        if (r % 7 == 0)
            t.setCell(1, r, QStringLiteral("Время_x0041_ <%1> &").arg(r));
        // The last row, 19999, meets this condition, so column 4 is filled down to the end while
        // columns 2 and 3 stay empty.
        if (r % 1000 == 999)
            t.setCell(4, r, u"far");
    }
    ASSERT_TRUE(vortane::SaveGridToWorkbook(t, path));
    parallelSettings().minimumBytes = ~std::uint64_t(0);
    const std::string sequential = readAsText(path);
    parallelSettings().minimumBytes = 0;
    parallelSettings().segmentBytes = 4096;
    parallelSettings().workers = 3;
    const std::size_t before = sheetsReadInParallel().load();
    EXPECT_EQ(readAsText(path), sequential);
    // Without this, two sequential reads would compare equal and prove nothing about segments.
    EXPECT_EQ(sheetsReadInParallel().load(), before + 1);
    // Five columns, as column 4 is the last one filled, and two rows more than the 20000 written.
    // Two equal error texts would fail here.
    EXPECT_EQ(sequential.substr(0, 8), "5x20002\n");
}

} // namespace
