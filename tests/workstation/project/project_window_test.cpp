// Project files on the main window as a user meets them: saving, reopening (from the dialog and
// from the command line), damaged projects, failed saves, and Undo and Redo of the Schedule
// curves. Windows are built offscreen; message boxes are captured; file dialogs are answered
// from inside their own event loop.
#include "common/chart/chart.h"
#include "common/table_formats.h"
#include "common/text_file.h"
#include "common/ui/up_down.h"
#include "tests/support/message_capture.h"
#include "tests/support/press_cancel.h"
#include "tests/support/separator_scope.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "tests/support/dialog_answer.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/page_animation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

using vortane::TableKind;
using vortane::testing::control;
using vortane::testing::fiveSchedulesPage;
using vortane::testing::lineSeries;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

using namespace vortane::workstation;
namespace an = vortane::analysis;

namespace {

// The tests read this clock in place of real time. No test advances it, so it stays at 0 and the
// animations see no time pass unless a test sets it. It is a namespace variable because setClock
// is given a plain function, which cannot carry state of its own.
qint64 fakeNow = 0;
qint64 fakeClock() {
    return fakeNow;
}

// Copies the points out of the series. Tests keep such copies because a reopened project, an Undo
// or a second window changes or outlives the series itself, and a stored pointer would then
// compare the new curve with itself.
std::vector<QPointF> points(const vortane::LineSeries* s) {
    std::vector<QPointF> p;
    for (std::size_t i = 0; i < s->count(); ++i)
        p.push_back(s->point(i));
    return p;
}

/// Three columns of twelve values: a damped wave, a rising line, a parabola.
QList<QStringList> threeColumns() {
    // Each list starts with its header, so a column has 13 cells: row 0 is the name and row r
    // holds the value for i = r - 1. The last parabola value, for i = 11, is 6 * 6 - 3 = 33 and
    // sits in row 12.
    QList<QStringList> cols = {{"Wave"}, {"Line"}, {"Parabola"}};
    for (int i = 0; i < 12; ++i) {
        cols[0] << QString::number(std::exp(-0.1 * i) * std::sin(0.9 * i), 'g', 10);
        cols[1] << QString::number(2 * i + 1);
        cols[2] << QString::number((i - 5) * (i - 5) - 3);
    }
    return cols;
}

// Each test gets a fresh fixture, thus its own temporary folder and an empty list of captured
// boxes. The usual course is to start a window on a data base, draw through the page controls,
// save, then open the file in a second window and compare points, records, titles and action
// states. Comparing two windows shows that the state came from the file and was not left over in
// the first one.
class ProjectWindowTest : public ::testing::Test {
protected:
    // The clock is shared by the whole process, so it is set back here in case an earlier test
    // moved it.
    void SetUp() override { fakeNow = 0; }

    // Arguments go to the constructor, so a project named on the command line is already opened,
    // and its boxes already captured, before the fake clocks are set. Animations started after
    // this call run on the fake clock.
    std::unique_ptr<TForm1> start(const QStringList& args = {}) {
        auto f = std::make_unique<TForm1>(args);
        schedulePage(f)->animation()->setClock(fakeClock);
        phasePage(f)->animation()->setClock(fakeClock);
        f->resize(1000, 700);
        return f;
    }

    // The file is written under the given name in the test's folder, and a second call with the
    // same name replaces it. Tests that need two data bases side by side pass different names.
    QString dataBase(const QList<QStringList>& cols, const QString& name = "base.vsdb") {
        vortane::TableStore t;
        // The column count is set before the cells, so that each column index the loops use exists
        // when it is written.
        t.setColumnCount(static_cast<int>(cols.size()));
        for (int c = 0; c < cols.size(); ++c)
            for (int r = 0; r < cols[c].size(); ++r)
                t.setCell(c, r, cols[c][r]);
        QString path = dir.filePath(name);
        vortane::writeDataBase(path, t);
        return path;
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions return without a value and
    // so do not compile in a function that returns one. A failed open is reported, but the test
    // goes on with the window.
    std::unique_ptr<TForm1> startWith(const QList<QStringList>& cols) {
        auto f = start();
        EXPECT_TRUE(f->openDataBase(dataBase(cols), TableKind::DataBase));
        return f;
    }

    /// Schedule Construct with these choices.
    static void construct(TForm1& f, int column, an::Smoothing smoothing, bool derivative = false,
                          int degree = 7, bool animate = false) {
        // The page's own controls are set and its button is clicked, so the drawing goes the way a
        // user's would. The degree is set for each smoothing, also where it plays no part, which
        // is why an unsmoothed curve is recorded with 7, the default here.
        SchedulePage* p = schedulePage(f);
        control<QComboBox>(p, "ComboBox1")->setCurrentIndex(column);
        (smoothing == an::Smoothing::Lsm      ? control<QRadioButton>(p, "RadioButton1")
         : smoothing == an::Smoothing::Spline ? control<QRadioButton>(p, "RadioButton2")
                                              : control<QRadioButton>(p, "RadioButton3"))
            ->setChecked(true);
        control<vortane::UpDown>(p, "UpDown2")->setPosition(degree);
        control<QCheckBox>(p, "CheckBox5")->setChecked(derivative);
        control<QCheckBox>(p, "CheckBox1")->setChecked(animate);
        // Clicking a disabled QPushButton does nothing, so without this check a refused click
        // would pass unnoticed. The assertion ends this helper but not the calling test, which
        // goes on and reports its own mismatches.
        ASSERT_TRUE(control<QPushButton>(p, "consGraph")->isEnabled());
        control<QPushButton>(p, "consGraph")->click();
    }

    static void portrait(TForm1& f, int column, bool lsm, int degree = 7) {
        // Works like construct, but on the phase page, whose radio buttons offer least squares or
        // spline and no unsmoothed choice. Animation is switched off, so the whole portrait is
        // there when the click returns.
        PhasePage* p = phasePage(f);
        control<QComboBox>(p, "ComboBox2")->setCurrentIndex(column);
        (lsm ? control<QRadioButton>(p, "RadioButton4") : control<QRadioButton>(p, "RadioButton5"))
            ->setChecked(true);
        control<vortane::UpDown>(p, "UpDown3")->setPosition(degree);
        control<QCheckBox>(p, "CheckBox2")->setChecked(false);
        ASSERT_TRUE(control<QPushButton>(p, "Button5")->isEnabled());
        control<QPushButton>(p, "Button5")->click();
    }

    /// Runs the Schedule animation to its end, one step per tick.
    static void finishAnimation(TForm1& f) {
        // Calls the timer's slot directly, so no event loop is needed. The guard stops the loop
        // after 100000 calls, so a timer that never stops makes the following checks fail instead
        // of hanging the run.
        for (int guard = 0;
             control<QTimer>(schedulePage(f), "Timer1")->isActive() && guard < 100000; ++guard)
            schedulePage(f)->Timer1Timer();
    }

    // Must be called before the action that opens the dialog, because that action does not return
    // until the dialog is closed. An empty file name stands for Cancel, and seen, if given,
    // receives the dialog's title.
    void answer(TForm1& f, const char* name, const QString& file, QString* seen = nullptr) {
        vortane::testing::answerFileDialog(f, name, file, seen);
    }

    static QStringList linesOf(const QString& path) { return vortane::readTextLines(path); }

    // Lists the titles of the six schedule slots in slot order. An unused slot has a single blank
    // as its title, so expectations compare with " " and not with an empty string.
    static QStringList titles(const TForm1& f) {
        QStringList t;
        for (int slot = 0; slot < 6; ++slot)
            t << schedulePage(f)->scheduleSeries(slot)->title();
        return t;
    }

    /// A project file of these lines, "-1" up to line 33 after the given ones.
    QString projectOf(const QStringList& firstLines, const QList<QStringList>& cols,
                      const QString& name = "hand.vsp") {
        // The 33 leading lines are the column count and the row count with the header row
        // included, then six schedules of four lines (column, smoothing, derivative, degree),
        // three lines for the phase portrait (column, smoothing, degree) and four for the
        // pseudo-phase portrait (two columns, smoothing, degree). In list indexes these parts
        // start at 0, 2, 26 and 29.
        QStringList lines = firstLines;
        while (lines.size() < 33)
            lines << "-1";
        // The cells follow from index 33, one column after the other, each with its header first.
        for (const QStringList& c : cols)
            lines << c;
        QString path = dir.filePath(name);
        vortane::writeTextLines(path, lines);
        return path;
    }

    // The folder and its files are removed when the fixture is destroyed. The windows are locals
    // of the test bodies, so they are gone before that, and the capture below outlasts them as
    // well.
    QTemporaryDir dir;
    vortane::testing::MessageCapture boxes;
};

// Four unused schedule slots of four lines each, which is what a project holds at indexes 10 to 25
// when two curves were drawn.
const QStringList minusOnes16 = [] {
    QStringList l;
    for (int i = 0; i < 16; ++i)
        l << "-1";
    return l;
}();

} // namespace

// ---- saving and reopening ---------------------------------------------------------------------

TEST_F(ProjectWindowTest, TwoSchedulesComeBackInOrderWithTheirSettingsNotAnimated) {
    // Two curves that differ in each setting are drawn, so that a swapped order or a mixed-up
    // field shows in the saved lines. The first is the derivative of a least squares fit of degree
    // 4 on column 2, the second a spline on column 0.
    auto f = startWith(threeColumns());
    construct(*f, 2, an::Smoothing::Lsm, true, 4);
    construct(*f, 0, an::Smoothing::Spline);
    // The first slot draws into Series1 and the second into Series7; the series names do not
    // follow the slot order. The third slot uses Series2.
    const auto firstPoints = points(lineSeries(schedulePage(f), "Series1"));
    const auto secondPoints = points(lineSeries(schedulePage(f), "Series7"));
    const QString path = dir.filePath("two.vsp");
    ASSERT_TRUE(f->saveProject(path));

    const QStringList lines = linesOf(path);
    ASSERT_GE(lines.size(), 33);
    // Three columns of 13 rows, the header counted as a row.
    EXPECT_EQ(lines.mid(0, 2), QStringList({"3", "13"}));
    // Two records of four: column 2, code 2 for least squares, 1 for derivative, degree 4; then
    // column 0, code 3 for spline, 0 for no derivative, degree 7.
    EXPECT_EQ(lines.mid(2, 8), QStringList({"2", "2", "1", "4", "0", "3", "0", "7"}));
    EXPECT_EQ(lines.mid(10, 16), minusOnes16);
    EXPECT_EQ(lines.at(33), QStringLiteral("Wave"));

    // The animation was on when saved; the project is drawn at once.
    control<QCheckBox>(schedulePage(f), "CheckBox1")->setChecked(true);
    // The project is opened in the window that still shows both curves. The slot count of 2 below,
    // and not 4, shows that opening replaces the drawn curves instead of adding to them.
    ASSERT_TRUE(f->openProject(path));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_FALSE(control<QTimer>(schedulePage(f), "Timer1")->isActive());
    EXPECT_FALSE(control<QCheckBox>(schedulePage(f), "CheckBox1")->isChecked());
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 2);
    // A title is the column's header with -L for least squares or -S for spline, set in d( ) when
    // the derivative is drawn.
    EXPECT_EQ(titles(*f).mid(0, 3), QStringList({"d(Parabola-L)", "Wave-S", " "}));
    EXPECT_EQ(points(lineSeries(schedulePage(f), "Series1")), firstPoints);
    EXPECT_EQ(points(lineSeries(schedulePage(f), "Series7")), secondPoints);
    // The spline takes no degree from the project; its record shows the degree the page has.
    EXPECT_EQ(f->session().Records.ScheduleLog.mid(0, 7), lines.mid(2, 7));
    EXPECT_EQ(f->session().Records.ScheduleLog.at(7),
              control<QLabel>(schedulePage(f), "Label11")->text());
    EXPECT_EQ(f->session().Records.ProjectFileName, path);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - two.vsp"));
    // Right after opening there is nothing unsaved, so Save project is off while Save project as
    // stays available.
    EXPECT_FALSE(f->ActionList1.SaveProjectAction->isEnabled());
    EXPECT_TRUE(f->ActionList1.SaveProjectasAction->isEnabled());
    EXPECT_FALSE(f->ActionList1.RedoAction->isEnabled());

