// The main window as a user meets it: design values, the command-line open, Open data base,
// the column choosers and the read errors. Windows are built offscreen; message boxes are captured.
#include "common/table_model.h"
#include "common/ui/message_box.h"
#include "common/workbook/workbook.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/window_access.h"
#include "tests/support/write_file.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using vortane::TableKind;
using vortane::testing::answerFileDialog;
using vortane::testing::control;
using vortane::testing::fiveSchedulesPage;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

using vortane::workstation::TForm1;

namespace {

// The macro must expand to a string literal, since it is joined to the next literal at compile
// time. The closing slash lets tests append a bare file name.
const QString dataDir = QStringLiteral(VORTANE_TEST_DATA "/workstation/");

// One captured message box. The presenter fills it by position, so the order of the fields must
// stay that of the initializer in SetUp.
struct Shown {
    vortane::MessageKind kind;
    QString caption;
    QString text;
};

/// Captures the message boxes of one test instead of showing them.
class MainWindowTest : public ::testing::Test {
protected:
    // The presenter is in place before a test builds its first window, because opening the
    // command-line file happens during construction and can already raise an error box.
    void SetUp() override {
        previous_ = vortane::setMessagePresenter(
            [this](vortane::MessageKind kind, const QString& caption, const QString& text) {
                shown.push_back({kind, caption, text});
            });
    }
    // The installed lambda holds a pointer to this fixture, so it has to go before the fixture is
    // destroyed. Windows owned by a test body are gone by now, and messages from their closing
    // were still captured.
    void TearDown() override { vortane::setMessagePresenter(previous_); }

    // The list holds just the file to open, with no program name in front. The caller owns the
    // window, which is not shown yet; tests that need real geometry, focus or tool tips call
    // show() themselves.
    std::unique_ptr<TForm1> start(const QStringList& args = {}) {
        return std::make_unique<TForm1>(args);
    }

    /// A copy of a fixture under another name in the temporary folder.
    QString copyAs(const QString& fixture, const QString& name) {
        QString target = dir.filePath(name);
        // QFile::copy refuses to overwrite, so a target left by an earlier call with the same name
        // is removed first. When there is none, remove simply returns false.
        QFile::remove(target);
        // An ASSERT cannot be used in a function that returns a value, so a failed copy is
        // recorded and the test goes on.
        EXPECT_TRUE(QFile::copy(dataDir + fixture, target));
        return target;
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        // The qualified name is needed: unqualified, the call would find this member instead of
        // the shared helper.
        return vortane::testing::writeFile(dir.filePath(name), bytes);
    }

    // Collects the texts in list order and keeps blank ones, so that a leading blank item or an
    // empty header shows up in a comparison.
    static QStringList items(const QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    // The first four list the headers alone, while the five of the last page start with an extra
    // blank item. Tests that loop over this list therefore check just what the nine have in
    // common, such as being empty after a failed read.
    static QList<QComboBox*> choosers(const TForm1& f) {
        return {control<QComboBox>(schedulePage(f), "ComboBox1"),
                control<QComboBox>(phasePage(f), "ComboBox2"),
                control<QComboBox>(pseudoPhasePage(f), "ComboBox3"),
                control<QComboBox>(pseudoPhasePage(f), "ComboBox4"),
                control<QComboBox>(fiveSchedulesPage(f), "ComboBox5"),
                control<QComboBox>(fiveSchedulesPage(f), "ComboBox6"),
                control<QComboBox>(fiveSchedulesPage(f), "ComboBox7"),
                control<QComboBox>(fiveSchedulesPage(f), "ComboBox8"),
                control<QComboBox>(fiveSchedulesPage(f), "ComboBox9")};
    }

    // The four Construct buttons. They do not always change together: after a file with an
    // unrecognised extension the first stays disabled while the other three are enabled.
    static QList<QPushButton*> constructs(const TForm1& f) {
        return {control<QPushButton>(schedulePage(f), "consGraph"),
                control<QPushButton>(phasePage(f), "Button5"),
                control<QPushButton>(pseudoPhasePage(f), "Button6"),
                control<QPushButton>(fiveSchedulesPage(f), "Button9")};
    }

    // Grows over the whole test, across several windows. A test that expects one message per case
    // has to clear it before each case.
    std::vector<Shown> shown;
    // Removed with its contents when the fixture is destroyed. The test framework builds a new
    // fixture for each test, so files of the same name in two tests do not meet.
    QTemporaryDir dir;

private:
    vortane::MessagePresenter previous_;
};

TEST_F(MainWindowTest, DesignValues) {
    auto f = start();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system"));
    EXPECT_EQ(f->minimumSize(), QSize(800, 500));
    EXPECT_EQ(f->size(), QSize(934, 657));
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(Qt::white));
    // pixelSize() returns -1 for a font set in points, so this checks the unit as well as the
    // size.
    EXPECT_EQ(f->font().pixelSize(), 11);

    const QStringList captions = {"Data Base", "Schedule", "Phase portrait", "Pseudo-phase portait",
                                  "5 Schedules"};
    // Fatal on purpose: the loop below dereferences the widget of each of the five tabs.
    ASSERT_EQ(control<QTabWidget>(f, "PageControl1")->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(control<QTabWidget>(f, "PageControl1")->tabText(i), captions[i]);
        EXPECT_EQ(control<QTabWidget>(f, "PageControl1")->widget(i)->objectName(),
                  QStringLiteral("TabSheet%1").arg(i + 1));
    }
    auto* tabs = control<QTabWidget>(f, "PageControl1");
    // Each page is its own tab, in the order of the pages, both ways.
    EXPECT_EQ(f->currentPage(), vortane::workstation::Page::Schedule);
    for (int i = 0; i < 5; ++i) {
        const vortane::workstation::Page page =
            vortane::workstation::PagesInTabOrder[std::size_t(i)];
        SCOPED_TRACE(i);
        // The first half goes from page to tab through showPage, the second from tab to page
        // through the tab widget, as a click would.
        EXPECT_EQ(f->pageWidget(page), tabs->widget(i));
        f->showPage(page);
        EXPECT_EQ(tabs->currentIndex(), i);
        EXPECT_EQ(f->currentPage(), page);
        // Selecting the tab that is already current emits no change signal, so the test leaves it
        // first. The remainder wraps the last tab, (4 + 1) % 5 = 0, back to the first.
        tabs->setCurrentIndex((i + 1) % 5);
        tabs->setCurrentIndex(i);
        EXPECT_EQ(f->currentPage(), page);
    }
    f->showPage(vortane::workstation::Page::Schedule);
    EXPECT_EQ(tabs->currentIndex(), 1);

