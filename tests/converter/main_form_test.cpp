// The main window: its design, the state of its commands, and opening data bases.
#include "common/ui/message_box.h"
#include "tests/converter/converter_test_support.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/window_access.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <string>

using vortane::TableKind;
using vortane::TableKinds;
using vortane::openFilterIndex;
using vortane::testing::control;

using namespace vortane::converter;
using namespace vortane::converter::testing;

namespace {

// Filled by position as {open, save, convert}: {true, true, false} means a table is loaded and no
// target is chosen.
struct CommandStates {
    bool open, save, convert;
};

// Checks each command in all its places: the action, the menu item and the tool button. A state
// changed on one of them alone therefore fails. The text in when appears with each failure, since
// one test calls this several times.
void expectStates(const TForm1& form, CommandStates expected, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(control<QAction>(form, "OpenAction")->isEnabled(), expected.open);
    EXPECT_EQ(control<QAction>(form, "SaveAction")->isEnabled(), expected.save);
    EXPECT_EQ(control<QAction>(form, "ConvertAction")->isEnabled(), expected.convert);
    // The menu items and tool buttons follow their actions.
    EXPECT_EQ(control<QAction>(form, "Open1")->isEnabled(), expected.open);
    EXPECT_EQ(control<QToolButton>(form, "ToolButton1")->isEnabled(), expected.open);
    EXPECT_EQ(control<QAction>(form, "Browse1")->isEnabled(), expected.save);
    EXPECT_EQ(control<QToolButton>(form, "ToolButton2")->isEnabled(), expected.save);
    EXPECT_EQ(control<QAction>(form, "Conver1")->isEnabled(), expected.convert);
    EXPECT_EQ(control<QToolButton>(form, "ToolButton6")->isEnabled(), expected.convert);
}

using ConverterMainFormTest = ConverterTest;

} // namespace