    // In another window, as after closing the program and opening the file again.
    auto g = start();
    ASSERT_TRUE(g->openProject(path));
    EXPECT_EQ(points(lineSeries(schedulePage(g), "Series1")), firstPoints);
    EXPECT_EQ(points(lineSeries(schedulePage(g), "Series7")), secondPoints);
    // The arguments are column and row. Row 12 is the last one, so this cell would be missing if
    // the header row had been left out of the count.
    EXPECT_EQ(g->session().table().Cells(2, 12), f->session().table().Cells(2, 12));
}

TEST_F(ProjectWindowTest, WithoutAPhasePortraitTheChooserShowsTheSecondColumn) {
    auto f = startWith(threeColumns());
    construct(*f, 1, an::Smoothing::None);
    const QString path = dir.filePath("nophase.vsp");
    ASSERT_TRUE(f->saveProject(path));
    // The three phase lines and the four pseudo-phase lines are all -1 when no portrait was drawn.
    EXPECT_EQ(linesOf(path).mid(26, 7), QStringList({"-1", "-1", "-1", "-1", "-1", "-1", "-1"}));

    auto g = start();
    ASSERT_TRUE(g->openProject(path));
    // The -1 in the file means no portrait and must not reach the combo boxes as an index, where
    // -1 would leave them without a selection. They show index 1, the second column, and the empty
    // series confirm that nothing was drawn.
    EXPECT_EQ(control<QComboBox>(phasePage(g), "ComboBox2")->currentIndex(), 1);
    EXPECT_EQ(lineSeries(phasePage(g), "Series6")->count(), 0u);
    EXPECT_EQ(control<QComboBox>(pseudoPhasePage(g), "ComboBox3")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>(pseudoPhasePage(g), "ComboBox4")->currentIndex(), 1);
    EXPECT_EQ(lineSeries(pseudoPhasePage(g), "LineSeries1")->count(), 0u);
}

TEST_F(ProjectWindowTest, APhasePortraitComesBackWithItsSettings) {
    auto f = startWith(threeColumns());
    portrait(*f, 0, true, 4);
    const auto drawn = points(lineSeries(phasePage(f), "Series6"));
    const QString path = dir.filePath("phase.vsp");
    ASSERT_TRUE(f->saveProject(path));
    // The portrait's codes are numbered apart from those of the schedules: least squares is 1 here
    // and 2 there, spline 2 here and 3 there.
    EXPECT_EQ(linesOf(path).mid(26, 3), QStringList({"0", "1", "4"}));

    auto g = start();
    // Animation is switched on in the new window first. The inactive timer and the full set of
    // points below then show that opening draws at once, whatever the check box said before.
    control<QCheckBox>(phasePage(g), "CheckBox2")->setChecked(true);
    ASSERT_TRUE(g->openProject(path));
    EXPECT_TRUE(control<QRadioButton>(phasePage(g), "RadioButton4")->isChecked());
    EXPECT_EQ(control<vortane::UpDown>(phasePage(g), "UpDown3")->position(), 4);
    EXPECT_EQ(control<QLabel>(phasePage(g), "Label13")->text(), QStringLiteral("4"));
    EXPECT_FALSE(control<QTimer>(phasePage(g), "Timer2")->isActive());
    EXPECT_EQ(points(lineSeries(phasePage(g), "Series6")), drawn);
    // A phase portrait takes none of the six schedule slots.
    EXPECT_EQ(g->session().Analysis.SeriesSlot, 0);

    // The record outlives a later data base: a project saved then still holds it.
    ASSERT_TRUE(
        g->openDataBase(dataBase({{"Other", "1", "2", "3"}}, "other.vsdb"), TableKind::DataBase));
    ASSERT_TRUE(g->saveProject(dir.filePath("later.vsp")));
    // The record names column 0, which the one-column table also has, so it is still written.
    // APortraitOfAnEarlierDataBaseIsSavedAsNoneAndTheProjectReopens covers a record whose column
    // is gone.
    EXPECT_EQ(linesOf(dir.filePath("later.vsp")).mid(26, 3), QStringList({"0", "1", "4"}));
}

