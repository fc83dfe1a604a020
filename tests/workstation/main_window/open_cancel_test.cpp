// Open data base cancelled in the busy dialog: the window is exactly as it was before the
// command, with its table, grid, choosers, caption, drawn pages and project records.
#include "common/chart/chart.h"
#include "common/table_model.h"
#include "common/ui/message_box.h"
#include "tests/support/press_cancel.h"
#include "tests/support/series_access.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using vortane::TableKind;
using vortane::openFilterIndex;
using vortane::testing::control;
using vortane::testing::fiveSchedulesPage;
using vortane::testing::lineSeries;
using vortane::testing::phasePage;
using vortane::testing::pseudoPhasePage;
using vortane::testing::schedulePage;

using vortane::workstation::TForm1;

namespace {

// VORTANE_TEST_DATA has to be a string literal, as it is joined to the folder name at compile
// time. The closing slash lets a file name be appended directly.
const QString dataDir = QStringLiteral(VORTANE_TEST_DATA "/workstation/");

/// What a user sees of the window and what a project would save, one line per thing.
QStringList snapshot(TForm1& f) {
    // The lines come in a fixed order and each begins with what it describes, so two snapshots can
    // be compared as plain lists. Taking one only reads the window.
    QStringList s;
    const vortane::TableStore& t = f.session().table();
    s << QStringLiteral("table %1 x %2").arg(t.columnCount()).arg(t.rowCount());
    // Cells takes the column first, so the listing runs down one column after another: a single
    // column of three rows gives "cell 0,0", "cell 0,1" and "cell 0,2". An empty table adds no
    // lines.
    for (int c = 0; c < t.columnCount(); ++c)
        for (qsizetype r = 0; r < t.rowCount(); ++r)
            s << QStringLiteral("cell %1,%2 %3").arg(c).arg(r).arg(t.Cells(c, r));
    // The grid's size is recorded apart from the store's, so that a grid out of step with its
    // table shows up as a difference.
    const vortane::TableModel* grid = f.session().gridModel();
    s << QStringLiteral("grid %1 x %2").arg(grid->columnCount()).arg(grid->rowCount());
    const QList<QComboBox*> boxes = {control<QComboBox>(schedulePage(f), "ComboBox1"),
                                     control<QComboBox>(phasePage(f), "ComboBox2"),
                                     control<QComboBox>(pseudoPhasePage(f), "ComboBox3"),
                                     control<QComboBox>(pseudoPhasePage(f), "ComboBox4"),
                                     control<QComboBox>(fiveSchedulesPage(f), "ComboBox5"),
                                     control<QComboBox>(fiveSchedulesPage(f), "ComboBox9")};
    for (const QComboBox* box : boxes) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        // The index is recorded with the items because a refilled list can hold the same names and
        // still have lost its selection. A box with nothing chosen ends in "at -1".
        s << box->objectName() + ": " + items.join('|') + " at " +
                 QString::number(box->currentIndex());
    }
    s << "caption " + f.windowTitle();
    for (const QPushButton* b : {control<QPushButton>(schedulePage(f), "consGraph"),
                                 control<QPushButton>(phasePage(f), "Button5"),
                                 control<QPushButton>(pseudoPhasePage(f), "Button6"),
                                 control<QPushButton>(fiveSchedulesPage(f), "Button9")})
        s << b->objectName() + (b->isEnabled() ? " enabled" : " disabled");
    const auto& a = f.ActionList1;
    for (const QAction* action :
         {a.ClearAction, a.UndoAction, a.RedoAction, a.SaveProjectasAction, a.SaveProjectAction})
        s << action->objectName() + (action->isEnabled() ? " enabled" : " disabled");
    // Only the number of points is recorded, not their values.
    s << QStringLiteral("schedule points %1").arg(lineSeries(schedulePage(f), "Series1")->count());
    s << QStringLiteral("series slot %1").arg(f.session().Analysis.SeriesSlot);
    s << "schedule log " + f.session().Records.ScheduleLog.join(',');
    s << "project " + f.session().Records.ProjectFileName;
    s << QStringLiteral("base loaded %1").arg(f.session().BaseLoaded);
    return s;
}

// While a test runs, messages are gathered in shown instead of being presented, so a test can
// require that none came.
class OpenCancelTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = vortane::setMessagePresenter(
            [this](vortane::MessageKind, const QString&, const QString& text) { shown << text; });
    }
    // The presenter set in SetUp captures this, so the earlier one has to be put back before the
    // fixture is destroyed.
    void TearDown() override { vortane::setMessagePresenter(previous_); }

    QStringList shown;
    QTemporaryDir dir;

private:
    vortane::MessagePresenter previous_;
};

} // namespace

TEST_F(OpenCancelTest, CancelledOpenLeavesTheWindowAsBeforeTheCommand) {
    // A data base of a million values: its read lasts far longer than a press of Cancel.
    QByteArray big = "1\r\n1000001\r\nvalue\r\n";
    // The loop writes 0 to 999999. With the line "value" that makes 1000001 lines after the first
    // two, the number given in the second line.
    for (int i = 0; i < 1000000; ++i)
        big += QByteArray::number(i) + "\r\n";
    const QString bigFile = dir.filePath("big.vsdb");
    {
        // The inner block closes the file, and so flushes it, before the window opens it by name.
        QFile f(bigFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(big);
    }
    for (const bool loadedBefore : {false, true}) {
        SCOPED_TRACE(loadedBefore);
        // Each round gets a new window, so the loaded round takes nothing over from the empty one.
        auto f = std::make_unique<TForm1>(QStringList{});
        if (loadedBefore) {
            ASSERT_TRUE(f->openDataBase(dataDir + "three.vsdb", TableKind::DataBase));
            // A schedule drawn at once without smoothing, and the project it belongs to.
            control<QComboBox>(schedulePage(f), "ComboBox1")->setCurrentIndex(2);
            control<QRadioButton>(schedulePage(f), "RadioButton3")->setChecked(true);
            control<QCheckBox>(schedulePage(f), "CheckBox1")->setChecked(false);
            control<QPushButton>(schedulePage(f), "consGraph")->click();
            // The name is set directly and no project is written: it only has to be found
            // unchanged after the cancel.
            f->session().Records.ProjectFileName = dir.filePath("run.vsp");
        }
        ASSERT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
        const QStringList before = snapshot(*f);
        // This makes sure that the schedule really was drawn. Without its three points the later
        // comparison would say nothing about drawn pages.
        if (loadedBefore) {
            ASSERT_TRUE(before.contains("schedule points 3")) << before.join('\n').toStdString();
        }

        // The second filter starts from the window the first cancel left and is compared with the
        // same snapshot, so leftovers of either show up.
        for (TableKind filter : {TableKind::DataBase, TableKind::Text}) {
            SCOPED_TRACE(openFilterIndex(filter));
            // The helper has to exist before the call, because openDataBase returns only when the
            // open has ended.
            vortane::testing::PressCancel cancel(f.get());
            EXPECT_FALSE(f->openDataBase(bigFile, filter));
            // A false result could also come from a failed read; this ties it to the press of
            // Cancel.
            ASSERT_TRUE(cancel.pressed());
            // Joined into one string, the snapshots are reported by GoogleTest as a difference of
            // lines.
            EXPECT_EQ(snapshot(*f).join('\n').toStdString(), before.join('\n').toStdString());
            EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
        }
        // The next open works as ever.
        EXPECT_TRUE(f->openDataBase(dataDir + "two.vsdb", TableKind::DataBase));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("\"VORTANE\" system - two.vsdb"));
    }
}