TEST_F(ConverterMainFormTest, WindowAsDesigned) {
    TForm1& f = *form;
    EXPECT_EQ(f.windowTitle(), "\"VORTANE\" Converter");
    EXPECT_EQ(f.width(), 489);
    // The designed height is that of the area below the menu bar, whose own height depends on the
    // style and font, so the bar's size hint is taken off before comparing.
    EXPECT_EQ(f.height() - control<QMenuBar>(f, "MainMenu1")->sizeHint().height(), 295);
    EXPECT_FALSE(f.BaseLoaded);
    EXPECT_TRUE(f.TargetFileName.isEmpty());

    // Every component is found by its design name.
    for (const char* name :
         {"ToolBar1",       "ToolButton1",   "ToolButton2", "ComboBox1",   "ToolButton6",
          "MainMenu1",      "File1",         "ools1",       "Service1",    "Help1",
          "Open1",          "Browse1",       "Exit1",       "Conver1",     "Hidetoolbar1",
          "About1",         "ActionList1",   "OpenAction",  "SaveAction",  "ConvertAction",
          "ConvVSDBAction", "ConvXLSAction", "OpenDialog1", "SaveDialog1", "StringGrid1",
          "AboutBox"})
        EXPECT_NE(f.findChild<QObject*>(name), nullptr) << name;

    // Tool bar, left to right.
    QList<QAction*> items = control<QToolBar>(f, "ToolBar1")->actions();
    // Fatal, because the five items are indexed just below.
    ASSERT_EQ(items.size(), 5);
    // Compares the widgets themselves, not their texts, which fixes the order: two buttons, a
    // separator, the list of formats, then the Convert button.
    EXPECT_EQ(control<QToolBar>(f, "ToolBar1")->widgetForAction(items[0]),
              control<QToolButton>(f, "ToolButton1"));
    EXPECT_EQ(control<QToolBar>(f, "ToolBar1")->widgetForAction(items[1]),
              control<QToolButton>(f, "ToolButton2"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(control<QToolBar>(f, "ToolBar1")->widgetForAction(items[3]),
              control<QComboBox>(f, "ComboBox1"));
    EXPECT_EQ(control<QToolBar>(f, "ToolBar1")->widgetForAction(items[4]),
              control<QToolButton>(f, "ToolButton6"));
    EXPECT_EQ(control<QToolButton>(f, "ToolButton1")->toolTip(), "Open data base");
    EXPECT_EQ(control<QToolButton>(f, "ToolButton2")->toolTip(), "Save as...");
    EXPECT_EQ(control<QToolButton>(f, "ToolButton6")->toolTip(), "Convert");
    // Fatal for a clear report: with fewer entries the texts below would only come back empty.
    ASSERT_EQ(control<QComboBox>(f, "ComboBox1")->count(), 2);
    EXPECT_EQ(control<QComboBox>(f, "ComboBox1")->itemText(0), "vsdb");
    EXPECT_EQ(control<QComboBox>(f, "ComboBox1")->itemText(1), "xls, xlsx");
    EXPECT_EQ(control<QComboBox>(f, "ComboBox1")->currentIndex(), 0);

    // Menus and the actions behind them.
    QStringList menus;
    for (QAction* a : control<QMenuBar>(f, "MainMenu1")->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"File", "Tools", "Service", "Help"}));
    // The design's items, with Recent files before Exit.
    EXPECT_EQ(control<QMenu>(f, "File1")->actions(),
              QList<QAction*>({control<QAction>(f, "Open1"), control<QAction>(f, "Browse1"),
                               control<QMenu>(f, "RecentFiles1")->menuAction(),
                               control<QAction>(f, "Exit1")}));
    EXPECT_EQ(control<QAction>(f, "Open1")->text(), "Open data base");
    EXPECT_EQ(control<QAction>(f, "Browse1")->text(), "Save as...");
    EXPECT_EQ(control<QAction>(f, "Exit1")->text(), "Exit");
    EXPECT_EQ(control<QAction>(f, "Exit1")->shortcut(), QKeySequence("Alt+F4"));
    EXPECT_EQ(control<QAction>(f, "Conver1")->text(), "Convert");
    EXPECT_EQ(control<QAction>(f, "Conver1")->shortcut(), QKeySequence("Ctrl+Alt+C"));
    EXPECT_EQ(control<QAction>(f, "Hidetoolbar1")->text(), "Hide toolbar");
    EXPECT_TRUE(control<QAction>(f, "Hidetoolbar1")->isCheckable());
    EXPECT_FALSE(control<QAction>(f, "Hidetoolbar1")->isChecked());
    EXPECT_EQ(control<QAction>(f, "About1")->text(), "About");
    EXPECT_EQ(control<QAction>(f, "ConvertAction")->toolTip(), "Conver");
    EXPECT_EQ(control<QAction>(f, "ConvertAction")->shortcut(), QKeySequence("Ctrl+Alt+C"));
    EXPECT_EQ(control<QAction>(f, "ConvVSDBAction")->text(), "Convert To *.vsdb");
    EXPECT_EQ(control<QAction>(f, "ConvXLSAction")->text(), "Convert To *.xls");
    EXPECT_TRUE(control<QAction>(f, "ConvVSDBAction")->isEnabled());
    EXPECT_TRUE(control<QAction>(f, "ConvXLSAction")->isEnabled());
    // Both actions exist and are enabled, yet no menu or tool bar holds them. Adding either to one
    // would fail here.
    EXPECT_TRUE(control<QAction>(f, "ConvVSDBAction")->associatedObjects().isEmpty());
    EXPECT_TRUE(control<QAction>(f, "ConvXLSAction")->associatedObjects().isEmpty());

    // Dialogs.
    EXPECT_EQ(control<QFileDialog>(f, "OpenDialog1")->windowTitle(), "Open data base");
    // The order is part of what is checked: the position of the selected filter chooses the
    // reader, and other tests pick a filter by its index in this list.
    EXPECT_EQ(
        control<QFileDialog>(f, "OpenDialog1")->nameFilters(),
        QStringList(
            {"Excel files (*.xls *.xlsx *.xlsm *.xltx *.xltm)", "VORTANE system data base (*.vsdb)",
             "Txt files (*.txt)", "CSV files (*.csv)", "OpenDocument spreadsheets (*.ods)",
             "All supported files (*.xls *.xlsx *.xlsm *.xltx *.xltm *.vsdb *.txt *.csv *.ods)",
             "All files (*)"}));
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog1")->windowTitle(), "Save as...");
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog1")->nameFilters(),
              QStringList({"VORTANE system data base (*.vsdb)", "Excel files (*.xls *.xlsx)"}));
    // Without a default suffix the dialog hands over the name as typed, so adding an extension is
    // left to the conversion.
    EXPECT_TRUE(control<QFileDialog>(f, "SaveDialog1")->defaultSuffix().isEmpty());

    // An empty 5 x 5 grid without fixed rows or columns.
    EXPECT_EQ(control<QTableView>(f, "StringGrid1")->model()->columnCount(), 5);
    EXPECT_EQ(control<QTableView>(f, "StringGrid1")->model()->rowCount(), 5);
    EXPECT_TRUE(control<QTableView>(f, "StringGrid1")->horizontalHeader()->isHidden());
    EXPECT_TRUE(control<QTableView>(f, "StringGrid1")->verticalHeader()->isHidden());
}