TEST_F(ProjectWindowTest, ATextTableRecordsItsRealCounts) {
    // The table is read from a text file instead of a data base, so the counts in the project must
    // come from the rows found there: one header and four values give 1 and 5.
    QFile txt(dir.filePath("curve.txt"));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("y = x*x\r\n0\r\n1\r\n4\r\n9\r\n");
    txt.close();
    auto f = start();
    ASSERT_TRUE(f->openDataBase(txt.fileName(), TableKind::Text));
    const QString path = dir.filePath("txt.vsp");
    ASSERT_TRUE(f->saveProject(path));
    const QStringList lines = linesOf(path);
    EXPECT_EQ(lines.mid(0, 2), QStringList({"1", "5"}));
    // Taking everything from index 33 to the end also checks that nothing follows the last cell.
    EXPECT_EQ(lines.mid(33), QStringList({"y = x*x", "0", "1", "4", "9"}));
}

TEST_F(ProjectWindowTest, ATableOfCommaNumbersWithAPointHeaderComesBackUnshifted) {
    // A semicolon table as a Russian spreadsheet writes it, its second header number-like with
    // the other mark: saved and reopened on the same machine, the header must stay a header.
    QByteArray csv = "Time;2020.5\r\n";
    for (int i = 0; i < 12; ++i)
        csv += QByteArray::number(i) + ",5;" + QByteArray::number(i * i) + ",25\r\n";
    QFile file(dir.filePath("run.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    // Both regional settings are tried, since the header 2020.5 reads as a number under one mark
    // and the values such as 0,25 under the other. The scope object is declared ahead of the
    // windows, so the setting is in force for their whole life and is put back when the pass ends.
    for (char16_t user : {u'.', u','}) {
        SCOPED_TRACE(std::string("regional separator ") + char(user));
        vortane::testing::SeparatorScope separator(user);
        auto f = start();
        ASSERT_TRUE(f->openDataBase(file.fileName(), TableKind::Csv));
        construct(*f, 1, an::Smoothing::None);
        // Twelve points for twelve data rows: the header was not taken for a thirteenth value.
        ASSERT_EQ(schedulePage(f)->scheduleSeries(0)->count(), 12u);
        const QString path = dir.filePath("run.vsp");
        ASSERT_TRUE(f->saveProject(path));

        auto g = start();
        ASSERT_TRUE(g->openProject(path));
        EXPECT_TRUE(boxes.shown.empty());
        QComboBox* columns = control<QComboBox>(schedulePage(g), "ComboBox1");
        ASSERT_EQ(columns->count(), 2);
        EXPECT_EQ(columns->itemText(0), QStringLiteral("Time"));
        EXPECT_EQ(columns->itemText(1), QStringLiteral("2020.5"));
        // The last row is i = 11, so the cell is 11 * 11 with ",25" appended. It keeps the comma
        // it was written with, under either regional setting.
        EXPECT_EQ(g->session().table().Cells(1, 12), QStringLiteral("121,25"));
        EXPECT_EQ(points(schedulePage(g)->scheduleSeries(0)),
                  points(schedulePage(f)->scheduleSeries(0)));
    }
}

TEST_F(ProjectWindowTest, AnEmptyFirstSlotRebuildsNoSchedule) {
    auto f = start();
    // The first schedule is marked empty while the second is a valid record for column 0. Nothing
    // is drawn and the log stays empty, so a valid record behind an empty first slot is passed
    // over.
    const QString path =
        projectOf({"1", "4", "-1", "-1", "-1", "-1", "0", "1", "0", "7"}, {{"T", "1", "2", "3"}});
    ASSERT_TRUE(f->openProject(path));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 0);
    EXPECT_TRUE(f->session().Records.ScheduleLog.isEmpty());
    EXPECT_TRUE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
}

TEST_F(ProjectWindowTest, UndoBeforeSavingLeavesTheCurveOut) {
    auto f = startWith(threeColumns());
    construct(*f, 0, an::Smoothing::None);
    construct(*f, 1, an::Smoothing::Spline);
    construct(*f, 2, an::Smoothing::Lsm, false, 3);
    // Undo takes the third curve out of the record as well as off the chart. The file therefore
    // has two records, and the third slot's four lines are -1 again.
    f->ActionList1.UndoAction->trigger();
    const QString path = dir.filePath("undone.vsp");
    ASSERT_TRUE(f->saveProject(path));
    const QStringList lines = linesOf(path);
    EXPECT_EQ(lines.mid(2, 8), QStringList({"0", "1", "0", "7", "1", "3", "0", "7"}));
    EXPECT_EQ(lines.mid(10, 4), QStringList({"-1", "-1", "-1", "-1"}));
}

TEST_F(ProjectWindowTest, SaveProjectWithoutAFileAsksForOneAndCancellingWritesNothing) {
    auto f = startWith(threeColumns());
    construct(*f, 0, an::Smoothing::None);
    ASSERT_TRUE(f->ActionList1.SaveProjectAction->isEnabled());

    QString title;
    // The empty name makes the helper cancel the dialog. The title is collected on the way, which
    // also proves that the dialog did open.
    answer(*f, "SaveDialog2", QString(), &title);
    f->ActionList1.SaveProjectAction->trigger();
    EXPECT_EQ(title, QStringLiteral("Save project as"));
    // The action is off after the cancelled dialog although no file exists, and the next Construct
    // turns it on again. The second half of the test depends on that construction.
    EXPECT_FALSE(f->ActionList1.SaveProjectAction->isEnabled());
    EXPECT_TRUE(f->session().Records.ProjectFileName.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.vsp"}).isEmpty());
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog2")->nameFilters(),
              QStringList({"VORTANE system project(*.vsp)"}));

    // A name typed without extension gets ".vsp"; it becomes the project's file.
    construct(*f, 1, an::Smoothing::None);
    answer(*f, "SaveDialog2", dir.filePath("run"));
    f->ActionList1.SaveProjectAction->trigger();
    const QString saved = dir.filePath("run.vsp");
    EXPECT_EQ(f->session().Records.ProjectFileName, saved);
    // The saved file has both curves, the one drawn before the cancelled dialog and the one drawn
    // after it.
    EXPECT_EQ(linesOf(saved).mid(2, 8), QStringList({"0", "1", "0", "7", "1", "1", "0", "7"}));
    EXPECT_FALSE(f->ActionList1.SaveProjectAction->isEnabled());
    EXPECT_TRUE(f->ActionList1.SaveProjectasAction->isEnabled());

    // Save project now writes that file without a dialog.
    construct(*f, 2, an::Smoothing::None);
    // No dialog answer is prepared for this save. It goes straight to the file name kept from the
    // previous save, and the third record at index 10 shows that the same file was rewritten.
    f->ActionList1.SaveProjectAction->trigger();
    EXPECT_EQ(linesOf(saved).mid(10, 4), QStringList({"2", "1", "0", "7"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ProjectWindowTest, OpenProjectDialogHandsOverTheFile) {
    auto f = startWith(threeColumns());
    construct(*f, 1, an::Smoothing::None);
    const QString path = dir.filePath("dialog.vsp");
    ASSERT_TRUE(f->saveProject(path));

    auto g = start();
    QString title;
    // The answer has to be in place before the trigger, since the dialog's own event loop runs
    // inside that call.
    answer(*g, "OpenDialog2", path, &title);
    g->ActionList1.OpenProjectAction->trigger();
    EXPECT_EQ(title, QStringLiteral("Open project"));
    EXPECT_EQ(control<QFileDialog>(g, "OpenDialog2")->nameFilters(),
              QStringList({"VORTANE system project(*.vsp)"}));
    EXPECT_EQ(g->session().Analysis.SeriesSlot, 1);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("\"VORTANE\" system - dialog.vsp"));

    // Cancelling changes nothing.
    answer(*g, "OpenDialog2", QString());
    // After the cancelled dialog the curve and the three columns of the project opened before are
    // still there.
    g->ActionList1.OpenProjectAction->trigger();
    EXPECT_EQ(g->session().Analysis.SeriesSlot, 1);
    EXPECT_EQ(g->session().table().columnCount(), 3);
}

TEST_F(ProjectWindowTest, OpeningAProjectFirstLeavesEveryConstructUsable) {
    auto f = startWith(threeColumns());
    // Fills all six slots with the columns 0, 1, 2, 0, 1, 2. The window is saved full and, after
    // one Undo, with five curves, so the two files differ in whether a slot is free.
    for (int k = 0; k < 6; ++k)
        construct(*f, k % 3, an::Smoothing::None);
    const QString full = dir.filePath("six.vsp");
    ASSERT_TRUE(f->saveProject(full));
    f->ActionList1.UndoAction->trigger();
    const QString five = dir.filePath("five.vsp");
    ASSERT_TRUE(f->saveProject(five));

    auto g = start();
    ASSERT_TRUE(g->openProject(five));
    // Five curves leave one slot free, so Construct must be usable on the schedule page as on the
    // other three pages.
    EXPECT_TRUE(control<QPushButton>(schedulePage(g), "consGraph")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(phasePage(g), "Button5")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(pseudoPhasePage(g), "Button6")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(fiveSchedulesPage(g), "Button9")->isEnabled());
    // The full project goes into the window that already shows five curves. It ends at 6, since
    // opening starts again from an empty chart, and with no slot left Construct on the schedule
    // page is off.
    ASSERT_TRUE(g->openProject(full));
    EXPECT_EQ(g->session().Analysis.SeriesSlot, 6);
    EXPECT_FALSE(control<QPushButton>(schedulePage(g), "consGraph")->isEnabled());
}

TEST_F(ProjectWindowTest, TheCommandLineOpensAProjectBeforeTheWindowShows) {
    auto f = startWith(threeColumns());
    construct(*f, 2, an::Smoothing::Lsm, false, 2);
    portrait(*f, 1, false);
    const QString path = dir.filePath("start.vsp");
    ASSERT_TRUE(f->saveProject(path));

    // The path is passed to the constructor, and no openProject call follows. The checks cover the
    // same state as for a project opened by hand: curves, file name, title and actions.
    auto g = start({path});
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    // The constructor has drawn everything while the window is still hidden, so the user first
    // sees it complete.
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(g->session().Analysis.SeriesSlot, 1);
    EXPECT_EQ(points(lineSeries(schedulePage(g), "Series1")),
              points(lineSeries(schedulePage(f), "Series1")));
    EXPECT_EQ(points(lineSeries(phasePage(g), "Series6")),
              points(lineSeries(phasePage(f), "Series6")));
    EXPECT_EQ(g->session().Records.ProjectFileName, path);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("\"VORTANE\" system - start.vsp"));
    EXPECT_FALSE(g->ActionList1.SaveProjectAction->isEnabled());
    EXPECT_TRUE(g->ActionList1.SaveProjectasAction->isEnabled());
    EXPECT_TRUE(control<QPushButton>(schedulePage(g), "consGraph")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(fiveSchedulesPage(g), "Button9")->isEnabled());

    // A damaged project on the command line: its box, then the window opens as it is.
    const QString bad = projectOf({"1", "3", "0", "one"}, {{"T", "1", "2"}}, "bad.vsp");
    auto h = start({bad});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Line 4 of the project file: 'one' is not a valid "
                                               "integer value"));
    EXPECT_TRUE(h->session().Records.ProjectFileName.isEmpty());
    EXPECT_EQ(h->windowTitle(), TForm1::designCaption());
}

