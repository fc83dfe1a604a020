// What `vortane table` and `vortane column --spline` print when the output is made in pieces on
// several threads: every byte where it belongs, on one processor as on many; and workbooks that
// `vortane convert` packs, read back by the programs users open them with.
#include "analysis/analysis_state.h"
#include "analysis/column_values.h"
#include "analysis/spline.h"
#include "common/number_text.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/workbook/workbook.h"
#include "tests/common/workbook/independent_readers.h"
#include "tests/support/run_vortane.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;
using vortane::testing::writeFile;

struct Printed {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs the command line with its bytes as they come, on all processors or (through taskset)
/// on one, which makes its pieces one after another.
Printed printed(const QStringList& args, bool oneProcessor,
                const QString& locale = QStringLiteral("C.UTF-8")) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    if (oneProcessor)
        p.start(QStringLiteral("taskset"), QStringList{"-c", "0", VORTANE_CLI} + args);
    else
        p.start(QStringLiteral(VORTANE_CLI), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

bool haveTaskset() {
    return !QStandardPaths::findExecutable(QStringLiteral("taskset")).isEmpty();
}

/// A cell as `vortane table` shows it: a tab, LF, CR or CR LF is one blank.
std::string shownCell(const std::string& cell) {
    std::string shown;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n')
            continue;
        shown.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
    }
    return shown;
}

} // namespace

