// The vortane command line, run as a user runs it.
#include "common/table_formats.h"
#include "common/text_file.h"
#include "common/workbook/workbook.h"
#include "tests/support/run_vortane.h"
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <zip.h>

#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using vortane::testing::CliRun;
using vortane::testing::runVortane;
using vortane::testing::writeFile;

// The file is opened without text mode, so the CR LF pairs stay visible to the comparisons. A file
// that cannot be opened fails the test but still returns an empty array, because ASSERT macros
// cannot be used in a function that returns a value.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(CliTable, PrintsEveryRowWithEveryCell) {
    QTemporaryDir dir;
    // The file gives the column count, the row count with the header included, then the cells
    // column by column. Four rows are declared but the columns are shorter: the text B after 2
    // starts the second column and C the third, and the cells left over print as empty.
    const QString db =
        writeFile(dir.filePath("m.VSDB"), "3\r\n4\r\nA\r\n1\r\n2\r\nB\r\n3\r\nC\r\n");
    CliRun r = runVortane({"table", db});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "A\tB\tC\n1\t3\t\n2\t\t\n\t\t\n");

    const QString tabbed = writeFile(dir.filePath("tab.txt"), "a\tb\r\nc\r\n");
    r = runVortane({"table", tabbed});
    EXPECT_EQ(r.out, "a b\nc\n"); // a TAB inside a cell would read as one more cell

    // --as picks the reader whatever the extension says: every line in column 0
    r = runVortane({"table", "--as", "txt", db});
    // The counts 3 and 4 come out as ordinary cells, which shows that the text reader took the
    // whole file and gave its first two lines no special meaning.
    EXPECT_EQ(r.out, "3\n4\nA\n1\n2\nB\n3\nC\n");
}

TEST(CliTable, ALineBreakInACellIsOneBlankHoweverItIsWritten) {
    QTemporaryDir dir;
    // A workbook keeps a CR as the escape _x000D_, so its cells come back as written here.
    vortane::TableStore cells;
    // CR LF together count as one break, and CR or LF alone as one too. So "g\r\n\r\nh" gets two
    // blanks, and "\tk\r\n" becomes " k ", its leading TAB and its closing break each turned into
    // a blank.
    const char* texts[] = {"a\r\nb", "c\nd", "e\rf", "g\r\n\r\nh", "i\n\rj", "\tk\r\n"};
    for (int c = 0; c < static_cast<int>(std::size(texts)); ++c) {
        cells.setCell(c, 0, QString::fromLatin1(texts[c]));
        // The second row holds the column numbers, so a break that split a cell or a line in the
        // printed table would show as a shift against 0 to 5.
        cells.setCell(c, 1, QString::number(c));
    }
    const QString book = dir.filePath("breaks.xlsx");
    // The store is saved directly, not through a convert run, so that exactly these CR and LF
    // characters reach the workbook.
    ASSERT_TRUE(vortane::SaveGridToWorkbook(cells, book));
    CliRun r = runVortane({"table", book});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // LF then CR are two line breaks, as a text file reads them.
    EXPECT_TRUE(r.out.startsWith("a b\tc d\te f\tg  h\ti  j\t k \n0\t1\t2\t3\t4\t5\n"))
        << r.out.toStdString();

    // Inside quotes a line break belongs to the cell; the bare CR LF after the third cell ends the
    // row. The output therefore has two lines, not five.
    const QString csv =
        writeFile(dir.filePath("breaks.csv"), "\"a\r\nb\";\"c\nd\";\"e\rf\"\r\n1;2;3\r\n");
    r = runVortane({"table", csv});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "a b\tc d\te f\n1\t2\t3\n");
}