TEST_F(ProjectWindowTest, PseudoPhaseColumnsBeyondAByteComeBack) {
    QList<QStringList> cols;
    // With 302 columns the chosen indexes 300 and 301 do not fit into a byte: cut to eight bits
    // they would become 44 and 45, which are also columns of this table. The check on the text
    // C301 catches such a mix-up by name.
    for (int c = 0; c < 302; ++c)
        cols << QStringList({QStringLiteral("C%1").arg(c), "1", "2", "3", "5"});
    auto f = start();
    const QString path =
        projectOf({"302", "5",  "-1", "-1", "-1", "-1", "-1", "-1",  "-1",  "-1", "-1",
                   "-1",  "-1", "-1", "-1", "-1", "-1", "-1", "-1",  "-1",  "-1", "-1",
                   "-1",  "-1", "-1", "-1", "-1", "-1", "-1", "300", "301", "2",  "7"},
                  cols);
    // The 33 leading lines are given in full here, because the pseudo-phase record at indexes 29
    // to 32 comes last and padding could not be put in front of it.
    ASSERT_TRUE(f->openProject(path));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_EQ(control<QComboBox>(pseudoPhasePage(f), "ComboBox3")->currentIndex(), 300);
    EXPECT_EQ(control<QComboBox>(pseudoPhasePage(f), "ComboBox4")->currentIndex(), 301);
    EXPECT_EQ(control<QComboBox>(pseudoPhasePage(f), "ComboBox4")->currentText(),
              QStringLiteral("C301"));
    EXPECT_TRUE(control<QRadioButton>(pseudoPhasePage(f), "RadioButton7")->isChecked());
    // The column has four values, so there are three intervals, and 3 * 50 = 150.
    EXPECT_EQ(lineSeries(pseudoPhasePage(f), "LineSeries1")->count(),
              150u); // 50 spline points per interval
    EXPECT_TRUE(f->session().Records.PseudoDone);
    EXPECT_EQ(f->session().Records.PseudoXColumn, 300);
    EXPECT_EQ(f->session().Records.PseudoYColumn, 301);
}

TEST_F(ProjectWindowTest, ThePseudoPhasePortraitComesBackWithItsSettings) {
    auto f = startWith(threeColumns());
    PseudoPhasePage* p = pseudoPhasePage(f);
    control<QComboBox>(p, "ComboBox3")->setCurrentIndex(2);
    control<QComboBox>(p, "ComboBox4")->setCurrentIndex(0);
    control<QRadioButton>(p, "RadioButton6")->setChecked(true);
    control<vortane::UpDown>(p, "UpDown1")->setPosition(3);
    control<QPushButton>(p, "Button6")->click();
    const auto drawn = points(lineSeries(p, "LineSeries1"));
    ASSERT_FALSE(drawn.empty());
    const QString path = dir.filePath("pseudo.vsp");
    ASSERT_TRUE(f->saveProject(path));
    // The column of the first chooser, the column of the second, code 1 for least squares, degree
    // 3. The portrait codes match those of the phase page, with 2 for the spline.
    EXPECT_EQ(linesOf(path).mid(29, 4), QStringList({"2", "0", "1", "3"}));

    auto g = start();
    // The new window is given the opposite choices first, animation on and spline selected, so the
    // checks below cannot pass on values the page happened to have.
    control<QCheckBox>(pseudoPhasePage(g), "CheckBox3")->setChecked(true);
    control<QRadioButton>(pseudoPhasePage(g), "RadioButton7")->setChecked(true);
    ASSERT_TRUE(g->openProject(path));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_FALSE(control<QCheckBox>(pseudoPhasePage(g), "CheckBox3")->isChecked());
    EXPECT_FALSE(control<QTimer>(pseudoPhasePage(g), "Timer3")->isActive());
    EXPECT_TRUE(control<QRadioButton>(pseudoPhasePage(g), "RadioButton6")->isChecked());
    EXPECT_EQ(control<vortane::UpDown>(pseudoPhasePage(g), "UpDown1")->position(), 3);
    EXPECT_EQ(control<QLabel>(pseudoPhasePage(g), "Label15")->text(), QStringLiteral("3"));
    EXPECT_EQ(points(lineSeries(pseudoPhasePage(g), "LineSeries1")), drawn);

    // A pseudo-phase portrait whose column is too short for its degree shows its box, as a
    // Construct pressed by hand, and the project opens without it.
    const QString shortColumn =
        projectOf({"2",  "3",  "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1",
                   "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1",
                   "-1", "-1", "-1", "-1", "-1", "-1", "-1", "0",  "1",  "1",  "7"},
                  {{"T", "1", "2"}, {"U", "3", "4"}}, "shortpseudo.vsp");
    auto h = start();
    // A portrait that cannot be drawn is not a damaged file. Two values are too few for degree 7,
    // so one box appears, yet the open returns true and the project's name goes into the title.
    EXPECT_TRUE(h->openProject(shortColumn));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastText().startsWith("Too few numbers")) << boxes.lastText().toStdString();
    EXPECT_EQ(lineSeries(pseudoPhasePage(h), "LineSeries1")->count(), 0u);
    EXPECT_EQ(h->windowTitle(), QStringLiteral("\"VORTANE\" system - shortpseudo.vsp"));
}

