#include "workstation/pages/data_base_page.h"

#include "common/table_model.h"
#include "common/ui/grid_column_sizing.h"
#include "workstation/parts/session.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace vortane::workstation {

DataBasePage::DataBasePage(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("TabSheet1"));
    setAutoFillBackground(true);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(session.gridModel());
    // No fixed rows or columns: the header row is an ordinary row of cells.
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // Uniform sizes keep scrolling through a million rows cheap: nothing is measured per row.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(80);
    StringGrid1->setWordWrap(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setShowGrid(true);
    // Without a header to drag, the row of names takes the columns' edges; a cut name shows
    // whole as its tool tip.
    vortane::enableColumnSizing(StringGrid1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1);
}

void DataBasePage::showModel(QAbstractItemModel* model) {
    StringGrid1->setModel(model ? model : static_cast<QAbstractItemModel*>(session_.gridModel()));
}

bool DataBasePage::atLastRow() const {
    const QScrollBar* bar = StringGrid1->verticalScrollBar();
    return bar->value() >= bar->maximum();
}

bool DataBasePage::followLastRow(bool wasAtEnd) {
    if (wasAtEnd)
        StringGrid1->scrollToBottom();
    return wasAtEnd;
}

} // namespace vortane::workstation