// Follows the commands through a working session. Open is available throughout, saving needs a
// loaded table, and converting needs a target chosen after the latest successful open. The target
// does not carry over: opening second.txt switches Convert off until Save as... has been used
// again.
TEST_F(ConverterMainFormTest, CommandStatesFollowTheWork) {
    const QString first = writeFile("first.txt", "a\r\n1\r\n");
    const QString second = writeFile("second.txt", "b\r\n2\r\n");

    expectStates(*form, {true, false, false}, "start: nothing loaded");
    ASSERT_TRUE(form->openDataBase(first, TableKind::Text));
    EXPECT_TRUE(form->BaseLoaded);
    expectStates(*form, {true, true, false}, "a data base opened, no target yet");
    form->chooseTarget(path("run1"), TForm1::SaveDataBaseFile);
    expectStates(*form, {true, true, true}, "a target chosen");
    ASSERT_TRUE(form->openDataBase(second, TableKind::Text));
    expectStates(*form, {true, true, false}, "another data base opened after a target");
    form->chooseTarget(path("run1"), TForm1::SaveDataBaseFile);
    expectStates(*form, {true, true, true}, "the next Save as...");
    EXPECT_TRUE(boxes.errors().isEmpty());

    // Convert bound to the menu runs through its menu item (and so its shortcut).
    QSignalSpy converted(control<QAction>(form, "ConvertAction"), &QAction::triggered);
    control<QAction>(form, "Conver1")->trigger();
    // Exactly one: a menu item wired to the action twice would convert twice and raise two boxes.
    EXPECT_EQ(converted.count(), 1);
    EXPECT_EQ(boxes.messages(), QStringList({"Converting completed"}));
    // A plain box (no icon) with the program's name as caption.
    EXPECT_EQ(boxes.kinds(), std::vector<vortane::MessageKind>({vortane::MessageKind::Plain}));
    EXPECT_EQ(boxes.captions(), QStringList({vortane::applicationTitle()}));
}

TEST_F(ConverterMainFormTest, TheBoxesCarryTheDisplayNameTheProgramIsGiven) {
    // As the converter's main() names it: its desktop entry's Name, not "vortane_converter".
    vortane::setApplicationTitle(QString::fromUtf8(vortane::converterDisplayName));
    // Any failure would do here, for the test needs only a box to read the caption from: "x"
    // cannot be read as the row count.
    EXPECT_FALSE(form->openDataBase(writeFile("bad.vsdb", "2\r\nx\r\n"), TableKind::DataBase));
    // The title belongs to the whole program and outlives this window. It is cleared before the
    // checks, so it is put back even if the fatal one below ends the test.
    vortane::setApplicationTitle({});
    // Fatal, because back() must not be called on an empty list.
    ASSERT_FALSE(boxes.captions().isEmpty());
    EXPECT_EQ(boxes.captions().back(), QStringLiteral("VORTANE converter"));
}