TEST_F(ProjectWindowTest, AMillionRowProjectSavesAndOpensWhole) {
    QFile txt(dir.filePath("long.txt"));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    // The values repeat after 977 rows, which keeps the text short while neighbouring rows still
    // differ, so a shifted row would show in the cell compared below.
    QByteArray body = "Signal\r\n";
    for (int i = 0; i < 1'000'000; ++i)
        body += QByteArray::number(i % 977) + "\r\n";
    txt.write(body);
    txt.close();
    auto f = start();
    ASSERT_TRUE(f->openDataBase(txt.fileName(), TableKind::Text));
    construct(*f, 0, an::Smoothing::None);
    const QString path = dir.filePath("long.vsp");
    ASSERT_TRUE(f->saveProject(path));

    auto g = start();
    ASSERT_TRUE(g->openProject(path));
    // One row more than the values, for the header. The last value has i = 999999 and stands in
    // row 1000000, and 999999 % 977 is 528.
    EXPECT_EQ(g->session().table().rowCount(), 1'000'001);
    EXPECT_EQ(g->session().table().Cells(0, 1'000'000), QString::number(999'999 % 977));
    // The curve has a point for each value, so the chart holds the long signal without thinning it
    // out.
    EXPECT_EQ(lineSeries(schedulePage(g), "Series1")->count(), 1'000'000u);
}

// ---- damaged projects and failed saves --------------------------------------------------------

TEST_F(ProjectWindowTest, ADamagedProjectEndsTheOpenNamingTheLineAndKeepsThePreviousSession) {
    // The session on screen when the damaged file is opened: a project of two curves and a
    // phase portrait, its file current.
    auto before = startWith(threeColumns());
    construct(*before, 2, an::Smoothing::Lsm, true, 4);
    construct(*before, 0, an::Smoothing::Spline);
    portrait(*before, 1, false);
    const QString earlier = dir.filePath("earlier.vsp");
    ASSERT_TRUE(before->saveProject(earlier));
    // The lines of this valid project also serve as raw material for the files that are cut short.
    const QStringList saved = linesOf(earlier);

    const QList<QStringList> table = {{"T", "1", "2", "4"}, {"U", "3", "5", "6"}};
    // One damaged file and the exact text of its box. The message is compared as a whole, so the
    // line number, the quoted value and the limits in it are all part of what the test fixes.
    struct Case {
        const char* what;
        QStringList lines; // the whole file when cut short, else its first lines
        const char* message;
    };
    const Case cases[] = {
        {"cut short inside the header",
         saved.mid(0, 20),
         "Line 21 of the project file: missing, the file is cut short (a project has at least "
         "33 lines)"},
        {"cut short after the schedules",
         saved.mid(0, 26),
         "Line 27 of the project file: missing, the file is cut short (a project has at least "
         "33 lines)"},
        {"empty", {}, "Line 1 of the project file: missing, the file is cut short (a project has "
                      "at least 33 lines)"},
        {"a number that is none",
         {"2", "4", "0", "1", "0", "7", "1", "x"},
         "Line 8 of the project file: 'x' is not a valid integer value"},
        {"a column the table does not have",
         {"2", "4", "1", "1", "0", "7", "2", "1", "0", "7"},
         "Line 7 of the project file: the table has no column 2 (it has 2)"},
        {"a smoothing code outside the defined ones",
         {"2", "4", "0", "40", "0", "7"},
         "Line 4 of the project file: the smoothing code 40 is none of 1 (none), 2 (least "
         "squares), 3 (spline)"},
        {"a portrait's smoothing code",
         {"2", "4", "0", "1", "0", "7", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1",
          "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "1", "3", "7"},
         "Line 28 of the project file: the smoothing code 3 is none of 1 (least squares), 2 "
         "(spline)"},
        {"a count that is none",
         {"two", "4"},
         "Line 1 of the project file: 'two' is not a valid integer value"},
        {"a column count no table holds",
         {"2147483647", "4"},
         "Line 1 of the project file: 2147483647 columns are more than a table can hold "
         "(16384)"},
    };
    // Each damaged file meets a new window with the same session in it, so one failing case cannot
    // spoil the next, and the trace puts the case's name into the report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = start();
        ASSERT_TRUE(f->openProject(earlier));
        const auto firstCurve = points(lineSeries(schedulePage(f), "Series1"));
        const auto portraitPoints = points(lineSeries(phasePage(f), "Series6"));
        ASSERT_EQ(f->session().Analysis.SeriesSlot, 2);
        construct(*f, 1, an::Smoothing::None); // unsaved work: Save project is enabled
        boxes.clear();

        QString path;
        // Short files are written exactly as listed. projectOf would pad them to 33 lines with -1
        // and so remove the very damage being tested.
        if (std::string_view(c.what).starts_with("cut short") ||
            std::string_view(c.what) == "empty") {
            path = dir.filePath("short.vsp");
            vortane::writeTextLines(path, c.lines);
        } else {
            path = projectOf(c.lines, table);
        }
        EXPECT_FALSE(f->openProject(path));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.lastIsError());
        EXPECT_EQ(boxes.lastText(), QString::fromUtf8(c.message));

        // Nothing of the damaged file reached the window: the earlier project stays whole.
        EXPECT_EQ(f->session().Analysis.SeriesSlot, 3);
        // The table is the earlier one with three columns. The damaged files describe at most two,
        // so a table taken over too soon would show here.
        EXPECT_EQ(f->session().table().columnCount(), 3);
        EXPECT_EQ(f->session().table().Cells(0, 0), QStringLiteral("Wave"));
        EXPECT_EQ(control<QComboBox>(schedulePage(f), "ComboBox1")->count(), 3);
        EXPECT_EQ(points(lineSeries(schedulePage(f), "Series1")), firstCurve);
        EXPECT_EQ(points(lineSeries(phasePage(f), "Series6")), portraitPoints);
        // Three curves of four entries each: two from the opened project and the unsaved one drawn
        // afterwards.
        EXPECT_EQ(f->session().Records.ScheduleLog.size(), 12);
        EXPECT_EQ(f->session().Records.ProjectFileName, earlier);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - earlier.vsp"));
        // The unsaved third curve can still be saved, and to the earlier project's file, since
        // that name is kept too.
        EXPECT_TRUE(f->ActionList1.SaveProjectAction->isEnabled());
        EXPECT_TRUE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(phasePage(f), "Button5")->isEnabled());
    }

    // Opened first, a damaged project leaves the window as before any file.
    boxes.clear();
    auto fresh = start();
    // Code 40 is refused in a window that has never had a table. No slot, title or file name is
    // set, and Save project as stays off because there is nothing to save.
    EXPECT_FALSE(fresh->openProject(projectOf({"2", "4", "0", "40", "0", "7"}, table)));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(fresh->session().Analysis.SeriesSlot, 0);
    EXPECT_EQ(fresh->windowTitle(), TForm1::designCaption());
    EXPECT_TRUE(fresh->session().Records.ProjectFileName.isEmpty());
    EXPECT_FALSE(fresh->ActionList1.SaveProjectasAction->isEnabled());
}