    // Every component is found by its design name.
    for (const char* name :
         {"StringGrid1", "ToolBar1",    "PopupMenu1", "consGraph", "Button5",  "Button6",
          "Button9",     "ComboBox1",   "ComboBox5",  "ComboBox9", "File1",    "Edit7",
          "ools1",       "Servise1",    "Help2",      "Open1",     "Save1",    "Exit1",
          "Converter1",  "Curvemaker1", "Label6",     "Label31",   "GroupBox9"})
        EXPECT_NE(f->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
}

TEST_F(MainWindowTest, ActionsHaveCaptionsHintsShortcutsAndStartStates) {
    // The caption is the raw text including the mnemonic's ampersand, and the hint is compared
    // with the status tip. An empty hint or shortcut is also a check: the action must have none.
    struct Row {
        const char* name;
        const char* caption;
        const char* hint;
        const char* shortcut;
        bool enabled;
    };
    const Row rows[] = {
        {"OpenAction", "&Open data base", "Open data base", "Ctrl+O", true},
        {"OpenProjectAction", "Open project", "Open project", "Ctrl+F11", true},
        {"SaveProjectAction", "Save project", "Save project", "Ctrl+S", false},
        {"SaveProjectasAction", "Save project as", "Save project as", "Ctrl+Alt+S", false},
        {"SaveToBitmapAction", "&Save to file", "Save as a picture", "Ctrl+Shift+S", true},
        {"PrintAction", "&Print", "Print", "Ctrl+P", true},
        {"ExitAction", "E&xit", "Exit", "Alt+F4", true},
        {"UndoAction", "Undo", "", "Ctrl+Z", false},
        {"RedoAction", "Redo", "", "Ctrl+Shift+Z", false},
        {"OptionsAction", "Options", "Options", "Shift+F1", true},
        {"HelpAction", "VORTANE system help", "Help", "F1", true},
        {"AboutAction", "&About", "About", "Ctrl+A", true},
        {"ClearAction", "Clear", "", "", false},
        {"AbortAction", "Abort", "", "", false},
        {"SSAction", "Stop", "", "", false},
    };
    auto f = start();
    for (const Row& r : rows) {
        auto* a = f->findChild<QAction*>(QLatin1String(r.name));
        // Stops with the action's name in the report, since the checks below would dereference a
        // null pointer.
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(r.caption)) << r.name;
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(r.hint)) << r.name;
        // An empty string makes an empty key sequence, so rows without keys, such as Clear, fail
        // if a shortcut is added to them.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(r.shortcut))) << r.name;
        EXPECT_EQ(a->isEnabled(), r.enabled) << r.name;
    }
    // No data base is loaded yet, so there are no columns to construct a chart from.
    for (QPushButton* b : constructs(*f))
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(MainWindowTest, MenusToolBarAndPopupMenu) {
    auto f = start();
    // Turns a menu into a list of object names with "-" for a separator, so that one comparison
    // covers the items, their order and the grouping.
    auto names = [](const QMenu* m) {
        QStringList list;
        for (QAction* a : m->actions())
            list << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return list;
    };
    // The design's items, with Live measurements and Recent files after them.
    EXPECT_EQ(names(control<QMenu>(f, "File1")),
              QStringList({"Open1", "Openproject1", "Saveproject2", "Saveproject1", "Save1",
                           "Print1", "LiveMeasurements1", "RecentFiles1", "-", "Exit1"}));
    // The design's items, then Copy chart.
    EXPECT_EQ(names(control<QMenu>(f, "Edit7")), QStringList({"Undo1", "re1", "-", "CopyChart1"}));
    EXPECT_EQ(names(control<QMenu>(f, "ools1")), QStringList({"Converter1", "Curvemaker1"}));
    EXPECT_EQ(names(control<QMenu>(f, "Servise1")), QStringList({"Options1"}));
    EXPECT_EQ(names(control<QMenu>(f, "Help2")), QStringList({"VORTANEsystemhelp1", "Help1"}));

    // The design's captions as shown, each with a mnemonic of its own.
    QStringList menus;
    for (QAction* a : f->menuBar()->actions())
        menus << vortane::workstation::withoutMnemonic(a->text());
    EXPECT_EQ(menus, QStringList({"File", "Edit", "Tools", "Service", "Help"}));
    QStringList mnemonics;
    for (QAction* a : f->menuBar()->actions())
        mnemonics << QKeySequence::mnemonic(a->text()).toString();
    // The letters have to differ: when two menus share a mnemonic, the key no longer opens one of
    // them directly.
    EXPECT_EQ(mnemonics, QStringList({"Alt+F", "Alt+E", "Alt+T", "Alt+S", "Alt+H"}));

    // Menu items mirror their action: caption (or their own), enabled state, and they run it.
    auto* save1 = f->findChild<QAction*>(QStringLiteral("Save1"));
    // Save1 keeps a caption of its own, although its action says "&Save to file"; Saveproject2
    // below takes over its action's caption.
    EXPECT_EQ(save1->text(), QStringLiteral("&Save as a picture"));
    auto* saveProject = f->findChild<QAction*>(QStringLiteral("Saveproject2"));
    EXPECT_EQ(saveProject->text(), QStringLiteral("Save project"));
    EXPECT_FALSE(saveProject->isEnabled());
    // The change is made on the action alone, so the item can become enabled only by following it.
    f->ActionList1.SaveProjectAction->setEnabled(true);
    EXPECT_TRUE(saveProject->isEnabled());
    int runs = 0;
    // Counts runs of the action, not of the menu item, so the later count of 1 shows that the item
    // passes the trigger on, and does so once.
    QObject::connect(f->ActionList1.SaveProjectAction, &QAction::triggered, [&runs] { ++runs; });
    // Without a project file Save project asks for one: the dialog is cancelled.
    QTimer::singleShot(0, f.get(), [&] {
        // This runs inside the dialog's own event loop. It has to be queued before the trigger
        // below, which does not return until the dialog is closed.
        if (auto* dialog = f->findChild<QFileDialog*>(QStringLiteral("SaveDialog2")))
            dialog->reject();
    });
    saveProject->trigger();
    EXPECT_EQ(runs, 1);

    QStringList tools;
    for (QAction* a : control<QToolBar>(f, "ToolBar1")->actions())
        tools << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(tools, QStringList({"OpenAction", "OpenProjectAction", "-", "SaveProjectAction",
                                  "SaveToBitmapAction", "PrintAction", "-", "OptionsAction",
                                  "HelpAction"}));
    for (QAction* a : control<QToolBar>(f, "ToolBar1")->actions()) {
        if (a->isSeparator())
            continue;
        // The tool bar makes a button for the action; the fixed size belongs to that button, and
        // separators are skipped because they have none.
        QWidget* w = control<QToolBar>(f, "ToolBar1")->widgetForAction(a);
        EXPECT_EQ(w->width(), 39) << a->objectName().toStdString();
        EXPECT_EQ(w->height(), 38) << a->objectName().toStdString();
    }
    // The "Save project" button alone shows no hint: its tool tip event is swallowed.
    f->show();
    // Sends the event Qt would send after the pointer has rested on the button, then reads the
    // text of the tip. Sending it directly avoids moving the pointer and waiting for the delay.
    auto tipOf = [](QWidget* w) {
        QToolTip::hideText();
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &tip);
        return QToolTip::text();
    };
    // The others show their hint and the keys of their command.
    const std::pair<QAction*, const char*> tips[] = {
        {f->ActionList1.OpenAction, "Open data base (Ctrl+O)"},
        {f->ActionList1.OpenProjectAction, "Open project (Ctrl+F11)"},
        {f->ActionList1.SaveToBitmapAction, "Save as a picture (Ctrl+Shift+S)"},
        {f->ActionList1.PrintAction, "Print (Ctrl+P)"},
        {f->ActionList1.OptionsAction, "Options (Shift+F1)"},
        {f->ActionList1.HelpAction, "Help (F1)"},
    };
    for (const auto& [action, tip] : tips)
        EXPECT_EQ(tipOf(control<QToolBar>(f, "ToolBar1")->widgetForAction(action)),
                  QString::fromUtf8(tip));
    // The hint itself stays the design's.
    EXPECT_EQ(f->ActionList1.OpenAction->toolTip(), QStringLiteral("Open data base"));
    // A hidden tip lingers for a moment, so text() may still return the tip of the button asked
    // before. That is why the check does not expect an empty string.
    EXPECT_NE(
        tipOf(control<QToolBar>(f, "ToolBar1")->widgetForAction(f->ActionList1.SaveProjectAction)),
        QStringLiteral("Save project"));
    QToolTip::hideText();

