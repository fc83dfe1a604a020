// The ring of live rows: the oldest go at the limit, the newest are read in place, and what is
// kept goes to the table writers as a table with the names on top.
#include "common/live/live_recording.h"
#include "common/live/ring_table.h"
#include "common/number_text.h"
#include "common/table_formats.h"
#include "common/vortane_error.h"
#include "common/workbook/workbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace vortane::live;

std::vector<double> column(const RingView& v, int c) {
    std::vector<double> out;
    for (qsizetype i = 0; i < v.rowCount(); ++i)
        out.push_back(v.value(c, i));
    return out;
}

TEST(RingTable, TheOldestRowsGoAtTheLimitAndTheNewestAreReadInPlace) {
    RingTable ring(5);
    ring.setColumns({"a", "b"});
    for (int i = 0; i < 13; ++i) {
        const double row[] = {double(i), double(-i)};
        ring.append(row);
    }
    EXPECT_EQ(ring.rowCount(), 5);
    EXPECT_EQ(ring.appendedCount(), 13);
    EXPECT_EQ(ring.droppedCount(), 8);
    for (qsizetype r = 0; r < 5; ++r)
        EXPECT_EQ(ring.value(0, r), double(8 + r));
    // Views of every size across the ring's seam, value by value and as runs.
    for (qsizetype n = 0; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const RingView v = ring.newest(n);
        const qsizetype rows = std::min<qsizetype>(n, 5);
        std::vector<double> expected;
        for (qsizetype i = 13 - rows; i < 13; ++i)
            expected.push_back(-double(i));
        EXPECT_EQ(column(v, 1), expected);
        const auto [first, second] = v.runs(1);
        std::vector<double> joined(first.begin(), first.end());
        joined.insert(joined.end(), second.begin(), second.end());
        EXPECT_EQ(joined, expected);
        EXPECT_EQ(v.firstSerial(), 13 - rows);
        std::vector<double> copied;
        ring.copyNewest(1, n, copied);
        EXPECT_EQ(copied, expected);
    }
}

TEST(RingTable, MemoryStaysOnceTheRingIsFull) {
    RingTable ring(1000);
    ring.setColumns({"x"});
    const double row[] = {1.0};
    for (int i = 0; i < 1000; ++i)
        ring.append(row);
    const std::size_t full = ring.byteCount();
    for (int i = 0; i < 100000; ++i)
        ring.append(row);
    EXPECT_EQ(ring.byteCount(), full);
    EXPECT_EQ(ring.rowCount(), 1000);
}

TEST(RingTable, ANewLimitKeepsTheNewestRowsInOrder) {
    RingTable ring(4);
    ring.setColumns({"x"});
    for (int i = 0; i < 6; ++i) {
        const double row[] = {double(i)};
        ring.append(row);
    }
    ring.setRowLimit(2);
    EXPECT_EQ(ring.rowCount(), 2);
    EXPECT_EQ(ring.value(0, 0), 4.0);
    EXPECT_EQ(ring.value(0, 1), 5.0);
    const double row[] = {6.0};
    ring.append(row);
    EXPECT_EQ(ring.value(0, 0), 5.0);
    EXPECT_EQ(ring.value(0, 1), 6.0);
    ring.setRowLimit(10);
    ring.append(row);
    EXPECT_EQ(ring.rowCount(), 3);
}

TEST(LiveRecording, TheKeptRowsAreSavedByEachWriterAndReadBackAlike) {
    vortane::setDecimalSeparator(u'.');
    // Three rows kept of five: the first two went.
    auto ringNamed = [](const QStringList& names) {
        RingTable ring(3);
        ring.setColumns(names);
        for (int i = 0; i < 5; ++i) {
            const double row[] = {i * 0.5, 1e-7 * i};
            ring.append(row);
        }
        return ring;
    };
    // The data base writes names without blanks (its own rule), so these have none.
    RingTable ring = ringNamed({"time", "volts"});
    QTemporaryDir dir;
    // The data base and the workbook: read back by the suite's readers.
    for (const char* name : {"rec.vsdb", "rec.xlsx", "rec.xls"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromUtf8(name));
        saveRecording(ring, path);
        vortane::TableStore table;
        if (path.endsWith(".vsdb"))
            vortane::readDataBase(path, table);
        else
            vortane::LoadWorkbookToGrid(table, path);
        ASSERT_EQ(table.columnCount(), 2);
        if (path.endsWith(".vsdb")) {
            EXPECT_EQ(table.rowCount(), 4);
        }
        EXPECT_EQ(table.Cells(0, 4), "");
        EXPECT_EQ(table.Cells(0, 0), "time");
        EXPECT_EQ(table.Cells(1, 0), "volts");
        EXPECT_EQ(table.Cells(0, 1), "1");
        EXPECT_EQ(table.Cells(0, 3), "2");
        EXPECT_EQ(table.Cells(1, 3), "4E-7");
    }
    // The CSV text, byte for byte: the name with the separator is quoted.
    ring = ringNamed({"time", "U, V"});
    const QString csv = dir.filePath("rec.csv");
    saveRecording(ring, csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "time,\"U, V\"\r\n1,2E-7\r\n1.5,3E-7\r\n2,4E-7\r\n");
    // A decimal comma: semicolons between the cells.
    vortane::setDecimalSeparator(u',');
    saveRecording(ring, csv);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "time;U, V\r\n1;2E-7\r\n1,5;3E-7\r\n2;4E-7\r\n");
    vortane::setDecimalSeparator(u'.');
}

TEST(LiveRecording, AnotherExtensionIsRefusedAndLeavesNoFile) {
    RingTable ring;
    ring.setColumns({"x"});
    QTemporaryDir dir;
    const QString path = dir.filePath("rec.txt");
    try {
        saveRecording(ring, path);
        ADD_FAILURE() << "saved";
    } catch (const vortane::Error& e) {
        EXPECT_TRUE(e.message().contains(".vsdb, .csv, .xlsx or .xls")) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
