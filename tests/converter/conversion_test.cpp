// Converting: the target names, the .vsdb lines, workbooks, failures and a user's round trip.
#include "tests/converter/converter_test_support.h"

#include "common/table_formats.h"
#include "common/workbook/workbook.h"
#include "tests/support/window_access.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QToolBar>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using vortane::TableKind;
using vortane::testing::control;

using namespace vortane::converter;
using namespace vortane::converter::testing;

namespace {

// Two columns of four rows, every header a non-number and every value a number; with the point
// as separator its .vsdb lines are the file itself.
const QByteArray twoColumns = "2\r\n4\r\nt\r\n0\r\n0.5\r\n1\r\nu\r\n1.5\r\n-2\r\n3E-5\r\n";
const QStringList twoColumnsLines = {"2", "4", "t", "0", "0.5", "1", "u", "1.5", "-2", "3E-5"};

using ConverterConversionTest = ConverterTest;

} // namespace

TEST_F(ConverterConversionTest, TargetNameFollowsFilterToolBarAndChooser) {
    struct Case {
        const char* what;
        const char* typed;
        int filter;
        bool hideToolBar;
        int chooser; // -1: as the filter set it
        const char* written;
        bool workbook;
    };
    const Case cases[] = {
        {"data base filter, tool bar shown", "run1", 1, false, -1, "run1.vsdb", false},
        {"data base filter, tool bar hidden", "run1", 1, true, -1, "run1.vsdb", false},
        {"typed with its extension", "run1.vsdb", 1, false, -1, "run1.vsdb.vsdb", false},
        {"workbook filter, tool bar hidden", "run1", 2, true, -1, "run1.xls", true},
        {"workbook filter, tool bar shown", "run1", 2, false, -1, "run1.xlsx", true},
        {"workbook typed with its extension", "run1.xlsx", 2, false, -1, "run1.xlsx", true},
        {"chooser changed after the target", "run1", 1, false, 1, "run1.xlsx", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir out;
        form = std::make_unique<TForm1>();
        boxes.clear();
        ASSERT_TRUE(form->openDataBase(writeFile("source.vsdb", twoColumns), TableKind::DataBase));
        if (c.hideToolBar)
            form->Hidetoolbar1Click();
        const QString typed = out.filePath(c.typed);
        form->chooseTarget(typed, c.filter);
        if (c.chooser >= 0)
            control<QComboBox>(form, "ComboBox1")->setCurrentIndex(c.chooser);

        // A conversion may be repeated; it rewrites the same file.
        control<QAction>(form, "ConvertAction")->trigger();
        control<QAction>(form, "ConvertAction")->trigger();
        EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join("\n").toStdString();
        EXPECT_EQ(boxes.messages(), QStringList({"Converting completed", "Converting completed"}));
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList({c.written}));
        EXPECT_EQ(form->TargetFileName, typed);

        const QString written = out.filePath(c.written);
        if (c.workbook) {
            // What the name says: an Excel 97-2003 compound document, or a zip package.
            QFile file(written);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.read(4), written.endsWith(".xls") ? QByteArray("\xD0\xCF\x11\xE0")
                                                             : QByteArray("PK\x03\x04"));
            vortane::TableStore back;
            vortane::LoadWorkbookToGrid(back, written);
            EXPECT_EQ(back.columnCount(), 2);
            EXPECT_EQ(back.Cells(0, 0), "t");
            EXPECT_EQ(back.Cells(1, 3), "3E-5");
        } else {
            EXPECT_EQ(linesOf(written), twoColumnsLines);
        }
    }
}