    // The design's five items, then (after a separator) Copy chart.
    const QList<QAction*> popup = control<QMenu>(f, "PopupMenu1")->actions();
    // Five design items, one separator and Copy chart make 7. The check is fatal because positions
    // 5 and 6 are read below.
    ASSERT_EQ(popup.size(), 7);
    // Compares pointers: the pop-up menu carries the actions themselves, whereas the menu bar has
    // separate items that mirror an action.
    EXPECT_EQ(popup.mid(0, 5),
              QList<QAction*>({f->ActionList1.UndoAction, f->ActionList1.RedoAction,
                               f->ActionList1.ClearAction, f->ActionList1.AbortAction,
                               f->ActionList1.SSAction}));
    EXPECT_TRUE(popup.at(5)->isSeparator());
    EXPECT_EQ(popup.at(6), control<QAction>(f, "CopyChartAction"));
    // Edit → Copy chart shows its keys and copies as the action does; there is nothing to copy
    // on the data base page.
    auto* copyItem = control<QAction>(f, "CopyChart1");
    EXPECT_EQ(copyItem->text(), QStringLiteral("Copy chart"));
    EXPECT_EQ(copyItem->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(copyItem->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+C"));
    // The item shows the keys but must not compete for them. If the item and the action both
    // answered to Ctrl+C in the window, Qt would treat the shortcut as ambiguous and trigger
    // neither.
    EXPECT_EQ(copyItem->shortcutContext(), Qt::WidgetShortcut);
    QSignalSpy copies(control<QAction>(f, "CopyChartAction"), &QAction::triggered);
    // Triggered while the Schedule page is current. A disabled action ignores trigger(), so on the
    // data base page the count would stay at 0.
    copyItem->trigger();
    EXPECT_EQ(copies.count(), 1);
    f->showPage(vortane::workstation::Page::DataBase);
    EXPECT_FALSE(copyItem->isEnabled());
    f->showPage(vortane::workstation::Page::Phase);
    EXPECT_TRUE(copyItem->isEnabled());
    f->showPage(vortane::workstation::Page::Schedule);
    // The pop-up menu opens on Chart1.
    auto* chart1 = f->findChild<QWidget*>(QStringLiteral("Chart1"));
    ASSERT_NE(chart1, nullptr);
    // With this policy Qt emits a signal in place of opening a menu by itself. The test emits that
    // signal, as a right click on the chart would.
    EXPECT_EQ(chart1->contextMenuPolicy(), Qt::CustomContextMenu);
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
    emit chart1->customContextMenuRequested(QPoint(20, 20));
    // Reached straight after the signal, which requires that the menu opens without blocking; a
    // menu run in its own event loop would hold the test here.
    EXPECT_TRUE(control<QMenu>(f, "PopupMenu1")->isVisible());
    control<QMenu>(f, "PopupMenu1")->hide();
}

// The three starts are no argument, a path that does not exist and a path that is a folder. In
// each case the window holds the empty table of one column and one row, not zero by zero.
TEST_F(MainWindowTest, NoArgumentOrMissingFileStartsEmpty) {
    for (const QStringList& args :
         {QStringList(), QStringList({dir.filePath("absent.vsdb")}), QStringList({dir.path()})}) {
        auto f = start(args);
        EXPECT_EQ(f->session().table().columnCount(), 1);
        EXPECT_EQ(f->session().table().rowCount(), 1);
        EXPECT_EQ(f->session().gridModel()->rowCount(), 1);
        EXPECT_EQ(f->windowTitle(), TForm1::designCaption());
        EXPECT_FALSE(f->session().BaseLoaded);
        for (QPushButton* b : constructs(*f))
            EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(f->ActionList1.SaveProjectasAction->isEnabled());
        for (QComboBox* box : choosers(*f))
            EXPECT_EQ(box->count(), 0);
    }
    // A missing file on the command line is passed over silently. The same kind of path given to
    // openDataBase does raise an error box, as ReadErrorShowsTheWindowAsBeforeTheFirstLoad checks.
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindowTest, CommandLineOpensRecognisedFiles) {
    // A workbook made by the workbook layer: 3 columns, 10 used rows.
    vortane::TableStore sheet;
    // Row 0 holds the names H0 to H2, and a data cell holds row * 10 + column. Each value thus
    // tells where it came from: column 2 in row 9 is 92, which is read back at the end of the
    // test.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 10; ++r)
            sheet.setCell(c, r,
                          r == 0 ? QStringLiteral("H%1").arg(c) : QString::number(r * 10 + c));
    const QString workbook = dir.filePath("sheet.xlsx");
    ASSERT_TRUE(vortane::SaveGridToWorkbook(sheet, workbook));

    // The row count includes the row of names, and for a workbook also the two empty rows added
    // below the data: 10 used rows give 12.
    struct Case {
        QString file;
        int columns;
        qsizetype rows;
        QString firstHeader;
    };
    const Case cases[] = {
        {dataDir + "three.vsdb", 3, 4, "Time"},
        {copyAs("three.vsdb", "upper.VSDB"), 3, 4, "Time"},
        {dataDir + "level.txt", 1, 4, "Level"},
        {workbook, 3, 12, "H0"},
        {copyAs("level.txt", "level.TXT"), 1, 4, "Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        auto f = start({c.file});
        EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown.front().text.toStdString());
        EXPECT_EQ(f->session().table().columnCount(), c.columns);
        EXPECT_EQ(f->session().table().rowCount(), c.rows);
        // The grid's model is checked beside the table, since both have to report the new size for
        // the grid to show what was read.
        EXPECT_EQ(f->session().gridModel()->columnCount(), c.columns);
        EXPECT_EQ(f->session().gridModel()->rowCount(), c.rows);
        EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), c.columns);
        EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->currentText(), c.firstHeader);
        // One more than the number of columns, for the blank item that comes first in these
        // choosers.
        EXPECT_EQ(control<QComboBox>(fiveSchedulesPage(f), "ComboBox5")->count(), c.columns + 1);
        for (QPushButton* b : constructs(*f))
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(f->session().BaseLoaded);
        // After opening a data base directly there is something to save but no project yet, so
        // Save project as is enabled and Save project is not.
        EXPECT_TRUE(f->ActionList1.SaveProjectasAction->isEnabled());
        EXPECT_FALSE(f->ActionList1.SaveProjectAction->isEnabled());
        // The caption takes the file name without its folder and with its case kept, so the copy
        // gives "upper.VSDB".
        EXPECT_EQ(f->windowTitle(),
                  QStringLiteral("\"VORTANE\" system - ") + QFileInfo(c.file).fileName());
    }
    // Rows 10 and 11 of the workbook's table are the two empty rows below the data.
    auto f = start({workbook});
    EXPECT_EQ(f->session().table().Cells(2, 9), QStringLiteral("92"));
    EXPECT_TRUE(f->session().table().Cells(0, 10).isEmpty());
    EXPECT_TRUE(f->session().table().Cells(0, 11).isEmpty());
}

