// The Data Base page's grid while live measurements arrive: the header of the stream in row 0,
// then the rows kept in the ring, each value as the tables write numbers. The grid reads the
// ring in place; refresh() tells it new rows came (and, once the ring is full, old ones went).
#pragma once

#include <QAbstractTableModel>

namespace vortane::live {
class RingTable;
}

namespace vortane::workstation {

/// A grid model over the rows of a live stream.
class LiveGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// Shows table, which must outlive the model.
    explicit LiveGridModel(const live::RingTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    /// The table changed: rows were appended (and the oldest dropped once full).
    void refresh();

private:
    const live::RingTable& table_;
    int rows_ = 0;
    int columns_ = 0;
};

} // namespace vortane::workstation