TEST_F(ProjectWindowTest, ADegreeWrittenWithBlanksOrASignComesBackAsTheUpDownsNumber) {
    // The reader takes " 4" and "+3" as numbers; the pages keep the number, their labels show
    // it, and a save writes it plainly.
    const QList<QStringList> table = {{"T", "1", "2", "4", "3", "5"},
                                      {"U", "3", "5", "6", "2", "8"}};
    // Two columns of six rows, then one least squares schedule of column 1. Degree 4 needs five
    // values and the column has exactly five, so the curve can be drawn.
    QStringList lines = {"2", "6", "1", "2", "0", " 4"};
    // Fills the remaining five schedules, so that the lines appended next land at index 26, where
    // the phase portrait's record starts.
    while (lines.size() < 26)
        lines << "-1";
    lines << "0"
          << "1"
          << "+3"
          << "0"
          << "1"
          << "1"
          << "2 ";
    auto f = start();
    ASSERT_TRUE(f->openProject(projectOf(lines, table)));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_EQ(control<vortane::UpDown>(schedulePage(f), "UpDown2")->position(), 4);
    EXPECT_EQ(control<QLabel>(schedulePage(f), "Label11")->text(), QStringLiteral("4"));
    EXPECT_EQ(control<vortane::UpDown>(phasePage(f), "UpDown3")->position(), 3);
    EXPECT_EQ(control<QLabel>(phasePage(f), "Label13")->text(), QStringLiteral("3"));
    EXPECT_EQ(control<vortane::UpDown>(pseudoPhasePage(f), "UpDown1")->position(), 2);
    EXPECT_EQ(control<QLabel>(pseudoPhasePage(f), "Label15")->text(), QStringLiteral("2"));

    const QString path = dir.filePath("again.vsp");
    ASSERT_TRUE(f->saveProject(path));
    const QStringList saved = linesOf(path);
    // The saved degrees are 4, 3 and 2 without blank or sign: a save writes the number held by the
    // page and not the text that was read.
    EXPECT_EQ(saved.mid(2, 4), QStringList({"1", "2", "0", "4"}));
    EXPECT_EQ(saved.mid(26, 7), QStringList({"0", "1", "3", "0", "1", "1", "2"}));
}

TEST_F(ProjectWindowTest, ARefusedCurveShowsItsMessageOnceAndTheProjectOpensWithTheOthers) {
    // Six values in "T", none in "Notes", one in "One".
    const QList<QStringList> table = {
        {"T", "1", "3", "2", "5", "4", "6"}, {"Notes", "a", "b"}, {"One", "8"}};
    // Two of the five schedules can be drawn, the first and the last, with three refused ones
    // between them. This tests that a refusal does not end the reading and that no slot is left
    // empty for it.
    QStringList lines = {"3", "7",                //
                         "0", "1", "0", "7",      // drawn
                         "1", "1", "0", "7",      // no number in "Notes"
                         "0", "2", "0", "10",     // degree 10 needs eleven values
                         "2", "3", "0", "7",      // the spline needs two values
                         "0", "3", "1", "7"};     // drawn
    while (lines.size() < 26)
        lines << "-1";
    lines << "1" << "1" << "3"         // phase portrait of "Notes": no number
          << "0" << "0" << "1" << "2"; // pseudo-phase portrait: drawn
    const QString path = projectOf(lines, table);

    // The messages a Construct pressed by hand shows for the same curves.
    QStringList byHand;
    {
        auto h = start();
        ASSERT_TRUE(h->openDataBase(dataBase(table, "same.vsdb"), TableKind::DataBase));
        // Clears the list, so that the texts collected next are those of the four refused
        // constructions and nothing else.
        boxes.clear();
        // The refused curves are repeated in the order of the file, first the three schedules and
        // then the phase portrait, because the two lists of texts are compared in order.
        construct(*h, 1, an::Smoothing::None);
        construct(*h, 0, an::Smoothing::Lsm, false, 10);
        construct(*h, 2, an::Smoothing::Spline);
        portrait(*h, 1, true, 3);
        byHand = boxes.texts();
        ASSERT_EQ(byHand.size(), 4);
        EXPECT_EQ(byHand.at(0), QStringLiteral("There is no number in column!"));
        // A refused construction takes no slot, which is why the drawn curves of the project end
        // up next to each other.
        EXPECT_EQ(h->session().Analysis.SeriesSlot, 0);
    }

    boxes.clear();
    auto f = start();
    ASSERT_TRUE(f->openProject(path));
    EXPECT_EQ(boxes.texts(), byHand); // once each, in the order of the file
    // The curve from the fifth record stands in the second slot. The three refused ones in between
    // left no gap.
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 2);
    EXPECT_EQ(titles(*f).mid(0, 3), QStringList({"T", "d(T-S)", " "}));
    // The spline's record shows the degree the page has, left at 10 by the refused curve.
    EXPECT_EQ(f->session().Records.ScheduleLog,
              QStringList({"0", "1", "0", "7", "0", "3", "1", "10"}));
    EXPECT_EQ(lineSeries(phasePage(f), "Series6")->count(), 0u);
    EXPECT_GT(lineSeries(pseudoPhasePage(f), "LineSeries1")->count(), 0u);
    // The open is complete: the project is current, as after any open.
    EXPECT_EQ(f->session().Records.ProjectFileName, path);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - hand.vsp"));
    EXPECT_TRUE(f->ActionList1.SaveProjectasAction->isEnabled());
    EXPECT_TRUE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(phasePage(f), "Button5")->isEnabled());

    // Saved again, it holds what was drawn and reopens without a message.
    const QString again = dir.filePath("drawn.vsp");
    // Saving writes the records of the curves that were drawn, not those of the file opened
    // before. The new file therefore has two schedules and reopens without the four boxes.
    ASSERT_TRUE(f->saveProject(again));
    boxes.clear();
    auto g = start();
    ASSERT_TRUE(g->openProject(again));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_EQ(points(lineSeries(schedulePage(g), "Series1")),
              points(lineSeries(schedulePage(f), "Series1")));
    EXPECT_EQ(points(lineSeries(schedulePage(g), "Series7")),
              points(lineSeries(schedulePage(f), "Series7")));
    EXPECT_EQ(points(lineSeries(pseudoPhasePage(g), "LineSeries1")),
              points(lineSeries(pseudoPhasePage(f), "LineSeries1")));

    // From the command line the same: the boxes, then a window with the project open.
    boxes.clear();
    // The constructor opens the same file, so the four boxes must already be captured when start
    // returns.
    auto c = start({path});
    EXPECT_EQ(boxes.texts(), byHand);
    EXPECT_EQ(c->session().Analysis.SeriesSlot, 2);
    EXPECT_EQ(c->session().Records.ProjectFileName, path);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("\"VORTANE\" system - hand.vsp"));
}

TEST_F(ProjectWindowTest, ADegreeOutsideOneToTenIsClampedByTheUpDowns) {
    // Twelve values per column are enough for the highest degree tried, since degree 10 needs
    // eleven. A box in this test would therefore mean that the degree was not clamped.
    const QList<QStringList> table = {{"T", "1", "3", "2", "5", "4", "6", "8", "7", "9", "6", "5",
                                       "4"},
                                      {"U", "2", "4", "3", "6", "5", "7", "9", "8", "7", "6", "4",
                                       "5"}};
    // The degree as the file has it and the degree the pages must end up with. The range is 1 to
    // 10, so 0 and -3 become 1, and 11 and 99 become 10.
    struct Case {
        const char* written;
        int clamped;
    };
    for (const Case& c : {Case{"0", 1}, Case{"11", 10}, Case{"99", 10}, Case{"-3", 1}}) {
        SCOPED_TRACE(c.written);
        QStringList lines = {"2", "13", "0", "2", "0", c.written};
        while (lines.size() < 26)
            lines << "-1";
        // The same odd degree goes into the phase record and the pseudo-phase record, so the
        // up-downs of all three pages are tested in one open.
        lines << "1" << "1" << c.written << "0" << "1" << "1" << c.written;
        boxes.clear();
        auto f = start();
        ASSERT_TRUE(f->openProject(projectOf(lines, table)));
        EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
        EXPECT_EQ(control<vortane::UpDown>(schedulePage(f), "UpDown2")->position(), c.clamped);
        EXPECT_EQ(control<QLabel>(schedulePage(f), "Label11")->text(),
                  QString::number(c.clamped));
        EXPECT_EQ(control<vortane::UpDown>(phasePage(f), "UpDown3")->position(), c.clamped);
        EXPECT_EQ(control<QLabel>(phasePage(f), "Label13")->text(), QString::number(c.clamped));
        EXPECT_EQ(control<vortane::UpDown>(pseudoPhasePage(f), "UpDown1")->position(), c.clamped);
        EXPECT_EQ(control<QLabel>(pseudoPhasePage(f), "Label15")->text(),
                  QString::number(c.clamped));

        // The curves are those of the clamped degree, as drawn by hand.
        auto h = start();
        ASSERT_TRUE(h->openDataBase(dataBase(table, "same.vsdb"), TableKind::DataBase));
        construct(*h, 0, an::Smoothing::Lsm, false, c.clamped);
        portrait(*h, 1, true, c.clamped);
        EXPECT_EQ(points(lineSeries(schedulePage(f), "Series1")),
                  points(lineSeries(schedulePage(h), "Series1")));
        EXPECT_EQ(points(lineSeries(phasePage(f), "Series6")),
                  points(lineSeries(phasePage(h), "Series6")));
        EXPECT_GT(lineSeries(pseudoPhasePage(f), "LineSeries1")->count(), 0u);

        // A save writes the degree that was used.
        const QString path = dir.filePath("clamped.vsp");
        ASSERT_TRUE(f->saveProject(path));
        // The number in the new file is the clamped one: a project with 99 is saved again with 10,
        // and reopening it gives the same curves.
        const QStringList saved = linesOf(path);
        EXPECT_EQ(saved.mid(2, 4), QStringList({"0", "2", "0", QString::number(c.clamped)}));
        EXPECT_EQ(saved.mid(26, 7), QStringList({"1", "1", QString::number(c.clamped), "0", "1",
                                                 "1", QString::number(c.clamped)}));
    }
}