// The contents are a valid data base in each case, so the extension alone decides. Together with
// the test above this fixes the matching: ".vsdb" and ".VSDB" are recognised, the mixed ".Vsdb" is
// not, and neither is ".XLSX" in capitals.
TEST_F(MainWindowTest, UnrecognisedExtensionLoadsNothingButEnablesThreeConstructs) {
    for (const QString& name : {QStringLiteral("capitals.XLSX"), QStringLiteral("mixed.Vsdb"),
                                QStringLiteral("other.dat"), QStringLiteral("noextension")}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = copyAs("three.vsdb", name);
        auto f = start({file});
        EXPECT_EQ(f->session().table().columnCount(), 1);
        EXPECT_EQ(f->session().table().rowCount(), 1);
        EXPECT_TRUE(f->session().table().Cells(0, 0).isEmpty());
        // The caption names the file although nothing was read from it, so the caption alone does
        // not tell that a table is loaded; the counts above do.
        EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - ") + name);
        EXPECT_FALSE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(phasePage(f), "Button5")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(pseudoPhasePage(f), "Button6")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(fiveSchedulesPage(f), "Button9")->isEnabled());
        EXPECT_TRUE(f->ActionList1.SaveProjectasAction->isEnabled());
        EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 0);
    }
    // An extension that is not recognised is no read error, so no box appears.
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindowTest, CommandLineReadErrorShowsTheErrorAndSkipsTheRest) {
    struct Case {
        // The second file begins with a zip signature but holds no archive, so it fails while
        // being read as a workbook. Its message is left open, as it is not worded by this test.
        QString file;
        QString message; // empty: any
    };
    const Case cases[] = {
        {dataDir + "bad_count.vsdb", QStringLiteral("'many' is not a valid integer value")},
        {writeFile("broken.xlsx", "PK\x03\x04 not really a zip"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The cases share one list of messages, and the count of 1 below is meant for the current
        // file alone.
        shown.clear();
        auto f = start({c.file});
        // Exactly one box: the failure is reported once. It is fatal because the first entry is
        // read next.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, vortane::MessageKind::Error);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown[0].text, c.message);
        }
        EXPECT_EQ(shown[0].caption, vortane::applicationTitle());
        // The window opens as without a file.
        EXPECT_EQ(f->windowTitle(), TForm1::designCaption());
        for (QPushButton* b : constructs(*f))
            EXPECT_FALSE(b->isEnabled());
        for (QComboBox* box : choosers(*f))
            EXPECT_EQ(box->count(), 0);
        EXPECT_FALSE(f->ActionList1.SaveProjectasAction->isEnabled());
        EXPECT_FALSE(f->ActionList1.SaveProjectAction->isEnabled());
    }
}

TEST_F(MainWindowTest, TheGridsColumnsAreSizedByTheirEdgeInTheRowOfNamesAndCutNamesShowWhole) {
    const QString longName = QStringLiteral("Temperature of the outer wall, degrees");
    // The file gives the number of columns, then the number of rows, then the columns one after
    // another. Here 2 columns of 3 rows follow, each a name and two values, so "Flow" starts the
    // second column.
    const QString path = writeFile("wide.vsdb", "2\r\n3\r\n" + longName.toUtf8() + "\r\n1\r\n2\r\n"
                                                "Flow\r\n3\r\n4\r\n");
    auto f = start({path});
    ASSERT_TRUE(shown.empty()) << shown.front().text.toStdString();
    f->showPage(vortane::workstation::Page::DataBase);
    // Column positions, the cursor and tool tips need a window that has been laid out, so it is
    // shown and its pending events are handled before anything is measured.
    f->show();
    auto* grid = control<QTableView>(vortane::testing::dataBasePage(f), "StringGrid1");
    QCoreApplication::processEvents();
    // The names are in row 0 of the model itself, not in a header view, which is why the mouse
    // events below go to the cells of that row.
    ASSERT_EQ(grid->model()->data(grid->model()->index(0, 0)).toString(), longName);
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QWidget* cells = grid->viewport();
    // The button is the one that changed, and the held buttons are those down after the event. A
    // move during a drag thus has no button but the left one held, and a release has the left
    // button and none held.
    auto send = [cells](QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons held) {
        // The view receives its mouse events through the viewport, so the positions are in
        // viewport coordinates, with the matching global position beside them.
        QMouseEvent e(type, QPointF(at), cells->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(cells, &e);
    };
    // Both columns start at the same width, so this one value also serves for the second column
    // further down.
    const int before = grid->columnWidth(0);
    // The edge is where the first column ends: its left position in the viewport plus its width.
    const int edge = grid->columnViewportPosition(0) + before;
    const int y = grid->rowViewportPosition(0) + grid->rowHeight(0) / 2;
    // The pointer over the edge offers to size it.
    send(QEvent::MouseMove, {edge, y}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(cells->cursor().shape(), Qt::SplitHCursor);
    send(QEvent::MouseButtonPress, {edge, y}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {edge + 70, y}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {edge + 70, y}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(grid->columnWidth(0), before + 70);
    EXPECT_EQ(grid->columnWidth(1), before); // the next column keeps its width
    // Narrowed back by the same edge, now further right.
    send(QEvent::MouseButtonPress, {edge + 70, y}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {edge + 40, y}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {edge + 40, y}, Qt::LeftButton, Qt::NoButton);
    // The drag starts at the moved edge and goes 30 pixels left, so the gain of 70 shrinks to 40.
    // A width reckoned from the original edge would not give this.
    EXPECT_EQ(grid->columnWidth(0), before + 40);
    // Away from an edge a click selects as before.
    send(QEvent::MouseMove, {edge + 10, y}, Qt::NoButton, Qt::NoButton);
    // The edge is now at edge + 40, so this point lies 30 pixels inside the first column and the
    // pointer must have its usual shape again.
    EXPECT_NE(cells->cursor().shape(), Qt::SplitHCursor);

    // A name the column cuts shows whole as its tool tip; one shown whole shows none.
    auto tipAt = [cells](QPoint at) {
        // A tip goes a moment after it is hidden: the next one starts from none.
        QToolTip::hideText();
        // Waits in steps of 10 ms, at most 300 times, so about three seconds. Without the wait, a
        // tip left from the previous call could be taken for the answer to this one.
        for (int i = 0; i < 300 && QToolTip::isVisible(); ++i)
            QTest::qWait(10);
        QHelpEvent tip(QEvent::ToolTip, at, cells->mapToGlobal(at));
        QApplication::sendEvent(cells, &tip);
        // No visible tip gives an empty string, which lets the callers check for "no tip" with the
        // same comparison.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QPoint firstName(grid->columnViewportPosition(0) + 5, y);
    EXPECT_EQ(tipAt(firstName), longName);
    const QPoint secondName(grid->columnViewportPosition(1) + 5, y);
    EXPECT_EQ(tipAt(secondName), QString());
    // Double-clicking the edge fits the column to its names: nothing is cut any more.
    const int fitEdge = grid->columnViewportPosition(0) + grid->columnWidth(0);
    send(QEvent::MouseButtonDblClick, {fitEdge, y}, Qt::LeftButton, Qt::LeftButton);
    // A lower bound, because the fitted column may add margins around the text. The width must at
    // least hold the whole name in the grid's font.
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(longName));
    // The same point that showed the whole name before shows nothing now: the tip depends on the
    // current width, not on the name.
    EXPECT_EQ(tipAt(firstName), QString());
    QToolTip::hideText();
}

TEST_F(MainWindowTest, TheBoxesCarryTheDisplayNameTheProgramIsGiven) {
    // As vortane_system's main() names it: its desktop entry's Name, not "Vortane_system".
    vortane::setApplicationTitle(QString::fromUtf8(vortane::workstationDisplayName));
    // The title has to be set before this line, because the box is raised while the window is
    // being built.
    auto f = start({dataDir + "bad_count.vsdb"});
    vortane::setApplicationTitle({});
    // The title is shared by the whole program, so it was reset above, before this first fatal
    // check could leave the test early and pass the name on to later tests.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("VORTANE system"));
    // The window's own caption stays the design's.
    EXPECT_EQ(f->windowTitle(), TForm1::designCaption());
}

TEST_F(MainWindowTest, ChoosersListTheHeaders) {
    auto f = start();
    // Opens the file on a window that already exists, the path the Open command takes, rather than
    // through the command line.
    ASSERT_TRUE(f->openDataBase(dataDir + "three.vsdb", TableKind::DataBase));
    const QStringList headers = {"Time", "Temp", "Flow"};
    for (QComboBox* box : {control<QComboBox>(schedulePage(f), "ComboBox1"),
                           control<QComboBox>(phasePage(f), "ComboBox2"),
                           control<QComboBox>(pseudoPhasePage(f), "ComboBox3"),
                           control<QComboBox>(pseudoPhasePage(f), "ComboBox4")}) {
        EXPECT_EQ(items(box), headers);
        EXPECT_EQ(box->currentIndex(), 0);
    }
    for (QComboBox* box : {control<QComboBox>(fiveSchedulesPage(f), "ComboBox5"),
                           control<QComboBox>(fiveSchedulesPage(f), "ComboBox6"),
                           control<QComboBox>(fiveSchedulesPage(f), "ComboBox7"),
                           control<QComboBox>(fiveSchedulesPage(f), "ComboBox8"),
                           control<QComboBox>(fiveSchedulesPage(f), "ComboBox9")}) {
        // The blank item is in front and selected, so after loading no column is preselected on
        // this page, unlike the choosers above, which start on the first header.
        EXPECT_EQ(items(box), QStringList({""}) + headers);
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_TRUE(box->currentText().isEmpty());
    }
    // ZapolnenieComboboxov only appends.
    f->ZapolnenieComboboxov();
    // The second call adds the three headers again, 3 + 3 = 6, and on the last page the blank item
    // too, 4 + 4 = 8. Whoever refills the choosers has to clear them first.
    EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 6);
    EXPECT_EQ(control<QComboBox>(fiveSchedulesPage(f), "ComboBox5")->count(), 8);
}

TEST_F(MainWindowTest, SecondSmallerDataBaseLeavesNoTrace) {
    auto f = start();
    ASSERT_TRUE(f->openDataBase(dataDir + "five.vsdb", TableKind::DataBase));
    EXPECT_EQ(f->session().table().columnCount(), 5);
    // Sets by hand the traces a working session would leave: an enabled Redo, a schedule log and a
    // project file name. The next open has to remove them all.
    f->ActionList1.RedoAction->setEnabled(true);
    f->session().Records.ScheduleLog << "0"
                                     << "2"
                                     << "0"
                                     << "7";
    f->session().Records.ProjectFileName = QStringLiteral("/somewhere/p.vsp");

    ASSERT_TRUE(f->openDataBase(dataDir + "two.vsdb", TableKind::DataBase));
    EXPECT_EQ(f->session().table().columnCount(), 2);
    EXPECT_EQ(f->session().gridModel()->columnCount(), 2);
    EXPECT_EQ(items(control<QComboBox>(schedulePage(f), "ComboBox1")), QStringList({"X", "Y"}));
    EXPECT_EQ(items(control<QComboBox>(fiveSchedulesPage(f), "ComboBox9")),
              QStringList({"", "X", "Y"}));
    EXPECT_FALSE(f->ActionList1.RedoAction->isEnabled());
    EXPECT_TRUE(f->session().Records.ScheduleLog.isEmpty());
    // The name must not survive: a later Save project would otherwise go to the project of the
    // previous data base.
    EXPECT_TRUE(f->session().Records.ProjectFileName.isEmpty());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - two.vsdb"));

    // Growing the table again shows empty cells where the old columns were.
    f->session().table().setColumnCount(5);
    // Columns 2 to 4 held values of the first file. Had shrinking changed just the count and kept
    // the cells, the old values would reappear here.
    for (int c = 2; c < 5; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_TRUE(f->session().table().Cells(c, r).isEmpty()) << c << "," << r;
}

TEST_F(MainWindowTest, FilterIndexChoosesTheReader) {
    auto f = start();
    // A .vsdb file read with the TXT filter: every line lands in column 0.
    ASSERT_TRUE(f->openDataBase(dataDir + "two.vsdb", TableKind::Text));
    EXPECT_EQ(f->session().table().columnCount(), 1);
    // The file has 8 lines: the two counts, then two columns of three rows, 2 + 2 * 3. Read as
    // text, the column count "2" becomes the first cell.
    EXPECT_EQ(f->session().table().rowCount(), 8);
    EXPECT_EQ(f->session().table().Cells(0, 0), QStringLiteral("2"));
    EXPECT_EQ(f->session().table().Cells(0, 7), QStringLiteral("4"));
    // Row 0 serves as the row of names whichever reader was used, so the chooser offers the "2"
    // that stands there.
    EXPECT_EQ(items(control<QComboBox>(schedulePage(f), "ComboBox1")), QStringList({"2"}));

    EXPECT_TRUE(shown.empty());

    // An empty .txt holds no table: it says so, and the table read before stays.
    EXPECT_FALSE(f->openDataBase(dataDir + "empty.txt", TableKind::Text));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, vortane::noTableMessage(dataDir + "empty.txt"));
    // A file without a table leaves the window as it was, including choosers, buttons and caption.
    // A read error, by contrast, empties them, as ReadErrorShowsTheWindowAsBeforeTheFirstLoad
    // checks.
    EXPECT_EQ(f->session().table().rowCount(), 8);
    EXPECT_EQ(items(control<QComboBox>(schedulePage(f), "ComboBox1")), QStringList({"2"}));
    EXPECT_TRUE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - two.vsdb"));
}

TEST_F(MainWindowTest, WorkbooksOpenFromTheirFirstWorksheet) {
    const QString books = QStringLiteral(VORTANE_TEST_DATA "/workbook/");
    struct Case {
        const char* file;
        int columns;
        qsizetype rows;
        QStringList headers;
    };
    // In the sheet that starts at C3, two empty columns come before two used ones, which makes 4.
    // Of its 7 rows, two are above the data and two below, leaving three used rows. Row 0 is empty
    // there, hence the four empty headers.
    const Case cases[] = {
        // 10 used rows: two empty rows below the data.
        {"ten_by_three.xlsx", 3, 12, {"Time", "U", "I"}},
        // Data from C3: the columns and rows before it are empty cells, their headers empty items.
        {"offset_c3.xlsx", 4, 7, {"", "", "", ""}},
        // Another sheet is the active one; the first worksheet is read.
        {"first_sheet_not_active.xlsx", 2, 4, {"first sheet", ""}},
        {"real.xls", 4, 9, {QString::fromUtf8("Время"), "U", "", ""}},
    };
    auto f = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The same window opens the workbooks one after another, so the exact lists below also
        // show that the items of the previous workbook were removed.
        ASSERT_TRUE(f->openDataBase(books + QLatin1String(c.file), TableKind::Workbook));
        EXPECT_EQ(f->session().table().columnCount(), c.columns);
        EXPECT_EQ(f->session().table().rowCount(), c.rows);
        EXPECT_EQ(items(control<QComboBox>(schedulePage(f), "ComboBox1")), c.headers);
        EXPECT_EQ(items(control<QComboBox>(fiveSchedulesPage(f), "ComboBox5")),
                  QStringList({""}) + c.headers);
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindowTest, ReadErrorShowsTheWindowAsBeforeTheFirstLoad) {
    auto f = start();
    struct Case {
        QString file;
        TableKind filter;
    };
    // The failures differ in kind: a bad number in the file, no file, a good file given to the
    // wrong reader, and a damaged workbook. The outcome has to be the same for the four.
    const Case failing[] = {
        {dataDir + "bad_count.vsdb", TableKind::DataBase},
        {dir.filePath("missing.vsdb"), TableKind::DataBase},
        {dataDir + "three.vsdb", TableKind::Workbook}, // not a workbook
        {writeFile("broken.xlsx", "PK\x03\x04 not really a zip"), TableKind::Workbook},
    };
    // The first pass fails on a window that has loaded nothing, the second after a successful
    // load, where there is state to take back.
    for (const bool loadedBefore : {false, true}) {
        for (const Case& c : failing) {
            SCOPED_TRACE(c.file.toStdString());
            if (loadedBefore) {
                ASSERT_TRUE(f->openDataBase(dataDir + "three.vsdb", TableKind::DataBase));
                // Gives the failing open a project name and an enabled Save project to undo; the
                // load just before does not set them.
                f->session().Records.ProjectFileName = dir.filePath("earlier.vsp");
                f->ActionList1.SaveProjectAction->setEnabled(true);
            }
            shown.clear();
            EXPECT_FALSE(f->openDataBase(c.file, c.filter));
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].kind, vortane::MessageKind::Error);
            EXPECT_FALSE(shown[0].text.isEmpty());
            EXPECT_EQ(shown[0].caption, vortane::applicationTitle());
            for (QComboBox* box : choosers(*f))
                EXPECT_EQ(box->count(), 0);
            // Nothing suggests a data base to work on: no file in the caption, no Construct,
            // nothing to save (the emptied table would overwrite the project).
            EXPECT_EQ(f->windowTitle(), TForm1::designCaption());
            for (QPushButton* b : constructs(*f))
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_FALSE(f->ActionList1.SaveProjectasAction->isEnabled());
            EXPECT_FALSE(f->ActionList1.SaveProjectAction->isEnabled());
            EXPECT_FALSE(f->ActionList1.RedoAction->isEnabled());
            // With the name gone and both save commands disabled, the emptied table cannot be
            // written over the earlier project.
            EXPECT_TRUE(f->session().Records.ProjectFileName.isEmpty());
            // The previous data base is gone; the window stays usable for the next open.
            EXPECT_TRUE(f->session().table().Cells(1, 0).isEmpty());
        }
    }
    EXPECT_EQ(shown.size(), 1u);
    // The same window, after eight failed reads, opens a good file and gets its caption, buttons
    // and save command back.
    EXPECT_TRUE(f->openDataBase(dataDir + "two.vsdb", TableKind::DataBase));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - two.vsdb"));
    for (QPushButton* b : constructs(*f))
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->ActionList1.SaveProjectasAction->isEnabled());
}