TEST_F(ConverterMainFormTest, ReadErrorsAreShownAndOpenNothing) {
    struct Case {
        const char* what;
        QByteArray bytes;
        TableKind filter;
        const char* expectedMessage; // a part of it
    };
    // The last case gives no text to look for. Every string contains the empty one, so there the
    // test asks only that the message is not empty.
    const Case cases[] = {
        {"a count line that is not an integer", "abc\r\n2\r\nx\r\n", TableKind::DataBase,
         "'abc' is not a valid integer value"},
        {"a data base of one line", "3\r\n", TableKind::DataBase, "List index out of bounds"},
        {"a text file chosen as a workbook", "hello\r\n", TableKind::Workbook, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so that BaseLoaded and the commands start from nothing
        // loaded. The new one is built before the assignment destroys the old one.
        form = std::make_unique<TForm1>();
        boxes.clear();
        // The extension says nothing about the content; the kind passed along picks the reader.
        const QString file = writeFile("bad.bin", c.bytes);
        EXPECT_FALSE(form->openDataBase(file, c.filter));
        ASSERT_EQ(boxes.errors().size(), 1);
        EXPECT_FALSE(boxes.errors()[0].isEmpty());
        EXPECT_TRUE(boxes.errors()[0].contains(c.expectedMessage))
            << boxes.errors()[0].toStdString();
        EXPECT_EQ(boxes.captions(), QStringList({vortane::applicationTitle()}));
        EXPECT_FALSE(form->BaseLoaded);
        expectStates(*form, {true, false, false}, "after the failed open");
    }

    // A missing file, with each reader.
    for (TableKind filter : TableKinds) {
        // Names the reader by its place in the filter list, so a failure shows which of them it
        // was.
        SCOPED_TRACE(openFilterIndex(filter));
        form = std::make_unique<TForm1>();
        boxes.clear();
        EXPECT_FALSE(form->openDataBase(path("missing.vsdb"), filter));
        // One box, whichever reader was asked: the failure must be neither silent nor told twice.
        EXPECT_EQ(boxes.errors().size(), 1);
        EXPECT_FALSE(control<QAction>(form, "SaveAction")->isEnabled());
    }
}

// Fixes what a read that breaks off midway leaves behind: the old cells are gone, the counts are
// those read so far, and the window still counts as loaded, though Convert is off. A file that
// merely holds no table is treated differently, as
// AFileOfNoTableSaysSoAndKeepsTheTableAndTheCommands shows.
TEST_F(ConverterMainFormTest, FailedOpenAfterALoadKeepsWhatWasReadAndTheCommands) {
    ASSERT_TRUE(form->openDataBase(writeFile("good.txt", "a\r\n1\r\n"), TableKind::Text));
    form->chooseTarget(path("run1"), TForm1::SaveDataBaseFile);
    // The column count is taken before the row count line fails.
    EXPECT_FALSE(form->openDataBase(writeFile("bad.vsdb", "2\r\nx\r\n"), TableKind::DataBase));
    EXPECT_EQ(boxes.errors().size(), 1);
    // The table was emptied before the read; the earlier load left "Save as..." enabled.
    EXPECT_EQ(form->table().columnCount(), 2);
    EXPECT_EQ(form->table().Cells(0, 0), "");
    EXPECT_TRUE(form->BaseLoaded);
    expectStates(*form, {true, true, false}, "after the failed second open");
}

TEST_F(ConverterMainFormTest, ReaderFollowsTheFilterNotTheExtension) {
    const QString vsdb = writeFile("two.vsdb", "2\r\n3\r\nx\r\n1\r\n2\r\ny\r\n3\r\n");
    ASSERT_TRUE(form->openDataBase(vsdb, TableKind::DataBase));
    // The first two lines give 2 columns and 3 rows. The cells then fill column by column: x, 1, 2
    // and y, 3. The file ends one value early, and the last cell reads as empty instead of
    // failing.
    EXPECT_EQ(tableDump(), QStringList({"2", "3", "x", "1", "2", "y", "3", ""}));

    // The same file with the text filter: every line in column 0.
    ASSERT_TRUE(form->openDataBase(vsdb, TableKind::Text));
    // Seven lines without a separator make one column of seven rows, the two count lines now being
    // ordinary cells.
    EXPECT_EQ(tableDump(), QStringList({"1", "7", "2", "3", "x", "1", "2", "y", "3"}));
}

TEST_F(ConverterMainFormTest, SecondSmallerDataBaseLeavesNothingOfTheFirst) {
    // Five columns of six rows: each letter heads a column and the numbers 1 to 5 follow, so the
    // last cell, column 4 and row 5, holds 5.
    QByteArray big = "5\r\n6\r\n";
    for (const char* h : {"a", "b", "c", "d", "e"})
        big += QByteArray(h) + "\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
    ASSERT_TRUE(form->openDataBase(writeFile("big.vsdb", big), TableKind::DataBase));
    ASSERT_EQ(form->table().Cells(4, 5), "5");

    ASSERT_TRUE(form->openDataBase(writeFile("small.vsdb", "2\r\n2\r\nx\r\n9\r\ny\r\n8\r\n"),
                                   TableKind::DataBase));
    EXPECT_EQ(tableDump(), QStringList({"2", "2", "x", "9", "y", "8"}));
    // The grid's model has to shrink with the table, or it would offer rows and columns that are
    // no longer there.
    EXPECT_EQ(control<QTableView>(form, "StringGrid1")->model()->columnCount(), 2);
    EXPECT_EQ(control<QTableView>(form, "StringGrid1")->model()->rowCount(), 2);
    // Growing the table again shows no old cell.
    form->table().setColumnCount(5);
    // Back to the size of the first table. Cells merely hidden by the smaller counts would come
    // into view again now.
    form->table().setRowCount(6);
    // Goes over the whole 5 x 6 area but skips the 2 x 2 corner, which rightly holds the second
    // table.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 6; ++r)
            if (c >= 2 || r >= 2) {
                EXPECT_EQ(form->table().Cells(c, r), "") << c << "," << r;
            }
}

TEST_F(ConverterMainFormTest, CsvAndOdsFiltersReadTheirTables) {
    // Filter 4 reads a CSV table as written, filter 5 an OpenDocument spreadsheet as a workbook.
    ASSERT_TRUE(form->openDataBase(writeFile("t.csv", "time;U\r\n0,5;1,5\r\n"), TableKind::Csv))
        << boxes.errors().join("\n").toStdString();
    // The semicolon parts the cells, so the commas inside 0,5 and 1,5 stay part of the values.
    // They are kept as written, although the point is the decimal separator here. The dump goes
    // down each column: time, 0,5, then U, 1,5.
    EXPECT_EQ(tableDump(), QStringList({"2", "2", "time", "0,5", "U", "1,5"}));
    EXPECT_TRUE(control<QAction>(form, "SaveAction")->isEnabled());

    ASSERT_TRUE(form->openDataBase(QStringLiteral(VORTANE_TEST_DATA "/ods/repeated_rows.ods"),
                                   TableKind::Ods))
        << boxes.errors().join("\n").toStdString();
    EXPECT_EQ(form->table().columnCount(), 3);
    EXPECT_EQ(form->table().rowCount(), 7);
    // Mind the two orders: Cells() takes column then row, the model's index() below takes row then
    // column. This is column 1, row 3; the next check reads row 4, column 1.
    EXPECT_EQ(form->table().Cells(1, 3), "1.5");
    EXPECT_EQ(control<QTableView>(form, "StringGrid1")->model()->index(4, 1).data().toString(),
              "after covered");
}

TEST_F(ConverterMainFormTest, WorkbookIsReadWithTwoEmptyRowsBelow) {
    ASSERT_TRUE(form->openDataBase(fixture("station.xlsx"), TableKind::Workbook))
        << boxes.errors().join("\n").toStdString();
    const vortane::TableStore& t = form->table();
    EXPECT_EQ(t.columnCount(), 3);
    // The header and nine rows of values fill rows 0 to 9; rows 10 and 11 are the two empty ones,
    // checked in every column below.
    EXPECT_EQ(t.rowCount(), 12);
    EXPECT_EQ(t.Cells(0, 0), "time");
    EXPECT_EQ(t.Cells(1, 1), "1.5");
    EXPECT_EQ(t.Cells(2, 1), "-0.25");
    // Row 9 is the last with values, and the small number is shown with an exponent, without
    // padding zeros in it.
    EXPECT_EQ(t.Cells(2, 9), "1E-5");
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(t.Cells(c, 10), "");
        EXPECT_EQ(t.Cells(c, 11), "");
    }
    // The two empty rows count in the grid as well, not only in the table.
    EXPECT_EQ(control<QTableView>(form, "StringGrid1")->model()->rowCount(), 12);
    EXPECT_EQ(control<QTableView>(form, "StringGrid1")->model()->index(1, 1).data().toString(),
              "1.5");
}

