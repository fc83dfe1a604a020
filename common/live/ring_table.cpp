/*
 * Keeps one array per column, all laid out alike: kept row r lies at start_ + r, wrapped at the
 * array's end. While the table fills, start_ is 0 and append() grows the arrays; at the limit it
 * overwrites the oldest row and moves start_ on. newest() describes the last rows as a view into
 * these arrays. setRowLimit() lays the rows out straight again, so that growing can go on from the
 * end.
 */
#include "common/live/ring_table.h"

#include "common/number_text.h"

#include <algorithm>

namespace vortane::live {

std::pair<std::span<const double>, std::span<const double>> RingView::runs(int column) const {
    if (rows_ == 0)
        return {};
    const std::vector<double>& c = (*columns_)[std::size_t(column)];
    const qsizetype size = qsizetype(c.size());
    // With arrays of 5, first_ 3 and 4 rows, the first run is min(4, 2) = 2 values at 3 and 4, the
    // second the 2 values at 0 and 1.
    const qsizetype firstRun = std::min(rows_, size - first_);
    std::span<const double> a(c.data() + first_, std::size_t(firstRun));
    std::span<const double> b(c.data(), std::size_t(rows_ - firstRun));
    return {a, b};
}

RingTable::RingTable(qsizetype rowLimit) : limit_(std::max<qsizetype>(rowLimit, 1)) {}

void RingTable::setColumns(const QStringList& names) {
    names_ = names;
    columns_.assign(std::size_t(names.size()), {});
    rows_ = 0;
    start_ = 0;
    appended_ = 0;
}

void RingTable::append(std::span<const double> row) {
    // A short row is filled up with 0 and a long one cut, so the arrays stay equal in length.
    const std::size_t n = std::min(row.size(), columns_.size());
    if (rows_ < limit_) {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            columns_[c].push_back(c < n ? row[c] : 0.0);
        ++rows_;
    } else {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            columns_[c][std::size_t(start_)] = c < n ? row[c] : 0.0;
        start_ = start_ + 1 == limit_ ? 0 : start_ + 1;
    }
    ++appended_;
}

void RingTable::setRowLimit(qsizetype limit) {
    limit = std::max<qsizetype>(limit, 1);
    const qsizetype keep = std::min(rows_, limit);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        std::vector<double> values;
        values.reserve(std::size_t(keep));
        // Read through value(), which needs the old start_ and rows_, so these change only after
        // the loop. Going from 5 rows to a limit of 3 copies rows 2 to 4.
        for (qsizetype r = rows_ - keep; r < rows_; ++r)
            values.push_back(value(int(c), r));
        columns_[c] = std::move(values);
    }
    limit_ = limit;
    rows_ = keep;
    start_ = 0;
}

void RingTable::clearRows() {
    for (auto& c : columns_) {
        c.clear();
        c.shrink_to_fit();
    }
    rows_ = 0;
    start_ = 0;
    appended_ = 0;
}

double RingTable::value(int column, qsizetype row) const {
    const std::vector<double>& c = columns_[std::size_t(column)];
    qsizetype at = start_ + row;
    if (at >= qsizetype(c.size()))
        at -= qsizetype(c.size());
    return c[std::size_t(at)];
}

RingView RingTable::newest(qsizetype rows) const {
    RingView v;
    v.columns_ = &columns_;
    v.rows_ = std::clamp<qsizetype>(rows, 0, rows_);
    // With 5 rows, start_ 3 and 2 wanted, first is 3 + 3 = 6, wrapped to 1: the newest rows lie at
    // 1 and 2.
    qsizetype first = start_ + (rows_ - v.rows_);
    if (rows_ > 0 && first >= rows_)
        first -= rows_;
    v.first_ = first;
    // After 12 appended rows, a view of 2 begins at stream row 10.
    v.firstSerial_ = appended_ - v.rows_;
    return v;
}

void RingTable::copyNewest(int column, qsizetype rows, std::vector<double>& out) const {
    const RingView v = newest(rows);
    const auto [a, b] = v.runs(column);
    out.assign(a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
}

std::size_t RingTable::byteCount() const {
    std::size_t bytes = 0;
    for (const auto& c : columns_)
        bytes += c.capacity() * sizeof(double);
    return bytes;
}

void RingTable::fillTable(TableStore& table) const {
    table.clear();
    // A table without columns still gets one column and the name row, left unfilled.
    table.setColumnCount(std::max(1, columnCount()));
    table.setRowCount(rows_ + 1);
    const QChar separator = decimalSeparator();
    std::string text;
    for (int c = 0; c < columnCount(); ++c) {
        table.setCell(c, 0, names_.at(c));
        for (qsizetype r = 0; r < rows_; ++r) {
            text.clear();
            appendFloatToStr(text, value(c, r), separator);
            table.setCellUtf8(c, r + 1, text);
        }
    }
}

} // namespace vortane::live