TEST_F(ConverterConversionTest, ConvertGivesTheSaveDialogItsDefaultExtension) {
    ASSERT_TRUE(form->openDataBase(writeFile("source.vsdb", twoColumns), TableKind::DataBase));
    // Types a name without extension into "Save as..." with the given filter left selected.
    auto saveAs = [this](const QString& name, int filter) {
        control<QFileDialog>(form, "SaveDialog1")->setOption(QFileDialog::DontUseNativeDialog);
        control<QFileDialog>(form, "SaveDialog1")
            ->selectNameFilter(
                control<QFileDialog>(form, "SaveDialog1")->nameFilters().at(filter - 1));
        control<QFileDialog>(form, "SaveDialog1")->selectFile(path(name));
        QTimer::singleShot(0, control<QFileDialog>(form, "SaveDialog1"), &QDialog::accept);
        form->SaveActionExecute();
        return QFileInfo(form->TargetFileName).fileName();
    };

    // The first "Save as..." of a run takes the name as typed.
    EXPECT_EQ(saveAs("run1", 1), "run1");
    EXPECT_EQ(form->saveDefaultExtension(), "");
    form->ConvertActionExecute();
    EXPECT_EQ(form->saveDefaultExtension(), "vsdb");
    EXPECT_TRUE(QFile::exists(path("run1.vsdb")));

    // From then on the dialog appends the extension of the filter left selected.
    EXPECT_EQ(saveAs("run2", 1), "run2.vsdb");
    form->ConvertActionExecute();
    EXPECT_TRUE(QFile::exists(path("run2.vsdb.vsdb")));
    EXPECT_EQ(saveAs("run3", 2), "run3.xls");
    form->ConvertActionExecute();
    EXPECT_EQ(form->saveDefaultExtension(), "xls, xlsx");
    EXPECT_TRUE(QFile::exists(path("run3.xls")));

    // With the tool bar hidden Convert leaves the dialog alone.
    form->Hidetoolbar1Click();
    form->chooseTarget(path("run4"), 1);
    form->ConvertActionExecute();
    EXPECT_EQ(form->saveDefaultExtension(), "xls, xlsx");
    EXPECT_TRUE(QFile::exists(path("run4.vsdb")));
    EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join("\n").toStdString();
}

TEST_F(ConverterConversionTest, NothingHappensWithoutTargetOrChooserItem) {
    ASSERT_TRUE(form->openDataBase(writeFile("source.vsdb", twoColumns), TableKind::DataBase));
    form->ConvVSDBActionExecute();
    form->ConvXLSActionExecute();
    form->chooseTarget(path("run1"), 1);
    control<QComboBox>(form, "ComboBox1")->setCurrentIndex(-1);
    form->ConvertActionExecute();
    EXPECT_TRUE(boxes.messages().isEmpty());
    EXPECT_TRUE(boxes.errors().isEmpty());
    EXPECT_EQ(filesInDir(), QStringList({"source.vsdb"}));
}

TEST_F(ConverterConversionTest, WorkbookToDataBaseKeepsTheFullCounts) {
    ASSERT_TRUE(form->openDataBase(fixture("station.xlsx"), TableKind::Workbook));
    form->chooseTarget(path("station"), 1);
    form->ConvertActionExecute();
    const QStringList lines = linesOf(path("station.vsdb"));
    ASSERT_EQ(lines.size(), 2 + 30);
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], "12"); // ten used rows and the two empty ones below
    EXPECT_EQ(lines.mid(2, 10),
              QStringList({"time", "0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4"}));
    EXPECT_EQ(lines[12], "voltage");
    EXPECT_EQ(lines[22], "current");
    EXPECT_EQ(lines[31], "1E-5");
    EXPECT_FALSE(lines.contains(""));
}