TEST(CliPrinting, TableCellsWithTabsAndLineBreaksAnywhereInManyPieces) {
    if (!haveTaskset())
        GTEST_SKIP() << "taskset (Debian package util-linux) is not installed";
    QTemporaryDir dir;
    // Cells checked eight bytes at a time: breaks at the first and last byte, on both sides of a
    // word's edge, in a text of exactly one word, and texts without any (UTF-8 among them).
    const std::vector<std::string> odd = {
        "\tstarts",
        "ends\n",
        "1234567\t89",
        "12345678\r\n9",
        "abcdefg\n",
        "\r",
        "\r\n",
        "a\rb\nc\r\nd\te",
        "0123456789abcd\t",
        "exactly8",
        "Код 503 ü",
        "x\r\n\r\ny",
        "-1,5",
        "",
        "abcdefgh\tijklmnop",
        "\n\n\n\n\n\n\n\n\n",
    };
    constexpr int columns = 3;
    constexpr qsizetype rows = 50000; // several pieces of rows
    vortane::TableStore table;
    table.setColumnCount(columns);
    table.setRowCount(rows);
    std::vector<std::string> cells(static_cast<std::size_t>(columns * rows));
    auto cellAt = [&](int c, qsizetype r) -> std::string& {
        return cells[static_cast<std::size_t>(r * columns + c)];
    };
    for (qsizetype r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cellAt(c, r) = std::to_string(r * 7 + c);
    // The odd cells near the start, around where pieces may meet, and in the last rows.
    std::size_t k = 0;
    for (qsizetype around : {qsizetype{0}, qsizetype{21845}, qsizetype{32768}, rows - 8})
        for (qsizetype r = around; r < around + 8 && r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                cellAt(c, r) = odd[k++ % odd.size()];
    for (qsizetype r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table.setCellUtf8(c, r, cellAt(c, r));
    const QString book = dir.filePath("odd.xlsx");
    ASSERT_TRUE(vortane::SaveGridToWorkbook(table, book));

    std::string expected;
    for (qsizetype r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            expected += shownCell(cellAt(c, r)) + (c + 1 < columns ? "\t" : "\n");
    // The grid a workbook is read into has empty rows below the sheet's, printed too.
    vortane::TableStore read;
    vortane::LoadWorkbookToGrid(read, book);
    ASSERT_GE(read.rowCount(), rows);
    for (qsizetype r = rows; r < read.rowCount(); ++r)
        expected += "\t\t\n";
    for (bool one : {false, true}) {
        const Printed p = printed({"table", book}, one);
        EXPECT_EQ(p.exitCode, 0) << p.err.toStdString();
        EXPECT_TRUE(p.out.toStdString() == expected) << (one ? "one processor" : "all processors");
    }
}

namespace {

/// A column of `values` texts as a one-column data base.
QString columnBase(const QString& path, const std::vector<std::string>& values) {
    QByteArray text = "1\r\n" + QByteArray::number(qsizetype(values.size()) + 1) + "\r\nSignal\r\n";
    for (const std::string& v : values)
        text += QByteArray::fromStdString(v) + "\r\n";
    return writeFile(path, text);
}

/// What the spline prints, from the analysis core's coefficients at its 50 sub-points per
/// interval; empty with `overflows` set when a value or derivative is not finite.
std::string splineLines(const QString& base, bool derivative, QChar separator, bool& overflows) {
    vortane::TableStore table;
    vortane::readDataBase(base, table);
    vortane::analysis::AnalysisState state;
    EXPECT_TRUE(vortane::analysis::CM(state, table, 0));
    vortane::analysis::SetSystem3D(state);
    std::string lines;
    overflows = false;
    for (std::size_t k = 1; k < state.ValueCount; ++k)
        for (int s = 1; s <= vortane::analysis::SplineSubPoints; ++s) {
            const double u = static_cast<double>(s) * 0.02 + static_cast<double>(k - 1);
            const double v = vortane::analysis::F3(state, k, u);
            const double d = vortane::analysis::F3p(state, k, u);
            if (!std::isfinite(v) || !std::isfinite(d))
                overflows = true;
            vortane::appendFloatToStr(lines, derivative ? d : v, separator);
            lines.push_back('\n');
        }
    if (overflows)
        lines.clear();
    return lines;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

} // namespace

TEST(CliPrinting, SplineSubPointsStreamInOrderFromTheCoefficients) {
    if (!haveTaskset())
        GTEST_SKIP() << "taskset (Debian package util-linux) is not installed";
    QTemporaryDir dir;
    // Several thousand intervals, values of many magnitudes: many pieces, every digit matters.
    std::vector<std::string> values;
    values.reserve(3500);
    for (int k = 0; k < 3500; ++k)
        values.push_back(number(std::sin(k * 0.37) * std::pow(10.0, k % 9 - 4) + k * 1e-3));
    const QString base = columnBase(dir.filePath("long.vsdb"), values);
    const struct {
        const char* locale;
        QChar separator;
    } locales[] = {{"C.UTF-8", u'.'}, {"ru_RU.UTF-8", u','}};
    for (const auto& l : locales)
        for (bool derivative : {false, true}) {
            bool overflows = true;
            const std::string expected = splineLines(base, derivative, l.separator, overflows);
            ASSERT_FALSE(overflows);
            QStringList args{"column", base, "0", "--spline"};
            if (derivative)
                args << "--derivative";
            for (bool one : {false, true}) {
                const Printed p = printed(args, one, QString::fromLatin1(l.locale));
                SCOPED_TRACE(std::string(l.locale) + (derivative ? " derivative" : "") +
                             (one ? " one processor" : " all processors"));
                EXPECT_EQ(p.exitCode, 0) << p.err.toStdString();
                EXPECT_EQ(p.out.count('\n'), 50 * 3499);
                EXPECT_TRUE(p.out.toStdString() == expected);
            }
        }
}

TEST(CliPrinting, ASplineThatLeavesTheDoubleRangeAnywhereIsPrintedNotAtAll) {
    QTemporaryDir dir;
    std::vector<std::string> ordinary;
    ordinary.reserve(2500);
    for (int k = 0; k < 2500; ++k)
        ordinary.push_back(number(std::cos(k * 0.1)));
    struct Case {
        const char* name;
        std::vector<std::string> values;
        bool overflows;
    };
    std::vector<Case> cases;
    // The last intervals step across the range: the first pieces are fine.
    Case late{"overflow in the last intervals", ordinary, true};
    late.values.insert(late.values.end(), {"1e308", "1.7e308", "-1.7e308", "1e308"});
    cases.push_back(late);
    // Near the end of the range but every sub-point finite: looked at point by point.
    // Steps within the range, but the curve swings past its end beside a dip in the last piece.
    Case swing{"sub-points beyond the range from finite coefficients", {}, true};
    for (int k = 0; k < 2100; ++k)
        swing.values.push_back(k == 2050 ? "1.5e308" : "1.797e308");
    cases.push_back(swing);
    Case flat{"flat near the range's end", {}, false};
    for (int k = 0; k < 2100; ++k)
        flat.values.push_back(k % 700 == 5 ? "1.6e308" : "1.7e308");
    cases.push_back(flat);
    Case large{"large swings", {}, false};
    for (int k = 0; k < 2100; ++k)
        large.values.push_back(number((k % 2 == 0 ? 1 : -1) * 3e306 * (1 + k % 3)));
    cases.push_back(large);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = columnBase(dir.filePath("c.vsdb"), c.values);
        for (bool derivative : {false, true}) {
            bool overflows = false;
            const std::string expected = splineLines(base, derivative, u'.', overflows);
            ASSERT_EQ(overflows, c.overflows) << "the case must show what it is named for";
            QStringList args{"column", base, "0", "--spline"};
            if (derivative)
                args << "--derivative";
            const Printed p = printed(args, false);
            if (c.overflows) {
                EXPECT_EQ(p.exitCode, 1);
                EXPECT_EQ(p.out, QByteArray());
                EXPECT_EQ(p.err, "vortane: Floating point overflow\n");
            } else {
                EXPECT_EQ(p.exitCode, 0) << p.err.toStdString();
                EXPECT_TRUE(p.out.toStdString() == expected);
            }
        }
    }
}

namespace {

/// The general-purpose flags of every entry in a zip file's central directory (no zip64).
std::vector<std::uint16_t> entryFlags(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray z = f.readAll();
    auto u16 = [&](qsizetype at) {
        return std::uint16_t(std::uint8_t(z[at]) | std::uint8_t(z[at + 1]) << 8);
    };
    auto u32 = [&](qsizetype at) {
        return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16;
    };
    const qsizetype end = z.lastIndexOf(QByteArray("PK\x05\x06", 4));
    EXPECT_GE(end, 0);
    if (end < 0)
        return {};
    std::vector<std::uint16_t> flags;
    qsizetype at = u32(end + 16);
    for (int i = 0; i < u16(end + 10); ++i) {
        EXPECT_EQ(z.mid(at, 4), QByteArray("PK\x01\x02", 4));
        if (u16(at + 10) == 8) // deflated
            flags.push_back(u16(at + 8));
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    }
    return flags;
}

} // namespace

namespace {

/// A table of numbers as a CSV file (';' between cells), and its cells.
QString numbersCsv(const QString& path, int rows, int columns,
                   std::vector<std::vector<std::string>>& cells) {
    QByteArray csv;
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        row.reserve(std::size_t(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(r == 0 ? "Column " + std::to_string(c + 1)
                                 : number(std::sin(r * 0.7 + c) * 1000.0));
        for (int c = 0; c < columns; ++c)
            csv += (c > 0 ? ";" : "") + QByteArray::fromStdString(row[std::size_t(c)]);
        csv += "\n";
        cells.push_back(row);
    }
    return writeFile(path, csv);
}

} // namespace

TEST(CliPrinting, ConvertedWorkbooksArePackedAtTheFastestLevel) {
    QTemporaryDir dir;
    std::vector<std::vector<std::string>> cells;
    const QString in = numbersCsv(dir.filePath("in.csv"), 3000, 4, cells);
    const QString book = dir.filePath("out.xlsx");
    const CliRun r = runVortane({"convert", in, book});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Every deflated part says so in bits 1 and 2 of its flags; a sheet packed at the library's
    // own level takes twice as long.
    const std::vector<std::uint16_t> flags = entryFlags(book);
    EXPECT_GE(flags.size(), 4u);
    for (std::uint16_t f : flags)
        EXPECT_EQ(f & 6, 6) << "flags " << f;
}

TEST(CliPrinting, ALargeConvertedWorkbookOpensInGnumericAndLibreOffice) {
    if (vortane::test::ssconvertProgram().isEmpty())
        GTEST_SKIP() << "ssconvert (Debian package gnumeric) is not installed";
    if (vortane::test::libreOfficeProgram().isEmpty())
        GTEST_SKIP() << "soffice (Debian package libreoffice-calc) is not installed";
    QTemporaryDir dir;
    std::vector<std::vector<std::string>> cells;
    const QString in = numbersCsv(dir.filePath("in.csv"), 20000, 6, cells);
    const QString book = dir.filePath("out.xlsx");
    const CliRun r = runVortane({"convert", in, book});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const struct {
        const char* name;
        vortane::test::IndependentRead (*read)(const QString&, const QString&);
    } readers[] = {
        {"gnumeric", vortane::test::readWithGnumeric},
        {"LibreOffice", vortane::test::readWithLibreOffice},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        QTemporaryDir home;
        const vortane::test::IndependentRead read = reader.read(book, home.path());
        ASSERT_TRUE(read.failure.isEmpty()) << read.failure.toStdString();
        EXPECT_TRUE(read.rows == cells) << "rows read: " << read.rows.size();
    }
}
