/*
 * Answers a view's questions straight from the table store, with the counts clamped to what a grid
 * can show.
 */
#include "common/table_model.h"

#include <algorithm>

namespace vortane {

TableModel::TableModel(TableStore& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int TableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    if (parent.isValid())
        return 0;
    // Clamped before the cast, so a count beyond int cannot wrap.
    return static_cast<int>(std::min<qsizetype>(table_.rowCount(), MaxRows));
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::min(table_.columnCount(), MaxColumns);
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return table_.Cells(index.column(), index.row());
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace vortane