TEST_F(ConverterMainFormTest, DialogsHandTheirNameAndFilterToTheWork) {
    const QString vsdb = writeFile("base.vsdb", "1\r\n2\r\nh\r\n1\r\n");
    // Qt's own dialogs, whatever the desktop offers, so that the test can fill them in.
    control<QFileDialog>(form, "OpenDialog1")->setOption(QFileDialog::DontUseNativeDialog);
    control<QFileDialog>(form, "SaveDialog1")->setOption(QFileDialog::DontUseNativeDialog);

    // Cancelling changes nothing.
    QTimer::singleShot(0, control<QFileDialog>(form, "OpenDialog1"), &QDialog::reject);
    // This call does not return until the dialog is closed. The answer is therefore queued
    // beforehand with a timer of zero, which fires inside the dialog's own event loop; set
    // afterwards, it would never be reached.
    form->OpenActionExecute();
    EXPECT_FALSE(form->BaseLoaded);
    EXPECT_FALSE(control<QAction>(form, "SaveAction")->isEnabled());

    // The filter left selected chooses the reader. (The name is filled in before the dialog
    // shows: a shown dialog keeps its own typing.)
    control<QFileDialog>(form, "OpenDialog1")
        ->selectNameFilter("VORTANE system data base (*.vsdb)");
    control<QFileDialog>(form, "OpenDialog1")->selectFile(vsdb);
    QTimer::singleShot(0, control<QFileDialog>(form, "OpenDialog1"), &QDialog::accept);
    form->OpenActionExecute();
    EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join("\n").toStdString();
    // One column, two rows, then h and 1: the file was read as a data base because of the filter
    // selected, with no kind passed by the test.
    EXPECT_EQ(tableDump(), QStringList({"1", "2", "h", "1"}));

    QTimer::singleShot(0, control<QFileDialog>(form, "SaveDialog1"), &QDialog::reject);
    form->SaveActionExecute();
    // Cancelling Save as... sets no target, so Convert stays off although a table is loaded.
    EXPECT_TRUE(form->TargetFileName.isEmpty());
    EXPECT_FALSE(control<QAction>(form, "ConvertAction")->isEnabled());

    const QString target = path("out");
    control<QFileDialog>(form, "SaveDialog1")->selectNameFilter("Excel files (*.xls *.xlsx)");
    control<QFileDialog>(form, "SaveDialog1")->selectFile(target);
    QTimer::singleShot(0, control<QFileDialog>(form, "SaveDialog1"), &QDialog::accept);
    form->SaveActionExecute();
    // The name arrives exactly as typed, without an extension, even though the workbook filter was
    // selected.
    EXPECT_EQ(form->TargetFileName, target);
    EXPECT_EQ(form->SaveFilterIndex, TForm1::SaveWorkbook);
    // The list of formats on the tool bar follows the filter chosen in the dialog: entry 1 is
    // "xls, xlsx".
    EXPECT_EQ(control<QComboBox>(form, "ComboBox1")->currentIndex(), 1);
    EXPECT_TRUE(control<QAction>(form, "ConvertAction")->isEnabled());
}

