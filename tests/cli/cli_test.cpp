// The vortane command line, run as a user runs it.
#include "common/table_formats.h"
#include "common/text_file.h"
#include "tests/support/run_vortane.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

#include <string>

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;
using vortane::testing::writeFile;

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(CliTable, PrintsEveryRowWithEveryCell) {
    QTemporaryDir dir;
    const QString db = writeFile(dir.filePath("m.VSDB"), "3\r\n4\r\nA\r\n1\r\n2\r\nB\r\n3\r\nC\r\n");
    CliRun r = runVortane({"table", db});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "A\tB\tC\n1\t3\t\n2\t\t\n\t\t\n");

    const QString tabbed = writeFile(dir.filePath("tab.txt"), "a\tb\r\nc\r\n");
    r = runVortane({"table", tabbed});
    EXPECT_EQ(r.out, "a b\nc\n"); // a TAB inside a cell would read as one more cell

    // --as picks the reader whatever the extension says: every line in column 0
    r = runVortane({"table", "--as", "txt", db});
    EXPECT_EQ(r.out, "3\n4\nA\n1\n2\nB\n3\nC\n");
}

TEST(CliTable, HugeDeclaredTablesArePrintedOnlyWhenAskedFor) {
    QTemporaryDir dir;
    // 30 bytes declaring 2^31 - 1 columns of one row each, and a square of them.
    const QString wide = writeFile(dir.filePath("wide.vsdb"), "2147483647\r\n1\r\nA\r\n");
    const QString square = writeFile(dir.filePath("square.vsdb"), "2147483647\r\n2147483647\r\nA\r\n");
    for (const QString& db : {wide, square}) {
        const CliRun r = runVortane({"table", db});
        EXPECT_EQ(r.exitCode, 1) << db.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("2147483647 column(s)")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("--all")) << r.err.toStdString();
    }
    // Below the limit a long row is printed whole, as it goes.
    const QString longRow = writeFile(dir.filePath("long.vsdb"), "300000\r\n1\r\nA\r\n");
    const CliRun r = runVortane({"table", longRow});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.size(), 1 + 299999 + 1);
    EXPECT_TRUE(r.out.startsWith("A\t\t"));
    EXPECT_EQ(runVortane({"table", "--all", longRow}).out, r.out);
}

TEST(CliTable, ErrorsGoToStandardErrorWithStatusOne) {
    QTemporaryDir dir;
    struct Case {
        QStringList args;
        const char* message;
    };
    const QString bad = writeFile(dir.filePath("bad.vsdb"), "two\r\n1\r\n");
    const QString odd = writeFile(dir.filePath("data.dat"), "x\r\n");
    const Case cases[] = {
        {{"table", dir.filePath("none.vsdb")}, "vortane: Cannot open file"},
        {{"table", bad}, "vortane: 'two' is not a valid integer value"},
        {{"table", odd}, "vortane: cannot tell the kind of"},
        {{"table", "--as", "dbf", odd},
         "vortane: unknown table kind 'dbf' (vsdb, txt, workbook, csv or ods)"},
        {{"convert", odd, dir.filePath("out.csv")}, "vortane: '"},
        {{"frobnicate"}, "vortane: unknown command 'frobnicate'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        CliRun r = runVortane(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith(QString::fromLatin1(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("out.csv")));
}

TEST(CliConvert, WritesTheDataBaseWithTheLocaleSeparator) {
    QTemporaryDir dir;
    const QString txt = writeFile(dir.filePath("curve.txt"), "y = x\r\n0.5\r\n1.5\r\n");
    const QString out = dir.filePath("curve.vsdb");
    CliRun r = runVortane({"convert", txt, out}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(bytesOf(out), QByteArray("1\r\n3\r\ny=x\r\n0,5\r\n1,5\r\n"));

    r = runVortane({"convert", txt, out}, QStringLiteral("C.UTF-8"));
    EXPECT_EQ(bytesOf(out), QByteArray("1\r\n3\r\ny=x\r\n0.5\r\n1.5\r\n"));

    // read on the comma system, the values stay below their header
    r = runVortane({"table", out}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(r.out, "y=x\n0.5\n1.5\n");
}

TEST(CliConvert, WorkbookRoundTrip) {
    QTemporaryDir dir;
    const QString db = writeFile(dir.filePath("m.vsdb"), "2\r\n3\r\nSpeed\r\n1,5\r\n2\r\nForce\r\n7\r\n");
    // The name's extension tells the format: a zip package, or an Excel 97-2003 compound file.
    const struct {
        const char* name;
        QByteArray head;
    } books[] = {{"m.xlsx", "PK\x03\x04"},
                 {"m.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"},
                 {"M.XLS", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"}};
    for (const auto& b : books) {
        SCOPED_TRACE(b.name);
        const QString book = dir.filePath(QString::fromLatin1(b.name));
        CliRun r = runVortane({"convert", db, book}, QStringLiteral("ru_RU.UTF-8"));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile file(book);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(b.head.size()), b.head);
        r = runVortane({"table", book}, QStringLiteral("ru_RU.UTF-8"));
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // written as texts, read back as texts; the two empty rows follow the data
        EXPECT_EQ(r.out, "Speed\tForce\n1,5\t7\n2\t\n\t\n\t\n");
    }
}

TEST(CliConvert, WorkbookWrittenUnderACommaLocaleHasPointsInItsNumbers) {
    // A Russian user's convert to .xlsx: the writer's own numbers must not follow the locale.
    QTemporaryDir dir;
    const QString db = writeFile(dir.filePath("t.vsdb"), "1\r\n2\r\nSpeed\r\n1,5\r\n");
    const QString book = dir.filePath("t.xlsx");
    const CliRun r = runVortane({"convert", db, book}, QStringLiteral("ru_RU.UTF-8"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(book).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    std::string sheet;
    if (zip_file_t* part = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0)) {
        char buf[4096];
        for (zip_int64_t n; (n = zip_fread(part, buf, sizeof buf)) > 0;)
            sheet.append(buf, static_cast<std::size_t>(n));
        zip_fclose(part);
    }
    zip_discard(archive);
    EXPECT_NE(sheet.find("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\""), std::string::npos)
        << sheet;
}

TEST(Cli, HelpAndVersion) {
    CliRun r = runVortane({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("vortane table"));
    r = runVortane({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith("vortane "));
    r = runVortane({});
    EXPECT_EQ(r.exitCode, 1);
}
