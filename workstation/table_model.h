// A read-only item model over the table store, for the data base grid. Cells are produced on
// demand from the store; nothing is kept per cell, so a million rows cost no more than the store.
#pragma once

#include "table_store.h"

#include <QAbstractTableModel>

namespace vortane::ws {

/// Shows a TableStore in a QTableView (display text only, no headers of its own).
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    /// The model shows this table; the table must outlive the model.
    explicit TableModel(TableStore& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Call before the table is changed wholesale (readers fill the store directly).
    void beginTableReset() { beginResetModel(); }
    /// Call after the change; views then show the new counts and cells.
    void endTableReset() { endResetModel(); }

private:
    TableStore& table_;
};

} // namespace vortane::ws