TEST_F(ProjectWindowTest, ACancelledOpenKeepsTheEarlierProjectWithoutABox) {
    // A project of a million values: its read lasts far longer than a press of Cancel.
    QByteArray big = "1\r\n1000001\r\n0\r\n1\r\n0\r\n7\r\n";
    for (int i = 6; i < 33; ++i)
        big += "-1\r\n";
    big += "value\r\n";
    for (int i = 0; i < 1'000'000; ++i)
        big += QByteArray::number(i % 977) + "\r\n";
    const QString bigFile = dir.filePath("big.vsp");
    {
        QFile file(bigFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(big);
    }
    auto f = startWith(threeColumns());
    construct(*f, 2, an::Smoothing::Spline);
    const QString earlier = dir.filePath("earlier.vsp");
    ASSERT_TRUE(f->saveProject(earlier));
    // Opening the saved file makes it the current project, whose file name and title the last
    // checks expect to find unchanged.
    ASSERT_TRUE(f->openProject(earlier));
    const auto curve = points(lineSeries(schedulePage(f), "Series1"));
    boxes.clear();

    // The helper has to exist before the call, because openProject does not return until the read
    // has ended or was cancelled.
    vortane::testing::PressCancel cancel(f.get());
    EXPECT_FALSE(f->openProject(bigFile));
    // openProject also returns false for a damaged file, so the test first makes sure that it was
    // Cancel that ended it. The absence of a box then separates the two outcomes.
    ASSERT_TRUE(cancel.pressed());
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    // Header and twelve values: the table of the earlier project, not the part of the big file
    // already read.
    EXPECT_EQ(f->session().table().rowCount(), 13);
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 1);
    EXPECT_EQ(points(lineSeries(schedulePage(f), "Series1")), curve);
    EXPECT_EQ(f->session().Records.ProjectFileName, earlier);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - earlier.vsp"));
}

TEST_F(ProjectWindowTest, AFailedOpenKeepsTheEarlierProjectForSaveToWrite) {
    auto f = startWith(threeColumns());
    construct(*f, 0, an::Smoothing::None);
    const QString first = dir.filePath("first.vsp");
    ASSERT_TRUE(f->saveProject(first));
    ASSERT_TRUE(f->openProject(first));

    // The second schedule names column 5 of a table that has one column, so the file is refused.
    EXPECT_FALSE(f->openProject(projectOf({"1", "3", "0", "1", "0", "7", "5"}, {{"T", "1", "2"}})));
    // The window still holds first.vsp's table and curve, so Save project writes them to it.
    construct(*f, 1, an::Smoothing::None);
    bool asked = false;
    // A zero timer fires only when an event loop runs. If Save project opened its dialog, the
    // dialog's loop would run this, note it and close the dialog, so the test could not hang. If
    // no dialog opens, the timer has not run when the flag is read and it stays false.
    QTimer::singleShot(0, f.get(), [&] {
        auto* dialog = control<QFileDialog>(*f, "SaveDialog2");
        asked = dialog->isVisible();
        if (asked)
            dialog->reject();
    });
    f->ActionList1.SaveProjectAction->trigger();
    EXPECT_FALSE(asked);
    const QStringList lines = linesOf(first);
    // The counts and both records belong to the earlier table, with nothing from the refused file,
    // whose table had one column.
    EXPECT_EQ(lines.mid(0, 2), QStringList({"3", "13"}));
    EXPECT_EQ(lines.mid(2, 8), QStringList({"0", "1", "0", "7", "1", "1", "0", "7"}));
    EXPECT_EQ(lines.at(33), QStringLiteral("Wave"));
}

TEST_F(ProjectWindowTest, APortraitOfAnEarlierDataBaseIsSavedAsNoneAndTheProjectReopens) {
    // Portraits of the third column, then a data base of one column.
    auto f = startWith(threeColumns());
    // Both portraits use column 2, which the data base opened next does not have.
    portrait(*f, 2, true, 3);
    PseudoPhasePage* p = pseudoPhasePage(f);
    control<QComboBox>(p, "ComboBox3")->setCurrentIndex(0);
    control<QComboBox>(p, "ComboBox4")->setCurrentIndex(2);
    control<QRadioButton>(p, "RadioButton7")->setChecked(true);
    control<QCheckBox>(p, "CheckBox3")->setChecked(false);
    control<QPushButton>(p, "Button6")->click();
    ASSERT_GT(lineSeries(p, "LineSeries1")->count(), 0u);

    ASSERT_TRUE(f->openDataBase(dataBase({{"Other", "1", "4", "2", "3"}}, "other.vsdb"),
                                TableKind::DataBase));
    // Gives the new table a curve of its own, so the saved project has something to draw when it
    // is reopened.
    construct(*f, 0, an::Smoothing::Spline);
    const QString path = dir.filePath("after.vsp");
    ASSERT_TRUE(f->saveProject(path));
    const QStringList saved = linesOf(path);
    EXPECT_EQ(saved.mid(0, 2), QStringList({"1", "5"}));
    // The records of both portraits name column 2, and a one-column table has no such column.
    // Written as they are, they would make the project one the reader refuses, so all seven lines
    // are -1. This holds also for the pseudo-phase record, though its first column, 0, does exist.
    EXPECT_EQ(saved.mid(26, 7), QStringList({"-1", "-1", "-1", "-1", "-1", "-1", "-1"}));

    boxes.clear();
    auto g = start();
    ASSERT_TRUE(g->openProject(path));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText().toStdString();
    EXPECT_EQ(g->session().Analysis.SeriesSlot, 1);
    EXPECT_EQ(points(lineSeries(schedulePage(g), "Series1")),
              points(lineSeries(schedulePage(f), "Series1")));
    EXPECT_EQ(lineSeries(phasePage(g), "Series6")->count(), 0u);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("\"VORTANE\" system - after.vsp"));
}

TEST_F(ProjectWindowTest, AFullDiskIsAnErrorBoxAndKeepsTheEarlierProject) {
    // 200000 values of at least four characters each come to far more than the 64 KiB allowed
    // below, so the write is sure to reach the limit.
    QList<QStringList> cols = {{"value"}};
    for (int i = 0; i < 200'000; ++i)
        cols[0] << QString::number(i) + ".25";
    auto f = startWith(cols);
    const QString path = dir.filePath("kept.vsp");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the earlier project\r\n");
    }
    // Files of 64 KiB at most: the write fails part way, as on a full disk.
    auto fullDisk = [&](const std::function<void()>& save) {
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write call fails with an error instead, and the program can
        // handle it.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Lowers the soft limit and leaves the hard one alone, so the process may raise it again
        // afterwards without special rights.
        small.rlim_cur = rlim_t{64} * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        save();
        // The limit holds for the whole process, so it is lifted right after the save, before
        // anything else writes a file. The signal's handling is put back after that, while no
        // write can hit the limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    };
    // Starts as true, so that the false checked below must come from saveProject itself. It would
    // stay true if setting the limit failed and the save never ran.
    bool written = true;
    fullDisk([&] { written = f->saveProject(path); });
    EXPECT_FALSE(written);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.lastIsError());
    EXPECT_TRUE(boxes.lastText().contains("kept.vsp")) << boxes.lastText().toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The earlier content is unchanged to the byte, so a failed save does not cut the old file
    // short.
    EXPECT_EQ(old.readAll(), "the earlier project\r\n");
    // Hidden files are listed too, so a partly written project left beside the old one under this
    // extension would be found.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.vsp"}, QDir::Files | QDir::Hidden),
              QStringList({"kept.vsp"}));

    // Save project as keeps the new name also when writing failed.
    boxes.clear();
    answer(*f, "SaveDialog2", dir.filePath("new.vsp"));
    fullDisk([&] { f->ActionList1.SaveProjectasAction->trigger(); });
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(f->session().Records.ProjectFileName, dir.filePath("new.vsp"));
    EXPECT_FALSE(QFile::exists(dir.filePath("new.vsp")));
}