TEST(CliTable, MacroEnabledWorkbooksAndTemplatesPrintAsTheWorkbookTheyWereSavedFrom) {
    QTemporaryDir dir;
    const QString data = QStringLiteral(VORTANE_TEST_DATA "/workbook/");
    const CliRun expected = runVortane({"table", data + "cases_libreoffice.xlsx"});
    // The runs below are compared with this one, so it must succeed and begin with the known
    // header. Otherwise two runs that both printed nothing would count as equal.
    ASSERT_EQ(expected.exitCode, 0) << expected.err.toStdString();
    ASSERT_TRUE(expected.out.startsWith("x\t2x\ttext\t")) << expected.out.left(80).toStdString();
    const QString expectedBase = dir.filePath("expected.vsdb");
    ASSERT_EQ(runVortane({"convert", data + "cases_libreoffice.xlsx", expectedBase}).exitCode, 0);
    const struct {
        const char* fixture;
        const char* name; // the extension tells the reader, in any case
    } cases[] = {
        {"cases_libreoffice.xltx", "шаблон.xltx"},
        {"cases_libreoffice.xlsm", "book.XLSM"},
        {"cases_vba.xlsm", "macros.xlsm"},
        {"cases_vba.xltm", "template.Xltm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is copied under a new name, so that the reader is chosen by an extension in
        // mixed case, once behind a Cyrillic name. The names need fromUtf8 for that reason.
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(QFile::copy(data + QLatin1String(c.fixture), file));
        const CliRun r = runVortane({"table", file});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, expected.out);
        const QString base = dir.filePath(QStringLiteral("converted.vsdb"));
        // The four cases share one output name. Without the removal, a convert that wrote nothing
        // would leave the previous case's file to be compared, and the check would pass.
        QFile::remove(base);
        const CliRun converted = runVortane({"convert", file, base});
        EXPECT_EQ(converted.exitCode, 0) << converted.err.toStdString();
        EXPECT_EQ(bytesOf(base), bytesOf(expectedBase));
    }
}

TEST(CliTable, HugeDeclaredTablesArePrintedOnlyWhenAskedFor) {
    QTemporaryDir dir;
    // A few bytes declaring the widest table by a hundred thousand rows, and by 2^31 - 1 rows.
    const QString wide = writeFile(dir.filePath("wide.vsdb"), "16384\r\n100000\r\nA\r\n");
    // 16384 by 100000 is 1,638,400,000 cells, which still fits a signed 32-bit integer; 16384 by
    // 2147483647 is about 3.5e13, which does not. The pair covers a size check on both sides of
    // that limit.
    const QString square = writeFile(dir.filePath("square.vsdb"), "16384\r\n2147483647\r\nA\r\n");
    for (const QString& db : {wide, square}) {
        // Both tables have a permitted width, so the refusal names the option that would print
        // them anyway, and nothing of the table reaches standard output first.
        const CliRun r = runVortane({"table", db});
        EXPECT_EQ(r.exitCode, 1) << db.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("16384 column(s)")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("--all")) << r.err.toStdString();
    }
    // Wider than a worksheet is no table: refused by its count, --all or not.
    const QString wider = writeFile(dir.filePath("wider.vsdb"), "2147483647\r\n1\r\nA\r\n");
    for (const QStringList& args :
         {QStringList{"table", wider}, QStringList{"table", "--all", wider}}) {
        const CliRun r = runVortane(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("2147483647 columns are more than a table can hold (16384)"))
            << r.err.toStdString();
    }
    // Below the limit a long row is printed whole, as it goes.
    const QString longRow = writeFile(dir.filePath("long.vsdb"), "16384\r\n1\r\nA\r\n");
    const CliRun r = runVortane({"table", longRow});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // One character for A, 16383 TABs between the 16384 cells and the closing line feed: 16385 in
    // all.
    EXPECT_EQ(r.out.size(), 1 + 16383 + 1);
    EXPECT_TRUE(r.out.startsWith("A\t\t"));
    // For a table below the limit --all changes nothing in the output.
    EXPECT_EQ(runVortane({"table", "--all", longRow}).out, r.out);
}

