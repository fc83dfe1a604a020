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

// A file with nothing in it ends with the windows' message, not a reader's index error or an
// empty success, whichever subcommand reads it.
TEST(CliFormats, AFileThatHoldsNoTableIsRefusedByName) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"empty.vsdb", ""},
                 {"blank.vsdb", "\r\n \r\n"},
                 {"counts.vsdb", "0\r\n0\r\n"},
                 {"separators.csv", ";;\r\n;;\r\n"},
                 {"bom.txt", "\xEF\xBB\xBF\n\n"}};
    for (const auto& f : files) {
        const QString path = writeFile(dir.filePath(QString::fromLatin1(f.name)), f.bytes);
        const QString expected = QStringLiteral("vortane: \"%1\" holds no table: the file is empty, "
                                                "or none of its cells has text. Nothing was opened; "
                                                "choose a file with a header row and values.\n")
                                     .arg(QString::fromLatin1(f.name));
        for (const QStringList& args :
             {QStringList{"table", path}, QStringList{"convert", path, dir.filePath("out.vsdb")},
              QStringList{"column", path, "1"}, QStringList{"plot", path, "1", "--out",
                                                           dir.filePath("out.png")}}) {
            const CliRun r = runVortane(args);
            EXPECT_EQ(r.exitCode, 1) << f.name << ' ' << args.first().toStdString();
            // plot starts Qt's windowing, which may warn first about the runtime folder
            EXPECT_TRUE(r.err.endsWith(expected)) << r.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(dir.filePath("out.vsdb")));
        EXPECT_FALSE(QFile::exists(dir.filePath("out.png")));
    }
}

// Formula cells a generator left for the spreadsheet program to calculate print as empty, and
// the command says so on standard error once, its exit status and output unchanged.
TEST(CliFormats, FormulasWithoutResultsAreNamedInAWarning) {
    const QString warning = QStringLiteral(
        "vortane: warning: 4 formula cells have no stored result and read as empty (the first: "
        "B3); open and save the file in a spreadsheet program to calculate them\n");
    QTemporaryDir dir;
    for (const char* name : {"formulas_uncalculated.xlsx", "formulas_uncalculated.ods",
                             "formulas_uncalculated.xls", "formulas_uncalculated_biff4.xls"}) {
        const QString file = QStringLiteral(VORTANE_TEST_DATA "/workbook/") + QLatin1String(name);
        CliRun r = runVortane({"table", file});
        EXPECT_EQ(r.exitCode, 0) << name;
        EXPECT_EQ(r.out, "x\ty\tsum\tnote\n1\t10\t11\t\n2\t\t\t\n3\t\t\t\n\t\t\t\n\t\t\t\n")
            << name;
        EXPECT_EQ(r.err, warning) << name;

        const QString out = dir.filePath(QLatin1String(name) + QStringLiteral(".vsdb"));
        r = runVortane({"convert", file, out});
        EXPECT_EQ(r.exitCode, 0) << name;
        EXPECT_EQ(r.err, warning) << name;
        EXPECT_TRUE(QFile::exists(out)) << name;
    }
    // Formulas saved with their results say nothing.
    const CliRun saved =
        runVortane({"table", QStringLiteral(VORTANE_TEST_DATA "/workbook/cases_libreoffice.xlsx")});
    EXPECT_EQ(saved.exitCode, 0);
    EXPECT_EQ(saved.err, "");
}
