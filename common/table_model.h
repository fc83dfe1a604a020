// A read-only item model over the table store, for the programs' grids. Cells are produced on
// demand from the store; nothing is kept per cell, so a million rows cost no more than the store.
#pragma once

#include "common/table_store.h"

#include <QAbstractTableModel>

namespace vortane {

/// Shows a TableStore in a QTableView (display text only, no headers of its own).
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    /// The model shows this table; the table must outlive the model.
    explicit TableModel(TableStore& table, QObject* parent = nullptr);

    /// Brackets a change made to the table directly (a reader filling it): the views forget the
    /// old cells when it starts and read the new ones when it ends, also after an exception.
    class Change {
    public:
        explicit Change(TableModel& model) : model_(model) { model_.beginTableReset(); }
        ~Change() { model_.endTableReset(); }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        TableModel& model_;
    };

    /// Call before the table is changed wholesale; prefer Change where a scope fits.
    void beginTableReset() { beginResetModel(); }
    /// Call after the change; views then show the new counts and cells.
    void endTableReset() { endResetModel(); }

    /// The table shown.
    TableStore& table() { return table_; }
    const TableStore& table() const { return table_; }

    /// The most rows and columns a grid shows. A view's header measures its length in int pixels,
    /// and a .vsdb count line may declare 2^31 - 1 rows, which would overflow it and bring the view
    /// down; rows that far down are empty in any file that fits in memory. The table keeps its
    /// full counts.
    static constexpr int MaxRows = (1 << 25) - 1;
    static constexpr int MaxColumns = (1 << 21) - 1;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TableStore& table_;
};

} // namespace vortane