TEST_F(ConverterMainFormTest, AllSupportedAndAllFilesReadEachFileByItsKind) {
    // The files are written while this list is being built, so all of them exist before the first
    // open. A row count of 0 means that the number of rows is not checked.
    const struct {
        QString file;
        const char* header; // cell (0, 0)
        qsizetype rows;
    } cases[] = {
        {fixture("station.xlsx"), "time", 12},
        {writeFile("base.vsdb", "1\r\n3\r\nWave\r\n1\r\n2\r\n"), "Wave", 3},
        {writeFile("level.txt", "Level\r\n7\r\n"), "Level", 2},
        {writeFile("station.csv", "time;U\r\n0,5;1,5\r\n"), "time", 2},
        {QStringLiteral(VORTANE_TEST_DATA "/ods/station.ods"), "Time", 0},
        // No known extension: the content tells the kind.
        {writeFile("base.dat", "1\r\n3\r\nWave\r\n1\r\n2\r\n"), "Wave", 3},
        {writeFile("station", "time;U\r\n0,5;1,5\r\n"), "time", 2},
    };
    // The enumerator counts filters from one and nameFilters() from zero, hence the 1 taken off.
    // In the list of seven this gives 5, and the next one, 6, is All files.
    const int allSupported = static_cast<int>(vortane::OpenFilterAfterKinds::AllSupported) - 1;
    for (const auto& c : cases) {
        for (int filter : {allSupported, allSupported + 1}) {
            SCOPED_TRACE(c.file.toStdString() + " with filter " + std::to_string(filter));
            // Leaves out base.dat and station for the first filter. The other five files are
            // opened with both filters and these two only with All files, which makes twelve
            // opens.
            if (filter == allSupported && !vortane::tableKindOfExtension(c.file))
                continue; // that filter does not list the name
            form = std::make_unique<TForm1>();
            form->show();
            boxes.clear();
            // Prepared before the dialog is opened, because OpenActionExecute() waits for its
            // answer. The function passed in selects the filter by position.
            vortane::testing::answerFileDialog(
                *form, "OpenDialog1", c.file, nullptr, [filter](QFileDialog& dialog) {
                    dialog.selectNameFilter(dialog.nameFilters().value(filter));
                });
            form->OpenActionExecute();
            EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join("\n").toStdString();
            EXPECT_EQ(form->table().Cells(0, 0), QLatin1String(c.header));
            if (c.rows > 0) {
                EXPECT_EQ(form->table().rowCount(), c.rows);
            }
            EXPECT_TRUE(control<QAction>(form, "SaveAction")->isEnabled());
        }
    }

    // A file of no kind the converter reads is named, and nothing changes.
    boxes.clear();
    // The length is given because the bytes contain zeros, at which a plain string would end: 8 up
    // to the second line feed, 4 more up to the carriage return, and 4 letters make 16.
    const QString picture = writeFile("photo.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    vortane::testing::answerFileDialog(
        *form, "OpenDialog1", picture, nullptr, [allSupported](QFileDialog& dialog) {
            // All files is needed here, since the filter before it does not list pictures.
            dialog.selectNameFilter(dialog.nameFilters().value(allSupported + 1));
        });
    form->OpenActionExecute();
    EXPECT_EQ(boxes.errors(), QStringList({vortane::unknownTableKindMessage(picture)}));
    // The last case opened was station, whose first cell is "time"; the refused picture must not
    // have emptied it.
    EXPECT_EQ(form->table().Cells(0, 0), "time"); // the last table read stays
}