TEST(CliTable, ErrorsGoToStandardErrorWithStatusOne) {
    QTemporaryDir dir;
    struct Case {
        QStringList args;
        // The beginning of the expected message, not the whole of it: a path or a reason may
        // follow, and that part differs from run to run.
        const char* message;
    };
    // The first line should be the column count, so a word there stops the reader before it gets
    // to a cell.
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
    // The convert case above names this file as its target; a refused command must not leave even
    // an empty one behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.csv")));
}

TEST(CliConvert, WritesTheDataBaseWithTheLocaleSeparator) {
    QTemporaryDir dir;
    // The blanks in "y = x" are dropped on the way, so the header is stored as "y=x". The counts
    // written before it are 1 column and 3 rows, the header being one of the rows.
    const QString txt = writeFile(dir.filePath("curve.txt"), "y = x\r\n0.5\r\n1.5\r\n");
    const QString out = dir.filePath("curve.vsdb");
    CliRun r = runVortane({"convert", txt, out}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(bytesOf(out), QByteArray("1\r\n3\r\ny=x\r\n0,5\r\n1,5\r\n"));

    // This run overwrites the file of the first one. The table printed at the end therefore reads
    // the version with points, under a locale that writes commas.
    r = runVortane({"convert", txt, out}, QStringLiteral("C.UTF-8"));
    EXPECT_EQ(bytesOf(out), QByteArray("1\r\n3\r\ny=x\r\n0.5\r\n1.5\r\n"));

    // read on the comma system, the values stay below their header
    r = runVortane({"table", out}, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(r.out, "y=x\n0.5\n1.5\n");
}

// A link that another user planted in a shared folder (sticky and writable by all, as /tmp) is
// not written through, by the table writers nor by the picture writer: exit 1, the file it names
// untouched.
TEST(CliConvert, NothingIsWrittenThroughAnotherUsersLinkInASharedFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a link to another user";
    QTemporaryDir dir;
    const QString csv = writeFile(dir.filePath("ok.csv"), "t,y\n0,1\n1,2\n2,4\n3,3\n");
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    // The mode is set by chmod because the one given by mkdir depends on the umask. 01777 is the
    // sticky bit plus write access for all, the condition under which links of other users are
    // refused.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString victim = writeFile(dir.filePath("victim"), "precious");
    for (const char* name : {"result.vsdb", "result.xlsx", "result.xls", "picture.png"}) {
        SCOPED_TRACE(name);
        const QString link = shared + '/' + QLatin1String(name);
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                            QFile::encodeName(link).constData()),
                  0);
        // lchown changes the owner of the link itself; chown would follow it and give away the
        // victim. The number only has to differ from the superuser's, who runs the test.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
        // The picture comes from plot and the tables from convert, yet both must refuse with the
        // same message.
        const QStringList args = QString::fromLatin1(name).endsWith(u".png")
                                     ? QStringList{"plot", csv, "1", "--out", link}
                                     : QStringList{"convert", csv, link};
        const CliRun r = runVortane(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(
            QStringLiteral("the link \"%1\" in the shared folder \"%2\" belongs to another user")
                .arg(link, shared)))
            << r.err.toStdString();
        EXPECT_EQ(bytesOf(victim), "precious");
        // The link has to survive as well: a writer that replaced it with a new file would leave
        // the victim untouched and still pass the check before this one.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

TEST(CliTable, TheDecimalMarkIsTheFilesOwnUnderEitherLocale) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* table;
        const char* column1; // vortane column FILE 1, under C.UTF-8
    };
    // Two columns of three rows: in the first case Speed, 0,5 and 1,5 fill the first column, and
    // 1.5 heads the second above 2,5 and 3,5. The mark used by most of the numbers shows that 1.5
    // is a header there; the second case is its mirror image.
    const Case cases[] = {
        {"comma numbers with a point header",
         "2\r\n3\r\nSpeed\r\n0,5\r\n1,5\r\n1.5\r\n2,5\r\n3,5\r\n",
         "Speed\t1.5\n0,5\t2,5\n1,5\t3,5\n", "2.5\n3.5\n"},
        {"point numbers with a comma header",
         "2\r\n3\r\nSpeed\r\n0.5\r\n1.5\r\n1,5\r\n2.5\r\n3.5\r\n",
         "Speed\t1,5\n0.5\t2.5\n1.5\t3.5\n", "2.5\n3.5\n"},
        {"comma numbers only", "2\r\n3\r\nT\r\n0,5\r\n1,5\r\nU\r\n2\r\n3,25\r\n",
         "T\tU\n0,5\t2\n1,5\t3,25\n", "2\n3.25\n"},
        {"point numbers only", "2\r\n3\r\nT\r\n0.5\r\n1.5\r\nU\r\n2\r\n3.25\r\n",
         "T\tU\n0.5\t2\n1.5\t3.25\n", "2\n3.25\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = writeFile(dir.filePath("m.vsdb"), c.bytes);
        for (const char* locale : {"C.UTF-8", "ru_RU.UTF-8"}) {
            SCOPED_TRACE(locale);
            CliRun r = runVortane({"table", db}, QString::fromLatin1(locale));
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            // The table command prints the cells as the file has them, so one expected text serves
            // both locales.
            EXPECT_EQ(r.out, QString::fromLatin1(c.table));
            // The column command reads the cells as numbers and prints them anew with the locale's
            // mark: 2,5 in the file becomes 2.5 under C.UTF-8 and 2,5 under ru_RU.UTF-8. The
            // header is not printed.
            r = runVortane({"column", db, "1"}, QString::fromLatin1(locale));
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            QString expected = QString::fromLatin1(c.column1);
            if (QByteArray(locale) == "ru_RU.UTF-8")
                expected.replace(u'.', u',');
            EXPECT_EQ(r.out, expected);
        }
    }
}

TEST(CliConvert, WorkbookRoundTrip) {
    QTemporaryDir dir;
    // The second column stops after 7, one cell short of the three declared rows, so the round
    // trip also has to keep an empty cell beside the 2.
    const QString db =
        writeFile(dir.filePath("m.vsdb"), "2\r\n3\r\nSpeed\r\n1,5\r\n2\r\nForce\r\n7\r\n");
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
        // The first four or eight bytes are compared, as many as the format's signature has. They
        // show that the extension chose the format, also when it is in capitals.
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
    // The sheet's XML is read straight from the package, because the margins are not cells and a
    // printed table would not show them.
    zip_t* archive = zip_open(QFile::encodeName(book).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    std::string sheet;
    if (zip_file_t* part = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0)) {
        char buf[4096];
        // zip_fread returns the number of bytes read, 0 at the end and -1 on an error, and either
        // of the last two ends the loop. The buffer has no closing zero, hence the append by
        // length. If the part is absent, the text stays empty and the search below fails.
        for (zip_int64_t n; (n = zip_fread(part, buf, sizeof buf)) > 0;)
            sheet.append(buf, static_cast<std::size_t>(n));
        zip_fclose(part);
    }
    // The archive was opened for reading, so it is released without writing anything back.
    zip_discard(archive);
    // With a comma from the locale these attributes would read "0,7" and "0,75", which is not a
    // number in XML.
    EXPECT_NE(sheet.find("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\""), std::string::npos)
        << sheet;
}

TEST(Cli, HelpAndVersion) {
    CliRun r = runVortane({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("vortane table"));
    r = runVortane({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // The version number itself is left out, so a new release does not break the test.
    EXPECT_TRUE(r.out.startsWith("vortane "));
    // Without arguments there is no command to run, which counts as an error, unlike a request for
    // help.
    r = runVortane({});
    EXPECT_EQ(r.exitCode, 1);
}
