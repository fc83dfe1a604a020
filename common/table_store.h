// A compact table of text cells addressed (column, row), both from 0, at least 1 x 1.
// Cells live in one byte buffer per column (UTF-8) with one 32-bit end offset per cell, so a
// million rows by ten columns cost a few bytes per cell beyond the text itself. A text that many
// cells show (a workbook's shared string) is held once, and those cells refer to it.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vortane {

/// The most columns a table read from a text file (CSV, data base, project) may have, as many as a
/// worksheet has: a file declaring or holding more is damaged.
inline constexpr int kMaxTableColumns = 16384;
/// The most rows at which a text reader stores a cell, as many as a grid shows; empty rows below
/// are only counted.
inline constexpr qsizetype kMaxTableRows = (qsizetype{1} << 25) - 1;
/// The most characters (UTF-16 units, as spreadsheet programs count them) a cell read from a text
/// file may hold, as in a workbook.
inline constexpr std::size_t kMaxTextCellCharacters = 32767;

/// Whether UTF-8 text holds more characters than a cell may (counted only when it could).
bool textTooLongForCell(std::string_view utf8);

/// Texts held once for many cells, numbered from 0 in the order they were added.
class SharedTexts {
public:
    /// Appends a text and returns its number; throws Error past 4 GB of text in all.
    std::uint32_t add(std::string_view utf8);
    /// How many texts there are.
    std::size_t count() const { return ends_.size(); }
    /// The text of a number below count().
    std::string_view at(std::uint32_t index) const {
        const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(bytes_.data() + begin, ends_[index] - begin);
    }
    /// The memory the texts take.
    std::size_t byteCount() const { return bytes_.capacity() + ends_.capacity() * 4; }

private:
    std::string bytes_;
    std::vector<std::uint32_t> ends_;
};

/// The table behind the programs' grids.
class TableStore {
public:
    TableStore();

    /// Number of columns (at least 1).
    int columnCount() const { return columnCount_; }
    /// Number of rows (at least 1).
    qsizetype rowCount() const { return rowCount_; }
    /// Sets the column count (below 1 is taken as 1); dropped columns lose their cells.
    void setColumnCount(int count);
    /// Sets the row count (below 1 is taken as 1); dropped rows lose their cells.
    void setRowCount(qsizetype count);

    /// The text of a cell; empty outside the table.
    QString Cells(int column, qsizetype row) const;
    /// The cell's UTF-8 bytes; valid until the table changes.
    std::string_view cellUtf8(int column, qsizetype row) const;
    /// Sets a cell, growing the table when the cell lies outside it.
    void setCell(int column, qsizetype row, QStringView text);
    void setCellUtf8(int column, qsizetype row, std::string_view utf8);

    /// Sets a cell to show text `index` of the shared texts, without a copy of it (a number
    /// beyond them shows as empty).
    void setCellShared(int column, qsizetype row, std::uint32_t index);
    /// Gives the texts that cells set with setCellShared show; copies of the table share them.
    void setSharedTexts(std::shared_ptr<const SharedTexts> texts);
    /// The shared texts; null when the table has none.
    const SharedTexts* sharedTexts() const { return shared_.get(); }
    /// Changes the number of every cell that refers to a shared text to what `renumber` returns
    /// for it (given the cell's column, row and present number).
    void renumberSharedTexts(const std::function<std::uint32_t(int column, qsizetype row,
                                                               std::uint32_t index)>& renumber);

    /// Rows of a column up to its last stored cell: every row from here down is empty.
    qsizetype usedRowCount(int column) const;

    /// Empties every cell and reduces the table to 1 x 1.
    void clear();
    /// Empties every cell, keeping the counts.
    void clearCells();

    /// Reserves room for rows in a column (an optimisation for readers that know the size).
    void reserve(int column, qsizetype rows, std::size_t bytes);

private:
    struct Column {
        std::string bytes;               // cell texts back to back
        std::vector<std::uint32_t> ends; // end offset of each stored row; rows beyond are empty
    };
    static std::uint64_t key(int column, qsizetype row) {
        return (static_cast<std::uint64_t>(column) << 33) | static_cast<std::uint64_t>(row);
    }
    void dropEditsFrom(int column, qsizetype row);
    void store(int column, qsizetype row, std::string_view bytes);
    std::string_view shown(std::string_view stored) const;

    // Columns are allocated when first written, so a declared count costs nothing by itself.
    std::vector<Column> columns_;
    int columnCount_ = 1;
    qsizetype rowCount_ = 1;
    // Cells set out of order (edits above the stored end of a column) live here.
    std::unordered_map<std::uint64_t, std::string> edits_;
    std::shared_ptr<const SharedTexts> shared_;
};

} // namespace vortane