TEST_F(ConverterMainFormTest, MacroEnabledWorkbooksAndTemplatesReadAsTheirWorkbookByEachFilter) {
    const QString data = QStringLiteral(VORTANE_TEST_DATA "/workbook/");
    vortane::TableStore expected;
    // Reads the plain workbook straight through the reader, without a window, so each related
    // format is measured against the same table.
    vortane::readTable(TableKind::Workbook, data + "cases_libreoffice.xlsx", expected);
    // Guards the comparison: two empty tables would be equal and prove nothing.
    ASSERT_GT(expected.rowCount(), 4);
    const struct {
        const char* fixture;
        const char* name;
    } cases[] = {
        {"cases_libreoffice.xltx", "шаблон.XLTX"},
        {"cases_libreoffice.xlsm", "book.xlsm"},
        {"cases_vba.xltm", "template.xltm"},
    };
    const int allSupported = static_cast<int>(vortane::OpenFilterAfterKinds::AllSupported) - 1;
    for (const auto& c : cases) {
        // The first name has Cyrillic letters and an upper-case extension. It is decoded as UTF-8,
        // since reading it as Latin-1 would give another name.
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(QFile::copy(data + QLatin1String(c.fixture), file));
        // Three ways to the same file: the workbook filter, at position 0 once its one-based index
        // is lowered by 1, then positions 5 and 6, which list every supported kind and every file.
        for (int filter :
             {openFilterIndex(TableKind::Workbook) - 1, allSupported, allSupported + 1}) {
            SCOPED_TRACE(std::string(c.name) + " with filter " + std::to_string(filter));
            form = std::make_unique<TForm1>();
            form->show();
            boxes.clear();
            vortane::testing::answerFileDialog(
                *form, "OpenDialog1", file, nullptr, [filter, file](QFileDialog& dialog) {
                    dialog.selectNameFilter(dialog.nameFilters().value(filter));
                    // The filter lists the file, so the user can pick it.
                    const QString chosen = dialog.selectedNameFilter();
                    // Cuts the patterns out of the filter's text: what follows the bracket, less
                    // the closing one, split at the spaces, so "All files (*)" leaves "*".
                    // QDir::match() ignores case, and the name ending in .XLTX therefore fits
                    // *.xltx.
                    EXPECT_TRUE(
                        QDir::match(chosen.mid(chosen.indexOf(u'(') + 1).chopped(1).split(u' '),
                                    QFileInfo(file).fileName()))
                        << chosen.toStdString();
                });
            form->OpenActionExecute();
            EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join("\n").toStdString();
            // The counts are checked first and fatally, so the loops below compare tables of one
            // size.
            ASSERT_EQ(form->table().columnCount(), expected.columnCount());
            ASSERT_EQ(form->table().rowCount(), expected.rowCount());
            for (int col = 0; col < expected.columnCount(); ++col)
                for (qsizetype row = 0; row < expected.rowCount(); ++row)
                    EXPECT_EQ(form->table().Cells(col, row), expected.Cells(col, row))
                        << col << "," << row;
            EXPECT_TRUE(control<QAction>(form, "SaveAction")->isEnabled());
        }
    }
}

