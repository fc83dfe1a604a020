/*
 * Passes the counts and cell texts of a table store to Qt's views as they ask, keeping no copy.
 */
#include "table_model.h"

#include <algorithm>
#include <climits>

namespace vortane::converter {

TableModel::TableModel(TableStore& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

TableModel::Change::Change(TableModel& model) : model_(model) {
    // Begins the reset before the table changes; the destructor ends it, also while an exception
    // unwinds.
    model_.beginResetModel();
}

TableModel::Change::~Change() {
    model_.endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell.
    if (parent.isValid())
        return 0;
    // Qt's views count rows in int; the converter's counts are 32-bit as well.
    return static_cast<int>(std::min<qsizetype>(table_.rowCount(), INT_MAX));
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Cells takes the column first, unlike QModelIndex.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return table_.Cells(index.column(), index.row());
    return {};
}

} // namespace vortane::converter