TEST_F(ConverterConversionTest, CellsPassThroughProbelDelAndTchkVZpt) {
    struct Case {
        QChar separator;
        QStringList expected;
    };
    // A header with blanks and a comma, a blank-only cell, a value with blanks and a point.
    // Decimal marks are written with the user's separator, so that the file reads back as
    // numbers on the same system.
    const QByteArray text = "a, b\r\n1 .5\r\n   \r\n2\r\n";
    const Case cases[] = {
        {'.', {"1", "4", "a.b", "1.5", "", "2"}},
        {',', {"1", "4", "a,b", "1,5", "", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator.toLatin1());
        vortane::setDecimalSeparator(c.separator);
        form = std::make_unique<TForm1>();
        ASSERT_TRUE(form->openDataBase(writeFile("cells.txt", text), TableKind::Text));
        form->chooseTarget(path("cells"), 1);
        form->ConvertActionExecute();
        EXPECT_EQ(linesOf(path("cells.vsdb")), c.expected);
        // The file's exact bytes: CR LF after every line, the last one included, no mark.
        QFile f(path("cells.vsdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.expected.join("\r\n").toUtf8() + "\r\n");
    }
}

TEST_F(ConverterConversionTest, FailedWritesAreReportedAndClaimNothing) {
    ASSERT_TRUE(form->openDataBase(writeFile("source.vsdb", twoColumns), TableKind::DataBase));
    for (int filter : {1, 2}) {
        SCOPED_TRACE(filter);
        boxes.clear();
        form->chooseTarget(path("no such folder/run1"), filter);
        form->ConvertActionExecute();
        EXPECT_TRUE(boxes.messages().isEmpty());
        ASSERT_EQ(boxes.errors().size(), 1);
        EXPECT_FALSE(boxes.errors()[0].isEmpty());
    }

    // A folder without write access (only meaningful where permissions bind the test's user).
    QDir(dir.path()).mkdir("locked");
    const QString locked = path("locked");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool bound = access(locked.toLocal8Bit().constData(), W_OK) != 0;
    for (int filter : {1, 2}) {
        if (!bound)
            break;
        SCOPED_TRACE(filter);
        boxes.clear();
        form->chooseTarget(locked + "/run1", filter);
        form->ConvertActionExecute();
        EXPECT_TRUE(boxes.messages().isEmpty());
        EXPECT_EQ(boxes.errors().size(), 1);
        EXPECT_TRUE(QDir(locked).isEmpty());
    }
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

// Converts the window's table to the target of the filter while the process may write files of
// 64 KiB at most: the write fails part way, as on a full disk. Checks that the failure is
// reported and that the existing file is left as it was, with nothing beside it.
void convertWithFullDisk(TForm1& form, RecordingBoxes& boxes, int filter, const char* existing) {
    boxes.clear();
    QTemporaryDir out;
    {
        QFile f(out.filePath(existing));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the earlier conversion\r\n");
    }
    form.chooseTarget(out.filePath("run1"), filter);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = rlim_t{64} * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    form.ConvertActionExecute();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(boxes.messages().isEmpty());
    EXPECT_EQ(boxes.errors().size(), 1);
    QFile f(out.filePath(existing));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "the earlier conversion\r\n");
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList({existing}));
}

// A table far larger than 64 KiB in either format.
QByteArray bigTextTable() {
    QByteArray text = "value\r\n";
    for (int i = 0; i < 200000; ++i)
        text += QByteArray::number(i) + ".25\r\n";
    return text;
}

} // namespace

TEST_F(ConverterConversionTest, DataBaseWriteFailingMidwayLeavesTheExistingTargetAsItWas) {
    ASSERT_TRUE(form->openDataBase(writeFile("big.txt", bigTextTable()), TableKind::Text));
    convertWithFullDisk(*form, boxes, TForm1::SaveDataBaseFile, "run1.vsdb");
}

// The workbook writer keeps its rows in a temporary file whose writes it does not check: the
// finished workbook must be checked before it replaces the target.
TEST_F(ConverterConversionTest, WorkbookWriteFailingMidwayLeavesTheExistingTargetAsItWas) {
    ASSERT_TRUE(form->openDataBase(writeFile("big.txt", bigTextTable()), TableKind::Text));
    convertWithFullDisk(*form, boxes, TForm1::SaveWorkbook, "run1.xlsx");
}

TEST_F(ConverterConversionTest, RoundTripWorkbookDataBaseWorkbook) {
    for (QChar separator : {QChar('.'), QChar(',')}) {
        SCOPED_TRACE(separator.toLatin1());
        vortane::setDecimalSeparator(separator);
        QTemporaryDir out;
        form = std::make_unique<TForm1>();
        boxes.clear();

        ASSERT_TRUE(form->openDataBase(fixture("station.xlsx"), TableKind::Workbook));
        const QStringList original = tableDump();
        EXPECT_EQ(form->table().Cells(1, 1), separator == ',' ? "1,5" : "1.5");

        form->chooseTarget(out.filePath("station"), TForm1::SaveDataBaseFile);
        form->ConvertActionExecute();
        ASSERT_TRUE(form->openDataBase(out.filePath("station.vsdb"), TableKind::DataBase));
        EXPECT_EQ(tableDump(), original);

        form->chooseTarget(out.filePath("station again"), TForm1::SaveWorkbook);
        form->ConvertActionExecute();
        ASSERT_TRUE(form->openDataBase(out.filePath("station again.xlsx"), TableKind::Workbook));
        EXPECT_EQ(tableDump(), original);
        EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join("\n").toStdString();
        EXPECT_EQ(boxes.messages().size(), 2);
    }
}