TEST_F(MainWindowTest, CountsAreNotSixteenBit) {
    // 70,000 rows in one column and 300 columns: both open whole.
    QByteArray rows = "1\r\n70001\r\nLong\r\n";
    // The file declares 70001 rows, the name included. A 16-bit count would wrap to 70001 - 65536
    // = 4465 and lose most of them.
    for (int i = 1; i <= 70000; ++i)
        rows += QByteArray::number(i) + "\r\n";
    // 300 columns of a name and one value each. The count is above 255, so it does not fit in a
    // byte either.
    QByteArray cols = "300\r\n2\r\n";
    for (int c = 0; c < 300; ++c)
        cols += "C" + QByteArray::number(c) + "\r\n" + QByteArray::number(c) + "\r\n";

    auto f = start();
    ASSERT_TRUE(f->openDataBase(writeFile("long.vsdb", rows), TableKind::DataBase));
    EXPECT_EQ(f->session().gridModel()->rowCount(), 70001);
    // The name takes row 0, so the value in a row equals the row's index, and the last row, 70000,
    // must hold 70000.
    EXPECT_EQ(f->session().gridModel()->data(f->session().gridModel()->index(70000, 0)).toString(),
              QStringLiteral("70000"));
    ASSERT_TRUE(f->openDataBase(writeFile("wide.vsdb", cols), TableKind::DataBase));
    EXPECT_EQ(f->session().gridModel()->columnCount(), 300);
    EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 300);
    EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->itemText(299),
              QStringLiteral("C299"));
    EXPECT_EQ(control<QComboBox>(fiveSchedulesPage(f), "ComboBox9")->count(), 301);
}

