// The grid's model over the table store: counts and texts straight from the store, nothing per
// cell, and views told when a reader refilled the store.
#include "common/table_model.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

#include <limits>

#include <gtest/gtest.h>

using vortane::testing::control;
using vortane::testing::dataBasePage;

using vortane::workstation::TForm1;

namespace {

using vortane::TableModel;
using vortane::TableStore;

TEST(TableModel, ShowsTheStore) {
    TableStore table;
    TableModel model(table);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString());

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.beginTableReset();
    table.setCell(2, 3, u"x,5");
    table.setCell(0, 0, u"Head");
    model.endTableReset();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.data(model.index(3, 2)).toString(), QStringLiteral("x,5"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Head"));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::EditRole).isValid());
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    // A tree parent has no rows: the table is flat.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
}

TEST(TableModel, GridHasNoFixedRowsAndUniformRowHeights) {
    TForm1 f;
    QTableView* grid = control<QTableView>(dataBasePage(f), "StringGrid1");
    EXPECT_EQ(grid->model(), f.session().gridModel());
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
    EXPECT_EQ(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    // A million rows: the view asks for the visible cells only.
    f.session().beginTableChange();
    for (int r = 0; r < 1000000; r += 999999)
        f.session().table().setCell(0, r, QString::number(r));
    f.session().table().setRowCount(1000000);
    f.session().endTableChange();
    EXPECT_EQ(f.session().gridModel()->rowCount(), 1000000);
    grid->scrollToBottom();
    EXPECT_EQ(f.session().gridModel()->data(f.session().gridModel()->index(999999, 0)).toString(),
              QStringLiteral("999999"));
}

} // namespace

namespace {

TEST(TableModel, GridSurvivesADeclaredCountBeyondWhatAHeaderMeasures) {
    // A .vsdb count line may declare 2^31 - 1 rows; the header's length in pixels is an int.
    TForm1 f;
    f.resize(800, 600);
    f.session().beginTableChange();
    f.session().table().setRowCount(std::numeric_limits<int>::max());
    f.session().table().setColumnCount(std::numeric_limits<int>::max());
    f.session().table().setCell(0, 0, u"Head");
    f.session().endTableChange();
    control<QTabWidget>(f, "PageControl1")->setCurrentWidget(dataBasePage(f));
    f.show();
    EXPECT_FALSE(f.grab().isNull());
    control<QTableView>(dataBasePage(f), "StringGrid1")->scrollToBottom();
    EXPECT_FALSE(f.grab().isNull());
    EXPECT_EQ(f.session().table().rowCount(),
              std::numeric_limits<int>::max()); // the table keeps its count
}

} // namespace
