/*
 * Presents the ring as a flat table without copying its values. data() reads the ring directly,
 * while the row and column counts are cached and move only in refresh(), which has to follow each
 * change of the ring so that views hear of it.
 */
#include "workstation/live/live_grid_model.h"

#include "common/live/ring_table.h"
#include "common/number_text.h"

#include <algorithm>
#include <climits>

namespace vortane::workstation {

LiveGridModel::LiveGridModel(const live::RingTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    refresh();
}

int LiveGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int LiveGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant LiveGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= table_.columnCount())
        return {};
    if (index.row() == 0)
        return table_.columnNames().value(index.column());
    const qsizetype row = index.row() - 1;
    // The cached count can be ahead of the ring until the next refresh().
    if (row >= table_.rowCount())
        return {};
    return FloatToStr(table_.value(index.column(), row));
}

void LiveGridModel::refresh() {
    // One more for the header row, capped because Qt counts rows in int.
    const int rows = static_cast<int>(std::min<qsizetype>(table_.rowCount() + 1, INT_MAX));
    const int columns = table_.columnCount();
    if (columns != columns_ || rows < rows_ || table_.droppedCount() > 0) {
        // Columns fixed anew, or rows gone from the front: every row shows another one now.
        beginResetModel();
        rows_ = rows;
        columns_ = columns;
        endResetModel();
        return;
    }
    if (rows > rows_) {
        // The last index is inclusive: growing from 5 rows to 8 announces 5 to 7.
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
}

} // namespace vortane::workstation