TEST_F(MainWindowTest, OpenDialogHandsOverTheFileAndTheFilterIndex) {
    auto f = start();
    f->show();
    // The dialog is answered from inside its own event loop: the TXT filter with a .vsdb file.
    QString title;
    QStringList filters;
    // Queued before the command is triggered, because the trigger runs the dialog and returns once
    // it is closed. The timer then fires inside that event loop.
    QTimer::singleShot(0, f.get(), [&] {
        auto* dialog = f->findChild<QFileDialog*>(QStringLiteral("OpenDialog1"));
        if (!dialog) {
            ADD_FAILURE() << "no OpenDialog1";
            // Without the expected dialog, some other modal window may be holding the event loop.
            // Closing it lets the trigger return, so the test fails rather than hangs.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        // Index 2 is the TXT filter, counted from 0. value() returns an empty string when the list
        // is shorter, where indexing would be an error.
        dialog->selectNameFilter(filters.value(2));
        dialog->selectFile(dataDir + "two.vsdb");
        static_cast<QDialog*>(dialog)->accept(); // protected in QFileDialog, public in QDialog
    });
    f->ActionList1.OpenAction->trigger();
    EXPECT_EQ(title, QStringLiteral("Open"));
    // The design filters first, then the further kinds, then the two the file's kind follows.
    EXPECT_EQ(
        filters,
        QStringList(
            {"Excel files (*.xls *.xlsx *.xlsm *.xltx *.xltm)", "VORTANE system data base (*.vsdb)",
             "TXT (*.txt)", "CSV files (*.csv)", "OpenDocument spreadsheets (*.ods)",
             "All supported files (*.xls *.xlsx *.xlsm *.xltx *.xltm *.vsdb *.txt *.csv *.ods)",
             "All files (*)"}));
    // One column and 8 rows is what the text reader makes of this file, so the chosen filter
    // decided and not the extension .vsdb.
    EXPECT_EQ(f->session().table().columnCount(), 1);
    EXPECT_EQ(f->session().table().rowCount(), 8);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - two.vsdb"));

    // Cancelling changes nothing.
    QTimer::singleShot(
        0, f.get(), [&] { f->findChild<QFileDialog*>(QStringLiteral("OpenDialog1"))->reject(); });
    f->ActionList1.OpenAction->trigger();
    // The table and the choosers are those of the first open: cancelling neither clears them nor
    // appends the headers a second time.
    EXPECT_EQ(f->session().table().rowCount(), 8);
    EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
    auto f = start();
    f->show();
    // Fatal, because closing a window that was not visible would make the next check pass without
    // meaning.
    ASSERT_TRUE(f->isVisible());
    f->ActionList1.ExitAction->trigger();
    EXPECT_FALSE(f->isVisible());

    // The shortcut reaches the action alone, not also the menu item that shows it.
    auto g = start();
    g->show();
    QApplication::setActiveWindow(g.get());
    // Shortcuts are matched for the active window, so the key is sent only once the window is
    // known to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(g.get()));
    QSignalSpy exits(g->ActionList1.ExitAction, &QAction::triggered);
    QTest::keyClick(g.get(), Qt::Key_F4, Qt::AltModifier);
    // The count must be exactly 1. If the menu item listened to the same keys, Qt would find the
    // shortcut ambiguous and trigger neither, giving 0.
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(g->isVisible());
}

} // namespace

