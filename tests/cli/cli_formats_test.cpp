// The command line's CSV and OpenDocument readers, chosen by --as or by the file's extension.
#include "tests/support/run_vortane.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;
using vortane::testing::writeFile;

} // namespace

TEST(CliFormats, CsvAndOdsByExtensionOrByAs) {
    QTemporaryDir dir;
    const QString csv = writeFile(dir.filePath("run.CSV"), "Time;U\r\n0,5;\"1,5\"\r\n");
    CliRun r = runVortane({"table", csv});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Time\tU\n0,5\t1,5\n");

    // --as csv on a file named otherwise; as a text table the same file is one column
    const QString named = writeFile(dir.filePath("run.txt"), "a,b\n1,2\n");
    EXPECT_EQ(runVortane({"table", "--as", "csv", named}).out, "a\tb\n1\t2\n");
    EXPECT_EQ(runVortane({"table", named}).out, "a,b\n1,2\n");

    // an OpenDocument spreadsheet: numbers in the locale's format, two empty rows below
    const QString ods = QStringLiteral(VORTANE_TEST_DATA "/ods/repeated_rows.ods");
    r = runVortane({"table", ods}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "h1\th2\th3\n1,5\t1,5\t-2\n1,5\t1,5\t-2\n1,5\t1,5\t-2\n\tafter covered\t\n"
                     "\t\t\n\t\t\n");
    r = runVortane({"table", "--as", "ods", csv});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "vortane: \"run.CSV\" is not an OpenDocument spreadsheet\n");
}

TEST(CliFormats, CsvConvertsToADataBase) {
    QTemporaryDir dir;
    const QString csv = writeFile(dir.filePath("m.csv"), "Speed,Force\n1.5,7\n2,8\n");
    const QString out = dir.filePath("m.vsdb");
    const CliRun r = runVortane({"convert", csv, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2\r\n3\r\nSpeed\r\n1.5\r\n2\r\nForce\r\n7\r\n8\r\n"));
}
