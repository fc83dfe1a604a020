// The rows of a live stream, kept up to a row limit as a ring: once the limit is reached each new
// row replaces the oldest. Each column's values lie in one array, so a page reads the newest N
// values of a column where they are (RingView), without a copy of the table. Memory grows with
// the rows up to the limit and then stays.
#pragma once

#include "common/table_store.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <span>
#include <vector>

namespace vortane::live {

/// The default row limit.
inline constexpr qsizetype kDefaultRowLimit = 1'000'000;

/// The newest rows of a ring table, read in place: at most two runs of each column (the ring's
/// end, then its start). Valid until the table next changes; the live window reads it on the
/// thread that appends, between two arrivals (its timer slot).
class RingView {
public:
    /// The rows in the view.
    qsizetype rowCount() const { return rows_; }
    /// The value of a column at row i of the view (0 is the oldest in it).
    double value(int column, qsizetype i) const {
        const std::vector<double>& c = (*columns_)[std::size_t(column)];
        const qsizetype at = first_ + i;
        return c[std::size_t(at < qsizetype(c.size()) ? at : at - qsizetype(c.size()))];
    }
    /// The view's values of a column in order, as one or two runs (the second may be empty).
    std::pair<std::span<const double>, std::span<const double>> runs(int column) const;
    /// The stream's number of the view's first row (counted from the stream's first row, 0),
    /// for an x axis that slides with the rows.
    qsizetype firstSerial() const { return firstSerial_; }

private:
    friend class RingTable;
    const std::vector<std::vector<double>>* columns_ = nullptr;
    qsizetype first_ = 0; // index of the view's first row in the arrays
    qsizetype rows_ = 0;
    qsizetype firstSerial_ = 0;
};

/// Rows of numbers kept up to a limit.
class RingTable {
public:
    /// A table with no columns yet; `rowLimit` (at least 1) rows are kept.
    explicit RingTable(qsizetype rowLimit = kDefaultRowLimit);

    /// Sets the column names, which fix the column count; drops all rows.
    void setColumns(const QStringList& names);
    /// The column names.
    const QStringList& columnNames() const { return names_; }
    /// The number of columns.
    int columnCount() const { return int(names_.size()); }

    /// Appends a row of columnCount() values (the oldest goes once the limit is reached).
    void append(std::span<const double> row);
    /// The rows kept (at most the limit).
    qsizetype rowCount() const { return rows_; }
    /// The rows appended since the columns were set, kept or not.
    qsizetype appendedCount() const { return appended_; }
    /// The rows that went to make room.
    qsizetype droppedCount() const { return appended_ - rows_; }
    /// The row limit.
    qsizetype rowLimit() const { return limit_; }
    /// Changes the row limit (at least 1), keeping the newest rows that fit.
    void setRowLimit(qsizetype limit);
    /// Drops all rows, keeping the columns.
    void clearRows();

    /// The value at a kept row (0 is the oldest kept).
    double value(int column, qsizetype row) const;
    /// The newest `rows` rows (all when fewer are kept), read in place.
    RingView newest(qsizetype rows) const;
    /// The newest `rows` values of a column copied in order into out (resized).
    void copyNewest(int column, qsizetype rows, std::vector<double>& out) const;

    /// The memory the values take, in bytes.
    std::size_t byteCount() const;

    /// The kept rows as a table for the writers: row 0 the names, then the values in the general
    /// number format with the user's decimal separator.
    void fillTable(TableStore& table) const;

private:
    QStringList names_;
    std::vector<std::vector<double>> columns_;
    qsizetype limit_;
    qsizetype rows_ = 0;
    qsizetype start_ = 0; // the oldest row's index once the arrays are full
    qsizetype appended_ = 0;
};

} // namespace vortane::live