TEST_F(MainWindowTest, TheOpenDialogsExtraKindsReadCsvAndOds) {
    auto f = start();
    const QString data = QStringLiteral(VORTANE_TEST_DATA);
    ASSERT_TRUE(f->openDataBase(data + "/csv/semicolon_decimal_comma.csv", TableKind::Csv));
    // More than one column means that the semicolons were taken as separators; a reader that kept
    // the lines whole would give 1.
    EXPECT_GT(f->session().table().columnCount(), 1);
    EXPECT_GT(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 1);
    ASSERT_TRUE(f->openDataBase(data + "/ods/kinds.ods", TableKind::Ods));
    EXPECT_GT(f->session().table().rowCount(), 1);
    EXPECT_TRUE(shown.empty());

    // Through the dialog: the filter left selected chooses the reader, and every filter has one.
    f->show();
    // A column count of 0 stands for "more than one". The last entry reads the CSV file with the
    // TXT filter, which keeps each line whole in a single column.
    const struct {
        int filter; // from 0, as the dialog lists them
        const char* file;
        int columns;
    } picks[] = {{3, "/csv/semicolon_decimal_comma.csv", 0},
                 {4, "/ods/kinds.ods", 0},
                 {2, "/csv/semicolon_decimal_comma.csv", 1}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.filter);
        int filterCount = 0;
        // Prepares the answer before the command runs, as the dialog blocks until it is answered.
        // The callback selects the filter by its text, taken from the list the dialog itself
        // offers.
        answerFileDialog(*f, "OpenDialog1", data + QLatin1String(pick.file), nullptr,
                         [&](QFileDialog& dialog) {
                             filterCount = static_cast<int>(dialog.nameFilters().size());
                             dialog.selectNameFilter(dialog.nameFilters().value(pick.filter));
                         });
        f->ActionList1.OpenAction->trigger();
        EXPECT_EQ(filterCount, vortane::openFilterCount);
        // The number just after those of the table kinds has no reader of its own: the filters
        // that follow the kinds leave the choice to the file.
        EXPECT_EQ(vortane::tableKindOfOpenFilter(static_cast<int>(vortane::TableKinds.size()) + 1),
                  std::nullopt);
        EXPECT_TRUE(shown.empty());
        if (pick.columns > 0)
            EXPECT_EQ(f->session().table().columnCount(), pick.columns); // text: one column
        else
            EXPECT_GT(f->session().table().columnCount(), 1);
    }
}