TEST_F(ConverterMainFormTest, AFileOfNoTableSaysSoAndKeepsTheTableAndTheCommands) {
    ASSERT_TRUE(form->openDataBase(writeFile("good.txt", "a\r\n1\r\n"), TableKind::Text));
    form->chooseTarget(path("run1"), TForm1::SaveDataBaseFile);
    // Taken before the failing opens as the state to keep: one column, two rows, a and 1.
    const QStringList before = tableDump();
    // Several ways of holding no table: no bytes at all, lines with nothing but a space, and
    // counts of 3 columns and 4 rows with no cell after them. The counts alone do not make a
    // table.
    const struct {
        QString file;
        TableKind filter;
    } empties[] = {
        {writeFile("empty.vsdb", ""), TableKind::DataBase},
        {writeFile("blank.txt", "\r\n \r\n"), TableKind::Text},
        {writeFile("empty.csv", ""), TableKind::Csv},
        {writeFile("counts.vsdb", "3\r\n4\r\n"), TableKind::DataBase},
        {QStringLiteral(VORTANE_TEST_DATA "/ods/empty_first_sheet.ods"), TableKind::Ods},
    };
    for (const auto& e : empties) {
        SCOPED_TRACE(e.file.toStdString());
        boxes.clear();
        EXPECT_FALSE(form->openDataBase(e.file, e.filter));
        EXPECT_EQ(boxes.errors(), QStringList({vortane::noTableMessage(e.file)}));
        EXPECT_EQ(tableDump(), before);
        EXPECT_TRUE(form->BaseLoaded);
        // Even Convert stays on: the target chosen for good.txt is still valid, because the table
        // it was chosen for is still the one loaded.
        expectStates(*form, {true, true, true}, "after the file of no table");
    }
}