TEST_F(ProjectWindowTest, OpenProjectWaitsWhileACurveAnimates) {
    auto f = startWith(threeColumns());
    construct(*f, 0, an::Smoothing::None, false, 7, true);
    // A running curve turns Open project off, and the end of the animation turns it on again. A
    // portrait drawn without animation leaves it on.
    EXPECT_FALSE(f->ActionList1.OpenProjectAction->isEnabled());
    finishAnimation(*f);
    EXPECT_TRUE(f->ActionList1.OpenProjectAction->isEnabled());
    portrait(*f, 0, true);
    EXPECT_TRUE(f->ActionList1.OpenProjectAction->isEnabled());
}

// ---- Undo and Redo ------------------------------------------------------------------------------

TEST_F(ProjectWindowTest, ThreeSchedulesUndoTwiceThenRedoDrawsTheThirdInTheSecondSlot) {
    auto f = startWith(threeColumns());
    construct(*f, 0, an::Smoothing::None);
    construct(*f, 1, an::Smoothing::Spline, true);
    construct(*f, 2, an::Smoothing::Lsm, true, 3);
    // The third slot's points are kept, to be compared later with what Redo draws in the second
    // slot's series.
    const auto third = points(lineSeries(schedulePage(f), "Series2"));
    EXPECT_TRUE(f->ActionList1.UndoAction->isEnabled());
    EXPECT_FALSE(f->ActionList1.RedoAction->isEnabled());

    f->ActionList1.UndoAction->trigger();
    f->ActionList1.UndoAction->trigger();
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 1);
    EXPECT_EQ(titles(*f).mid(0, 3), QStringList({"Wave", " ", " "}));
    // The curves leave in reverse order, and both the second slot's Series7 and the third slot's
    // Series2 are emptied. The log is shortened to the first record at the same time.
    EXPECT_EQ(lineSeries(schedulePage(f), "Series7")->count(), 0u);
    EXPECT_EQ(lineSeries(schedulePage(f), "Series2")->count(), 0u);
    EXPECT_EQ(f->session().Records.ScheduleLog, QStringList({"0", "1", "0", "7"}));
    EXPECT_TRUE(f->ActionList1.UndoAction->isEnabled());
    EXPECT_TRUE(f->ActionList1.RedoAction->isEnabled());
    EXPECT_TRUE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());

    // The choices have moved on meanwhile; Redo uses the record of the last construction.
    control<QRadioButton>(schedulePage(f), "RadioButton3")->setChecked(true);
    control<QComboBox>(schedulePage(f), "ComboBox1")->setCurrentIndex(0);
    control<QCheckBox>(schedulePage(f), "CheckBox1")->setChecked(true);
    f->ActionList1.RedoAction->trigger();
    // Redo draws at once even with the animation box checked, so the curve is complete when the
    // trigger returns.
    EXPECT_FALSE(control<QTimer>(schedulePage(f), "Timer1")->isActive());
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 2);
    EXPECT_EQ(titles(*f).mid(0, 3), QStringList({"Wave", "d(Parabola-L)", " "}));
    // The second slot now has the points the third one had. The spline on column 1 that stood
    // there before is not brought back, since Redo knows the last construction and keeps no list
    // of undone curves.
    EXPECT_EQ(points(lineSeries(schedulePage(f), "Series7")), third);
    EXPECT_EQ(f->session().Records.ScheduleLog,
              QStringList({"0", "1", "0", "7", "2", "2", "1", "3"}));
    EXPECT_FALSE(f->ActionList1.RedoAction->isEnabled());

    // Undo of the last curve disables Undo and Clear.
    f->ActionList1.UndoAction->trigger();
    f->ActionList1.UndoAction->trigger();
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 0);
    EXPECT_FALSE(f->ActionList1.UndoAction->isEnabled());
    EXPECT_FALSE(f->ActionList1.ClearAction->isEnabled());
    EXPECT_TRUE(f->session().Records.ScheduleLog.isEmpty());
}

TEST_F(ProjectWindowTest, UndoDuringTheFirstAnimationChangesNothing) {
    auto f = startWith(threeColumns());
    construct(*f, 0, an::Smoothing::None, false, 7, true);
    // Two ticks of the first animation, each adding one point. That leaves the curve part drawn
    // when Undo is tried.
    schedulePage(f)->Timer1Timer();
    schedulePage(f)->Timer1Timer();
    EXPECT_FALSE(f->ActionList1.UndoAction->isEnabled());
    schedulePage(f)->UndoActionExecute(); // even when called directly
    // The slot is counted when the animation ends, while the record is written at its start.
    // During the animation the count is therefore 0 and the log already has its four entries.
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 0);
    EXPECT_EQ(lineSeries(schedulePage(f), "Series1")->count(), 2u);
    EXPECT_EQ(f->session().Records.ScheduleLog.size(), 4);
    EXPECT_FALSE(f->ActionList1.RedoAction->isEnabled());

    finishAnimation(*f);
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 1);
    EXPECT_TRUE(f->ActionList1.UndoAction->isEnabled());
    // After an animated curve Redo is on as soon as the animation ends, unlike after a curve drawn
    // at once, where it is off. AFullChartLeavesRedoNothingToDraw starts from this state.
    EXPECT_TRUE(f->ActionList1.RedoAction->isEnabled());

    // A later curve animating keeps Undo from splitting it over two slots.
    construct(*f, 1, an::Smoothing::None, false, 7, true);
    EXPECT_FALSE(f->ActionList1.UndoAction->isEnabled());
    finishAnimation(*f);
    EXPECT_TRUE(f->ActionList1.UndoAction->isEnabled());
}

TEST_F(ProjectWindowTest, AFullChartLeavesRedoNothingToDraw) {
    auto f = startWith(threeColumns());
    construct(*f, 0, an::Smoothing::None, false, 7, true);
    finishAnimation(*f);
    // Redo is on before the chart is filled, so its being off further down is a real change of
    // state.
    ASSERT_TRUE(f->ActionList1.RedoAction->isEnabled());
    for (int k = 0; k < 5; ++k)
        construct(*f, 1, an::Smoothing::None);
    // One animated curve and five drawn at once fill the six slots, and with none left both
    // Construct and Redo are off.
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 6);
    EXPECT_FALSE(control<QPushButton>(schedulePage(f), "consGraph")->isEnabled());
    EXPECT_FALSE(f->ActionList1.RedoAction->isEnabled());
    // Undo frees a slot and Redo may fill it again.
    f->ActionList1.UndoAction->trigger();
    EXPECT_TRUE(f->ActionList1.RedoAction->isEnabled());
    f->ActionList1.RedoAction->trigger();
    // Undo goes from 6 to 5 and Redo back to 6, so the freed slot is used again.
    EXPECT_EQ(f->session().Analysis.SeriesSlot, 6);
}

TEST_F(ProjectWindowTest, UndoLeavesTheOtherPagesAlone) {
    auto f = startWith(threeColumns());
    portrait(*f, 0, true);
    construct(*f, 1, an::Smoothing::None);
    // The count is taken after the schedule curve was drawn, so the comparison isolates what Undo
    // does to the phase page.
    const std::size_t portraitPoints = lineSeries(phasePage(f), "Series6")->count();
    f->ActionList1.UndoAction->trigger();
    EXPECT_EQ(lineSeries(phasePage(f), "Series6")->count(), portraitPoints);
    // Undo leaves the table in place as well: row 0 of column 1 is still its header.
    EXPECT_EQ(f->session().table().Cells(1, 0), QStringLiteral("Line"));
}
