#include "common/table_store.h"

#include "common/vortane_error.h"

#include <algorithm>
#include <limits>

namespace vortane {

TableStore::TableStore() = default;

void TableStore::setColumnCount(int count) {
    count = std::max(count, 1);
    if (count < columnCount_) {
        dropEditsFrom(count, 0);
        if (columns_.size() > static_cast<std::size_t>(count))
            columns_.resize(static_cast<std::size_t>(count));
    }
    columnCount_ = count;
}

void TableStore::setRowCount(qsizetype count) {
    count = std::max<qsizetype>(count, 1);
    if (count < rowCount_) {
        for (Column& col : columns_) {
            if (static_cast<qsizetype>(col.ends.size()) > count) {
                col.ends.resize(static_cast<std::size_t>(count));
                col.bytes.resize(col.ends.back());
            }
        }
        dropEditsFrom(0, count);
    }
    rowCount_ = count;
}

void TableStore::dropEditsFrom(int column, qsizetype row) {
    for (auto it = edits_.begin(); it != edits_.end();) {
        int c = static_cast<int>(it->first >> 33);
        auto r = static_cast<qsizetype>(it->first & ((std::uint64_t(1) << 33) - 1));
        if (c >= column && r >= row)
            it = edits_.erase(it);
        else
            ++it;
    }
}

std::string_view TableStore::cellUtf8(int column, qsizetype row) const {
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount_)
        return {};
    if (!edits_.empty()) {
        auto it = edits_.find(key(column, row));
        if (it != edits_.end())
            return it->second;
    }
    if (static_cast<std::size_t>(column) >= columns_.size())
        return {};
    const Column& col = columns_[static_cast<std::size_t>(column)];
    if (row >= static_cast<qsizetype>(col.ends.size()))
        return {};
    auto r = static_cast<std::size_t>(row);
    std::uint32_t begin = r == 0 ? 0 : col.ends[r - 1];
    return std::string_view(col.bytes.data() + begin, col.ends[r] - begin);
}

QString TableStore::Cells(int column, qsizetype row) const {
    std::string_view s = cellUtf8(column, row);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void TableStore::setCell(int column, qsizetype row, QStringView text) {
    QByteArray utf8 = text.toUtf8();
    setCellUtf8(column, row,
                std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void TableStore::setCellUtf8(int column, qsizetype row, std::string_view utf8) {
    if (column < 0 || row < 0)
        return;
    if (column >= columnCount_)
        columnCount_ = column + 1;
    if (static_cast<std::size_t>(column) >= columns_.size())
        columns_.resize(static_cast<std::size_t>(column) + 1);
    if (row >= rowCount_)
        rowCount_ = row + 1;

    Column& col = columns_[static_cast<std::size_t>(column)];
    const auto stored = static_cast<qsizetype>(col.ends.size());
    if (row < stored - 1) {
        // Out of order: keep it beside the column rather than moving every byte after it.
        edits_[key(column, row)] = std::string(utf8);
        return;
    }
    if (row == stored - 1) { // rewrite the last stored cell in place
        col.bytes.resize(row == 0 ? 0 : col.ends[static_cast<std::size_t>(row) - 1]);
        col.ends.pop_back();
        if (!edits_.empty())
            edits_.erase(key(column, row));
    }
    if (col.bytes.size() + utf8.size() > std::numeric_limits<std::uint32_t>::max())
        throw Error(
            QStringLiteral("The table's column %1 holds more than 4 GB of text").arg(column + 1));
    const auto end = static_cast<std::uint32_t>(col.bytes.size());
    if (static_cast<qsizetype>(col.ends.size()) < row)
        col.ends.resize(static_cast<std::size_t>(row), end); // rows skipped stay empty
    col.bytes.append(utf8);
    col.ends.push_back(static_cast<std::uint32_t>(col.bytes.size()));
}

qsizetype TableStore::usedRowCount(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= columns_.size())
        return 0;
    // Cells set out of order lie above the stored end, so the stored rows bound them too.
    return std::min(static_cast<qsizetype>(columns_[static_cast<std::size_t>(column)].ends.size()),
                    rowCount_);
}

void TableStore::clear() {
    std::vector<Column>().swap(columns_);
    edits_.clear();
    columnCount_ = 1;
    rowCount_ = 1;
}

void TableStore::clearCells() {
    for (Column& col : columns_) {
        std::string().swap(col.bytes);
        std::vector<std::uint32_t>().swap(col.ends);
    }
    edits_.clear();
}

void TableStore::reserve(int column, qsizetype rows, std::size_t bytes) {
    if (column < 0 || column >= columnCount_)
        return;
    if (static_cast<std::size_t>(column) >= columns_.size())
        columns_.resize(static_cast<std::size_t>(column) + 1);
    Column& col = columns_[static_cast<std::size_t>(column)];
    col.ends.reserve(static_cast<std::size_t>(std::max<qsizetype>(rows, 0)));
    col.bytes.reserve(bytes);
}

} // namespace vortane
