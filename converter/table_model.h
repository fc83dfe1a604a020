// The grid's model: a read-only view of a TableStore, one cell fetched when the view paints it.
#pragma once

#include "table_store.h"

#include <QAbstractTableModel>

namespace vortane::converter {

/// Shows the cells of a table store in a QTableView, without an object per cell.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// Shows the given table; the table must outlive the model.
    explicit TableModel(TableStore& table, QObject* parent = nullptr);

    /// Brackets a change made to the table directly (a reader filling it): the views forget the
    /// old cells when it starts and read the new ones when it ends, also after an exception.
    class Change {
    public:
        explicit Change(TableModel& model);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        TableModel& model_;
    };

    /// The table shown.
    TableStore& table() { return table_; }
    const TableStore& table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    TableStore& table_;
};

} // namespace vortane::converter
